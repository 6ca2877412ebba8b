/*
 * Loads speech clips on background threads and plays them through SDL_mixer, handing out its own
 * sample handles and play ids rather than mixer channels. SampleLoad registers a sample and starts
 * a task that ends in Decoded, which stores the chunk and starts the plays that waited for it.
 * PlaySample either starts a decoded clip at once or records a waiting play. The two maps, the
 * list of tasks and the volume are guarded by one mutex, which Decoded also takes, so no method
 * may wait for a task while holding it.
 */
#include "platform/sdl/sdl_speech_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <system_error>

namespace vorn {

namespace {

bool MixerOpen() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// Scales 0..65535 to the mixer's 0..128, rounded to nearest: 65535 gives 128, 256 gives 1, and 255
// or less gives 0.
int MixerVolume(std::uint16_t volume) {
    return (volume * MIX_MAX_VOLUME + 32767) / 65535;
}

}  // namespace

SdlSpeechDevice::SdlSpeechDevice(TClipDecoder decoder)
    : decoder_(std::move(decoder)), volume_(MIX_MAX_VOLUME) {
    Mix_Init(MIX_INIT_MP3);
    if (!decoder_)
        decoder_ = [](const std::filesystem::path& file) {
            // Despite its name, this loads the other formats SDL_mixer knows too, converted to the
            // output format of the open mixer.
            return Mix_LoadWAV(file.string().c_str());
        };
}

SdlSpeechDevice::~SdlSpeechDevice() {
    // Comes before the lock: the tasks use this object and need the mutex to finish.
    WaitForDecoding();
    std::lock_guard lock(mutex_);
    for (const auto& [id, play] : plays_) {
        const auto sample = samples_.find(play.Sample);
        if (!play.Waiting && sample != samples_.end() &&
            Mix_GetChunk(play.Channel) == sample->second.Chunk)
            Mix_HaltChannel(play.Channel);
    }
    for (const auto& [id, sample] : samples_)
        if (sample.Chunk) Mix_FreeChunk(sample.Chunk);
}

void SdlSpeechDevice::WaitForDecoding() {
    // The futures are copied so that the waiting happens without the mutex, which Decoded needs.
    std::vector<std::shared_future<void>> decoding;
    {
        std::lock_guard lock(mutex_);
        decoding = decoding_;
    }
    for (const auto& task : decoding) task.wait();
    std::lock_guard lock(mutex_);
    std::erase_if(decoding_, [](const std::shared_future<void>& task) {
        return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

std::int32_t SdlSpeechDevice::SampleLoad(const std::filesystem::path& file) {
    std::error_code error;
    if (!MixerOpen() || !std::filesystem::is_regular_file(file, error)) return 0;
    std::lock_guard lock(mutex_);
    // Dropping the last reference to an unfinished async task blocks until it ends, which would
    // deadlock under this lock. Hence only ready ones go.
    std::erase_if(decoding_, [](const std::shared_future<void>& task) {
        return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    const std::int32_t handle = nextSample_++;
    // The entry exists before the task starts, so Decoded can find it. A handle says only that
    // decoding began; a clip that fails to decode is refused later by PlaySample.
    samples_[handle] = TSample{};
    // The decoder runs without the lock and on one thread per load, so two loads may call it at
    // the same time.
    decoding_.push_back(std::async(std::launch::async, [this, file, handle] {
                            Decoded(handle, decoder_(file));
                        }).share());
    return handle;
}

// Takes over the chunk, which is null when decoding failed.
void SdlSpeechDevice::Decoded(std::int32_t sample, Mix_Chunk* chunk) {
    std::lock_guard lock(mutex_);
    const auto found = samples_.find(sample);
    // SampleFree left this entry for the task to remove, since the chunk did not exist yet.
    if (found == samples_.end() || found->second.Freed) {
        if (chunk) Mix_FreeChunk(chunk);
        if (found != samples_.end()) samples_.erase(found);
        return;
    }
    found->second.Chunk = chunk;
    found->second.Decoded = true;
    // The volume may have changed during decoding, so the current one is applied before anything
    // starts.
    if (chunk) Mix_VolumeChunk(chunk, volume_);
    for (auto it = plays_.begin(); it != plays_.end();) {
        TPlay& play = it->second;
        if (play.Sample == sample && play.Waiting && !(chunk && Start(play, chunk)))
            it = plays_.erase(it);  // nothing to hear: the play has ended
        else
            ++it;
    }
}

bool SdlSpeechDevice::Start(TPlay& play, Mix_Chunk* chunk) {
    play.Waiting = false;
    // -1 takes the first free unreserved channel, and 0 means no repeats.
    play.Channel = Mix_PlayChannel(-1, chunk, 0);
    return play.Channel >= 0;
}

std::int32_t SdlSpeechDevice::PlaySample(std::int32_t sample) {
    std::lock_guard lock(mutex_);
    const auto found = samples_.find(sample);
    if (found == samples_.end() || found->second.Freed) return -1;
    const TSample& clip = found->second;
    if (clip.Decoded && !clip.Chunk) return -1;
    TPlay play;
    play.Sample = sample;
    // A clip still being decoded skips Start and is stored as waiting; Decoded starts it later.
    if (clip.Decoded && !Start(play, clip.Chunk)) return -1;
    const std::int32_t id = nextPlay_++;
    plays_[id] = play;
    return id;
}

bool SdlSpeechDevice::IsPlaying(std::int32_t channel) const {
    std::lock_guard lock(mutex_);
    const auto found = plays_.find(channel);
    if (found == plays_.end()) return false;
    const TPlay& play = found->second;
    if (play.Waiting) return true;
    const auto sample = samples_.find(play.Sample);
    // The mixer may have given the channel to another clip since, so the chunk is compared as
    // well.
    return sample != samples_.end() && Mix_Playing(play.Channel) != 0 &&
           Mix_GetChunk(play.Channel) == sample->second.Chunk;
}

int SdlSpeechDevice::MixerChannel(std::int32_t play) const {
    std::lock_guard lock(mutex_);
    const auto found = plays_.find(play);
    return found == plays_.end() || found->second.Waiting ? -1 : found->second.Channel;
}

void SdlSpeechDevice::StopChannel(std::int32_t channel) {
    std::lock_guard lock(mutex_);
    const auto found = plays_.find(channel);
    if (found == plays_.end()) return;
    const TPlay& play = found->second;
    const auto sample = samples_.find(play.Sample);
    // Halting without the chunk test could cut off a different clip that has taken the channel.
    if (!play.Waiting && sample != samples_.end() &&
        Mix_GetChunk(play.Channel) == sample->second.Chunk)
        Mix_HaltChannel(play.Channel);
    plays_.erase(found);
}

void SdlSpeechDevice::SampleFree(std::int32_t sample) {
    std::lock_guard lock(mutex_);
    const auto found = samples_.find(sample);
    if (found == samples_.end() || found->second.Freed) return;
    // A chunk may not be freed while a channel plays it.
    for (auto it = plays_.begin(); it != plays_.end();) {
        const TPlay& play = it->second;
        if (play.Sample != sample) {
            ++it;
            continue;
        }
        if (!play.Waiting && Mix_GetChunk(play.Channel) == found->second.Chunk)
            Mix_HaltChannel(play.Channel);
        it = plays_.erase(it);
    }
    // The task still owes a chunk, so the entry stays, marked, until Decoded releases both.
    if (!found->second.Decoded) {
        found->second.Freed = true;
        return;
    }
    if (found->second.Chunk) Mix_FreeChunk(found->second.Chunk);
    samples_.erase(found);
}

void SdlSpeechDevice::SetVolume(std::uint16_t volume) {
    std::lock_guard lock(mutex_);
    // Kept as well as applied, so that clips still being decoded get it in Decoded.
    volume_ = MixerVolume(volume);
    // The chunk's own volume scales it on whatever channel it sounds, at once.
    for (const auto& [id, sample] : samples_)
        if (sample.Chunk) Mix_VolumeChunk(sample.Chunk, volume_);
}

}  // namespace vorn
