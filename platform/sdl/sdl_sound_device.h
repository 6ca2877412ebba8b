#pragma once
// Wave effects over SDL2_mixer. Each wave is decoded once; for every playback
// rate the game asks for, its samples are converted once to the mixer's
// output format as if they had been recorded at that rate, and kept.

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound_device.h"

struct Mix_Chunk;

namespace vorn {

class SdlSoundDevice final : public SoundDevice {
  public:
    // Opens the audio output (or shares one already open). Check Ready().
    SdlSoundDevice();
    ~SdlSoundDevice() override;
    SdlSoundDevice(const SdlSoundDevice&) = delete;
    SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

    bool Ready() const { return Opened; }
    // Closes the output at once and lets SDL's audio part stop on a thread of its own: the
    // stop waits for SDL's device-watching thread (up to a tenth of a second with ALSA), which
    // the rest of a close need not wait for. Nothing plays afterwards; the destructor waits.
    void BeginClose();
    // The same, but the output too closes on that thread: closing it waits for SDL's mixing
    // thread to wake from its wait for the device (some 60 ms). Nothing plays afterwards,
    // though the output may stay open a while; no other sound device may open meanwhile.
    void BeginCloseBeside();
    // For the end of the program: begins the close, then waits for it at most the limit; what
    // is left of it runs on while the process ends, which releases the device anyway. No
    // other sound device may start afterwards.
    void EndWithProgram(std::chrono::milliseconds limit);
    const std::string& Error() const { return ErrorText; }

    bool LoadWave(const TWaveLoad& wave) override;
    void PlayWave(std::string_view name, int rateHz) override;
    void StopWave(std::string_view name) override;
    void StopAllWaves() override;
    int PlayingCount(std::string_view name) const override;
    void SetWaveVolume(std::uint16_t volume) override;

    // The effects use the mixer channels 0 .. EffectChannels - 1, reserved so
    // that other players asking for "any channel" never take them.
    static constexpr int EffectChannels = 16;

  private:
    struct TChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct TCopy {
        int Channel;
        const Mix_Chunk* Chunk;
    };
    struct TWave {
        std::vector<unsigned char> Samples;  // as stored in the file
        unsigned short Format = 0;
        int Channels = 1;
        bool Looped = false;
        int MaxPlaying = 1;
        std::map<int, std::unique_ptr<Mix_Chunk, TChunkFree>> ByRate;
        mutable std::vector<TCopy> Copies;  // oldest first
    };
    void Close(bool outputBeside);
    Mix_Chunk* ChunkFor(TWave& wave, int rateHz);
    void DropFinished(const TWave& wave) const;
    int FreeChannel() const;

    std::map<std::string, TWave, std::less<>> Waves;
    bool Opened = false;
    bool AudioStarted = false;  // SDL's audio part was started, but no output opened
    bool OwnsMixer = false;
    int OutRate = 0;
    unsigned short OutFormat = 0;
    int OutChannels = 0;
    int Volume = 128;
    std::string ErrorText;
    std::thread Closing;  // SDL's audio part stopping, after BeginClose
    struct TClosed {
        std::mutex Mutex;
        std::condition_variable Done;
        bool Finished = false;
    };
    std::shared_ptr<TClosed> Closed;  // told when Closing has done its work
};

}  // namespace vorn
