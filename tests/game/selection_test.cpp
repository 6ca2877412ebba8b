// Choosing the ant: Tab, Shift+Tab, clicks on ants and portraits, and how the record keeps it.
#include <gtest/gtest.h>

#include "game/moves.h"
#include "platform/key_codes.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

struct TabCase {
    const char* name;
    std::vector<const char*> keys;  // "tab" or "shift-tab", in order
    std::int32_t current;
    const char* record;
};

void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.name;
}

class TabTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabTest, SelectsAndRecords) {
    const TabCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.Open("ants.usr"));  // Pirk, Zob, Gorandic
    h.TickFor(1000);
    for (const char* key : c.keys) {
        const bool shift = std::string(key) == "shift-tab";
        if (shift) h.Press(DIK_LSHIFT);
        h.Tap(DIK_TAB);
        if (shift) h.Release(DIK_LSHIFT);
    }
    EXPECT_EQ(h.game->room.CurrentAnt, c.current);
    EXPECT_EQ(h.game->room.SolutionText, c.record);
}

const TabCase TabCases[] = {
    {"OneTab", {"tab"}, 1, "_"},
    {"FullCycleCancelsOut", {"tab", "tab", "tab"}, 0, ""},
    {"ShiftTabGoesBackAsTwoNexts", {"shift-tab"}, 2, "__"},
    {"TabThenShiftTabCancelsOut", {"tab", "shift-tab"}, 0, ""},
    {"FourTabsLeaveOne", {"tab", "tab", "tab", "tab"}, 1, "_"},
};

INSTANTIATE_TEST_SUITE_P(Selection, TabTest, ::testing::ValuesIn(TabCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SelectionTest, TabCyclesBetweenStepsKeepTheSteps) {
    Harness h;
    ASSERT_TRUE(h.Open("ants.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_DOWN});
    for (int i = 0; i < 3; ++i) h.Tap(DIK_TAB);
    h.StepWith({DIK_RIGHT});
    EXPECT_EQ(h.game->room.SolutionText, "v>");
    EXPECT_EQ(h.Board(3), (std::vector<std::string>{"*********", "*   Z G *", "*  P    *"}));
}

TEST(SelectionTest, ClickOnAnAntOrItsPortraitSelectsIt) {
    Harness h;
    ASSERT_TRUE(h.Open("ants.usr"));
    // An ant answers only after two seconds of silence.
    h.TickFor(2100);
    // Gorandic's square.
    h.ClickSquare(6, 1);
    EXPECT_EQ(h.game->room.CurrentAnt, 2);
    EXPECT_EQ(h.game->room.SolutionText, "__");
    // Zob's portrait, the second in the side panel.
    h.TickFor(2100);
    h.ClickAt(900, 1 * 136 + 90);
    EXPECT_EQ(h.game->room.CurrentAnt, 1);
    // Forward from Gorandic round to Zob: "__" more, and the six cancel in threes.
    EXPECT_EQ(h.game->room.SolutionText, "_");
    EXPECT_EQ(h.dialog.Answers, (std::vector<std::int32_t>{2, 1}));
}

TEST(SelectionTest, ReplayedNextAntMarksSelect) {
    Harness h;
    ASSERT_TRUE(h.Open("ants.usr"));
    h.Replay("__v");
    EXPECT_EQ(h.game->room.CurrentAnt, 2);
    EXPECT_EQ(h.Board(3), (std::vector<std::string>{"*********", "* P Z   *", "*     G *"}));
}

}  // namespace
}  // namespace vorn::testing
