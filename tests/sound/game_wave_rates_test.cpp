// The rates the player hears: steps, pushes, crunches and plops as the real tick plays them.

#include <gtest/gtest.h>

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

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.what; }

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
        RateCase{"a step after a crunch", "harro_eat.usr", {DIK_SPACE, DIK_LEFT}, "",
                 {{"Chroust", NormalEffectRate}, {"Step", FastEffectRate}}},
        RateCase{"a crunch in a replay", "harro_eat.usr", {}, "E",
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

}  // namespace
}  // namespace vorn::testing
