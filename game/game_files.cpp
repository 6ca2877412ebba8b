/*
 * Turns game paths into real ones and builds the existence test, the one-line read and the
 * one-line write on top of that. An empty string from RealPath means the path could not be
 * resolved, and callers stop there before touching the disk.
 */
#include "game/game_files.h"

#include <filesystem>
#include <system_error>

#include "platform/text_files.h"

namespace vorn {

namespace {

// The separator belongs to the test: "data/x" passes, while "DATABASE" fails on its fifth
// character. The length check comes first so that the five indexes are valid.
bool IsGamePath(const std::string& path) {
    return path.size() >= 5 && (path[0] == 'D' || path[0] == 'd') &&
           (path[1] == 'A' || path[1] == 'a') && (path[2] == 'T' || path[2] == 't') &&
           (path[3] == 'A' || path[3] == 'a') && (path[4] == '\\' || path[4] == '/');
}

}  // namespace

std::string DiskGameFiles::RealPath(const std::string& path) {
    if (!IsGamePath(path)) return path;
    const std::optional<std::filesystem::path> real = ResolveGamePath(folder_, path);
    return real ? real->string() : std::string();
}

bool DiskGameFiles::Exists(const std::string& path) {
    const std::string real = RealPath(path);
    std::error_code error;
    return !real.empty() && std::filesystem::is_regular_file(real, error);
}

std::optional<std::string> DiskGameFiles::ReadFirstLine(const std::string& path) {
    const std::string real = RealPath(path);
    if (real.empty()) return std::nullopt;
    const std::optional<std::string> bytes = ReadWholeFile(real);
    if (!bytes) return std::nullopt;
    const std::vector<std::string> lines = SplitLines(*bytes);
    // A file without lines still counts as read and gives an empty string; nullopt is kept for a
    // path or file that failed.
    return lines.empty() ? std::string() : lines.front();
}

bool DiskGameFiles::WriteLine(const std::string& path, std::string_view line) {
    const std::string real = RealPath(path);
    if (real.empty()) {
        lastWriteError_ = path + ": no such folder";
        return false;
    }
    std::string bytes(line);
    bytes += "\r\n";
    const Result<void> written = WriteFileAtomic(real, bytes);
    // Set only on failure, so the text has meaning right after a false return; a later success
    // does not clear it.
    if (!written) lastWriteError_ = written.Error().Describe();
    return written.IsOk();
}

}  // namespace vorn
