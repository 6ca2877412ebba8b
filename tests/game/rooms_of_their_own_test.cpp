// The rooms whose codes change the rules: the tongue of "LBB", the window of "SK", the farewell
// room "Goodbye", and the music rooms for F4.
#include <gtest/gtest.h>

#include "game/lbb_tongue.h"
#include "game/moves.h"
#include "game/room_entry.h"
#include "game/tick.h"
#include "platform/key_codes.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

// Zob pushes the six drops into row 6, one after another.
const char* const SixMeals = "v^>v^>v^>v^>v^>v";

// Opens the fixture room anew for each test and gives it the code "LBB", because the tongue
// belongs to the code and not to the file. Its record is then kept in Rooms[0].
class LbbTest : public ::testing::Test {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs on a room that did
    // not open.
    void SetUp() override {
        ASSERT_TRUE(h.Open("lbb.usr"));
        h.ActAsBuiltIn("LBB");
    }
    Harness h;
};

TEST_F(LbbTest, TheTongueTakesADropPushedIntoRowSix) {
    StartReplay(*h.game, h.context, "v");
    while (h.game->lbb.TongueStart == 0 && h.game->room.ReplayPos != 0) h.Tick();
    // The loop also ends when ReplayPos falls back to 0 at the end of the replay, so a tongue that
    // never comes out fails here instead of hanging the test.
    ASSERT_NE(h.game->lbb.TongueStart, 0u);
    EXPECT_EQ(h.game->lbb.TongueColumn, 2);
    EXPECT_EQ(h.game->lbb.TongueObject, 0);
    // A taken object is put at column -10, off the board. The same happens to an ant that is
    // taken.
    EXPECT_EQ(h.game->room.Objects[0].X, -10);
    EXPECT_EQ(h.sound.Count("Tongue"), 1);
    // The meal completes in the drawing once the tongue is back, 450 ms later.
    const std::uint32_t start = h.game->lbb.TongueStart;
    while (h.game->lbb.TongueStart != 0) h.Tick();
    // The wait must be longer than 450 ms but end on the first tick after that, so it lies above
    // 450 and at most at 470.
    EXPECT_GT(h.kit.TestClock().GetTickCount() - start, 450u);
    EXPECT_LE(h.kit.TestClock().GetTickCount() - start, 450u + ReplayTickMs);
    EXPECT_EQ(h.game->lbb.LbbEndingCount, 1);
    // -1 stands for an empty tongue, since 0 is a valid object index, as seen above.
    EXPECT_EQ(h.game->lbb.TongueObject, -1);
}

TEST_F(LbbTest, NoStepWhileTheTongueIsOut) {
    StartReplay(*h.game, h.context, "v^");
    while (h.game->lbb.TongueStart == 0) h.Tick();
    const std::uint32_t start = h.game->lbb.TongueStart;
    while (h.game->room.StepCount < 2) h.Tick();
    // A replay otherwise plays its next character after 500 div 64 = 7 ms, so a gap of more than
    // 450 ms can only come from the tongue.
    EXPECT_GT(h.game->moves.LastStepTime - start, 450u);
}

TEST_F(LbbTest, SixMealsEndTheRoomAndStoreItsRecord) {
    // The meals write their words into DialogLines up to index 21, so 22 entries must exist.
    h.game->room.DialogLines.resize(22);
    h.game->screen.ReplayMode = false;
    const ReplayRun run = [&] {
        StartReplay(*h.game, h.context, SixMeals);
        return RunReplay(*h.game, h.context, h.kit.TestClock(), h.drawing);
    }();
    EXPECT_TRUE(run.Solved);
    // In play the count stays at 6, which is what later blocks Abort; in replay mode it goes back
    // to 0.
    EXPECT_EQ(h.game->lbb.LbbEndingCount, 6);
    // One entry holds both languages, English before the bar and Czech after it.
    EXPECT_EQ(h.game->room.DialogLines[17].Text, "MMM... IT'S NOT BAD...|MMM... TO NENÍ ŠPATNÉ...");
    EXPECT_EQ(h.game->room.DialogLines[21].Text,
              "OOOHH! MAYBE I COULD EAT TERMITS...|ÓÓÓ! SNAD BYCH MOHL JÍST TERMITY...");
    // The sixth meal comes after the replay ran out: it counts as played, and is the record.
    EXPECT_EQ(h.files.Files["DATA\\LEVELS\\LBB.sol"], SixMeals);
    // Five rounds of "v^>" and a last "v": 5 x 3 + 1 = 16.
    EXPECT_EQ(h.game->room.Rooms[0].BestSteps, 16);
    // Once the creature has eaten six times the room cannot be left by Abort.
    h.Tap(DIK_ESCAPE);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
}

TEST_F(LbbTest, InReplayModeTheSixthMealSolvesAndStartsCountingAgain) {
    h.game->screen.ReplayMode = true;
    StartReplay(*h.game, h.context, SixMeals);
    const ReplayRun run = RunReplay(*h.game, h.context, h.kit.TestClock(), h.drawing);
    EXPECT_TRUE(run.Solved);
    EXPECT_NE(h.game->moves.SolvedTime, 0u);
    EXPECT_EQ(h.game->lbb.LbbEndingCount, 0);
    // The same moves as in the test before, but with ReplayMode on neither a solution nor a record
    // is written.
    EXPECT_TRUE(h.files.Writes.empty());
}

TEST_F(LbbTest, AnAntOnRowSixIsTakenCriesAndIsCaught) {
    StartReplay(*h.game, h.context, "<vv");
    RunReplay(*h.game, h.context, h.kit.TestClock(), h.drawing);
    EXPECT_EQ(h.Ant(0).X, -10);
    // One cry, by ant 0.
    EXPECT_EQ(h.dialog.Cries, (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(h.Ant(0).AnimFlags & AnimCaught);
    EXPECT_NE(h.game->moves.LostTime, 0u);
}

TEST_F(LbbTest, AfterItsLastLineTheRoomGoesToTheOutro) {
    // The line that leads to the outro is index 34, so the list needs 35 entries.
    h.game->room.DialogLines.resize(35);
    h.game->room.DialogLines[34].Said = 1;
    h.game->lines.CurrentLine = 34;
    h.game->lines.LineEndTime = 0;
    h.TickFor(3000);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
    // -1 means that no line is being spoken; from here the wait runs from LineEndTime.
    h.game->lines.CurrentLine = -1;
    h.game->lines.LineEndTime = h.kit.TestClock().GetTickCount();
    // A caught ant no longer restarts the room once that line was spoken.
    h.game->moves.LostTime = h.game->lines.LineEndTime;
    // Exactly 2500 ms is not yet enough. The two ticks after it pass the limit.
    h.TickFor(2500);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
    h.TickFor(40);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Outro);
    EXPECT_EQ(h.music.OutroStyles, 1);
    EXPECT_NE(h.game->moves.LostTime, 0u);
}

TEST(GoodbyeTest, EndsOnTheMapWithTheCreditsAfterItsLastLine) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.ActAsBuiltIn("Goodbye");
    // Index 8 is the last line here; once it is marked as said, the room may end.
    h.game->room.DialogLines.resize(9);
    h.TickFor(1000);
    // No step, no abort in the farewell room.
    h.kit.PressKey(DIK_LEFT);
    // The room is already 1000 ms old, so the 750 ms wait after a load cannot be what stops the
    // step.
    h.TickFor(500);
    h.kit.ReleaseKey(DIK_LEFT);
    h.Tap(DIK_ESCAPE);
    EXPECT_EQ(h.game->room.StepCount, 0);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
    h.game->room.DialogLines[8].Said = 1;
    h.game->lines.LineEndTime = h.kit.TestClock().GetTickCount();
    // The wait after the last line is 1500 ms, and again the limit itself is still too early.
    h.TickFor(1500);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
    h.TickFor(40);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::WorldMap);
    // No step was made, yet the room gets a best count of 1 and so is no longer at 0, the value of
    // an unsolved room.
    EXPECT_EQ(h.game->room.Rooms[0].BestSteps, 1);
    EXPECT_EQ(h.progress.Saves, 1);
    EXPECT_FALSE(h.game->map.MapHelpShown);
    EXPECT_NE(h.game->map.CreditsStart, 0u);
}

TEST(SkTest, TheRoomWindowMinimizesRestoresAndCloses) {
    Harness h;
    ASSERT_TRUE(h.Open("sk.usr"));
    h.ActAsBuiltIn("SK");
    // Gets past the wait after the load, so that the missing step below is due to the minimized
    // window alone.
    h.TickFor(1000);
    // The boxes are hit by offsets from the board's top left corner, which hold wherever the board
    // is drawn.
    const std::int32_t left = BoardLeft(h.game->room);
    const std::int32_t top = BoardTop(h.game->room);
    h.ClickAt(left + 460, top + 10);
    EXPECT_TRUE(h.game->screen.SkMinimized);
    EXPECT_EQ(h.sound.Count("Move"), 1);
    // A minimized room takes no step.
    h.kit.PressKey(DIK_LEFT);
    h.TickFor(500);
    h.kit.ReleaseKey(DIK_LEFT);
    EXPECT_EQ(h.game->room.StepCount, 0);
    // The close box of the minimized window is elsewhere.
    h.ClickAt(left + 490, top + 10);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::Room);
    h.ClickAt(left + 110, top + 530);
    EXPECT_FALSE(h.game->screen.SkMinimized);
    // The same point that did nothing while the window was minimized closes the room once it is
    // restored.
    h.ClickAt(left + 490, top + 10);
    EXPECT_EQ(h.game->screen.GameScreen, Screen::WorldMap);
}

TEST(MusicKeysTest, F4SkipsThePieceExceptInTheMusicRooms) {
    // One ordinary room and the two codes for which F4 must leave the music alone.
    for (const char* code : {"Prvni kroky", "Noty", "Chambre de la musique"}) {
        Harness h;
        ASSERT_TRUE(h.Open("open.usr"));
        h.ActAsBuiltIn(code);
        h.Tap(DIK_F4);
        EXPECT_EQ(h.music.NextPieces, std::string(code) == "Prvni kroky" ? 1 : 0) << code;
        // The key clicks in all three rooms, even where it skips nothing.
        EXPECT_EQ(h.sound.Count("Klik"), 1) << code;
    }
}

TEST(LanguageKeyTest, F10SwitchesTheLanguageAndSavesTheSettings) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    h.Tap(DIK_F10);
    EXPECT_EQ(h.game->language.Language, LanguageCzech);
    h.Tap(DIK_F10);
    EXPECT_EQ(h.game->language.Language, LanguageEnglish);
    // Each press saves, including the one that returns to the first language.
    EXPECT_EQ(h.shell.SettingsSaved, 2);
}

}  // namespace
}  // namespace vorn::testing
