// Saved games, loading them, best solutions and the demonstration room.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game/game_files.h"
#include "game/message_box.h"
#include "game/moves.h"
#include "game/room_entry.h"
#include "game/world_map_screen.h"
#include "platform/key_codes.h"
#include "platform/text_files.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

// Gives the path of the file that lies beside a fixture under the same name, such as open.sav for
// open.usr. ext brings its own dot. The path is cut at its last dot; with no dot at all, ext would
// simply be appended.
std::string Companion(const std::string& fixture, const std::string& ext) {
    const std::string path = FixturePath(fixture);
    return path.substr(0, path.rfind('.')) + ext;
}

TEST(SavedGameTest, TwoSavesHoldTheirMarks) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_LEFT});
    h.StepWith({DIK_LEFT});
    h.Tap(DIK_F2);
    h.StepWith({DIK_UP});
    h.Tap(DIK_F2);
    const std::string sav = Companion("open.usr", ".sav");
    // "0" marks the place of a save within the moves. Each save writes the whole text again, so
    // the second file holds both marks.
    EXPECT_EQ(h.files.Files[sav], "<<0^0");
    EXPECT_EQ(h.files.Writes[sav], 2);
}

TEST(SavedGameTest, SavingTwiceWithoutAMoveWritesOnce) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_LEFT});
    h.Tap(DIK_F2);
    h.Tap(DIK_F2);
    const std::string sav = Companion("open.usr", ".sav");
    EXPECT_EQ(h.files.Writes[sav], 1);
    // The text already ends in a mark, so the second F2 adds none and has nothing new to write.
    EXPECT_EQ(h.game->room.SolutionText, "<0");
}

TEST(SavedGameTest, NothingToSaveBeforeTheFirstMove) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    // The move text is still empty, and an empty text is not saved.
    h.Tap(DIK_F2);
    EXPECT_TRUE(h.files.Writes.empty());
}

TEST(SavedGameTest, LoadingReplaysFastAndHandsControlBack) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    const std::string sav = Companion("open.usr", ".sav");
    h.files.Files[sav] = "<<0^0";
    h.TickFor(1000);
    // A step that is not in the saved game. If loading did not reset the room, the ant would end
    // one column too far right.
    h.StepWith({DIK_RIGHT});
    h.Tap(DIK_F3);
    // The room was loaded afresh and the saved moves are being replayed.
    EXPECT_FALSE(h.game->moves.FreshStart);
    EXPECT_EQ(h.game->room.ReplayPos, 1);
    int ticks = 0;
    bool fastSlides = true;
    // The limit of 500 only stops a stuck replay. The expected length is at most 21 ticks: 250 ms
    // take 13 ticks of 20 ms, then come 5 characters and 3 slides.
    while (ReplayRunning(*h.game) && ticks < 500) {
        h.Tick();
        ++ticks;
        // Once false it stays false, so a single slow tick anywhere in the replay fails the test.
        fastSlides = fastSlides && h.game->moves.SlideStep == 64;
    }
    EXPECT_TRUE(fastSlides);
    // 250 ms to settle after the load, then a tick for each character and one for each slide.
    EXPECT_LE(ticks, 13 + 5 + 3);
    h.Settle();
    EXPECT_EQ(h.Board(5),
              (std::vector<std::string>{"*******", "*     *", "* Z   *", "*     *", "*******"}));
    // Five characters but three steps: the marks of the saves are replayed without being counted.
    EXPECT_EQ(h.game->room.StepCount, 3);
    // The player carries on from the loaded moves.
    h.StepWith({DIK_RIGHT});
    // New moves are appended after the last mark, so the loaded history stays whole and can be
    // saved again.
    EXPECT_EQ(h.game->room.SolutionText, "<<0^0>");
    EXPECT_EQ(h.game->room.StepCount, 4);
}

TEST(SavedGameTest, LoadWithoutASavedGameKeepsTheRoom) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_LEFT});
    // Neither a .sav nor a .sol exists here, so both F3 and F11 must leave the move already made
    // untouched.
    h.Tap(DIK_F3);
    h.Tap(DIK_F11);
    EXPECT_EQ(h.game->room.StepCount, 1);
    EXPECT_EQ(h.game->room.SolutionText, "<");
}

TEST(SavedGameTest, EmptySavedGameLoadsTheRoomAndPlaysNothing) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    // An empty file is not the same as none: the room is loaded again and the step is lost,
    // whereas without a file it was kept.
    h.files.Files[Companion("open.usr", ".sav")] = "";
    h.TickFor(1000);
    h.StepWith({DIK_LEFT});
    h.Tap(DIK_F3);
    h.Settle();
    EXPECT_EQ(h.game->room.StepCount, 0);
    EXPECT_EQ(h.Ant(0).X, 4);
}

// A best count before the attempt, the keys that solve the room, and what must follow. A
// bestBefore of 0 means that the room has not been solved yet.
struct RecordCase {
    const char* name;
    std::int32_t bestBefore;
    std::vector<std::int32_t> keys;
    std::int32_t bestAfter;
    bool written;
    bool recordCheer;
};

void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class SolvedRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SolvedRecordTest, StoresAnEqualOrBetterSolution) {
    const RecordCase& c = GetParam();
    Harness h;
    ASSERT_TRUE(h.Open("solve.usr"));
    // BestSteps belongs to the room that is open, and the count is set by hand to stand for an
    // earlier solution.
    h.game->room.Rooms[static_cast<std::size_t>(h.game->room.CurrentRoom)].BestSteps = c.bestBefore;
    h.TickFor(1000);
    for (std::int32_t key : c.keys) h.StepWith({key});
    ASSERT_NE(h.game->moves.SolvedTime, 0u);
    const std::string sol = Companion("solve.usr", ".sol");
    EXPECT_EQ(h.game->room.Rooms[static_cast<std::size_t>(h.game->room.CurrentRoom)].BestSteps,
              c.bestAfter);
    // count asks whether the file was ever written without adding an entry, as the index operator
    // would.
    EXPECT_EQ(h.files.Writes.count(sol) == 1, c.written);
    if (c.written) {
        EXPECT_EQ(h.files.Files[sol], h.game->room.SolutionText);
    }
    EXPECT_EQ(h.progress.Saves, c.written ? 1 : 0);
    // Solving brings one cheer in each case, even with more steps than before; its value tells
    // whether it was for a record.
    ASSERT_EQ(h.dialog.Cheers.size(), 1u);
    EXPECT_EQ(h.dialog.Cheers[0], c.recordCheer);
}

// A record needs an earlier count that is beaten. With 2 steps, a best of 0 or 2 is no record,
// while a best of 4 is. An equal count still replaces the stored solution, and 4 steps against 2
// change nothing.
const RecordCase RecordCases[] = {
    {"FirstSolution", 0, {DIK_RIGHT, DIK_RIGHT}, 2, true, false},
    {"EqualStepsRewriteWithoutARecord", 2, {DIK_RIGHT, DIK_RIGHT}, 2, true, false},
    {"FewerStepsAreARecord", 4, {DIK_RIGHT, DIK_RIGHT}, 2, true, true},
    {"MoreStepsKeepTheOldSolution", 2, {DIK_DOWN, DIK_RIGHT, DIK_UP, DIK_RIGHT}, 2, false, false},
};

INSTANTIATE_TEST_SUITE_P(Records, SolvedRecordTest, ::testing::ValuesIn(RecordCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SolutionReplayTest, F11ReplaysTheBestSolutionWithoutRecordingIt) {
    Harness h;
    ASSERT_TRUE(h.Open("solve.usr"));
    const std::string sol = Companion("solve.usr", ".sol");
    // Four steps where two would do, so that the step count below shows these moves were the ones
    // played. Placing the file here does not count as a write.
    h.files.Files[sol] = "v>^>";
    h.TickFor(1000);
    h.Tap(DIK_F11);
    EXPECT_TRUE(h.game->screen.ReplayMode);
    // The limit of 200 ticks, or 4 seconds, ends the loop if the replay never solves the room; the
    // check after it then fails.
    for (int i = 0; i < 200 && h.game->moves.SolvedTime == 0; ++i) h.Tick();
    EXPECT_NE(h.game->moves.SolvedTime, 0u);
    EXPECT_EQ(h.game->room.StepCount, 4);
    EXPECT_EQ(h.files.Writes.count(sol), 0u);
    EXPECT_TRUE(h.dialog.Cheers.empty());
    // A replayed solution returns to the map by itself 3 seconds after it is solved.
    h.TickFor(2900);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
    h.TickFor(200);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::WorldMap);
}

TEST(DemonstrationTest, LeavingStoresItsStepsAndFileKeysDoNothing) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.ActAsBuiltIn("Telocvicna");
    // Both files exist, so F3 and F11 would have something to load if they were obeyed.
    h.files.Files["DATA\\LEVELS\\Telocvicna.sol"] = "<<";
    h.files.Files["DATA\\LEVELS\\Telocvicna.sav"] = "<<";
    h.TickFor(1000);
    for (std::int32_t key : {DIK_F2, DIK_F3, DIK_F9, DIK_F11}) h.Tap(key);
    EXPECT_TRUE(h.files.Writes.empty());
    // It plays itself: keys do not move anyone.
    h.kit.PressKey(DIK_LEFT);
    h.TickFor(500);
    h.kit.ReleaseKey(DIK_LEFT);
    EXPECT_EQ(h.game->room.StepCount, 0);
    h.Tap(DIK_ESCAPE);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::WorldMap);
    // StepCount is 0 and the solution file has two moves, so the 67 comes from neither: leaving
    // early stores this fixed count.
    EXPECT_EQ(h.game->room.Rooms[0].BestSteps, 67);
    EXPECT_EQ(h.progress.Saves, 1);
}

TEST(DemonstrationTest, SolvingItStoresTheStepsAlthoughItReplays) {
    Harness h;
    ASSERT_TRUE(h.Open("solve.usr"));
    h.ActAsBuiltIn("Telocvicna");
    // The demonstration goes on while its commentary allows: line 38 lets it play to the end.
    h.game->room.DialogLines.resize(39);
    // Without this mark the replay would not start, as the next test shows.
    h.game->room.DialogLines[38].Said = 1;
    StartReplay(*h.game, h.context, ">>");
    for (int i = 0; i < 200 && h.game->moves.SolvedTime == 0; ++i) h.Tick();
    ASSERT_NE(h.game->moves.SolvedTime, 0u);
    EXPECT_EQ(h.game->room.Rooms[0].BestSteps, 2);
    // Other replays leave no trace. This room is the exception and writes both the solution and
    // its count, but nobody cheers.
    EXPECT_EQ(h.files.Files["DATA\\LEVELS\\Telocvicna.sol"], ">>");
    EXPECT_TRUE(h.dialog.Cheers.empty());
}

TEST(DemonstrationTest, WaitsForItsCommentary) {
    Harness h;
    ASSERT_TRUE(h.Open("solve.usr"));
    h.ActAsBuiltIn("Telocvicna");
    h.game->room.DialogLines.resize(39);
    StartReplay(*h.game, h.context, ">>");
    // With no line said the replay stays before its first move, although two fast moves would take
    // only a few ticks.
    h.TickFor(2000);
    EXPECT_EQ(h.game->room.StepCount, 0);
    // Line 24 lets it play up to its 11th move.
    h.game->room.DialogLines[24].Said = 1;
    h.TickFor(2000);
    // The two moves lie below the limit of 11, so the whole replay runs.
    EXPECT_EQ(h.game->room.StepCount, 2);
}

// Builds the reason that a failed write would report: the path, a fixed phrase and the system's
// text for the error code. SaveFailureText receives only such a string, so it has to recognise the
// cause from the words.
std::string Reason(int error) {
    return std::string("/home/ant/DATA/LEVELS/x.sav: writing failed: ") + std::strerror(error);
}

TEST(FailedSaveTest, F2OnAFullDiskShowsABoxAndThePlayerPlaysOn) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_LEFT});
    // While FailWrites holds a text, writes fail and report it as their reason; clearing it below
    // lets them succeed again.
    h.files.FailWrites = Reason(ENOSPC);
    h.Tap(DIK_F2);
    // The short cause comes first, then a line break and the full reason with its path.
    EXPECT_EQ(h.game->map.MessageText, "Could not save: disk full\r\n" + Reason(ENOSPC));
    // Nothing was saved, so the move text carries no mark of a save.
    EXPECT_EQ(h.game->room.SolutionText, "<");
    // The box holds the keys until Enter closes it; then the room plays on and saves again.
    h.kit.PressKey(DIK_LEFT);
    // 50 ticks are 1000 ms, plenty for a step if the box let the key through.
    h.Tick(50);
    h.kit.ReleaseKey(DIK_LEFT);
    EXPECT_EQ(h.game->room.SolutionText, "<");
    h.Tap(DIK_RETURN);
    EXPECT_TRUE(h.game->map.MessageText.empty());
    h.files.FailWrites.clear();
    h.StepWith({DIK_LEFT});
    h.Tap(DIK_F2);
    // Only the second save left a mark. One kept from the failed save would have given "<0<0".
    EXPECT_EQ(h.files.Files[Companion("open.usr", ".sav")], "<<0");
}

TEST(FailedSaveTest, ASolvedRoomWhoseSolutionCannotBeWrittenSaysSo) {
    Harness h;
    ASSERT_TRUE(h.Open("solve.usr"));
    h.TickFor(1000);
    h.files.FailWrites = Reason(EROFS);
    // No key asks for a save here: the second step solves the room, and that alone tries to write
    // the solution.
    h.StepWith({DIK_RIGHT});
    h.StepWith({DIK_RIGHT});
    ASSERT_NE(h.game->moves.SolvedTime, 0u);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(h.game->map.MessageText.rfind("Could not save: the folder is read-only\r\n", 0), 0u)
        << h.game->map.MessageText;
    // Its OK button closes it, over the room as over the map.
    const TRect ok = MessageBoxLayout(h.kit, h.game->map.MessageText).Ok;
    // The layout is computed from the text on show, so the middle of the button is right however
    // large the message makes the box.
    h.ClickAt((ok.Left + ok.Right) / 2, (ok.Top + ok.Bottom) / 2);
    EXPECT_TRUE(h.game->map.MessageText.empty());
}

// language 1 is English and 2 is Czech; head is the first line expected in the box.
struct FailureTextCase {
    int error;
    std::int32_t language;
    const char* head;
};

TEST(FailedSaveTest, TheBoxNamesTheCauseInThePlayersLanguage) {
    // EROFS and EACCES share one message. EIO has no wording of its own and gets the general head
    // without a cause, but the full reason still follows it.
    const FailureTextCase cases[] = {
        {ENOSPC, 1, "Could not save: disk full"},
        {ENOSPC, 2, "Nelze uložit: disk je plný"},
        {EROFS, 1, "Could not save: the folder is read-only"},
        {EACCES, 2, "Nelze uložit: složka je jen pro čtení"},
        {EIO, 1, "Could not save"},
    };
    for (const FailureTextCase& c : cases) {
        EXPECT_EQ(SaveFailureText(Reason(c.error), c.language),
                  std::string(c.head) + "\r\n" + Reason(c.error))
            << c.error << " " << c.language;
    }
}

// A second failure must not replace the first, which the player may not have read yet.
TEST(FailedSaveTest, TheFirstOfSeveralFailuresStaysUp) {
    GameState game;
    ShowSaveFailure(game, Reason(ENOSPC));
    ShowSaveFailure(game, Reason(EROFS));
    EXPECT_EQ(game.map.MessageText.rfind("Could not save: disk full", 0), 0u);
}

// The disk writer hands the system's reason on, so the box can name it.
TEST(FailedSaveTest, TheDiskWriterKeepsTheReason) {
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorn-save-fault-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // A file where the folder of the save should be.
    ASSERT_TRUE(WriteFileAtomic(folder / "LEVELS", "not a folder"));
    DiskGameFiles files(TGameFolder{folder});
    // Opening a path that goes through a plain file fails with ENOTDIR, which gives a real system
    // error without needing a full or read-only disk.
    EXPECT_FALSE(files.WriteLine((folder / "LEVELS" / "x.sav").string(), "<<"));
    EXPECT_NE(files.LastWriteError().find(std::strerror(ENOTDIR)), std::string::npos)
        << files.LastWriteError();
    // The checks above are EXPECT and not ASSERT, so a failure in them still reaches this removal.
    std::filesystem::remove_all(folder);
}

// Watches the order of the writes: the solution must be on disk before the best count is.
class OrderedProgress final : public ProgressSeam {
  public:
    // files is kept by reference, so the harness that owns it must outlive this object.
    OrderedProgress(const MemoryFiles& files, std::string sol) : files_(files), sol_(sol) {}
    // Notes what is true at the moment of the call. Checking after the step would see both writes
    // done and could not tell their order.
    void SaveProgress(GameState& game) override {
        ++Saves;
        SolutionWasThere = files_.Files.count(sol_) == 1;
        // Shows also that the count in memory is already the new one when it is saved.
        BestAtSave = game.room.Rooms[static_cast<std::size_t>(game.room.CurrentRoom)].BestSteps;
    }
    int Saves = 0;
    bool SolutionWasThere = false;
    std::int32_t BestAtSave = 0;

  private:
    const MemoryFiles& files_;
    std::string sol_;
};

TEST(SolvedRecordOrderTest, TheSolutionIsWrittenBeforeTheBestCount) {
    for (const bool failing : {false, true}) {
        Harness h;
        ASSERT_TRUE(h.Open("solve.usr"));
        OrderedProgress progress(h.files, Companion("solve.usr", ".sol"));
        // Replaces the harness's own hook before the room is solved, since the save happens within
        // the solving step.
        h.context.hooks.Progress = &progress;
        h.TickFor(1000);
        if (failing) h.files.FailWrites = Reason(ENOSPC);
        h.StepWith({DIK_RIGHT});
        h.StepWith({DIK_RIGHT});
        ASSERT_NE(h.game->moves.SolvedTime, 0u);
        const std::int32_t best =
            h.game->room.Rooms[static_cast<std::size_t>(h.game->room.CurrentRoom)].BestSteps;
        if (failing) {
            // No solution, so no best count either, in memory or on disk.
            EXPECT_EQ(progress.Saves, 0);
            // 0 is the count from before, so the room still counts as unsolved and solving it
            // again can store it.
            EXPECT_EQ(best, 0);
        } else {
            EXPECT_EQ(progress.Saves, 1);
            EXPECT_TRUE(progress.SolutionWasThere);
            EXPECT_EQ(progress.BestAtSave, 2);
            EXPECT_EQ(best, 2);
        }
    }
}

}  // namespace
}  // namespace vorn::testing
