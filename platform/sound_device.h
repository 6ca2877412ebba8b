#pragma once
// The wave-effect device: named samples, played without waiting at a chosen
// playback rate, each with a limit of simultaneous copies. The real device
// mixes through SDL2_mixer; the headless one records what was asked of it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct TWaveLoad {
    std::string Name;                // the name the game plays it by
    std::filesystem::path File;      // a RIFF/WAVE file
    bool Looped = false;             // plays until stopped
    int MaxPlaying = 1;              // copies that may sound at once
    std::vector<int> PreparedRates;  // playback rates converted at load
};

class SoundDevice {
  public:
    virtual ~SoundDevice() = default;

    // Loads (or replaces) a wave. False when the file is missing or unusable;
    // the wave then stays silent.
    virtual bool LoadWave(const TWaveLoad& wave) = 0;

    // Plays the named wave without waiting, its samples read at rateHz. When
    // MaxPlaying copies already sound, the oldest copy gives way to the new one.
    // Unknown names and rates out of range are ignored.
    virtual void PlayWave(std::string_view name, int rateHz) = 0;

    virtual void StopWave(std::string_view name) = 0;
    virtual void StopAllWaves() = 0;

    // Copies of the wave sounding now.
    virtual int PlayingCount(std::string_view name) const = 0;

    // Loudness of every wave, 0..65535.
    virtual void SetWaveVolume(std::uint16_t volume) = 0;
};

// Playback rates a device accepts; anything outside is ignored.
inline constexpr int MinWaveRate = 1000;
inline constexpr int MaxWaveRate = 192000;

}  // namespace vorn
