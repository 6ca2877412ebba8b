/*
 * Simulates wave playback on a clock that the caller moves. Loading stores a wave's length and
 * limits under its name, and PlayWave turns the length and rate into a start and end time for each
 * copy. Nothing runs in the background: whether a copy still sounds is worked out from the clock
 * when asked.
 */
#include "platform/headless_sound_device.h"

#include <algorithm>

#include "platform/wave_file.h"

namespace vorn {

bool HeadlessSoundDevice::LoadWave(const TWaveLoad& wave) {
    const auto format = ReadWaveFormat(wave.File);
    if (!format) {
        Waves.erase(wave.Name);
        return false;
    }
    AddWave(wave.Name, format->Frames, wave.Looped, wave.MaxPlaying);
    return true;
}

void HeadlessSoundDevice::AddWave(const std::string& name, std::uint32_t frames, bool looped,
                                  int maxPlaying) {
    TWave& wave = Waves[name];
    // Loading a name again also drops the copies of it that were sounding.
    wave = TWave{};
    wave.Frames = frames;
    wave.Looped = looped;
    // At least 1, so PlayWave has a copy to erase whenever the limit is reached.
    wave.MaxPlaying = std::max(1, maxPlaying);
}

bool HeadlessSoundDevice::Sounding(const TWave& wave, const TCopy& copy) const {
    // Unsigned differences stay right when the clock wraps: a copy from 4294967290 to 10 lasts 16
    // ms, and at 4 it has run for 10, so it still sounds.
    return wave.Looped || NowMs - copy.StartMs < copy.EndMs - copy.StartMs;
}

void HeadlessSoundDevice::DropFinished(TWave& wave) const {
    std::erase_if(wave.Copies, [&](const TCopy& copy) { return !Sounding(wave, copy); });
}

void HeadlessSoundDevice::PlayWave(std::string_view name, int rateHz) {
    const auto found = Waves.find(name);
    if (found == Waves.end() || rateHz < MinWaveRate || rateHz > MaxWaveRate) return;
    TWave& wave = found->second;
    // Finished copies go first, otherwise they would count towards the limit and push out one that
    // still sounds.
    DropFinished(wave);
    TPlayedWave played{std::string(name), rateHz, NowMs, false};
    if (static_cast<int>(wave.Copies.size()) >= wave.MaxPlaying) {
        wave.Copies.erase(wave.Copies.begin());
        played.ReplacedOldest = true;
    }
    // Length in whole milliseconds, rounded up so a short wave lasts at least 1 ms.
    const std::uint64_t lengthMs =
        (std::uint64_t{wave.Frames} * 1000 + static_cast<std::uint64_t>(rateHz) - 1) /
        static_cast<std::uint64_t>(rateHz);
    // 1000 frames at 22050 Hz take 45.35 ms and are stored as 46; a wave with no frames gets 1.
    wave.Copies.push_back(
        {NowMs, NowMs + static_cast<std::uint32_t>(std::max<std::uint64_t>(1, lengthMs))});
    Played.push_back(std::move(played));
}

void HeadlessSoundDevice::StopWave(std::string_view name) {
    const auto found = Waves.find(name);
    if (found != Waves.end()) found->second.Copies.clear();
}

void HeadlessSoundDevice::StopAllWaves() {
    for (auto& [name, wave] : Waves) wave.Copies.clear();
}

int HeadlessSoundDevice::PlayingCount(std::string_view name) const {
    const auto found = Waves.find(name);
    if (found == Waves.end()) return 0;
    const TWave& wave = found->second;
    return static_cast<int>(std::count_if(wave.Copies.begin(), wave.Copies.end(),
                                          [&](const TCopy& copy) { return Sounding(wave, copy); }));
}

}  // namespace vorn
