/*
 * Simulates speech clips with one map from sample handle to file name and another from channel to
 * start time. SampleLoad gives the handle PlaySample needs, and PlaySample gives the channel for
 * IsPlaying and StopChannel. Channels stay in their map after a clip ends, so later queries still
 * find them.
 */
#include "platform/headless_speech_device.h"

#include <algorithm>

namespace vorn {

std::int32_t HeadlessSpeechDevice::SampleLoad(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    Log.push_back("load " + name);
    // Handles count up from 1, which leaves 0 to mean a failed load.
    if (std::find(Undecodable.begin(), Undecodable.end(), name) != Undecodable.end()) return 0;
    const std::int32_t handle = nextSample_++;
    samples_[handle] = name;
    return handle;
}

std::int32_t HeadlessSpeechDevice::PlaySample(std::int32_t sample) {
    const auto found = samples_.find(sample);
    if (found == samples_.end()) return -1;
    Log.push_back("play " + found->second);
    const std::int32_t channel = nextChannel_++;
    channels_[channel] = TChannel{sample, clock_.GetTickCount(), false};
    return channel;
}

bool HeadlessSpeechDevice::IsPlaying(std::int32_t channel) const {
    const auto found = channels_.find(channel);
    if (found == channels_.end() || found->second.Stopped) return false;
    // Freeing a sample leaves its channels in the map; this check is what silences them.
    if (samples_.count(found->second.Sample) == 0) return false;
    // With ClipMs at 1500, a clip started at 200 sounds up to 1699 and is over at 1700.
    return clock_.GetTickCount() - found->second.Start < ClipMs;
}

std::uint16_t HeadlessSpeechDevice::Loudness() const {
    for (const auto& [channel, state] : channels_)
        if (IsPlaying(channel)) return Volume;
    return 0;
}

void HeadlessSpeechDevice::StopChannel(std::int32_t channel) {
    const auto found = channels_.find(channel);
    if (found == channels_.end()) return;
    const auto sample = samples_.find(found->second.Sample);
    // The sample may have been freed before its channel is stopped, and then its name is gone.
    Log.push_back("stop " + (sample != samples_.end() ? sample->second : std::string("?")));
    found->second.Stopped = true;
}

void HeadlessSpeechDevice::SampleFree(std::int32_t sample) {
    const auto found = samples_.find(sample);
    if (found == samples_.end()) return;
    Log.push_back("free " + found->second);
    samples_.erase(found);
}

}  // namespace vorn
