#pragma once
// A sound device without audio output: it keeps the loaded waves' lengths,
// follows a clock the caller sets, and records every play request, so tests
// and headless runs see what would have sounded, at which rate and when.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/sound_device.h"

namespace vorn {

struct TPlayedWave {
    std::string Name;
    int Rate = 0;
    std::uint32_t AtMs = 0;
    bool ReplacedOldest = false;  // the wave was at its limit of copies
};

class HeadlessSoundDevice final : public SoundDevice {
  public:
    bool LoadWave(const TWaveLoad& wave) override;
    void PlayWave(std::string_view name, int rateHz) override;
    void StopWave(std::string_view name) override;
    void StopAllWaves() override;
    int PlayingCount(std::string_view name) const override;
    void SetWaveVolume(std::uint16_t volume) override { Volume = volume; }

    // A wave known by its length alone (for tests that need no file).
    void AddWave(const std::string& name, std::uint32_t frames, bool looped, int maxPlaying);

    void SetNow(std::uint32_t nowMs) { NowMs = nowMs; }

    std::vector<TPlayedWave> Played;
    std::uint16_t Volume = 65535;

  private:
    struct TCopy {
        std::uint32_t StartMs;
        std::uint32_t EndMs;  // exclusive; ignored for looped waves
    };
    struct TWave {
        std::uint32_t Frames = 0;
        bool Looped = false;
        int MaxPlaying = 1;
        std::vector<TCopy> Copies;  // oldest first
    };
    bool Sounding(const TWave& wave, const TCopy& copy) const;
    void DropFinished(TWave& wave) const;

    std::map<std::string, TWave, std::less<>> Waves;
    std::uint32_t NowMs = 0;
};

}  // namespace vorn
