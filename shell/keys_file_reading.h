// The player's keys file read from disk; its text is read by the game's own keys-file reader.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/keys_file.h"

namespace vorn {

// The keys of the file; a missing file is the default map without a word.
KeysFileResult ReadKeysFile(const std::filesystem::path& file);

// The keys file a run reads: in the folder of --data DIR (data), else in this user's player
// folder ($XDG_DATA_HOME/vorn, ~/.local/share/vorn); nullopt when the user has none.
std::optional<std::filesystem::path> KeysFileOf(const std::filesystem::path& data,
                                                const char* xdgDataHome, const char* home);

// Reads the file into the map and says each line not taken on standard error; returns the
// reports, one a line.
std::string ReadKeysInto(const std::filesystem::path& file, InputMap& map);

}  // namespace vorn
