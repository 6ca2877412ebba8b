// The rates the player hears: steps, pushes, crunches and plops as the real tick plays them.

#include <gtest/gtest.h>

#include "game/moves.h"
#include "game/tick.h"
#include "platform/key_codes.h"
#include "sound/wave_effects.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

struct RateCase {
    const char* what;
    const char* fixture;
    std::vector<std::int32_t> keys;  // held for one step; empty: replay `moves`
    const char* moves;
    std::vector<std::pair<std::string, std::int32_t>> heard;  // the waves of that step, in order
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.what;
}

class HeardRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(HeardRates, FollowTheReplayAndTheCrunch) {
    const RateCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.Open(c.fixture));
    h.TickFor(1000);
    h.sound.Calls.clear();
    if (c.keys.empty())
        h.Replay(c.moves);
    else
        h.StepWith(c.keys);
    std::vector<std::pair<std::string, std::int32_t>> heard;
    for (const WaveCall& call : h.sound.Calls)
        if (call.Name != "Klik") heard.emplace_back(call.Name, call.Frequency);
    EXPECT_EQ(heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeardRates,
    ::testing::Values(
        RateCase{"a step in play", "open.usr", {DIK_LEFT}, "", {{"Step", NormalEffectRate}}},
        RateCase{"the same step in a replay", "open.usr", {}, "<", {{"Step", FastEffectRate}}},
        RateCase{"a push in play", "zob_row.usr", {DIK_RIGHT}, "", {{"Move", NormalEffectRate}}},
        RateCase{"a push in a replay", "zob_row.usr", {}, ">", {{"Move", FastEffectRate}}},
        // Harro eats the arrow cell on his left, then steps there: the crunch speeds the step.
        RateCase{"a step after a crunch",
                 "harro_eat.usr",
                 {DIK_SPACE, DIK_LEFT},
                 "",
                 {{"Chroust", NormalEffectRate}, {"Step", FastEffectRate}}},
        RateCase{"a crunch in a replay",
                 "harro_eat.usr",
                 {},
                 "E",
                 {{"Chroust", FastEffectRate}, {"Step", FastEffectRate}}}),
    [](const auto& param) {
        std::string name = param.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(HeardRates, TheNextStepAfterTheChainIsNormalAgain) {
    Harness h;
    ASSERT_TRUE(h.Open("harro_eat.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_SPACE, DIK_LEFT});
    h.sound.Calls.clear();
    h.StepWith({DIK_RIGHT});
    ASSERT_FALSE(h.sound.Calls.empty());
    EXPECT_EQ(h.sound.Calls.back().Name, "Step");
    EXPECT_EQ(h.sound.Calls.back().Frequency, NormalEffectRate);
}

// Room "SK": minimising and restoring its window plays "Move" at the rate a push would have.
struct SkCase {
    const char* what;
    bool replaying;
    std::int32_t rate;
};

TEST(HeardRates, TheSkWindowFollowsThePushRate) {
    const SkCase cases[] = {{"in play", false, NormalEffectRate},
                            {"in a replay", true, FastEffectRate}};
    for (const SkCase& c : cases) {
        Harness h;
        ASSERT_TRUE(h.Open("sk.usr"));
        h.ActAsBuiltIn("SK");
        h.TickFor(1000);
        if (c.replaying) {
            // A replay of steps into the wall keeps running while the window is clicked.
            h.game->room.SolutionText = std::string(200, '^');
            h.game->room.ReplayPos = 1;
        }
        h.sound.Calls.clear();
        h.ClickAt(BoardLeft(h.game->room) + 460, BoardTop(h.game->room) + 14);   // minimise
        h.ClickAt(BoardLeft(h.game->room) + 110, BoardTop(h.game->room) + 530);  // restore
        EXPECT_FALSE(h.game->screen.SkMinimized) << c.what;
        EXPECT_EQ(ReplayRunning(*h.game), c.replaying) << c.what;
        std::vector<std::int32_t> moves;
        for (const WaveCall& call : h.sound.Calls)
            if (call.Name == "Move") moves.push_back(call.Frequency);
        EXPECT_EQ(moves, (std::vector<std::int32_t>{c.rate, c.rate})) << c.what;
    }
}

}  // namespace
}  // namespace vorn::testing
