// The player's keys file read from disk; its text is read by the game's own keys-file reader.
#pragma once

#include <filesystem>

#include "game/keys_file.h"

namespace vorn {

// The keys of the file; a missing file is the default map without a word.
KeysFileResult ReadKeysFile(const std::filesystem::path& file);

}  // namespace vorn
