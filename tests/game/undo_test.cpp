// Undo and redo of room steps: the lists, the keys, restart as an entry, the lost room, and
// what undo refuses.
#include "game/undo.h"

#include <gtest/gtest.h>

#include "game/moves.h"
#include "game/undo_history.h"
#include "platform/key_codes.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

// The text repeats 'v' once per step, so StepCount and SolutionText agree and two calls with the
// same number give equal positions. At(2) has StepCount 2 and the text "vv".
TRoomPosition At(std::int32_t steps) {
    TRoomPosition p;
    p.StepCount = steps;
    p.SolutionText = std::string(static_cast<std::size_t>(steps), 'v');
    return p;
}

TEST(UndoHistoryTest, GoesBackToTheStartAndForwardAgain) {
    UndoHistory history;
    // NoteBefore takes the position a step starts from, so three steps note At(0), At(1) and
    // At(2). At(3) is never noted; the history learns of it through the current position passed to
    // Undo.
    for (std::int32_t i = 0; i < 3; ++i) history.NoteBefore(At(i));
    EXPECT_EQ(history.UndoCount(At(3)), 3u);
    EXPECT_EQ(history.Undo(At(3)), At(2));
    EXPECT_EQ(history.Undo(At(2)), At(1));
    EXPECT_EQ(history.Undo(At(1)), At(0));
    // With nothing left to go back to, Undo answers nullopt and must not add At(0) to the redo
    // list, which still counts 3.
    EXPECT_EQ(history.Undo(At(0)), std::nullopt);
    EXPECT_EQ(history.RedoCount(), 3u);
    EXPECT_EQ(history.Redo(At(0)), At(1));
    EXPECT_EQ(history.Redo(At(1)), At(2));
    // At(3) can come back only because the first Undo was handed it as the current position.
    EXPECT_EQ(history.Redo(At(2)), At(3));
    EXPECT_EQ(history.Redo(At(3)), std::nullopt);
}

TEST(UndoHistoryTest, ANewStepAfterUndosDropsTheRedoList) {
    UndoHistory history;
    history.NoteBefore(At(0));
    history.NoteBefore(At(1));
    ASSERT_EQ(history.Undo(At(2)), At(1));
    ASSERT_EQ(history.RedoCount(), 1u);
    // This position has the same step count as At(2) but another text, so the final Redo shows
    // whether the new step or the undone one was kept.
    TRoomPosition other = At(2);
    other.SolutionText = "v>";
    history.NoteBefore(At(1));
    EXPECT_EQ(history.UndoCount(other), 2u);
    EXPECT_EQ(history.Undo(other), At(1));
    EXPECT_EQ(history.RedoCount(), 1u) << "only the new step is left to redo";
    EXPECT_EQ(history.Redo(At(1)), other);
}

TEST(UndoHistoryTest, AnActionThatChangedNothingIsNoEntryAndKeepsTheRedoList) {
    UndoHistory history;
    history.NoteBefore(At(0));
    ASSERT_EQ(history.Undo(At(1)), At(0));
    // Tab in a room of one ant: noted, but the room is the same afterwards.
    history.NoteBefore(At(0));
    // A second note from the same position must not turn the first into an entry: the room is
    // still At(0), so the count stays 0 and the redo to At(1) survives.
    history.NoteBefore(At(0));
    EXPECT_EQ(history.UndoCount(At(0)), 0u);
    EXPECT_EQ(history.Redo(At(0)), At(1));
}

// Each way of pressing undo and redo, in the open room.
struct KeyCase {
    const char* name;
    std::vector<std::int32_t> undo;
    std::vector<std::int32_t> redo;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// in place of the struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds the modifiers, taps the last key, lets the modifiers go.
void Chord(Harness& h, const std::vector<std::int32_t>& keys) {
    // Writing i + 1 < size keeps the last key out: {DIK_LSHIFT, DIK_BACK} presses only Shift here,
    // and a single key presses nothing. The list must not be empty, since back() is taken next.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) h.Press(keys[i]);
    h.Tap(keys.back());
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) h.Release(keys[i]);
}

class UndoKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(UndoKeysTest, UndoTwiceThenRedoOnce) {
    const KeyCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    const std::vector<std::string> start = h.Map();
    h.StepWith({DIK_LEFT});
    // The map is kept after each of the first two steps, so undo and redo are checked against the
    // board as well as the text and the count.
    const std::vector<std::string> afterOne = h.Map();
    h.StepWith({DIK_LEFT});
    const std::vector<std::string> afterTwo = h.Map();
    h.StepWith({DIK_UP});
    ASSERT_EQ(h.game->room.SolutionText, "<<^");
    // From "<<^" the first undo leaves "<<" and the second "<".
    Chord(h, c.undo);
    Chord(h, c.undo);
    EXPECT_EQ(h.game->room.SolutionText, "<");
    EXPECT_EQ(h.game->room.StepCount, 1);
    EXPECT_EQ(h.Map(), afterOne);
    Chord(h, c.redo);
    EXPECT_EQ(h.game->room.SolutionText, "<<");
    EXPECT_EQ(h.game->room.StepCount, 2);
    EXPECT_EQ(h.Map(), afterTwo);
    // Unlimited: back to the room's start, and no further.
    for (int i = 0; i < 4; ++i) Chord(h, c.undo);
    // After the redo only two steps are left, so the last two of the four presses find no entry
    // and must change nothing.
    EXPECT_EQ(h.game->room.SolutionText, "");
    EXPECT_EQ(h.game->room.StepCount, 0);
    EXPECT_EQ(h.Map(), start);
}

// Each row holds the name, the undo keys and the redo keys, with modifiers first because Chord
// taps the last key. Backspace serves both ways, and only the held Shift makes it a redo.
const KeyCase KeyCases[] = {
    {"BackspaceAndShiftBackspace", {DIK_BACK}, {DIK_LSHIFT, DIK_BACK}},
    {"CtrlZAndCtrlY", {DIK_LCONTROL, DIK_Z}, {DIK_LCONTROL, DIK_Y}},
    {"BackspaceAndRightShiftBackspace", {DIK_BACK}, {DIK_RSHIFT, DIK_BACK}},
    {"RightCtrlZAndCtrlY", {DIK_RCONTROL, DIK_Z}, {DIK_RCONTROL, DIK_Y}},
};

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Keys, UndoKeysTest, ::testing::ValuesIn(KeyCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(UndoTest, ZAndYWithoutCtrlDoNothing) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_LEFT});
    // One step is there to be undone, so a bare Z that acted would empty the text.
    h.Tap(DIK_Z);
    EXPECT_EQ(h.game->room.SolutionText, "<");
    // Backspace really undoes the step, which gives the bare Y something to redo; the text staying
    // empty shows that Y did nothing.
    h.Tap(DIK_BACK);
    h.Tap(DIK_Y);
    EXPECT_EQ(h.game->room.SolutionText, "");
}

TEST(UndoTest, ANewStepAfterUndoDropsTheRedoList) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_LEFT});
    h.StepWith({DIK_LEFT});
    h.Tap(DIK_BACK);
    h.StepWith({DIK_UP});
    // The undone step was the second "<", so a redo list that survived the new step would give
    // "<<" here.
    Chord(h, {DIK_LSHIFT, DIK_BACK});
    EXPECT_EQ(h.game->room.SolutionText, "<^");
    h.Tap(DIK_BACK);
    EXPECT_EQ(h.game->room.SolutionText, "<");
}

TEST(UndoTest, RestartIsAnEntryToo) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    const std::vector<std::string> start = h.Map();
    h.StepWith({DIK_LEFT});
    h.StepWith({DIK_UP});
    const std::vector<std::string> played = h.Map();
    h.Tap(DIK_F9);
    h.TickFor(1000);
    ASSERT_EQ(h.Map(), start);
    ASSERT_EQ(h.game->room.StepCount, 0);
    // The restart is one entry, so a single undo brings back both steps at once.
    h.Tap(DIK_BACK);
    EXPECT_EQ(h.Map(), played);
    EXPECT_EQ(h.game->room.SolutionText, "<^");
    EXPECT_EQ(h.game->room.StepCount, 2);
    Chord(h, {DIK_LSHIFT, DIK_BACK});
    EXPECT_EQ(h.Map(), start);
    EXPECT_EQ(h.game->room.SolutionText, "");
    // Restarting the room's start changes nothing and is no entry of its own.
    h.Tap(DIK_F9);
    h.TickFor(1000);
    // Had the second F9 made an entry, this Backspace would only undo that and the text would stay
    // empty. It reaches past it to the played room.
    h.Tap(DIK_BACK);
    EXPECT_EQ(h.game->room.SolutionText, "<^");
}

TEST(UndoTest, ASavedGameAfterUndoHoldsOnlyTheStepsLeft) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_LEFT});
    h.StepWith({DIK_LEFT});
    h.StepWith({DIK_UP});
    h.Tap(DIK_BACK);
    h.Tap(DIK_F2);
    const std::string path = FixturePath("open.usr");
    // Cutting at the last dot turns open.usr into open.sav beside it. The '^' that was undone must
    // not appear in the saved text.
    EXPECT_EQ(h.files.Files[path.substr(0, path.rfind('.')) + ".sav"], "<<0");
}

TEST(UndoTest, ALoadedGameIsUndoneStepByStepThenTheLoadItself) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    const std::string path = FixturePath("open.usr");
    h.files.Files[path.substr(0, path.rfind('.')) + ".sav"] = "+<+^";
    h.TickFor(1000);
    // A step before the load gives the load a position to return to, the ">" seen in the list
    // below.
    h.StepWith({DIK_RIGHT});
    h.Tap(DIK_F3);
    h.Settle();
    ASSERT_EQ(h.game->room.SolutionText, "+<+^");
    h.TickFor(200);
    // A replayed "+" and the step it takes along in the same tick are one entry.
    std::vector<std::string> texts;
    for (int i = 0; i < 5; ++i) {
        h.Tap(DIK_BACK);
        texts.push_back(h.game->room.SolutionText);
    }
    // The presses undo "+^", then "+<", then the load, which brings ">" back, then that first
    // step. The fifth finds nothing and the text stays empty.
    EXPECT_EQ(texts, (std::vector<std::string>{"+<", "", ">", "", ""}));
}

TEST(UndoTest, NothingIsUndoneOnceTheRoomIsSolved) {
    Harness h;
    ASSERT_TRUE(h.Open("solve.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_RIGHT});
    h.StepWith({DIK_RIGHT});
    ASSERT_NE(h.game->moves.SolvedTime, 0u);
    // The rule is asked directly first, and then the key is tapped to see that the game obeys it.
    EXPECT_FALSE(UndoAllowed(*h.game));
    h.Tap(DIK_BACK);
    EXPECT_EQ(h.game->room.SolutionText, ">>");
    EXPECT_EQ(h.game->room.StepCount, 2);
}

TEST(UndoTest, NothingIsUndoneWhileARouteIsWalked) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_LEFT});
    // Zob stands at (3, 3); a click on (1, 1) starts a walk of four steps.
    h.ClickSquare(1, 1);
    // The walk must still be running here, or the Backspace below would test an ordinary undo.
    ASSERT_TRUE(ReplayRunning(*h.game));
    EXPECT_FALSE(UndoAllowed(*h.game));
    h.Tap(DIK_BACK);
    EXPECT_TRUE(ReplayRunning(*h.game));
    h.Settle();
    const std::string walked = h.game->room.SolutionText;
    // One step by key and four by the walk make five characters.
    ASSERT_EQ(walked.size(), 5u) << walked;
    // Once walked, each step of the route is undone on its own.
    h.TickFor(200);
    h.Tap(DIK_BACK);
    EXPECT_EQ(h.game->room.SolutionText, walked.substr(0, 4));
    EXPECT_EQ(h.game->room.StepCount, 4);
}

TEST(UndoTest, ALostRoomStaysLostUntilItIsUndone) {
    Harness h;
    ASSERT_TRUE(h.Open("fire_lost.usr"));
    h.TickFor(1000);
    const std::vector<std::string> start = h.Map();
    h.kit.PressKey(DIK_RIGHT);
    // The key is held until the room is lost, for at most 100 ticks, so a room that never gets
    // lost fails the next check instead of looping forever.
    for (int i = 0; i < 100 && h.game->moves.LostTime == 0; ++i) h.Tick();
    h.kit.ReleaseKey(DIK_RIGHT);
    ASSERT_NE(h.game->moves.LostTime, 0u);
    const std::vector<std::string> lost = h.Map();
    h.TickFor(5000);
    EXPECT_NE(h.game->moves.LostTime, 0u) << "the lost screen stays";
    EXPECT_EQ(h.Map(), lost);
    h.Tap(DIK_BACK);
    EXPECT_EQ(h.game->moves.LostTime, 0u);
    // The losing step takes SpareDrops from 0 to -1, so undo has to restore this count along with
    // the map and the lost mark.
    EXPECT_EQ(h.game->room.SpareDrops, 0);
    EXPECT_EQ(h.game->room.StepCount, 0);
    EXPECT_EQ(h.Map(), start);
    // Redo goes back to the lost room; restart leaves it, and is undone to it again.
    Chord(h, {DIK_LSHIFT, DIK_BACK});
    EXPECT_NE(h.game->moves.LostTime, 0u);
    EXPECT_EQ(h.game->room.SpareDrops, -1);
    EXPECT_EQ(h.Map(), lost);
    h.Tap(DIK_F9);
    EXPECT_EQ(h.game->moves.LostTime, 0u);
    EXPECT_EQ(h.Map(), start);
    // Undoing the restart returns to the position it was pressed in, the lost room, and not to the
    // step before the loss.
    h.Tap(DIK_BACK);
    EXPECT_NE(h.game->moves.LostTime, 0u);
    EXPECT_EQ(h.Map(), lost);
}

}  // namespace
}  // namespace vorn::testing
