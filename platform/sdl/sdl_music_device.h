#pragma once
// Background music over SDL2_mixer: MIDI tracks played by FluidSynth with a General MIDI
// soundfont. The mixer's output must already be open (the wave-effect device opens it).

#include <cstdint>
#include <string>

#include "platform/music_device.h"

typedef struct _Mix_Music Mix_Music;

namespace vorn {

// The mixer's music volume (0..128) for a game volume 0..65535, rounded to the nearest step.
int MixerMusicVolume(std::uint16_t volume);

// Sets the mixer's music volume for a game volume 0..65535 (also without a music device).
void SetMixerMusicVolume(std::uint16_t volume);

// Readies the mixer's MP3 decoder (SDL_mixer readies its decoders without a lock: do it once,
// before two threads load MP3s).
void ReadyMp3Decoder();

// The soundfont MIDI plays with: SDL_SOUNDFONTS when set, else Debian's TimGM6mb, else the
// system's default General MIDI soundfont; "" when none of them is there.
std::string DefaultSoundFont();

class SdlMusicDevice final : public MusicDevice {
  public:
    explicit SdlMusicDevice(const std::string& soundFont = DefaultSoundFont());
    ~SdlMusicDevice() override;
    SdlMusicDevice(const SdlMusicDevice&) = delete;
    SdlMusicDevice& operator=(const SdlMusicDevice&) = delete;

    bool Open(const std::string& file) override;
    void Close() override;
    void Play() override;
    void Stop() override;
    void Rewind() override;
    std::int64_t Position() override;
    std::int64_t Length() override;
    void SetVolume(std::uint16_t volume) override;
    // SDL keeps each thread's last error text until the thread's own clean-up, which a thread
    // SDL did not start never runs.
    void ThreadEnds() override;

    const std::string& SoundFont() const { return soundFont_; }

  private:
    std::int64_t Elapsed() const;

    std::string soundFont_;
    Mix_Music* music_ = nullptr;
    std::int64_t lengthMs_ = 0;    // 0 when the decoder cannot tell
    bool started_ = false;         // Mix_PlayMusic ran since the last rewind
    bool playing_ = false;         // we asked it to play and did not stop it
    bool ended_ = false;           // it played to its end
    std::uint64_t playSince_ = 0;  // SDL ticks when it last started or resumed
    std::int64_t playedMs_ = 0;    // time played before that
};

}  // namespace vorn
