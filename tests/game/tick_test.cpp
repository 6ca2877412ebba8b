// The tick's pacing and its screens, on the simulated clock (20 ms a tick).
#include "game/tick.h"

#include <gtest/gtest.h>

#include "game/moves.h"
#include "game/room_entry.h"
#include "platform/key_codes.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

// Times at which steps started while the key is held for ms.
std::vector<std::uint32_t> StepTimes(Harness& h, std::int32_t key, std::uint32_t ms) {
    // A step is noticed by a change of LastStepTime after a tick, so blocked steps count too. The
    // loop runs ms div 20 ticks, such as 50 for 1000 ms.
    std::vector<std::uint32_t> times;
    // Read before the key goes down, so that an earlier step is not taken for a new one.
    std::uint32_t last = h.game->moves.LastStepTime;
    h.kit.PressKey(key);
    for (std::uint32_t t = 0; t < ms; t += ReplayTickMs) {
        h.Tick();
        if (h.game->moves.LastStepTime != last) {
            last = h.game->moves.LastStepTime;
            times.push_back(last);
        }
    }
    h.kit.ReleaseKey(key);
    return times;
}

TEST(PacingTest, FirstStepWaits750MsAfterTheLoad) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    const std::uint32_t loaded = h.game->moves.RoomStartTime;
    const std::vector<std::uint32_t> steps = StepTimes(h, DIK_LEFT, 1000);
    ASSERT_FALSE(steps.empty());
    // The clock moves in steps of 20 ms, so of the range from 750 to 770 only 760 can occur, the
    // 38th tick.
    EXPECT_GT(steps[0] - loaded, 750u);
    EXPECT_LE(steps[0] - loaded, 750u + ReplayTickMs);
}

TEST(PacingTest, HeldKeyStepsEvery500DivSlideStepMs) {
    Harness h;
    ASSERT_TRUE(h.Open("pirk_crate.usr"));  // Pirk faces a crate: his steps are blocked
    // The wait after the load is over before the key goes down, so only the pause between steps is
    // measured.
    h.TickFor(1000);
    const std::vector<std::uint32_t> steps = StepTimes(h, DIK_RIGHT, 1000);
    ASSERT_GE(steps.size(), 5u);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        // More than 500 div 3 = 166 ms: every ninth tick.
        EXPECT_EQ(steps[i] - steps[i - 1], 9 * ReplayTickMs);
    }
    // A blocked step still adds its character to the move text.
    EXPECT_EQ(h.game->room.SolutionText, std::string(steps.size(), '>'));
}

TEST(PacingTest, SlidesTake3PixelsATickInPlay) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    h.kit.PressKey(DIK_LEFT);
    while (h.Ant(0).ShiftX == 0) h.Tick();
    // Let go once the first slide has begun, so that no second step adds to the ticks counted
    // below.
    h.kit.ReleaseKey(DIK_LEFT);
    // ShiftX is the distance still to slide: it starts at a whole square of 32 pixels and runs
    // down to 0.
    EXPECT_EQ(h.Ant(0).ShiftX, 32);
    int ticks = 0;
    while (h.Ant(0).ShiftX != 0 && ticks < 100) {
        h.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);  // 32 = 10 x 3 + 2
}

// slideTicks follows from slideStep for a square of 32 pixels: 64 covers it in one tick, 1 needs
// 32 ticks.
struct ReplaySlideCase {
    const char* name;
    bool shift;
    int slideTicks;
    std::int32_t slideStep;
};

void PrintTo(const ReplaySlideCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplaySlideTest : public ::testing::TestWithParam<ReplaySlideCase> {};

TEST_P(ReplaySlideTest, ReplaysSlideFastOrSlowWithShift) {
    const ReplaySlideCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    // Shift stays down for the whole test, because it must slow the second character as well as
    // the first slide.
    if (c.shift) h.kit.PressKey(DIK_LSHIFT);
    StartReplay(*h.game, h.context, "<<");
    while (h.Ant(0).ShiftX == 0) h.Tick();
    EXPECT_EQ(h.game->moves.SlideStep, c.slideStep);
    int ticks = 0;
    while (h.Ant(0).ShiftX != 0 && ticks < 100) {
        h.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, c.slideTicks);
    const std::uint32_t first = h.game->moves.LastStepTime;
    while (h.game->moves.LastStepTime == first) h.Tick();
    // The next character follows 500 div SlideStep ms after the last.
    EXPECT_GT(h.game->moves.LastStepTime - first, 500u / static_cast<std::uint32_t>(c.slideStep));
}

const ReplaySlideCase ReplaySlideCases[] = {
    {"SixtyFourPixels", false, 1, 64},
    {"OnePixelWithShift", true, 32, 1},
};

INSTANTIATE_TEST_SUITE_P(Pacing, ReplaySlideTest, ::testing::ValuesIn(ReplaySlideCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PacingTest, ReplayedGrabTakesTheNextMoveInTheSameTick) {
    Harness h;
    ASSERT_TRUE(h.Open("pirk_crate.usr"));
    // "+" takes hold of the crate and a second "+" lets it go. That last one is still unplayed
    // when the checks below run.
    StartReplay(*h.game, h.context, "+<+");
    while (h.game->room.ReplayPos == 1) h.Tick();
    // "+" and "<" in one tick: the crate already follows Pirk.
    EXPECT_EQ(h.game->room.ReplayPos, 3);
    // Pirk began at column 3, next to the crate.
    EXPECT_EQ(h.Ant(0).X, 2);
    EXPECT_EQ(h.Ant(0).Held, 0);  // the crate, object 0
    EXPECT_TRUE(h.game->screen.MayProcess);
}

TEST(PacingTest, ARunOfGrabMarksIsSpreadOverTicks) {
    Harness h;
    ASSERT_TRUE(h.Open("pirk_crate.usr"));
    // 100 grabs are an even number, so they cancel out. Pirk then steps from column 3 to 2 and the
    // crate stays at 4; if he still held it, it would stand at 3.
    StartReplay(*h.game, h.context, std::string(100, '+') + "<");
    while (h.game->room.ReplayPos == 1) h.Tick();
    // One tick takes a bounded number of them, and the replay still ends where it should: an
    // even number of grabs lets go, so Pirk walks away from the crate.
    EXPECT_LE(h.game->room.ReplayPos, 1 + 17);
    const ReplayRun run = RunReplay(*h.game, h.context, h.kit.TestClock(), h.drawing);
    EXPECT_FALSE(run.GaveUp);
    EXPECT_EQ(h.Board(3), (std::vector<std::string>{"********", "* P C  *", "********"}));
}

TEST(KeysTest, HeldHotkeyActsOnceOnItsRelease) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.Press(DIK_F1);
    // The key is down for five ticks and nothing happens yet; only letting it go shows the help.
    h.Tick(5);
    EXPECT_FALSE(h.game->screen.RoomHelpShown);
    h.Release(DIK_F1);
    EXPECT_TRUE(h.game->screen.RoomHelpShown);
    h.Tick(5);
    EXPECT_TRUE(h.game->screen.RoomHelpShown);
}

TEST(KeysTest, EscWithHelpShownOnlyHidesIt) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.Tap(DIK_F1);
    // With the help on show Esc is used up by hiding it, and it takes a second press to leave the
    // room.
    h.Tap(DIK_ESCAPE);
    EXPECT_FALSE(h.game->screen.RoomHelpShown);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
    h.Tap(DIK_ESCAPE);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::WorldMap);
    // Leaving for the map also leaves ReplayMode switched on.
    EXPECT_TRUE(h.game->screen.ReplayMode);
}

TEST(KeysTest, RestartLoadsTheRoomAgain) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_LEFT});
    h.Tap(DIK_F9);
    EXPECT_EQ(h.game->room.StepCount, 0);
    EXPECT_EQ(h.game->room.SolutionText, "");
    EXPECT_EQ(h.Ant(0).X, 4);
}

TEST(SolvedRoomTest, AKeyLeavesForTheMapOnlyAfter1500Ms) {
    Harness h;
    ASSERT_TRUE(h.Open("solve.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_RIGHT});
    h.StepWith({DIK_RIGHT});
    ASSERT_NE(h.game->moves.SolvedTime, 0u);
    // Pressed right after the solving step, so it comes too early and must not count later either.
    h.Tap(DIK_SPACE);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
    // No step is possible in a solved room.
    h.kit.PressKey(DIK_DOWN);
    h.TickFor(1500);
    h.kit.ReleaseKey(DIK_DOWN);
    EXPECT_EQ(h.game->room.StepCount, 2);
    // The key was let go after the 1500 ms had passed, and the next tick acts on it.
    h.Tick();
    EXPECT_EQ(h.game->screen.GameScreen, Screen::WorldMap);
}

TEST(BossTest, F12HidesTheGameAndAnyOtherKeyEndsIt) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    h.Tap(DIK_F12);
    EXPECT_TRUE(h.game->screen.BossMode);
    EXPECT_EQ(h.music.Pauses, 1);
    // Nothing of the room runs meanwhile.
    h.kit.PressKey(DIK_LEFT);
    h.TickFor(500);
    EXPECT_EQ(h.game->room.StepCount, 0);
    // Holding the key is not enough: the game closes on the release, as the count going from 0 to
    // 1 shows.
    EXPECT_EQ(h.shell.Closes, 0);
    h.Release(DIK_LEFT);
    EXPECT_EQ(h.shell.Closes, 1);
}

TEST(BossTest, F12ReturnsToTheGame) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.Tap(DIK_F12);
    // The second F12 is the one key that brings the game back instead of closing it.
    h.Tap(DIK_F12);
    EXPECT_FALSE(h.game->screen.BossMode);
    EXPECT_EQ(h.music.Resumes, 1);
    EXPECT_EQ(h.shell.Closes, 0);
}

// Answers only the question about the date; the other calls keep the behaviour of ShellSeam.
class AprilShell final : public ShellSeam {
  public:
    bool IsFirstOfApril(GameState&) override { return true; }
};

TEST(BossTest, OnTheFirstOfAprilThePictureDriftsIn) {
    Harness h;
    AprilShell april;
    h.context.hooks.Shell = &april;
    h.Tap(DIK_F12);
    EXPECT_TRUE(h.game->screen.BossAprilFool);
    // The start is noted so that the drift can be measured against it and not against fixed
    // coordinates.
    const std::int32_t x0 = h.game->screen.BossPicX;
    const std::int32_t y0 = h.game->screen.BossPicY;
    // 400 ticks are 8 seconds. By then less than a quarter of the first distance may be left on
    // either axis.
    h.Tick(400);
    // From the bottom left corner toward (100, -100).
    EXPECT_LT(std::abs(h.game->screen.BossPicX - 100), std::abs(x0 - 100) / 4);
    EXPECT_LT(std::abs(h.game->screen.BossPicY + 100), std::abs(y0 + 100) / 4);
}

TEST(IntroTest, FirstStartCannotBeSkippedAndEndsAfterFourMinutes) {
    Harness h;
    h.game->screen.GameScreen = Screen::Intro;
    h.game->screen.IntroSkippable = false;
    h.Tap(DIK_SPACE);
    h.Tick();
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Intro);
    // Just under the four minutes of 240000 ms; the 2000 ms that follow go past them.
    h.TickFor(239000);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Intro);
    EXPECT_EQ(h.game->screen.IntroFade, 255);
    h.TickFor(2000);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::WorldMap);
}

TEST(IntroTest, LaterStartsSkipOnAnyKeyButTheReservedOnes) {
    Harness h;
    h.game->screen.GameScreen = Screen::Intro;
    h.game->screen.IntroSkippable = true;
    // F5 and F1 are among the reserved keys and leave the intro running, while an ordinary letter
    // ends it.
    h.Tap(DIK_F5);
    h.Tap(DIK_F1);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Intro);
    h.Tap(DIK_A);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::WorldMap);
}

TEST(OutroTest, AKeySkipsToTheLastFiveSeconds) {
    Harness h;
    h.game->screen.GameScreen = Screen::Outro;
    h.game->screen.OutroStart = h.kit.TestClock().GetTickCount();
    h.TickFor(10000);
    h.Tap(DIK_RETURN);
    // The key moved the outro close to its end: after 4800 ms it still runs, and after 5000 ms the
    // farewell room, 34, is open.
    h.TickFor(4800);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Outro);
    h.TickFor(200);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
    EXPECT_EQ(h.game->room.CurrentRoom, 34);
}

}  // namespace
}  // namespace vorn::testing
