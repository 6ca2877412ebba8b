#pragma once
// A speech device without sound: every clip "plays" for ClipMs on the given clock, and each call
// is written down, so tests and scripted runs see which clips were loaded, played and freed.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/speech_device.h"

namespace vorn {

class HeadlessSpeechDevice final : public SpeechDevice {
  public:
    explicit HeadlessSpeechDevice(const TClock& clock, std::uint32_t clipMs = 1500)
        : clock_(clock), ClipMs(clipMs) {}

    std::int32_t SampleLoad(const std::filesystem::path& file) override;
    std::int32_t PlaySample(std::int32_t sample) override;
    bool IsPlaying(std::int32_t channel) const override;
    void StopChannel(std::int32_t channel) override;
    void SampleFree(std::int32_t sample) override;
    void SetVolume(std::uint16_t volume) override { Volume = volume; }

    // How loud the speech is heard now: the volume while a clip sounds, 0 when none does.
    std::uint16_t Loudness() const;
    std::uint16_t Volume = 65535;

    // "load NAME", "play NAME", "stop NAME", "free NAME" (NAME: the file name alone).
    std::vector<std::string> Log;
    // Samples loaded and not freed.
    std::size_t LoadedCount() const { return samples_.size(); }
    // Loads fail for files whose name is listed (a clip the decoder refuses).
    std::vector<std::string> Undecodable;

  private:
    struct TChannel {
        std::int32_t Sample = 0;
        std::uint32_t Start = 0;
        bool Stopped = false;
    };
    const TClock& clock_;
    std::map<std::int32_t, std::string> samples_;
    std::map<std::int32_t, TChannel> channels_;
    std::int32_t nextSample_ = 1;
    std::int32_t nextChannel_ = 0;

  public:
    std::uint32_t ClipMs;
};

}  // namespace vorn
