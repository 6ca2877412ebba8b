/*
 * Plays wave effects on a reserved range of mixer channels. Loading keeps a file's own samples;
 * playing asks ChunkFor for a chunk converted to the wanted rate, kept with the wave once made,
 * and puts it on a channel. Each wave lists the copies it started, and DropFinished prunes that
 * list before it is used, since nothing here is told when a copy ends. Closing halts the channels
 * and frees the chunks first, then ends SDL's audio part on a thread.
 */
#include "platform/sdl/sdl_sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace vorn {

void SdlSoundDevice::TChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SdlSoundDevice::SdlSoundDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ErrorText = SDL_GetError();
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // A mixer that is already open is shared with its format as it is; OwnsMixer stays false, so
    // closing leaves it open. After opening one here, the second query reads the format the output
    // really got, which the chunks are converted to.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            ErrorText = Mix_GetError();
            // Stopping SDL's audio part waits for its device-watching thread (up to a tenth
            // of a second with ALSA): it stops beside whatever comes next, not at the close.
            AudioStarted = true;
            BeginClose();
            return;
        }
        OwnsMixer = true;
        Mix_QuerySpec(&frequency, &format, &channels);
    }
    OutRate = frequency;
    OutFormat = format;
    OutChannels = channels;
    // With 8 channels in place, 8 < 24 grows the mixer to 24: 16 for effects and 8 for other
    // players. A larger count is left alone.
    if (Mix_AllocateChannels(-1) < EffectChannels + 8) Mix_AllocateChannels(EffectChannels + 8);
    Mix_ReserveChannels(EffectChannels);
    Opened = true;
}

SdlSoundDevice::~SdlSoundDevice() {
    BeginClose();
    if (Closing.joinable()) Closing.join();
}

void SdlSoundDevice::BeginClose() {
    Close(false);
}

void SdlSoundDevice::BeginCloseBeside() {
    Close(true);
}

void SdlSoundDevice::Close(bool outputBeside) {
    // A second call returns here, because the first cleared the flags. That also keeps Closing
    // from being assigned while it still holds a thread, which would end the program.
    if (!Opened && !AudioStarted) return;
    bool closeMixer = false;
    if (Opened) {
        for (int channel = 0; channel < EffectChannels; ++channel) Mix_HaltChannel(channel);
        Waves.clear();  // frees the chunks while the mixer still runs
        if (OwnsMixer && !outputBeside) Mix_CloseAudio();
        closeMixer = OwnsMixer && outputBeside;
    }
    Opened = AudioStarted = OwnsMixer = false;
    Closed = std::make_shared<TClosed>();
    // The thread captures the flag and the shared state by value and not this, so it can go on
    // after the device is destroyed.
    Closing = std::thread([closeMixer, closed = Closed] {
        if (closeMixer) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_TLSCleanup();  // SDL's per-thread error text
        {
            const std::lock_guard lock(closed->Mutex);
            closed->Finished = true;
        }
        closed->Done.notify_all();
    });
}

void SdlSoundDevice::EndWithProgram(std::chrono::milliseconds limit) {
    BeginCloseBeside();
    if (!Closing.joinable()) return;
    bool finished = false;
    {
        std::unique_lock lock(Closed->Mutex);
        // The predicate is tested before waiting, so a thread that finished earlier is noticed at
        // once.
        finished = Closed->Done.wait_for(lock, limit, [this] { return Closed->Finished; });
    }
    if (finished)
        Closing.join();
    else
        Closing.detach();
}

bool SdlSoundDevice::LoadWave(const TWaveLoad& load) {
    Waves.erase(load.Name);
    if (!Opened) return false;
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(load.File.string().c_str(), &format, &buffer, &length) == nullptr) return false;
    TWave wave;
    wave.Samples.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    wave.Format = format.format;
    wave.Channels = format.channels;
    wave.Looped = load.Looped;
    wave.MaxPlaying = std::max(1, load.MaxPlaying);
    TWave& stored = Waves.emplace(load.Name, std::move(wave)).first->second;
    for (int rate : load.PreparedRates) ChunkFor(stored, rate);
    return true;
}

Mix_Chunk* SdlSoundDevice::ChunkFor(TWave& wave, int rateHz) {
    if (rateHz < MinWaveRate || rateHz > MaxWaveRate) return nullptr;
    if (const auto found = wave.ByRate.find(rateHz); found != wave.ByRate.end())
        return found->second.get();
    // Reading the samples as if recorded at rateHz and resampling them to the
    // output rate is what playing them at rateHz means.
    SDL_AudioCVT cvt;
    // One second recorded at 22050 Hz and asked for at 11025 Hz is read as two seconds, which
    // become 88200 frames at a 44100 Hz output: twice as long and an octave lower.
    if (SDL_BuildAudioCVT(&cvt, wave.Format, static_cast<Uint8>(wave.Channels), rateHz, OutFormat,
                          static_cast<Uint8>(OutChannels), OutRate) < 0)
        return nullptr;
    const auto sourceLength = static_cast<int>(wave.Samples.size());
    // SDL converts in place, so the buffer needs room for the data at its largest, len_mult times
    // the source.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(sourceLength) *
                                                  static_cast<size_t>(std::max(1, cvt.len_mult))));
    if (buffer == nullptr) return nullptr;
    std::memcpy(buffer, wave.Samples.data(), wave.Samples.size());
    cvt.buf = buffer;
    cvt.len = sourceLength;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(buffer);
        return nullptr;
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (chunk == nullptr) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk releases the buffer with SDL_free
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    chunk->volume = MIX_MAX_VOLUME;
    return wave.ByRate.emplace(rateHz, chunk).first->second.get();
}

void SdlSoundDevice::DropFinished(const TWave& wave) const {
    // A channel may have gone to another wave since, so a busy channel counts as this copy only
    // while it still holds the same chunk.
    std::erase_if(wave.Copies, [](const TCopy& copy) {
        return Mix_Playing(copy.Channel) == 0 || Mix_GetChunk(copy.Channel) != copy.Chunk;
    });
}

int SdlSoundDevice::FreeChannel() const {
    for (int channel = 0; channel < EffectChannels; ++channel)
        if (Mix_Playing(channel) == 0) return channel;
    return -1;
}

void SdlSoundDevice::PlayWave(std::string_view name, int rateHz) {
    const auto found = Waves.find(name);
    if (found == Waves.end()) return;
    TWave& wave = found->second;
    Mix_Chunk* chunk = ChunkFor(wave, rateHz);
    if (chunk == nullptr) return;
    DropFinished(wave);
    int channel = -1;
    // At the limit the oldest copy gives way: with MaxPlaying 2 and copies on channels 3 and 5, a
    // third play halts 3, reuses it, and leaves the order 5, 3.
    if (static_cast<int>(wave.Copies.size()) >= wave.MaxPlaying) {
        channel = wave.Copies.front().Channel;
        wave.Copies.erase(wave.Copies.begin());
        Mix_HaltChannel(channel);
    } else {
        channel = FreeChannel();
    }
    if (channel < 0) return;  // every effect channel busy: this one is not heard
    Mix_Volume(channel, Volume);
    if (Mix_PlayChannel(channel, chunk, wave.Looped ? -1 : 0) < 0) return;
    wave.Copies.push_back({channel, chunk});
}

void SdlSoundDevice::StopWave(std::string_view name) {
    const auto found = Waves.find(name);
    if (found == Waves.end()) return;
    DropFinished(found->second);
    for (const TCopy& copy : found->second.Copies) Mix_HaltChannel(copy.Channel);
    found->second.Copies.clear();
}

void SdlSoundDevice::StopAllWaves() {
    for (auto& [name, wave] : Waves) {
        DropFinished(wave);
        for (const TCopy& copy : wave.Copies) Mix_HaltChannel(copy.Channel);
        wave.Copies.clear();
    }
}

int SdlSoundDevice::PlayingCount(std::string_view name) const {
    const auto found = Waves.find(name);
    if (found == Waves.end()) return 0;
    DropFinished(found->second);
    return static_cast<int>(found->second.Copies.size());
}

void SdlSoundDevice::SetWaveVolume(std::uint16_t volume) {
    // Adding 32767 rounds to the nearest step: 255 gives 65407 / 65535 = 0, 256 gives 65535 /
    // 65535 = 1, and 65535 gives 128.
    Volume = (volume * MIX_MAX_VOLUME + 32767) / 65535;
    if (!Opened) return;
    for (int channel = 0; channel < EffectChannels; ++channel) Mix_Volume(channel, Volume);
}

}  // namespace vorn
