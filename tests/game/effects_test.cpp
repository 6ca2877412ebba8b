// What a step sets off: fire spreading, flytraps catching, objects walking by themselves.
#include <gtest/gtest.h>

#include "game/moves.h"
#include "game/room_entry.h"
#include "platform/key_codes.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

std::vector<std::uint32_t> PlopTimes(const RecordingSound& sound) {
    std::vector<std::uint32_t> times;
    for (const WaveCall& call : sound.Calls)
        if (call.Name == "Plop") times.push_back(call.Time);
    return times;
}

TEST(FireTest, SpreadsWaveByWaveOnceTheAntArrives) {
    Harness h;
    ASSERT_TRUE(h.Open("fire.usr"));
    ASSERT_EQ(h.game->room.SpareDrops, 1);
    h.TickFor(1000);
    h.StepWith({DIK_RIGHT});
    // The burnable catches from the fire, then the drop from the burnable.
    EXPECT_EQ(h.Board(3), (std::vector<std::string>{"*********", "*  Zooo *", "*********"}));
    const std::vector<std::uint32_t> plops = PlopTimes(h.sound);
    ASSERT_EQ(plops.size(), 2u);
    // Between two waves the tick draws frames for more than 150 ms while the player plays.
    EXPECT_GT(plops[1] - plops[0], 150u);
    EXPECT_GT(h.drawing.Frames(), 7);
    EXPECT_EQ(h.game->room.SpareDrops, 0);
    EXPECT_EQ(h.game->moves.LostTime, 0u);
    EXPECT_EQ(h.dialog.Regrets, 0);
}

TEST(FireTest, WavesPauseShorterInAReplay) {
    Harness h;
    ASSERT_TRUE(h.Open("fire.usr"));
    // The replay still runs when Zob arrives (the last move of a replay slides at play speed).
    h.Replay(">000");
    const std::vector<std::uint32_t> plops = PlopTimes(h.sound);
    ASSERT_EQ(plops.size(), 2u);
    EXPECT_GT(plops[1] - plops[0], 50u);
    EXPECT_LT(plops[1] - plops[0], 150u);
}

TEST(FireTest, BurningANeededDropLosesTheRoomUntilItRestarts) {
    Harness h;
    ASSERT_TRUE(h.Open("fire_lost.usr"));
    ASSERT_EQ(h.game->room.SpareDrops, 0);
    const std::vector<std::string> start = h.Map();
    h.TickFor(1000);
    h.kit.PressKey(DIK_RIGHT);
    for (int i = 0; i < 100 && h.game->moves.LostTime == 0; ++i) h.Tick();
    h.kit.ReleaseKey(DIK_RIGHT);
    const std::uint32_t lost = h.game->moves.LostTime;
    ASSERT_NE(lost, 0u);
    EXPECT_EQ(h.game->room.SpareDrops, -1);
    EXPECT_EQ(h.dialog.Regrets, 1);
    // While the room cannot be solved any more nothing moves.
    h.kit.PressKey(DIK_LEFT);
    while (h.kit.TestClock().GetTickCount() - lost < 2500) h.Tick();
    EXPECT_EQ(h.game->room.StepCount, 1);
    EXPECT_EQ(h.game->moves.LostTime, lost);
    h.kit.ReleaseKey(DIK_LEFT);
    // The lost room waits for the player to undo or restart.
    h.TickFor(5000);
    EXPECT_EQ(h.game->moves.LostTime, lost);
    EXPECT_EQ(h.game->room.StepCount, 1);
    h.Tap(DIK_F9);
    EXPECT_EQ(h.game->moves.LostTime, 0u);
    EXPECT_EQ(h.Map(), start);
    EXPECT_EQ(h.game->room.StepCount, 0);
}

struct CatchCase {
    const char* name;
    const char* moves;
    bool lost;
    std::vector<std::int32_t> cries;
};

void PrintTo(const CatchCase& c, std::ostream* os) {
    *os << c.name;
}

class CatchTest : public ::testing::TestWithParam<CatchCase> {};

TEST_P(CatchTest, FlytrapCatchesAllButGorandic) {
    const CatchCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.Open("catch.usr"));
    const ReplayRun run = h.Replay(c.moves);
    EXPECT_EQ(run.Lost, c.lost);
    EXPECT_EQ(h.dialog.Cries, c.cries);
}

const CatchCase CatchCases[] = {
    {"ZobTwoSquaresAwayIsSafe", ">", false, {}},
    {"ZobNextToTheFlytrapIsCaught", ">>", true, {0}},
    {"GorandicNextToTheFlytrapIsSafe", "_>>", false, {}},
};

INSTANTIATE_TEST_SUITE_P(Catching, CatchTest, ::testing::ValuesIn(CatchCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CatchTest, CaughtAntEndsTheRoomAfterItsAnimation) {
    Harness h;
    ASSERT_TRUE(h.Open("catch.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_RIGHT});
    h.kit.PressKey(DIK_RIGHT);
    for (int i = 0; i < 50 && !(h.Ant(0).AnimFlags & AnimCaught); ++i) h.Tick();
    h.kit.ReleaseKey(DIK_RIGHT);
    ASSERT_TRUE(h.Ant(0).AnimFlags & AnimCaught);
    const std::uint32_t caught = h.kit.TestClock().GetTickCount();
    EXPECT_FALSE(NoAntCaught(h.game->room));
    // The animation runs 7 frames of 11 ticks; no step is possible meanwhile.
    h.kit.PressKey(DIK_DOWN);
    for (int i = 0; i < 200 && h.game->moves.LostTime == 0; ++i) h.Tick();
    EXPECT_EQ(h.game->room.StepCount, 2);
    const std::uint32_t lost = h.game->moves.LostTime;
    ASSERT_NE(lost, 0u);
    EXPECT_GE(lost - caught, 6u * 11u * ReplayTickMs);
    EXPECT_LE(lost - caught, 8u * 11u * ReplayTickMs);
}

struct WalkerCase {
    const char* name;
    std::vector<std::string> intro;
    const char* moves;
    int walkerX, walkerY;
};

void PrintTo(const WalkerCase& c, std::ostream* os) {
    *os << c.name;
}

class WalkerTest : public ::testing::TestWithParam<WalkerCase> {};

// K walks one square after each step of an ant, in a direction taken from the intro text, the
// step count and the square of the second ant (Zob at 4, 4 here).
TEST_P(WalkerTest, WalksWhereTheIntroTextSays) {
    const WalkerCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.Open("walker.usr"));
    h.game->texts.IntroText = c.intro;
    TObjekt* walker = nullptr;
    for (TObjekt& object : h.game->room.Objects)
        if (object.Letter == 'K') walker = &object;
    ASSERT_NE(walker, nullptr);
    walker->Kind = KindWalker;
    StartReplay(*h.game, h.context, c.moves);
    RunReplay(*h.game, h.context, h.kit.TestClock(), h.drawing);
    EXPECT_EQ(walker->X, c.walkerX);
    EXPECT_EQ(walker->Y, c.walkerY);
}

const WalkerCase WalkerCases[] = {
    // "AB\r\n": after step 1 the character is "B" (66): (1 + 66 + 4 + 8) mod 4 = 3, up.
    {"UpAfterTheFirstStep", {"AB"}, "<", 5, 1},
    // "AC\r\n": "C" (67) gives 0, right.
    {"RightWithAnotherIntro", {"AC"}, "<", 6, 2},
    // The second step reads "\r" (13): (2 + 13 + 4 + 8) mod 4 = 3, up again, into the wall.
    {"BlockedByTheWall", {"AB"}, "<>", 5, 1},
    // A walker does not walk when nothing stepped: a blocked step moves no ant.
    {"NoWalkWithoutAStep", {"AB"}, "^^", 5, 1},
};

INSTANTIATE_TEST_SUITE_P(Walkers, WalkerTest, ::testing::ValuesIn(WalkerCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vorn::testing
