#include <gtest/gtest.h>

#include "platform/headless_kit.h"
#include "platform/kit.h"

namespace vorn {
namespace {

// Each pass: one render, then one tick per whole 1/50 s accrued, never more than 8.
TEST(FrameTimer, TicksFollowTheAccruedTimeWithTheBacklogDropped) {
    struct TPass {
        std::uint64_t AdvanceUs;  // time that passes before this pass
        std::int32_t Ticks;
    };
    const TPass passes[] = {
        {0, 0},                    // the first tick is due 20 ms after the start
        {19999, 0}, {1, 1},        // 20 ms
        {10000, 0},                // 30 ms
        {10000, 1},                // 40 ms
        {60000, 3},                // 100 ms
        {19000, 0}, {1000000, 8},  // a stall of about a second: 8 ticks, the other 42 dropped
        {1000, 1},                 // ... and the pace goes on at 50 a second, no catching up
        {19999, 0}, {1, 1},
    };
    THeadlessClock clock;
    TFrameTimer timer(clock);
    timer.MayProcess = timer.MayRender = true;
    int ticks = 0, renders = 0;
    timer.OnProcess = [&] { ++ticks; };
    timer.OnRender = [&] { ++renders; };
    int n = 0;
    for (const TPass& p : passes) {
        SCOPED_TRACE("pass " + std::to_string(n++));
        clock.AdvanceMicroSeconds(p.AdvanceUs);
        const int before = ticks;
        EXPECT_EQ(timer.Pass(), p.Ticks);
        EXPECT_EQ(ticks - before, p.Ticks);
        EXPECT_EQ(renders, n);
    }
}

TEST(FrameTimer, SwitchesStopTheirEventsAndRenderComesFirst) {
    THeadlessClock clock;
    TFrameTimer timer(clock);
    std::string order;
    timer.OnProcess = [&] { order += "p"; };
    timer.OnRender = [&] { order += "r"; };
    timer.Pass();
    clock.Advance(40);
    EXPECT_EQ(timer.Pass(), 0);  // both off until start-up ends
    EXPECT_EQ(order, "");
    timer.MayRender = true;
    clock.Advance(40);
    timer.Pass();
    EXPECT_EQ(order, "r");
    timer.MayProcess = true;
    clock.Advance(40);
    timer.Pass();
    EXPECT_EQ(order, "rrpp");
    // A handler that switches processing off ends the pass's ticks (a nested tick guard).
    timer.OnProcess = [&] {
        order += "P";
        timer.MayProcess = false;
    };
    clock.Advance(60);
    timer.Pass();
    EXPECT_EQ(order, "rrpprP");
    // Without real time, every pass ticks exactly once.
    timer.MayProcess = true;
    timer.MayRealTime = false;
    timer.OnProcess = [&] { order += "p"; };
    order.clear();
    timer.Pass();
    timer.Pass();
    EXPECT_EQ(order, "rprp");
}

}  // namespace
}  // namespace vorn
