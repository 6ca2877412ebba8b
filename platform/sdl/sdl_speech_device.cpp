/*
 * Loads speech clips as whole mixer chunks and plays them on whichever unreserved channel is free.
 * Callers hold a sample number from SampleLoad and a channel number from PlaySample;
 * channelSample_ links the two. Each sample named in channelSample_ must still be in chunks_,
 * which SampleFree keeps true by removing the channel entries first.
 */
#include "platform/sdl/sdl_speech_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace vorn {

SdlSpeechDevice::SdlSpeechDevice() { Mix_Init(MIX_INIT_MP3); }

SdlSpeechDevice::~SdlSpeechDevice() {
    for (const auto& [channel, sample] : channelSample_) Mix_HaltChannel(channel);
    for (const auto& [sample, chunk] : chunks_) Mix_FreeChunk(chunk);
}

std::int32_t SdlSpeechDevice::SampleLoad(const std::filesystem::path& file) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // A result of 0 means that no mixer is open. Handles count up from 1, so 0 can stand for
    // failure.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return 0;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) return 0;
    const std::int32_t handle = nextSample_++;
    chunks_[handle] = chunk;
    return handle;
}

std::int32_t SdlSpeechDevice::PlaySample(std::int32_t sample) {
    const auto found = chunks_.find(sample);
    if (found == chunks_.end()) return -1;
    const int channel = Mix_PlayChannel(-1, found->second, 0);
    if (channel < 0) return -1;
    // Replaces the entry of an earlier clip that ended on this channel.
    channelSample_[channel] = sample;
    return channel;
}

bool SdlSpeechDevice::IsPlaying(std::int32_t channel) const {
    const auto found = channelSample_.find(channel);
    // The mixer may have handed the channel to another player since, so playing alone is not
    // enough: the chunk must be this clip's.
    return found != channelSample_.end() && Mix_Playing(channel) != 0 &&
           Mix_GetChunk(channel) == chunks_.at(found->second);
}

void SdlSpeechDevice::StopChannel(std::int32_t channel) {
    const auto found = channelSample_.find(channel);
    if (found == channelSample_.end()) return;
    // A channel now holding someone else's chunk is left alone, but its entry is forgotten either
    // way.
    if (Mix_GetChunk(channel) == chunks_.at(found->second)) Mix_HaltChannel(channel);
    channelSample_.erase(found);
}

void SdlSpeechDevice::SampleFree(std::int32_t sample) {
    const auto found = chunks_.find(sample);
    if (found == chunks_.end()) return;
    // A chunk may not be freed while a channel plays it.
    for (auto it = channelSample_.begin(); it != channelSample_.end();) {
        if (it->second == sample) {
            Mix_HaltChannel(it->first);
            it = channelSample_.erase(it);
        } else {
            ++it;
        }
    }
    Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

}  // namespace vorn
