/*
 * Open, Close, Play, Stop and Rewind append to a call log before they touch the playback state, so
 * a call without effect is still recorded. One mutex guards log and state. No time passes here:
 * the position is 0 until FinishTrack jumps it to TrackLength.
 */
#include "platform/headless_music_device.h"

#include <thread>

namespace vorn {

bool HeadlessMusicDevice::Open(const std::string& file) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"open", file});
    // A refused file returns before the state changes, so an earlier track stays open and keeps
    // playing.
    if (failing_.count(file) != 0) return false;
    open_ = file;
    isOpen_ = true;
    playing_ = false;
    position_ = 0;
    return true;
}

void HeadlessMusicDevice::Close() {
    std::lock_guard lock(mutex_);
    calls_.push_back({"close", open_});
    open_.clear();
    isOpen_ = false;
    playing_ = false;
    position_ = 0;
}

void HeadlessMusicDevice::Play() {
    std::lock_guard lock(mutex_);
    calls_.push_back({"play", open_});
    // After FinishTrack the position is 1000, not below TrackLength, so Play has no effect until
    // Rewind or Open resets it to 0.
    if (isOpen_ && position_ < TrackLength) playing_ = true;
}

void HeadlessMusicDevice::Stop() {
    std::lock_guard lock(mutex_);
    calls_.push_back({"stop", open_});
    playing_ = false;
}

void HeadlessMusicDevice::Rewind() {
    std::lock_guard lock(mutex_);
    calls_.push_back({"rewind", open_});
    position_ = 0;
}

std::int64_t HeadlessMusicDevice::Position() {
    std::lock_guard lock(mutex_);
    return position_;
}

std::int64_t HeadlessMusicDevice::Length() {
    return TrackLength;
}

void HeadlessMusicDevice::FailOpening(const std::string& file) {
    std::lock_guard lock(mutex_);
    failing_.insert(file);
}

void HeadlessMusicDevice::FinishTrack() {
    std::lock_guard lock(mutex_);
    if (!playing_) return;
    position_ = TrackLength;
    playing_ = false;
}

std::vector<TMusicCall> HeadlessMusicDevice::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> HeadlessMusicDevice::Opened() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> files;
    for (const TMusicCall& call : calls_)
        if (call.What == "open") files.push_back(call.File);
    return files;
}

std::string HeadlessMusicDevice::OpenTrack() const {
    std::lock_guard lock(mutex_);
    return open_;
}

bool HeadlessMusicDevice::Playing() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

bool HeadlessMusicDevice::WaitUntil(const std::function<bool()>& condition,
                                    std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // No lock is held here, so the condition may call Calls() or Playing(), which lock the
    // non-recursive mutex. Even a zero timeout tests it once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace vorn
