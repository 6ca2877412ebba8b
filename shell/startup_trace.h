// Milestones of the start-up on standard error, for finding where the time goes before the
// first frame. Off unless the environment variable VORN_STARTUP_TRACE is set (to anything).
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace vorn {

class TStartupTrace {
  public:
    TStartupTrace() : enabled_(std::getenv("VORN_STARTUP_TRACE") != nullptr) {}
    bool Enabled() const { return enabled_; }
    // Prints the milliseconds since the trace was made and since the previous mark (of any
    // thread).
    void Mark(const char* what) {
        if (!enabled_) return;
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto now = Clock::now();
        std::fprintf(stderr, "start-up %7.1f ms (+%6.1f) %s\n", Ms(now - start_), Ms(now - last_),
                     what);
        last_ = now;
    }

  private:
    using Clock = std::chrono::steady_clock;
    static double Ms(Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }
    bool enabled_;
    std::mutex mutex_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point last_ = start_;
};

}  // namespace vorn
