#pragma once
// The speech device: one MP3 clip loaded and played at a time, polled for its end. The real
// device decodes through SDL2_mixer (on a thread of its own, so a long clip holds up no tick);
// the headless one plays each clip for a set time on its clock and writes down what was asked
// of it.

#include <cstdint>
#include <filesystem>

namespace vorn {

class SpeechDevice {
  public:
    virtual ~SpeechDevice() = default;
    // Loads a clip; its handle, 0 when the file cannot be decoded.
    virtual std::int32_t SampleLoad(const std::filesystem::path& file) = 0;
    // Plays a loaded clip once on a free channel; the channel, -1 on failure.
    virtual std::int32_t PlaySample(std::int32_t sample) = 0;
    // The channel still sounds.
    virtual bool IsPlaying(std::int32_t channel) const = 0;
    virtual void StopChannel(std::int32_t channel) = 0;
    virtual void SampleFree(std::int32_t sample) = 0;
    // Loudness of the clips, 0..65535, at once for a clip that sounds. The sound volume sets it,
    // as it sets the effects'.
    virtual void SetVolume(std::uint16_t volume) = 0;
};

}  // namespace vorn
