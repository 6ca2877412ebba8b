// The four heroes' pushing and pulling, played as replays of move texts in small rooms.
#include <gtest/gtest.h>

#include "game/moves.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

// Each table row fills these fields in this order. board must hold as many strings as rows says,
// because Board cuts the map to that height and the vectors are compared by length too.
struct HeroCase {
    const char* name;
    const char* fixture;
    const char* moves;
    int rows;                        // rows of the board compared (the play area)
    std::vector<std::string> board;  // the play area after the moves
    int facing;                      // facing of the current ant afterwards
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

// In the move texts "+" takes hold or lets go and the arrows step. Pirk starts in column 3 with
// the crate in column 4: "<" alone leaves the crate and turns him left in column 2, while "+<<+"
// brings him to column 1 and the crate to column 2, still facing right. Pairs such as "^" and "^^"
// for Gorandic show a turn and the push that needs a second step.
const HeroCase HeroCases[] = {
    {"PirkBlockedByCrate",
     "pirk_crate.usr",
     ">",
     3,
     {"********", "*  PC  *", "********"},
     FacingRight},
    {"PirkWalksAwayWithoutGrip",
     "pirk_crate.usr",
     "<",
     3,
     {"********", "* P C  *", "********"},
     FacingLeft},
    {"PirkPullsCrateOneSquare",
     "pirk_crate.usr",
     "+<+",
     3,
     {"********", "* PC   *", "********"},
     FacingRight},
    {"PirkPullsCrateTwoSquares",
     "pirk_crate.usr",
     "+<<+",
     3,
     {"********", "*PC    *", "********"},
     FacingRight},
    {"PirkPullsTallCrateThatPushesADrop",
     "pirk_tall.usr",
     "+<+",
     4,
     {"********", "* PA   *", "* bA   *", "********"},
     FacingRight},

    {"ZobPushesTwoCrates",
     "zob_row.usr",
     ">",
     5,
     {"*********", "*  ZCD  *", "*       *", "* bb    *", "*********"},
     FacingRight},
    {"ZobDropCannotPushDrop",
     "zob_row.usr",
     "v<v>",
     5,
     {"*********", "*  CD   *", "*       *", "*Zbb    *", "*********"},
     FacingRight},
    {"ZobDoesNotPull",
     "zob_row.usr",
     "+<+",
     5,
     {"*********", "*Z CD   *", "*       *", "* bb    *", "*********"},
     FacingLeft},

    {"GorandicOnlyTurnsTowardAnObject",
     "gorandic.usr",
     "^",
     6,
     {"*********", "*       *", "* b     *", "* G C   *", "*  bb   *", "*********"},
     FacingUp},
    {"GorandicPushesTheDropOnTheNextStep",
     "gorandic.usr",
     "^^",
     6,
     {"*********", "* b     *", "* G     *", "*   C   *", "*  bb   *", "*********"},
     FacingUp},
    {"GorandicTurnsAndStepsOntoAFreeSquare",
     "gorandic.usr",
     ">",
     6,
     {"*********", "*       *", "* b     *", "*  GC   *", "*  bb   *", "*********"},
     FacingRight},
    {"GorandicPushesNoCrate",
     "gorandic.usr",
     ">>",
     6,
     {"*********", "*       *", "* b     *", "*  GC   *", "*  bb   *", "*********"},
     FacingRight},
    {"GorandicPushesOneDropAtATime",
     "gorandic.usr",
     "v>>",
     6,
     {"*********", "*       *", "* b     *", "*   C   *", "* Gbb   *", "*********"},
     FacingRight},
    {"GorandicPullsADrop",
     "gorandic_pull.usr",
     "+<+",
     5,
     {"********", "*      *", "* Gb   *", "*  C   *", "********"},
     FacingRight},
    {"GorandicCannotPullACrate",
     "gorandic_pull.usr",
     "v+^+",
     5,
     {"********", "*      *", "*  Gb  *", "*  C   *", "********"},
     FacingUp},

    {"HarroPushesCrateIntoDrop",
     "harro.usr",
     ">",
     5,
     {"*********", "*  HCb  *", "* b     *", "*       *", "*********"},
     FacingRight},
    {"HarroNeverPushesADrop",
     "harro.usr",
     "v",
     5,
     {"*********", "* HCb   *", "* b     *", "*       *", "*********"},
     FacingDown},
    {"HarroPushesCrateWithItsArrow",
     "harro_eat.usr",
     "<",
     3,
     {"********", "*C>H   *", "********"},
     FacingLeft},
    {"HarroEatsTheArrowThenSteps",
     "harro_eat.usr",
     "E",
     3,
     {"********", "* CH   *", "********"},
     FacingLeft},
};

// The case name ends the test's full name, as in Heroes/HeroesTest.EndsAsExpected/ZobDoesNotPull,
// so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Heroes, HeroesTest, ::testing::ValuesIn(HeroCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vorn::testing
