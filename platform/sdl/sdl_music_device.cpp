#include "platform/sdl/sdl_music_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

namespace vorn {

int MixerMusicVolume(std::uint16_t volume) {
    return (static_cast<int>(volume) * MIX_MAX_VOLUME + 65535 / 2) / 65535;
}

void SetMixerMusicVolume(std::uint16_t volume) {
    Mix_VolumeMusic(MixerMusicVolume(volume));
}

void ReadyMp3Decoder() {
    Mix_Init(MIX_INIT_MP3);
}

namespace {

// A standard MIDI file, bare or wrapped in RIFF. The mixer guesses a decoder from the extension
// alone and would take any file named ".mid"; a file of the player's that is no music is refused
// here, as a track that cannot be opened.
bool LooksLikeMidi(const std::string& file) {
    std::array<char, 4> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(head.data(), head.size())) return false;
    const std::string magic(head.data(), head.size());
    return magic == "MThd" || magic == "RIFF";
}

}  // namespace

std::string DefaultSoundFont() {
    if (const char* set = std::getenv("SDL_SOUNDFONTS"); set != nullptr && *set != '\0') return set;
    std::error_code error;
    for (const char* file :
         {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"}) {
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return {};
}

SdlMusicDevice::SdlMusicDevice(const std::string& soundFont) : soundFont_(soundFont) {
    if (!soundFont_.empty()) Mix_SetSoundFonts(soundFont_.c_str());
}

SdlMusicDevice::~SdlMusicDevice() {
    Close();
}

bool SdlMusicDevice::Open(const std::string& file) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Close();
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;  // no output open
    if (!LooksLikeMidi(file)) return false;
    music_ = Mix_LoadMUS(file.c_str());
    if (music_ == nullptr) return false;
    const double seconds = Mix_MusicDuration(music_);
    lengthMs_ = seconds > 0 ? static_cast<std::int64_t>(seconds * 1000.0) : 0;
    started_ = playing_ = ended_ = false;
    playedMs_ = 0;
    return true;
}

void SdlMusicDevice::Close() {
    if (music_ == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    started_ = playing_ = ended_ = false;
}

void SdlMusicDevice::Play() {
    if (music_ == nullptr || playing_ || ended_) return;
    if (started_) {
        Mix_ResumeMusic();
    } else if (Mix_PlayMusic(music_, 0) != 0) {
        ended_ = true;  // a track that cannot play counts as played
        return;
    }
    started_ = playing_ = true;
    playSince_ = SDL_GetTicks64();
}

void SdlMusicDevice::Stop() {
    if (music_ == nullptr || !playing_) return;
    Mix_PauseMusic();
    playedMs_ = Elapsed();
    playing_ = false;
}

void SdlMusicDevice::Rewind() {
    if (music_ == nullptr) return;
    // Halting and playing anew is the one way back to the start that every decoder offers.
    if (started_) Mix_HaltMusic();
    started_ = ended_ = false;
    playedMs_ = 0;
    if (playing_) {
        playing_ = false;
        Play();
    }
}

std::int64_t SdlMusicDevice::Elapsed() const {
    if (!playing_) return playedMs_;
    return playedMs_ + static_cast<std::int64_t>(SDL_GetTicks64() - playSince_);
}

std::int64_t SdlMusicDevice::Length() {
    return lengthMs_ > 0 ? lengthMs_ : std::numeric_limits<std::int64_t>::max();
}

std::int64_t SdlMusicDevice::Position() {
    if (music_ == nullptr) return 0;
    // A paused track still counts as playing for the mixer, so a track that is no longer
    // playing while we let it play has reached its end.
    if (playing_ && Mix_PlayingMusic() == 0) {
        playing_ = false;
        ended_ = true;
    }
    if (ended_) return Length();
    const std::int64_t length = Length();
    const std::int64_t at = Elapsed();
    return at < length ? at : length - 1;
}

void SdlMusicDevice::SetVolume(std::uint16_t volume) {
    Mix_VolumeMusic(MixerMusicVolume(volume));
}

void SdlMusicDevice::ThreadEnds() {
    SDL_TLSCleanup();
}

}  // namespace vorn
