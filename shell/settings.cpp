/*
 * Turns the lines of the options file into the run's language, play time and volumes, builds the
 * same five lines again for saving, and applies the volume keys while the game runs. Loading goes
 * through ParseSettings into a TSettingsFile and from there into the language and SettingsState;
 * saving reads those two back, so LoadSettings has to run before the first save or the stored play
 * time is lost. The order of lines in ParseSettings and SettingsLines must stay the same.
 */
#include "shell/settings.h"

#include <charconv>
#include <optional>

#include "platform/kit.h"
#include "platform/text_encoding.h"
#include "platform/text_files.h"

namespace vorn {

namespace {

// A decimal integer as the file holds it: an optional sign and digits, nothing else, within the
// 32-bit range.
std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    // std::from_chars accepts a minus sign but no plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The pointer check rejects trailing text: "12a" parses as 12 but stops before the end.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    // The range covers signed and unsigned 32-bit values, so callers must handle negatives
    // themselves.
    if (value < INT32_MIN || value > UINT32_MAX) return std::nullopt;
    return value;
}

// A missing line yields an empty string, which matches neither "cz" nor "x".
std::string LowerTrimmed(const std::vector<std::string>& lines, size_t index) {
    return index < lines.size() ? LowerCaseCzech(TrimText(lines[index])) : std::string();
}

std::optional<std::int64_t> NumberAt(const std::vector<std::string>& lines, size_t index,
                                     bool trimmed) {
    if (index >= lines.size()) return std::nullopt;
    return ParseDecimal(trimmed ? TrimText(lines[index]) : std::string_view(lines[index]));
}

}  // namespace

TSettingsFile ParseSettings(const std::vector<std::string>& lines) {
    TSettingsFile file;
    if (LowerTrimmed(lines, 0) == "cz") file.Language = LanguageCzech;
    file.FirstRun = LowerTrimmed(lines, 1) == "x";
    // With the first-run marker present the play time line is ignored and the total starts at 0.
    if (!file.FirstRun) {
        if (auto seconds = NumberAt(lines, 2, true); seconds && *seconds >= 0) {
            file.StoredPlayTime = static_cast<std::uint32_t>(*seconds);
        }
    }
    // A volume above 65535 keeps its low 16 bits.
    if (auto volume = NumberAt(lines, 3, false)) {
        // For example, 70000 becomes 4464 and -1 becomes 65535. The line is parsed untrimmed, so a
        // surrounding space leaves the default volume.
        file.SoundVolume = static_cast<std::uint16_t>(*volume & 0xFFFF);
    }
    if (auto volume = NumberAt(lines, 4, false)) {
        file.MusicVolume = static_cast<std::uint16_t>(*volume & 0xFFFF);
    }
    return file;
}

std::vector<std::string> SettingsLines(std::int32_t language, std::uint64_t totalPlayTime,
                                       std::uint16_t soundVolume, std::uint16_t musicVolume) {
    // The "O" differs from the "x" marker, so the next load is no longer a first run and reads the
    // play time.
    return {language == LanguageCzech ? "CZ" : "EN", "O", std::to_string(totalPlayTime),
            std::to_string(soundVolume), std::to_string(musicVolume)};
}

std::uint64_t TotalPlayTime(const SettingsState& settings, std::uint32_t runMilliseconds) {
    std::uint64_t seconds = runMilliseconds / 1000;
    const std::uint32_t rest = runMilliseconds % 1000;
    // 2500 ms stays at 2 seconds, 3500 ms goes up to 4, and 2501 ms goes up to 3.
    if (rest > 500 || (rest == 500 && seconds % 2 == 1)) ++seconds;
    return seconds + settings.StoredPlayTime;
}

TSettingsFile LoadSettings(const TGameFolder& folder, TLanguageState& language,
                           bool& introSkippable, SettingsState& settings) {
    TSettingsFile file;
    std::optional<std::vector<std::string>> lines;
    if (auto path = ResolveGamePath(folder, SettingsFileName)) lines = ReadAnsiLines(*path);
    if (lines) {
        file = ParseSettings(*lines);
    } else {
        // An unresolved path and an unreadable file both end here, with the other values at their
        // defaults.
        file.FirstRun = true;
    }
    language.Language = file.Language;
    introSkippable = !file.FirstRun;
    settings.StoredPlayTime = file.StoredPlayTime;
    settings.SoundVolume = file.SoundVolume;
    settings.MusicVolume = file.MusicVolume;
    settings.SettingsRead = true;
    return file;
}

Result<void> SaveSettings(const TGameFolder& folder, const TLanguageState& language,
                          const SettingsState& settings, std::uint32_t runMilliseconds) {
    std::optional<std::filesystem::path> path = ResolveGamePath(folder, SettingsFileName);
    if (!path) return Error("no place for the settings file");
    // StoredPlayTime itself is not advanced, so saving several times in one run does not count the
    // run's time twice.
    return WriteAnsiLines(*path,
                          SettingsLines(language.Language, TotalPlayTime(settings, runMilliseconds),
                                        settings.SoundVolume, settings.MusicVolume));
}

void NextLanguage(TLanguageState& language) {
    language.Language =
        language.Language + 1 > LanguageCzech ? LanguageEnglish : language.Language + 1;
}

Result<void> ToggleLanguage(const TGameFolder& folder, TLanguageState& language,
                            const SettingsState& settings, std::uint32_t runMilliseconds) {
    // The language is switched before saving and stays switched even if the save fails.
    NextLanguage(language);
    return SaveSettings(folder, language, settings, runMilliseconds);
}

VolumeKeys ReadVolumeKeys(const TKit& kit, bool chordHeld) {
    return VolumeKeys{kit.KeyDown(DIK_F5), kit.KeyDown(DIK_F6), kit.KeyDown(DIK_F7),
                      kit.KeyDown(DIK_F8), chordHeld};
}

void HandleVolumeKeys(SettingsState& settings, const VolumeKeys& keys, std::uint32_t now,
                      TVolumeOutput& output) {
    if (keys.ChordHeld) return;
    auto sound = [&](int change) {
        settings.SoundVolume = static_cast<std::uint16_t>(
            std::clamp(settings.SoundVolume + change, 0, static_cast<int>(VolumeFull)));
        output.SetWaveVolume(settings.SoundVolume);
        settings.SoundBarShownAt = now;
        settings.MusicBarShownAt = 0;
    };
    auto music = [&](int change) {
        settings.MusicVolume = static_cast<std::uint16_t>(
            std::clamp(settings.MusicVolume + change, 0, static_cast<int>(VolumeFull)));
        output.SetSynthVolume(settings.MusicVolume);
        settings.MusicBarShownAt = now;
        settings.SoundBarShownAt = 0;
    };
    // With both keys held the steps apply in turn: 65535 drops to 65023 and returns, while 0 stays
    // at 0 and then rises to 512. Music comes last, so its bar is the one left showing when both
    // kinds are held.
    if (keys.SoundDown) sound(-VolumeStep);
    if (keys.SoundUp) sound(VolumeStep);
    if (keys.MusicDown) music(-VolumeStep);
    if (keys.MusicUp) music(VolumeStep);
}

}  // namespace vorn
