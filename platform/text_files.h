#pragma once
// Reading and writing the game's files at the disk boundary: whole files, text files as lists of
// lines, and the atomic replace every file we write goes through.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace vorn {

// The whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces `path` with `bytes` so that a crash or a full disk leaves either the old file or the
// new one, never half of one: the bytes go to a temporary file beside it, which is flushed and
// then renamed over the target. On failure the temporary file is removed and the error names
// the file, with the system's reason as its cause.
Result<void> WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Splits text into lines at CR LF, LF or a lone CR. A final line end does not start another line.
std::vector<std::string> SplitLines(std::string_view text);

enum class LineTrim { Keep, Trim };

// A Windows-1250 text file as UTF-8 lines; nullopt when the file cannot be read.
std::optional<std::vector<std::string>> ReadAnsiLines(const std::filesystem::path& path,
                                                      LineTrim trim = LineTrim::Keep);

// A file the player may have written with any editor: taken as UTF-8 when it is valid UTF-8
// (a leading byte-order mark is dropped), otherwise as Windows-1250.
std::optional<std::vector<std::string>> ReadPlayerLines(const std::filesystem::path& path,
                                                        LineTrim trim = LineTrim::Keep);

// The lines as Windows-1250 text, each ended by CR LF.
std::string JoinAnsiLines(const std::vector<std::string>& lines);

// Writes the lines as a Windows-1250 text file (CR LF after every line), atomically.
Result<void> WriteAnsiLines(const std::filesystem::path& path,
                            const std::vector<std::string>& lines);

}  // namespace vorn
