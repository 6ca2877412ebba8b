#include "platform/kit.h"

namespace vorn {

TFrameTimer::TFrameTimer(const TClock& clock, std::int32_t fps) : clock_(clock), fps_(50) {
    SetFPS(fps);
}

void TFrameTimer::SetFPS(std::int32_t fps) {
    fps_ = fps > 0 ? fps : 50;
    tickLength_ = 1000000u / static_cast<std::uint64_t>(fps_);
    started_ = false;
}

void TFrameTimer::Restart() {
    started_ = false;
}

std::uint64_t TFrameTimer::MicroSecondsToNextTick() const {
    if (!started_) return 0;
    const std::uint64_t now = clock_.MicroSeconds();
    return now >= nextTick_ ? 0 : nextTick_ - now;
}

std::int32_t TFrameTimer::Pass() {
    const std::uint64_t now = clock_.MicroSeconds();
    if (!started_) {
        // The first tick is due one tick length after the timer starts.
        nextTick_ = now + tickLength_;
        started_ = true;
    }
    if (MayRender && OnRender) OnRender();

    std::int32_t due = 0;
    if (!MayRealTime) {
        due = 1;
        nextTick_ = now + tickLength_;
    } else if (now >= nextTick_) {
        const std::uint64_t whole = (now - nextTick_) / tickLength_ + 1;
        nextTick_ += whole * tickLength_;
        // A backlog above the limit is dropped: a stalled machine resumes at normal speed
        // instead of replaying the missed seconds at once.
        due = whole > static_cast<std::uint64_t>(MaxBacklog) ? MaxBacklog
                                                             : static_cast<std::int32_t>(whole);
    }
    std::int32_t ran = 0;
    for (std::int32_t i = 0; i < due; ++i) {
        // The handler may switch processing off for the rest of the pass.
        if (!MayProcess || !OnProcess) break;
        OnProcess();
        ++ran;
    }
    return ran;
}

}  // namespace vorn
