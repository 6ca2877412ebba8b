// The ways into a built-in room from the world map, and what a load resets.
#include "game/room_entry.h"

#include <gtest/gtest.h>

#include "game/moves.h"
#include "platform/key_codes.h"
#include "platform/text_files.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

// The clock does not move between the entry and the checks, so RoomStartTime can be compared with
// it exactly.
TEST(EnterRoomTest, PlayingLoadsTheRoomFileAndStartsAFreshAttempt) {
    Harness h;
    ASSERT_TRUE(h.InstallBuiltIn("open.usr", "Prvni kroky", 3, 35));
    EnterRoomToPlay(*h.game, h.context, 3);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
    EXPECT_FALSE(h.game->screen.ReplayMode);
    EXPECT_FALSE(h.game->room.IsUserRoom);
    EXPECT_EQ(h.game->room.CurrentRoom, 3);
    EXPECT_TRUE(h.game->moves.FreshStart);
    EXPECT_EQ(h.game->moves.RoomStartTime, h.kit.TestClock().GetTickCount());
    EXPECT_FALSE(h.game->screen.RoomHelpShown);
    // A room takes its first step only more than 750 ms after it was loaded, so the step has to
    // wait for that.
    h.TickFor(1000);
    h.StepWith({DIK_LEFT});
    EXPECT_EQ(h.game->room.SolutionText, "<");
    // A restart reads the room file again.
    h.Tap(DIK_F9);
    // The left step had moved the ant to column 3. Column 4 again shows that the board itself was
    // reloaded and not just the counters.
    EXPECT_EQ(h.game->room.StepCount, 0);
    EXPECT_EQ(h.Ant(0).X, 4);
}

TEST(EnterRoomTest, TheHeroRoomsOpenWithTheirHelp) {
    // 17 and 20 are the ends of the range with help; 16 and 21 are the nearest rooms outside it.
    for (std::int32_t index : {16, 17, 20, 21}) {
        // A fresh harness for each index, so that Played holds only what this one entry spoke.
        Harness h;
        ASSERT_TRUE(h.InstallBuiltIn("open.usr", "Z", index, 35));
        EnterRoomToPlay(*h.game, h.context, index);
        const bool help = index >= 17 && index <= 20;
        EXPECT_EQ(h.game->screen.RoomHelpShown, help) << index;
        EXPECT_EQ(h.speech.Played, help ? std::vector<std::string>{"DATA\\SPEECH\\AntHelp2_1.mp3"}
                                        : std::vector<std::string>{})
            << index;
    }
}

TEST(EnterRoomTest, TheDemonstrationPlaysItsOwnSolution) {
    Harness h;
    ASSERT_TRUE(h.InstallBuiltIn("open.usr", "Telocvicna", 5, 35));
    h.files.Files["DATA\\LEVELS\\Telocvicna.sol"] = "<<^";
    EnterRoomToPlay(*h.game, h.context, 5);
    // A running replay and ReplayMode are separate things: here the moves come from the solution
    // file while the flag stays off.
    EXPECT_FALSE(h.game->screen.ReplayMode);
    EXPECT_EQ(h.game->room.SolutionText, "<<^");
    // ReplayPos counts from 1 and points at the next character to play, so the first "<" is still
    // to come.
    EXPECT_EQ(h.game->room.ReplayPos, 1);
    EXPECT_FALSE(h.game->moves.FreshStart);
    EXPECT_TRUE(ReplayRunning(*h.game));
}

// One room code with the ReplayMode expected after entering it for a replay. Everything else the
// test checks is the same for each row.
struct ReplayEntryCase {
    const char* name;
    const char* code;
    bool replayMode;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case by its
// name instead of its raw bytes.
void PrintTo(const ReplayEntryCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplayEntryTest : public ::testing::TestWithParam<ReplayEntryCase> {};

TEST_P(ReplayEntryTest, ReplaysTheStoredSolution) {
    const ReplayEntryCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.InstallBuiltIn("open.usr", c.code, 7, 35));
    // The solution is looked up by the room's code, not by its index 7.
    h.files.Files[std::string("DATA\\LEVELS\\") + c.code + ".sol"] = "<<";
    EnterRoomToReplay(*h.game, h.context, 7);
    EXPECT_EQ(h.game->screen.ReplayMode, c.replayMode);
    EXPECT_EQ(h.game->room.SolutionText, "<<");
    h.Settle();
    // Two steps left from column 4: 4 - 2 = 2.
    EXPECT_EQ(h.Ant(0).X, 2);
    // Nothing of a replay is recorded as the room's solution.
    EXPECT_TRUE(h.files.Writes.empty());
}

const ReplayEntryCase ReplayEntryCases[] = {
    {"AnyRoomInReplayMode", "Kapka", true},
    {"TheFinalRoomIsPlayedOnAfterItsReplay", "LBB", false},
};

// The generator turns each row's name into part of the test name, so the names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Entering, ReplayEntryTest, ::testing::ValuesIn(ReplayEntryCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The same exception as the "LBB" row above, reached the other way: the room is entered to play,
// and F11 starts the replay from inside it.
TEST(EnterRoomTest, F11InTheFinalRoomReplaysWithoutReplayMode) {
    Harness h;
    ASSERT_TRUE(h.InstallBuiltIn("open.usr", "LBB", 33, 35));
    h.files.Files["DATA\\LEVELS\\LBB.sol"] = "<";
    EnterRoomToPlay(*h.game, h.context, 33);
    h.Tap(DIK_F11);
    EXPECT_FALSE(h.game->screen.ReplayMode);
    EXPECT_EQ(h.game->room.SolutionText, "<");
    EXPECT_EQ(h.game->room.ReplayPos, 1);
}

TEST(EnterRoomTest, AMissingRoomFileLeavesThePreviousRoom) {
    Harness h;
    ASSERT_TRUE(h.InstallBuiltIn("open.usr", "Prvni kroky", 3, 35));
    EnterRoomToPlay(*h.game, h.context, 3);
    const std::vector<std::string> before = h.Map();
    const std::uint32_t loaded = h.game->moves.RoomStartTime;
    // Moves the clock on after the old start time was noted. Without it a wrongly restarted room
    // would get the same RoomStartTime and the check below could not tell.
    h.Tick(5);
    EnterRoomToPlay(*h.game, h.context, 4);  // "R4" has no file
    EXPECT_EQ(h.Map(), before);
    EXPECT_EQ(h.game->moves.RoomStartTime, loaded);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
}

// A fault of the room file combined with one of the two ways in; replay chooses EnterRoomToReplay
// over EnterRoomToPlay.
struct FaultyRoomCase {
    const char* name;
    const char* bytes;  // the file of room "R4"; nullptr: there is none
    bool replay;
};

void PrintTo(const FaultyRoomCase& c, std::ostream* os) {
    *os << c.name;
}

class FaultyRoomEntryTest : public ::testing::TestWithParam<FaultyRoomCase> {};

// Entering a room whose file is missing or damaged must not play the room loaded before under
// the clicked room's name: the map stays, a box names the file, and nothing is recorded.
TEST_P(FaultyRoomEntryTest, StaysOnTheMapWithABoxNamingTheFile) {
    const FaultyRoomCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.InstallBuiltIn("open.usr", "Prvni kroky", 3, 35));
    EnterRoomToPlay(*h.game, h.context, 3);
    // A value other than 0, so that a record that was cleared or overwritten would show.
    h.game->room.Rooms[4].BestSteps = 9;
    const std::string file = h.files.RoomFolder + "/R4.vpk";
    if (c.bytes) {
        // This writes the room file directly and not through h.files, so it does not count among
        // the Writes that must stay empty.
        ASSERT_TRUE(WriteFileAtomic(file, c.bytes));
    }
    // Entering room 3 switched to the room screen. It is set back so that the check below proves
    // the failed entry left the map alone.
    h.game->screen.GameScreen = Screen::WorldMap;
    // A solution for "R4" exists, so the replay cases can only stop because of the room file.
    h.files.Files["DATA\\LEVELS\\R4.sol"] = "<";
    if (c.replay)
        EnterRoomToReplay(*h.game, h.context, 4);
    else
        EnterRoomToPlay(*h.game, h.context, 4);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::WorldMap);
    EXPECT_EQ(h.game->room.CurrentRoom, 3);
    // Only the path is searched for, which leaves the wording around it free to change.
    EXPECT_NE(h.game->map.MessageText.find(file), std::string::npos) << h.game->map.MessageText;
    EXPECT_EQ(h.game->room.Rooms[4].BestSteps, 9);
    EXPECT_TRUE(h.files.Writes.empty());
    EXPECT_EQ(h.progress.Saves, 0);
}

const FaultyRoomCase FaultyRoomCases[] = {
    {"MissingToPlay", nullptr, false},
    {"DamagedToPlay", "not a room at all", false},
    {"MissingToReplay", nullptr, true},
    {"DamagedToReplay", "\x07\x00", true},
};

INSTANTIATE_TEST_SUITE_P(Entering, FaultyRoomEntryTest, ::testing::ValuesIn(FaultyRoomCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(EnterRoomTest, TheOutroEndsInTheFarewellRoom) {
    Harness h;
    ASSERT_TRUE(h.InstallBuiltIn("open.usr", "Goodbye", 34, 35));
    h.game->screen.GameScreen = Screen::Outro;
    h.game->screen.OutroStart = h.kit.TestClock().GetTickCount();
    // The outro ends by itself within this time, with no key pressed.
    h.TickFor(261000);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
    EXPECT_EQ(h.game->room.CurrentRoom, 34);
    // 7 is the width of the board in open.usr, so the farewell room's file was really loaded and
    // not just its number set.
    EXPECT_EQ(h.game->room.RoomWidth, 7);
}

}  // namespace
}  // namespace vorn::testing
