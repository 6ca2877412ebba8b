#pragma once
// The twelve wave effects of the game and the routines that play the common
// ones at the right rate. Steps, pushes, crunches and plops play at one and a
// half times their normal rate while a replay runs or has just ended, so a
// fast replay sounds fast; a crunch also speeds up the step sounds that follow
// it in the same chain of events.

#include <array>
#include <filesystem>
#include <string_view>

#include "platform/sound_device.h"

namespace vorn {

struct TWaveInfo {
    std::string_view Name;
    int SampleRate;  // the rate it is recorded at
    int Bits;
    bool Looped;
    int MaxPlaying;
};

// The wave list in its fixed order.
inline constexpr std::array<TWaveInfo, 12> WaveList{{
    {"Chroust", 22050, 8, false, 1},
    {"Klik", 11025, 8, false, 1},
    {"Klikaklika", 11025, 8, true, 1},
    {"Move", 22050, 8, false, 1},
    {"Step", 22050, 8, false, 1},
    {"Note1", 2000, 8, false, 1},
    {"Note2", 2000, 8, false, 1},
    {"Note3", 2000, 8, false, 1},
    {"Note4", 2000, 8, false, 1},
    {"Tongue", 22050, 16, false, 1},
    {"Plop", 22050, 8, false, 2},
    {"BednaChroust", 22050, 16, false, 1},
}};

inline constexpr int NormalEffectRate = 22050;
inline constexpr int FastEffectRate = 33075;
inline constexpr int ClickRate = 11025;

// State of the effects that the tick reads and clears.
struct TEffectsState {
    bool CrunchActive = false;  // a crunch sounded in the current chain of events
};

// Loads every wave of the list from folder/<Name>.wav and prepares the rates
// the routines below ask for. Returns how many waves loaded; a missing wave
// stays silent.
int LoadWaveList(SoundDevice& device, const std::filesystem::path& folder);

void PlayClick(SoundDevice& device);
void PlayCrunch(SoundDevice& device, TEffectsState& effects, bool replayRunning,
                bool replayFinished);
void PlayPlop(SoundDevice& device, bool replayRunning, bool replayFinished);
void PlayStep(SoundDevice& device, const TEffectsState& effects, bool replayRunning,
              bool replayFinished);
void PlayMove(SoundDevice& device, const TEffectsState& effects, bool replayRunning,
              bool replayFinished);

// A melody note of room "Noty": every note wave stops, then "Note" + row plays.
// Rows without a wave are silent.
void PlayNote(SoundDevice& device, int row);

// The waves that room events play by name ("Tongue", "BednaChroust", ...), at
// the rate they are recorded at.
void PlayNamedWave(SoundDevice& device, std::string_view name);

// Silences all twelve waves (stopping speech does this too).
void StopAllEffects(SoundDevice& device);

}  // namespace vorn
