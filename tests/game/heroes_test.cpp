// The four heroes' pushing and pulling, played as replays of move texts in small rooms.
#include <gtest/gtest.h>

#include "game/moves.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

struct HeroCase {
    const char* name;
    const char* fixture;
    const char* moves;
    int rows;                        // rows of the board compared (the play area)
    std::vector<std::string> board;  // the play area after the moves
    Facing facing;                   // facing of the current ant afterwards
};

// gtest finds this function through the argument's namespace, so it has to stay beside HeroCase.
// Without it a failure would print the raw bytes of the struct instead of the case name.
void PrintTo(const HeroCase& c, std::ostream* os) {
    *os << c.name;
}

class HeroesTest : public ::testing::TestWithParam<HeroCase> {};

TEST_P(HeroesTest, EndsAsExpected) {
    const HeroCase& c = GetParam();
    Harness h;
    // ASSERT ends the case here when the fixture does not load, since the checks below would then
    // describe some other room.
    ASSERT_TRUE(h.Open(c.fixture));
    const ReplayRun run = h.Replay(c.moves);
    EXPECT_FALSE(run.GaveUp);
    EXPECT_EQ(h.Board(c.rows), c.board);
    // The board draws an ant with the same letter whichever way it faces, so the turn is checked
    // on its own. After Harro's "v" he still stands in column 2 above the drop, and only Facing
    // shows that the move had an effect.
    EXPECT_EQ(h.CurrentAnt().Facing, c.facing);
    // A replay records nothing of its own.
    EXPECT_EQ(h.game->room.SolutionText, c.moves);
}

const HeroCase HeroCases[] = {
    {"PirkBlockedByCrate",
     "pirk_crate.usr",
     ">",
     3,
     {"********", "*  PC  *", "********"},
     Facing::Right},
    {"PirkWalksAwayWithoutGrip",
     "pirk_crate.usr",
     "<",
     3,
     {"********", "* P C  *", "********"},
     Facing::Left},
    {"PirkPullsCrateOneSquare",
     "pirk_crate.usr",
     "+<+",
     3,
     {"********", "* PC   *", "********"},
     Facing::Right},
    {"PirkPullsCrateTwoSquares",
     "pirk_crate.usr",
     "+<<+",
     3,
     {"********", "*PC    *", "********"},
     Facing::Right},
    {"PirkPullsTallCrateThatPushesADrop",
     "pirk_tall.usr",
     "+<+",
     4,
     {"********", "* PA   *", "* bA   *", "********"},
     Facing::Right},

    {"ZobPushesTwoCrates",
     "zob_row.usr",
     ">",
     5,
     {"*********", "*  ZCD  *", "*       *", "* bb    *", "*********"},
     Facing::Right},
    {"ZobDropCannotPushDrop",
     "zob_row.usr",
     "v<v>",
     5,
     {"*********", "*  CD   *", "*       *", "*Zbb    *", "*********"},
     Facing::Right},
    {"ZobDoesNotPull",
     "zob_row.usr",
     "+<+",
     5,
     {"*********", "*Z CD   *", "*       *", "* bb    *", "*********"},
     Facing::Left},

    {"GorandicOnlyTurnsTowardAnObject",
     "gorandic.usr",
     "^",
     6,
     {"*********", "*       *", "* b     *", "* G C   *", "*  bb   *", "*********"},
     Facing::Up},
    {"GorandicPushesTheDropOnTheNextStep",
     "gorandic.usr",
     "^^",
     6,
     {"*********", "* b     *", "* G     *", "*   C   *", "*  bb   *", "*********"},
     Facing::Up},
    {"GorandicTurnsAndStepsOntoAFreeSquare",
     "gorandic.usr",
     ">",
     6,
     {"*********", "*       *", "* b     *", "*  GC   *", "*  bb   *", "*********"},
     Facing::Right},
    {"GorandicPushesNoCrate",
     "gorandic.usr",
     ">>",
     6,
     {"*********", "*       *", "* b     *", "*  GC   *", "*  bb   *", "*********"},
     Facing::Right},
    {"GorandicPushesOneDropAtATime",
     "gorandic.usr",
     "v>>",
     6,
     {"*********", "*       *", "* b     *", "*   C   *", "* Gbb   *", "*********"},
     Facing::Right},
    {"GorandicPullsADrop",
     "gorandic_pull.usr",
     "+<+",
     5,
     {"********", "*      *", "* Gb   *", "*  C   *", "********"},
     Facing::Right},
    {"GorandicCannotPullACrate",
     "gorandic_pull.usr",
     "v+^+",
     5,
     {"********", "*      *", "*  Gb  *", "*  C   *", "********"},
     Facing::Up},

    {"HarroPushesCrateIntoDrop",
     "harro.usr",
     ">",
     5,
     {"*********", "*  HCb  *", "* b     *", "*       *", "*********"},
     Facing::Right},
    {"HarroNeverPushesADrop",
     "harro.usr",
     "v",
     5,
     {"*********", "* HCb   *", "* b     *", "*       *", "*********"},
     Facing::Down},
    {"HarroPushesCrateWithItsArrow",
     "harro_eat.usr",
     "<",
     3,
     {"********", "*C>H   *", "********"},
     Facing::Left},
    {"HarroEatsTheArrowThenSteps",
     "harro_eat.usr",
     "E",
     3,
     {"********", "* CH   *", "********"},
     Facing::Left},
};

// The case name ends the test's full name, as in Heroes/HeroesTest.EndsAsExpected/ZobDoesNotPull,
// so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroesTest, ::testing::ValuesIn(HeroCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vorn::testing
