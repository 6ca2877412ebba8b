#pragma once
// Speech clips over SDL2_mixer: an MP3 is decoded whole into a chunk and played once on a mixer
// channel outside the ones the wave effects reserve. Open the wave device first (it opens the
// mixer); without an open mixer every load fails and the game stays silent.

#include <cstdint>
#include <map>

#include "platform/speech_device.h"

struct Mix_Chunk;

namespace vorn {

class SdlSpeechDevice final : public SpeechDevice {
  public:
    SdlSpeechDevice();
    ~SdlSpeechDevice() override;
    SdlSpeechDevice(const SdlSpeechDevice&) = delete;
    SdlSpeechDevice& operator=(const SdlSpeechDevice&) = delete;

    std::int32_t SampleLoad(const std::filesystem::path& file) override;
    std::int32_t PlaySample(std::int32_t sample) override;
    bool IsPlaying(std::int32_t channel) const override;
    void StopChannel(std::int32_t channel) override;
    void SampleFree(std::int32_t sample) override;

  private:
    std::map<std::int32_t, Mix_Chunk*> chunks_;
    std::map<std::int32_t, std::int32_t> channelSample_;  // channel -> the sample it plays
    std::int32_t nextSample_ = 1;
};

}  // namespace vorn
