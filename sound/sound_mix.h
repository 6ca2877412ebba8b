#pragma once
// The player's two volumes over the three outputs. The sound volume covers the effects and the
// speech alike; the music volume covers the music. Our voices are recorded quieter than the
// tunes, so while a clip of speech sounds the music steps down and comes back once the clip has
// ended. The music is never louder than the player's music volume, and a voice the player has
// turned off (sound volume 0) leaves the music alone.

#include <cstdint>

#include "platform/music_device.h"
#include "platform/sound_device.h"
#include "platform/speech_device.h"

namespace vorn {

// The music's share while a line is spoken: 8 dB below its volume.
inline constexpr double DuckedMusicShare = 0.398;
// The music goes down quickly when a voice starts and comes back gently after it.
inline constexpr std::uint32_t DuckDownMs = 150;
inline constexpr std::uint32_t DuckUpMs = 600;

class TSoundMix {
  public:
    explicit TSoundMix(SoundDevice& effects) : effects_(&effects) {}

    // The outputs that exist later than the effects, or change; each gets the volume at once.
    void AttachEffects(SoundDevice& effects);
    void AttachSpeech(SpeechDevice* speech);
    void AttachMusic(MusicDevice* music);

    void SetSoundVolume(std::uint16_t volume);
    void SetMusicVolume(std::uint16_t volume);

    // Called on every pass of the game's loop with whether a clip of speech sounds now.
    void FollowSpeech(bool speaking, std::uint32_t nowMs);

    // The volume the music plays at now.
    std::uint16_t MusicLevel() const;

  private:
    void ApplyMusic();

    SoundDevice* effects_;
    SpeechDevice* speech_ = nullptr;
    MusicDevice* music_ = nullptr;
    std::uint16_t soundVolume_ = 65535;
    std::uint16_t musicVolume_ = 65535;
    double share_ = 1.0;  // of the music volume, DuckedMusicShare .. 1
    std::uint32_t lastMs_ = 0;
    bool followed_ = false;
    std::int32_t applied_ = -1;  // the level last given to the music device
};

}  // namespace vorn
