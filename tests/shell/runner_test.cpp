// The runner that the whole game and a room opened on its own share: the idle loop in real time,
// the loop that follows a script, and the steps of a close.
#include "shell/runner.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "shell/close_step.h"

namespace vorn {
namespace {

TScript Parse(const std::string& text) {
    auto parsed = ParseScript(text, "test");
    EXPECT_TRUE(parsed);
    return parsed.Value();
}

// Counts the frames and ticks a loop raises.
struct TCounts {
    int Frames = 0;
    int Ticks = 0;
};

void Count(TFrameTimer& timer, TCounts& counts) {
    timer.OnRender = [&counts] { ++counts.Frames; };
    timer.OnProcess = [&counts] { ++counts.Ticks; };
    timer.MayRender = timer.MayProcess = true;
}

TEST(Runner, TheRealTimeLoopDrawsOneFrameATickAndSleepsUntilTheNext) {
    THeadlessKit kit;
    THeadlessClock& clock = kit.TestClock();
    clock.SetTickCount(ScriptClockStart);
    TFrameTimer timer(kit.Clock());
    TCounts counts;
    Count(timer, counts);
    TRunLoop loop;
    loop.KeepGoing = [&counts] { return counts.Ticks < 50; };
    int sleeps = 0;
    loop.Sleep = [&](std::uint64_t microSeconds) {
        ++sleeps;
        clock.AdvanceMicroSeconds(microSeconds);
    };
    RunRealTime(kit, timer, loop);
    EXPECT_EQ(counts.Ticks, 50);
    // The first pass draws before any tick is due; every later pass draws once and ticks once.
    EXPECT_EQ(counts.Frames, 51);
    EXPECT_EQ(sleeps, 51);
    EXPECT_EQ(clock.MicroSeconds() - std::uint64_t{ScriptClockStart} * 1000u, 51u * 20000u);
}

TEST(Runner, TheRealTimeLoopEndsWhenTheKitIsAskedToQuit) {
    THeadlessKit kit;
    TFrameTimer timer(kit.Clock());
    TCounts counts;
    Count(timer, counts);
    timer.OnProcess = [&] {
        if (++counts.Ticks == 3) kit.RequestQuit();
    };
    TRunLoop loop;
    loop.Sleep = [&](std::uint64_t microSeconds) {
        kit.TestClock().AdvanceMicroSeconds(microSeconds);
    };
    RunRealTime(kit, timer, loop);
    EXPECT_EQ(counts.Ticks, 3);
}

TEST(Runner, AScriptedRunTicksOncePerStepOnItsOwnClock) {
    struct TCase {
        const char* Script;
        bool DrawSomeFrames;
        int StopAfterTicks;  // KeepGoing says no after this many ticks (0: never)
        int Ticks;
        int Frames;
        int Status;
        int ClockTicks;  // how often the clock moved on
    };
    const std::vector<TCase> cases = {
        {"5 quit\n", false, 0, 6, 6, 0, 5},
        // Without a quit the run ends one tick past the last event, its time gone by.
        {"5 key down 205\n", false, 0, 7, 7, 0, 7},
        // Every tenth frame is drawn, and every photographed one.
        {"25 quit\n", true, 0, 26, 3, 0, 25},
        {"13 screenshot /nonexistent-folder/shot.png\n25 quit\n", true, 0, 26, 4, 1, 25},
        // The room left (or the window closed) ends the run after that tick.
        {"40 quit\n", false, 4, 4, 4, 0, 3},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Script);
        TRunKits kits(true, true, TSdlKitOptions{});
        ASSERT_TRUE(kits.Scripted());
        const TScript script = Parse(test.Script);
        TRunner runner(kits, script);
        TFrameTimer timer(kits.Kit().Clock());
        TCounts counts;
        Count(timer, counts);
        TRunLoop loop;
        loop.DrawSomeFrames = test.DrawSomeFrames;
        if (test.StopAfterTicks > 0)
            loop.KeepGoing = [&] { return counts.Ticks < test.StopAfterTicks; };
        const std::uint32_t start = kits.Kit().GetTickCount();
        EXPECT_EQ(start, ScriptClockStart);
        EXPECT_EQ(runner.Run(timer, loop), test.Status);
        EXPECT_EQ(counts.Ticks, test.Ticks);
        EXPECT_EQ(counts.Frames, test.Frames);
        // The clock moves 20 ms after every tick, but not after a quit or the end of the run.
        EXPECT_EQ(kits.Kit().GetTickCount() - start, test.ClockTicks * ScriptTickMs);
    }
}

TEST(Runner, ABoxInsideATickGoesOnWithTheScript) {
    TRunKits kits(true, true, TSdlKitOptions{});
    const TScript script = Parse("3 key down 205\n10 quit\n");
    TRunner runner(kits, script);
    auto pace = runner.ScriptPace();
    ASSERT_TRUE(pace);
    EXPECT_FALSE(pace());  // no script runs yet
    TFrameTimer timer(kits.Kit().Clock());
    TCounts counts;
    Count(timer, counts);
    std::vector<bool> paced;
    bool keyDownInBox = false;
    timer.OnProcess = [&] {
        // The box of the tick at step 2 waits two frames: steps 3 and 4 pass inside it.
        if (++counts.Ticks == 3) {
            paced.push_back(pace());
            paced.push_back(pace());
            kits.Kit().PollInput();
            keyDownInBox = kits.Kit().KeyDown(205);
        }
    };
    EXPECT_EQ(runner.Run(timer, TRunLoop{}), 0);
    EXPECT_EQ(paced, (std::vector<bool>{true, true}));
    EXPECT_TRUE(keyDownInBox);
    // Steps 0 to 2 in the loop, 3 and 4 in the box, 5 to 10 in the loop again.
    EXPECT_EQ(counts.Ticks, 9);
    EXPECT_EQ(kits.Kit().GetTickCount() - ScriptClockStart, 10 * ScriptTickMs);
    EXPECT_FALSE(pace());  // the script is over
}

TEST(CloseStep, StepsRunOnceInTheReverseOfTheirOrderAndACancelledOneNot) {
    std::vector<std::string> log;
    {
        TCloseStep last, cancelled, early, first;
        last.Set([&] { log.push_back("last"); });
        cancelled.Set([&] { log.push_back("cancelled"); });
        early.Set([&] { log.push_back("early"); });
        first.Set([&] { log.push_back("first"); });
        cancelled.Cancel();
        early.Run();
        early.Run();
        EXPECT_EQ(log, (std::vector<std::string>{"early"}));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"early", "first", "last"}));
}

}  // namespace
}  // namespace vorn
