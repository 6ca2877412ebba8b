#pragma once
// The five settings kept in "DATA\Options.dat": language, first-run marker, total play time and
// the two volumes; and the volume keys F5 to F8 that work on every screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/result.h"
#include "rooms/language.h"

namespace vorn {

class TKit;

inline constexpr std::string_view SettingsFileName = "DATA\\Options.dat";
inline constexpr std::uint16_t VolumeStep = 512;
inline constexpr std::uint16_t VolumeFull = 65535;

// The settings of a run, in GameState. Stamps are millisecond ticks, 0 = bar hidden.
struct SettingsState {
    std::uint32_t StoredPlayTime = 0;  // seconds played in all earlier runs
    std::uint16_t SoundVolume = VolumeFull;
    std::uint16_t MusicVolume = VolumeFull;
    std::uint32_t SoundBarShownAt = 0;
    std::uint32_t MusicBarShownAt = 0;
    // The file was read at start-up, so the close writes it back.
    bool SettingsRead = false;
};

// What the settings file says, before it is applied to the game.
struct TSettingsFile {
    std::int32_t Language = LanguageEnglish;
    bool FirstRun = false;  // line 2 held the marker "x": the intro may not be skipped
    std::uint32_t StoredPlayTime = 0;
    std::uint16_t SoundVolume = VolumeFull;
    std::uint16_t MusicVolume = VolumeFull;
    friend bool operator==(const TSettingsFile&, const TSettingsFile&) = default;
};

// Reads the lines of the settings file. A line that is missing or not a number leaves its value
// at the default (English, full volumes, no play time).
TSettingsFile ParseSettings(const std::vector<std::string>& lines);

// The five lines written back: "EN"/"CZ", "O", total play time, sound and music volume.
std::vector<std::string> SettingsLines(std::int32_t language, std::uint64_t totalPlayTime,
                                       std::uint16_t soundVolume, std::uint16_t musicVolume);

// Seconds played: the whole seconds nearest to the milliseconds of this run (a half goes to the
// even neighbour), plus the earlier runs. `runMilliseconds` is now minus the start tick.
std::uint64_t TotalPlayTime(const SettingsState& settings, std::uint32_t runMilliseconds);

// Reads the settings file into the game. A missing file counts as a fresh installation (first
// run, defaults), so the game writes it at once. Returns the file's view of the settings.
TSettingsFile LoadSettings(const TGameFolder& folder, TLanguageState& language,
                           bool& introSkippable, SettingsState& settings);

// Replaces the settings file (atomically); the error says why it could not.
Result<void> SaveSettings(const TGameFolder& folder, const TLanguageState& language,
                          const SettingsState& settings, std::uint32_t runMilliseconds);

// English -> Czech -> English.
void NextLanguage(TLanguageState& language);

// Switches the language and saves the settings, as F10 and the language button do.
Result<void> ToggleLanguage(const TGameFolder& folder, TLanguageState& language,
                            const SettingsState& settings, std::uint32_t runMilliseconds);

// Where the volume keys send the new volumes: speech and effects, and the music.
class TVolumeOutput {
  public:
    virtual ~TVolumeOutput() = default;
    virtual void SetWaveVolume(std::uint16_t volume) = 0;
    virtual void SetSynthVolume(std::uint16_t volume) = 0;
};

// The keys held down in this tick.
struct VolumeKeys {
    bool SoundDown = false;  // F5
    bool SoundUp = false;    // F6
    bool MusicDown = false;  // F7
    bool MusicUp = false;    // F8
    // A key of the finger chord other than F6 is held: the volume keys rest.
    bool ChordHeld = false;
};

VolumeKeys ReadVolumeKeys(const TKit& kit, bool chordHeld);

// One tick of the volume keys, in the order F5, F6, F7, F8: each held key moves its volume by
// one step (clamped to 0..65535), applies it at once and shows its bar, hiding the other bar.
void HandleVolumeKeys(SettingsState& settings, const VolumeKeys& keys, std::uint32_t now,
                      TVolumeOutput& output);

}  // namespace vorn
