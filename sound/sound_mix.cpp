/*
 * The sound volume goes to the devices as it is, while the music volume is first scaled by a share
 * that slides over time. FollowSpeech moves that share, MusicLevel multiplies it in, and
 * ApplyMusic passes on the result only when it has changed. A device attached later gets the
 * stored volume.
 */
#include "sound/sound_mix.h"

#include <algorithm>
#include <cmath>

namespace vorn {

void TSoundMix::AttachEffects(SoundDevice& effects) {
    effects_ = &effects;
    effects_->SetWaveVolume(soundVolume_);
}

void TSoundMix::AttachSpeech(SpeechDevice* speech) {
    speech_ = speech;
    if (speech_) speech_->SetVolume(soundVolume_);
}

void TSoundMix::AttachMusic(MusicDevice* music) {
    music_ = music;
    // Forgets the level the previous device had; otherwise an equal level would be skipped and the
    // new device never told.
    applied_ = -1;
    ApplyMusic();
}

void TSoundMix::SetSoundVolume(std::uint16_t volume) {
    soundVolume_ = volume;
    effects_->SetWaveVolume(volume);
    if (speech_) speech_->SetVolume(volume);
}

void TSoundMix::SetMusicVolume(std::uint16_t volume) {
    musicVolume_ = volume;
    ApplyMusic();
}

void TSoundMix::FollowSpeech(bool speaking, std::uint32_t nowMs) {
    // The first call has no earlier time to measure from. Unsigned subtraction stays right when
    // the clock wraps.
    const std::uint32_t elapsed = followed_ ? nowMs - lastMs_ : 0;
    followed_ = true;
    lastMs_ = nowMs;
    const bool duck = speaking && soundVolume_ > 0;
    // The span is 0.602, so 75 ms of speech takes the share from 1 to 1 - 0.602 * 75 / 150 =
    // 0.699.
    const double span = 1.0 - DuckedMusicShare;
    if (duck)
        share_ = std::max(DuckedMusicShare, share_ - span * elapsed / DuckDownMs);
    else
        share_ = std::min(1.0, share_ + span * elapsed / DuckUpMs);
    ApplyMusic();
}

std::uint16_t TSoundMix::MusicLevel() const {
    return static_cast<std::uint16_t>(std::lround(musicVolume_ * std::clamp(share_, 0.0, 1.0)));
}

void TSoundMix::ApplyMusic() {
    const std::int32_t level = MusicLevel();
    if (!music_ || level == applied_) return;
    music_->SetVolume(static_cast<std::uint16_t>(level));
    applied_ = level;
}

}  // namespace vorn
