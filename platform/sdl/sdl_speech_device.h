#pragma once
// Speech clips over SDL2_mixer: an MP3 is decoded whole into a chunk and played once on a mixer
// channel outside the ones the wave effects reserve, at the speech volume. Decoding a long clip
// (a minute of help) takes longer than a tick, so it runs on a thread of its own: a clip that is
// asked to play starts as soon as its decoding is done, and counts as playing until then. Open
// the wave device first (it opens the mixer); without an open mixer every load fails and the
// game stays silent.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <vector>

#include "platform/speech_device.h"

struct Mix_Chunk;

namespace vorn {

// Turns a clip file into a chunk in the mixer's format; nullptr when it cannot. Runs on the
// decoding thread.
using TClipDecoder = std::function<Mix_Chunk*(const std::filesystem::path&)>;

class SdlSpeechDevice final : public SpeechDevice {
  public:
    // Without a decoder, SDL2_mixer's own.
    explicit SdlSpeechDevice(TClipDecoder decoder = {});
    ~SdlSpeechDevice() override;
    SdlSpeechDevice(const SdlSpeechDevice&) = delete;
    SdlSpeechDevice& operator=(const SdlSpeechDevice&) = delete;

    std::int32_t SampleLoad(const std::filesystem::path& file) override;
    std::int32_t PlaySample(std::int32_t sample) override;
    bool IsPlaying(std::int32_t channel) const override;
    void StopChannel(std::int32_t channel) override;
    void SampleFree(std::int32_t sample) override;
    void SetVolume(std::uint16_t volume) override;

    // The mixer channel a play sounds on, -1 while its clip is still being decoded or once it
    // has been stopped.
    int MixerChannel(std::int32_t play) const;
    // Waits until no clip is being decoded (for tests and the close).
    void WaitForDecoding();

  private:
    struct TSample {
        Mix_Chunk* Chunk = nullptr;
        bool Decoded = false;
        bool Freed = false;  // freed while still being decoded: the chunk goes once it is done
    };
    struct TPlay {
        std::int32_t Sample = 0;
        int Channel = -1;     // the mixer channel once the clip sounds
        bool Waiting = true;  // asked to play, its clip not yet decoded
    };
    void Decoded(std::int32_t sample, Mix_Chunk* chunk);
    // With the lock held: plays the decoded clip; false when no channel took it.
    bool Start(TPlay& play, Mix_Chunk* chunk);

    TClipDecoder decoder_;
    mutable std::mutex mutex_;
    std::map<std::int32_t, TSample> samples_;
    std::map<std::int32_t, TPlay> plays_;
    std::vector<std::shared_future<void>> decoding_;
    std::int32_t nextSample_ = 1;
    std::int32_t nextPlay_ = 0;
    int volume_;  // the mixer's scale, 0..128
};

}  // namespace vorn
