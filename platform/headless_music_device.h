#pragma once
// A music device without audio output: it records every call in order, so tests and headless
// runs see which track would have played and when it was stopped, rewound or closed. The test
// side ends the open track (as if it had played to its end) and makes chosen files fail to open.
// Safe to use from the music player's worker and a test thread at once.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/music_device.h"

namespace vorn {

struct TMusicCall {
    std::string What;  // "open", "close", "play", "stop", "rewind"
    std::string File;  // the track the call was about ("" when none was open)
    bool operator==(const TMusicCall&) const = default;
};

class HeadlessMusicDevice final : public MusicDevice {
  public:
    static constexpr std::int64_t TrackLength = 1000;

    bool Open(const std::string& file) override;
    void Close() override;
    void Play() override;
    void Stop() override;
    void Rewind() override;
    std::int64_t Position() override;
    std::int64_t Length() override;
    void SetVolume(std::uint16_t volume) override { volume_ = volume; }

    // Test side.
    void FailOpening(const std::string& file);
    // The open track, if it plays, reaches its end.
    void FinishTrack();
    std::vector<TMusicCall> Calls() const;
    // The files opened, in order.
    std::vector<std::string> Opened() const;
    std::string OpenTrack() const;
    bool Playing() const;
    std::uint16_t Volume() const { return volume_; }
    // Polls the condition until it holds or the time is up; true when it held.
    static bool WaitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds timeout = std::chrono::seconds(5));

  private:
    mutable std::mutex mutex_;
    std::vector<TMusicCall> calls_;
    std::set<std::string> failing_;
    std::string open_;
    bool isOpen_ = false;
    bool playing_ = false;
    std::int64_t position_ = 0;
    std::atomic<std::uint16_t> volume_{65535};
};

}  // namespace vorn
