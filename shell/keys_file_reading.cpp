/*
 * Reads the player's keys from disk into an InputMap, carrying a failed read as a problem beside
 * the default keys.
 */
#include "shell/keys_file_reading.h"

#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/paths.h"
#include "platform/text_files.h"

namespace vorn {

KeysFileResult ReadKeysFile(const std::filesystem::path& file) {
    std::error_code error;
    // With the error code this check does not throw; a failed lookup counts as a missing file.
    if (!std::filesystem::exists(file, error)) return {};
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) return {InputMap{}, {{0, "cannot be read; the default keys kept"}}};
    return ReadKeysText(*text);
}

std::optional<std::filesystem::path> KeysFileOf(const std::filesystem::path& data,
                                                const char* xdgDataHome, const char* home) {
    // A given data folder wins outright, so nullopt can only come from the branch below.
    if (!data.empty()) return PlayerDataFolder(TGameFolder::OfData(data)) / "keys.txt";
    const std::optional<std::filesystem::path> player = UserPlayerFolder(xdgDataHome, home);
    if (!player) return std::nullopt;
    return *player / "keys.txt";
}

std::string ReadKeysInto(const std::filesystem::path& file, InputMap& map) {
    const KeysFileResult keys = ReadKeysFile(file);
    // Replaces the whole map, even when there are problems.
    map = keys.Map;
    std::string reports;
    for (const KeysFileProblem& problem : keys.Problems) {
        const std::string line = DescribeProblem(file, problem);
        std::cerr << line << "\n";
        // The break goes before every report but the first: two give "a\nb", none gives "".
        reports += (reports.empty() ? "" : "\n") + line;
    }
    return reports;
}

}  // namespace vorn
