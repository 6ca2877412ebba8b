// Which story line may start, by its code and room, and what the scripted lines do.
#include "game/story_lines.h"

#include <gtest/gtest.h>

#include "sound/number_words.h"
#include "tests/dialog/dialog_fixture.h"

namespace vorn::testing {
namespace {

// Checks when a story line may start and what is heard once the dialog runs. The table test builds
// a room state and asks TriggerHolds directly, without ticking. The later tests tick the whole
// dialog and mostly use SpeakAll to turn the current line of each tick into a list of trigger
// codes. The farewell tests also give the dialog functions that spell numbers, and check the word
// lines it appends behind the room's own lines. Many checks depend on the order in which lines,
// objects and ants are added, because the conditions find them by index.
struct Placement {
    int Index;
    int X, Y;
};

struct TriggerCase {
    const char* Name;
    const char* Room;
    std::vector<std::int32_t> Codes;  // the room's lines; the last one is asked about
    // These are indices into Codes, not trigger codes: {0} marks the first line of the room as
    // said.
    std::vector<int> SaidLines;
    std::vector<Placement> Objects;  // objects 0..n placed (index -> square), others at (0, 0)
    // Index is the position in AllHeroes, because the test adds one ant per hero in that order.
    std::vector<Placement> Ants;
    bool Fresh;
    std::int32_t Steps;
    bool Eligible;
};

class TriggerTable : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerTable, DecidesByCodeRoomAndCondition) {
    const TriggerCase& c = GetParam();
    DialogFixture f;
    f.SetCode(c.Room);
    for (std::int32_t code : c.Codes) f.AddLine(code, 0);
    for (int n : c.SaidLines) f.game.room.DialogLines[static_cast<std::size_t>(n)].Said = 1;
    // Twenty objects cover the highest index the table places, 16 in police_1231_second_box.
    for (int i = 0; i < 20; ++i) f.AddObject(0, 0);
    for (const Placement& p : c.Objects) {
        f.game.room.Objects[static_cast<std::size_t>(p.Index)].X = static_cast<std::int16_t>(p.X);
        f.game.room.Objects[static_cast<std::size_t>(p.Index)].Y = static_cast<std::int16_t>(p.Y);
    }
    // All ants have to exist before the placements below, which move them by index and add none.
    for (const Hero hero : AllHeroes) f.AddAnt(hero, 0, 0);
    for (const Placement& p : c.Ants) {
        f.game.room.Ants[static_cast<std::size_t>(p.Index)].X = p.X;
        f.game.room.Ants[static_cast<std::size_t>(p.Index)].Y = p.Y;
    }
    f.game.moves.FreshStart = c.Fresh;
    f.game.room.StepCount = c.Steps;
    // Asks about the last code, so a case needs at least one; with an empty list the unsigned
    // subtraction would wrap.
    EXPECT_EQ(TriggerHolds(f.game, c.Codes.size() - 1, f.Now()), c.Eligible);
}

// Several cases come in pairs that differ in one value and so fix a boundary. Code 1022 is refused
// at 202 steps and allowed at 203, 1530 turns between 70 and 71, and 1034 holds with object 6 at Y
// 8 but not at Y 9. Other pairs change only the said lines or the fresh start. When a condition
// changes, both halves of its pair need another look.
INSTANTIATE_TEST_SUITE_P(
    Codes, TriggerTable,
    ::testing::Values(
        TriggerCase{"chain_first_line", "Znicit krtka", {1}, {}, {}, {}, true, 0, true},
        TriggerCase{"chain_waits_for_previous", "Znicit krtka", {1, 2}, {}, {}, {}, true, 0, false},
        TriggerCase{"chain_after_previous", "Znicit krtka", {1, 2}, {0}, {}, {}, true, 0, true},
        // A restored saved game does not tell the opening story again.
        TriggerCase{"fresh_start_needed", "Znicit krtka", {1}, {}, {}, {}, false, 0, false},
        TriggerCase{"code_of_another_room", "Dama", {1}, {}, {}, {}, true, 0, false},
        TriggerCase{"already_said", "Znicit krtka", {1}, {0}, {}, {}, true, 0, false},
        TriggerCase{"dama_300", "Dama", {300}, {}, {{1, 5, 5}}, {{1, 20, 8}}, true, 0, true},
        TriggerCase{
            "dama_300_drop_home", "Dama", {300}, {}, {{1, 19, 7}}, {{1, 20, 8}}, true, 0, false},
        TriggerCase{"puzzle_1022_at_202", "Puzzle", {1022}, {}, {}, {}, true, 202, false},
        TriggerCase{"puzzle_1022_at_203", "Puzzle", {1022}, {}, {}, {}, true, 203, true},
        TriggerCase{"telegraf_998",
                    "Telegraf",
                    {998},
                    {},
                    {{0, 19, 4}, {6, 20, 3}},
                    {{2, 20, 2}},
                    false,
                    0,
                    true},
        TriggerCase{"telegraf_998_row",
                    "Telegraf",
                    {998},
                    {},
                    {{0, 19, 4}, {6, 20, 4}},
                    {{2, 20, 2}},
                    false,
                    0,
                    false},
        // The closing lines come one step before the room is solved, not on the solving step.
        TriggerCase{"telegraf_1023_before_the_pull",
                    "Telegraf",
                    {998, 1023},
                    {0},
                    {{6, 20, 3}},
                    {{2, 20, 2}},
                    true,
                    0,
                    true},
        TriggerCase{"telegraf_1023_waits_for_998",
                    "Telegraf",
                    {998, 1023},
                    {},
                    {{6, 20, 3}},
                    {{2, 20, 2}},
                    true,
                    0,
                    false},
        TriggerCase{"los_1034_above_the_bottom", "Los", {1034}, {}, {{6, 9, 8}}, {}, true, 0, true},
        TriggerCase{
            "los_1034_not_at_the_bottom", "Los", {1034}, {}, {{6, 9, 9}}, {}, true, 0, false},
        TriggerCase{"rada_1059_below_the_seat",
                    "Rada",
                    {1050, 1051, 1052, 1053, 1054, 1059},
                    {4},
                    {{5, 10, 4}},
                    {},
                    true,
                    0,
                    true},
        TriggerCase{"tech_1047_below_its_square",
                    "Tech",
                    {1046, 1047},
                    {0},
                    {{1, 4, 7}},
                    {},
                    true,
                    0,
                    true},
        TriggerCase{"police_1233_pirk_under_the_door",
                    "Policejni stanice",
                    {1232, 1233},
                    {0},
                    {{11, 14, 2}},
                    {{0, 14, 3}},
                    true,
                    0,
                    true},
        TriggerCase{"police_1233_needs_1232",
                    "Policejni stanice",
                    {1232, 1233},
                    {},
                    {{11, 14, 2}},
                    {{0, 14, 3}},
                    true,
                    0,
                    false},
        TriggerCase{"merkur_1530_at_70", "Merkur", {1530}, {}, {}, {}, true, 70, false},
        TriggerCase{"merkur_1530_at_71", "Merkur", {1530}, {}, {}, {}, true, 71, true},
        TriggerCase{"police_1231_second_box",
                    "Policejni stanice",
                    {1231},
                    {},
                    {{16, 14, 9}},
                    {{2, 17, 9}},
                    true,
                    0,
                    true},
        TriggerCase{"klicka_600_restored", "Klicka", {600}, {}, {{4, 9, 0}}, {}, false, 0, true},
        TriggerCase{
            "klicka_600_fresh_needs_line5", "Klicka", {600}, {}, {{4, 9, 0}}, {}, true, 0, false},
        TriggerCase{"gym_1130", "Telocvicna", {1129, 1130}, {0}, {}, {{3, 9, 8}}, false, 0, true},
        TriggerCase{"gym_1130_ant_elsewhere",
                    "Telocvicna",
                    {1129, 1130},
                    {0},
                    {},
                    {{3, 9, 7}},
                    false,
                    0,
                    false},
        TriggerCase{"lbb_needs_a_step", "LBB", {8000}, {}, {}, {}, true, 0, false},
        TriggerCase{"lbb_after_a_step", "LBB", {8000}, {}, {}, {}, true, 1, true},
        TriggerCase{"lbb_8300_any_ant",
                    "LBB",
                    {8000, 8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8010, 8011, 8012,
                     8013, 8014, 8015, 8016, 8300},
                    {16},
                    {},
                    {{2, 20, 7}},
                    true,
                    0,
                    true},
        TriggerCase{"goodbye_words_wait_for_line3",
                    "Goodbye",
                    {9000, 9001, 9002, 9003, 10005},
                    {0, 1, 2},
                    {},
                    {},
                    true,
                    0,
                    false},
        TriggerCase{"goodbye_words_after_line3",
                    "Goodbye",
                    {9000, 9001, 9002, 9003, 10005},
                    {3},
                    {},
                    {},
                    true,
                    0,
                    true}),
    [](const auto& p) { return std::string(p.param.Name); });

// Collects the triggers in the order they are spoken.
std::vector<std::int32_t> SpeakAll(DialogFixture& f, int ticks) {
    std::vector<std::int32_t> spoken;
    // Starting from -1 means that a line already running at the call is listed again, so a caller
    // who wants only new lines has to let the old one end first.
    std::int32_t last = -1;
    for (int i = 0; i < ticks; ++i) {
        f.Tick();
        const std::int32_t now = f.game.lines.CurrentLine;
        // A line counts when it differs from the one of the tick before, or when it started on
        // this very tick. The second test catches a line that follows itself with no silent tick
        // between.
        if (now >= 0 && (now != last || f.game.lines.LineStartTime == f.Now()))
            spoken.push_back(f.game.room.DialogLines[static_cast<std::size_t>(now)].Trigger);
        // Silence is remembered too, so the same line counts again after a pause.
        last = now;
    }
    return spoken;
}

TEST(StoryLines, RestoredGameSkipsTheFreshStartLinesAndSpeaksTheRest) {
    DialogFixture f;
    f.SetCode("Klicka");
    f.AddLine(60);  // chain, D, F
    f.AddLine(61);
    f.AddLine(600);  // (line 5 or not F), object 4 X >= 9, D
    for (int i = 0; i < 5; ++i) f.AddObject(10, 1);
    f.game.moves.FreshStart = false;
    EXPECT_EQ(SpeakAll(f, 300), std::vector<std::int32_t>{600});
    DialogFixture fresh;
    fresh.SetCode("Klicka");
    fresh.AddLine(60);
    fresh.AddLine(61);
    fresh.AddLine(600);
    for (int i = 0; i < 5; ++i) fresh.AddObject(10, 1);
    EXPECT_EQ(SpeakAll(fresh, 300), (std::vector<std::int32_t>{60, 61}));
}

TEST(StoryLines, SilentDuringAReplayButNotInTheGym) {
    DialogFixture f;
    f.SetCode("Znicit krtka");
    f.AddLine(1);
    f.game.screen.ReplayMode = true;
    EXPECT_TRUE(SpeakAll(f, 100).empty());
    f.game.screen.ReplayMode = false;
    // A solved time other than zero silences the story just as a replay does.
    f.game.moves.SolvedTime = f.Now();
    EXPECT_TRUE(SpeakAll(f, 100).empty());
    f.game.moves.SolvedTime = 0;
    // The line is still there to be spoken, so the silent ticks above did not mark it as said.
    EXPECT_EQ(SpeakAll(f, 100), std::vector<std::int32_t>{1});

    DialogFixture gym;
    gym.SetCode("Telocvicna");
    gym.AddLine(1100);
    // The replay flag that silenced the other room has no such effect here.
    gym.game.screen.ReplayMode = true;
    gym.game.room.SolutionText = ">>";
    gym.game.room.ReplayPos = 1;
    EXPECT_EQ(SpeakAll(gym, 100), std::vector<std::int32_t>{1100});
}

TEST(StoryLines, SkWindowLineReturnsAfterTwelveToTwentyFourSecondsOfSilence) {
    DialogFixture f;
    f.SetCode("SK");
    f.game.moves.FreshStart = false;
    f.AddLine(203, -1, "HELLO|AHOJ");
    f.game.lines.LineEndTime = 0;
    // Eight objects are needed because the end of the test moves objects 1 and 7.
    for (int i = 0; i < 8; ++i) f.AddObject(0, 0);
    // Each answer is added in seconds to a base of 12: 3 gives 15 s, 12 gives 24 s and 0 gives 12
    // s, the three silences checked below.
    f.random.Answers = {3, 12, 0};
    std::vector<std::uint32_t> silences;
    for (int i = 0; i < 4000 && silences.size() < 3; ++i) {
        // Read before the tick, so that the silence is measured from the end of the previous
        // showing.
        const std::uint32_t endedBefore = f.game.lines.LineEndTime;
        f.Tick();
        // Counts only the tick on which the line starts. The zero check leaves out the first
        // showing, which has no earlier end to measure from.
        if (f.game.lines.CurrentLine == 0 && f.game.lines.LineStartTime == f.Now() &&
            endedBefore != 0)
            silences.push_back(f.Now() - endedBefore);
    }
    ASSERT_EQ(silences.size(), 3u);
    EXPECT_GE(silences[0], 15000u);  // the delay drawn when the line first started
    // The 20 ms of slack are there because a line can start only on a tick, which may fall a
    // little after the delay has run out.
    EXPECT_LE(silences[0], 15020u);
    EXPECT_GE(silences[1], 24000u);
    EXPECT_LE(silences[1], 24020u);
    EXPECT_GE(silences[2], 12000u);
    EXPECT_LE(silences[2], 12020u);
    // The line is not marked as said, as a said line would not be eligible again.
    EXPECT_EQ(f.game.room.DialogLines[0].Said, 0);
    // With the window's two objects in their places the line stops coming back.
    f.game.room.Objects[7].X = f.game.room.Objects[7].Y = 12;
    f.game.room.Objects[1].X = f.game.room.Objects[1].Y = 13;
    // The third showing is still running here and has to end first, or SpeakAll would list it.
    EXPECT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine < 0; }));
    EXPECT_TRUE(SpeakAll(f, 3000).empty());
}

TEST(Goodbye, SpeaksTheTotalOfStepsWordByWordThenTheClosingLine) {
    DialogFixture f;
    f.SetCode("Goodbye");
    TMistnost a, b, bye, user;
    a.BestSteps = 1000;
    b.BestSteps = 234;
    bye.Code = "Goodbye";
    bye.BestSteps = 5;
    // The total is 1000 + 234 = 1234. The 5 steps of the Goodbye room itself are left out, as the
    // text checked below shows.
    f.game.room.Rooms = {bye, a, b, user};
    f.game.room.CurrentRoom = 0;
    TFarewellSources farewell;
    farewell.StepsToWords = StepsToWords;
    farewell.DurationToWords = DurationToWords;
    // The dialog is replaced before the first tick, so the whole farewell runs with these sources.
    f.dialog = TDialog(farewell);
    for (int i = 0; i <= 8; ++i) f.AddLine(9000 + i, i == 4 ? 500 : 0, "X|X");
    for (int i = 0; i < 3; ++i) f.game.room.DialogLines[static_cast<std::size_t>(i)].Said = 1;

    const std::vector<std::int32_t> spoken = SpeakAll(f, 400);
    // "one thousand, two hundred and thirty-four steps": the unit word is left to line 20000.
    const std::vector<std::int32_t> expected = {9003,  10001, 11000, 10002, 10100,
                                                11111, 10030, 10004, 20000, 9004};
    // Guards the range below, which would run past the end of a shorter list.
    ASSERT_GE(spoken.size(), expected.size());
    // Only the first ten codes are compared, because later farewell lines may follow within the
    // 400 ticks.
    EXPECT_EQ(std::vector<std::int32_t>(spoken.begin(), spoken.begin() + 10), expected);
    EXPECT_EQ(f.game.room.DialogLines[3].Text,
              "YOUR SOLUTION HAS 1234 STEPS.|TVÉ ŘEŠENÍ MÁ 1234 KROKŮ.");
    const TReplika& closing = f.game.room.DialogLines[16];
    EXPECT_EQ(closing.Trigger, 20000);
    EXPECT_EQ(closing.Speaker, 1);
    EXPECT_EQ(closing.Param, 1);
    EXPECT_EQ(closing.Text, f.game.room.DialogLines[3].Text);
}

TEST(Goodbye, SpeaksTheTimePlayedAndStartsTheFadeWithLineSeven) {
    DialogFixture f;
    f.SetCode("Goodbye");
    f.game.language.Language = 2;
    TFarewellSources farewell;
    farewell.StepsToWords = StepsToWords;
    farewell.DurationToWords = DurationToWords;
    farewell.StartTick = f.Now() - 61500;  // 61.5 s rounds to 62 (halves go to the even one)
    // Stored time is in seconds and is added to this session: 3600 + 62 = 3662 s, which is one
    // hour, one minute and two seconds.
    farewell.StoredPlayTime = 3600;
    f.dialog = TDialog(farewell);
    for (int i = 0; i <= 8; ++i) f.AddLine(9000 + i, 0, "X|X");
    for (int i = 0; i < 5; ++i) f.game.room.DialogLines[static_cast<std::size_t>(i)].Said = 1;
    f.Tick();
    ASSERT_EQ(f.game.lines.CurrentLine, 5);
    std::vector<std::int32_t> codes;
    // The word lines are appended behind the nine lines added above, so they begin at index 9. All
    // of them are there after a single tick.
    for (std::size_t i = 9; i < f.game.room.DialogLines.size(); ++i)
        codes.push_back(f.game.room.DialogLines[i].Trigger);
    // "jednu hodinu, jednu minutu a dvě sekundy"
    EXPECT_EQ(codes, (std::vector<std::int32_t>{39111, 39100, 39111, 39010, 31111, 30200, 39003}));
    EXPECT_EQ(f.game.room.DialogLines[9].Speaker, 2);
    EXPECT_EQ(f.game.room.DialogLines[9].Text,
              "...ONE HOUR, ONE MINUTE AND TWO SECONDS.|...JEDNU HODINU, JEDNU MINUTU A DVĚ "
              "SEKUNDY.");
    EXPECT_EQ(f.game.presentation.GoodbyeFadeStart, 0u);
    // Stops on the tick that sets the fade time, so the current line is the one that set it off.
    f.TickUntil([&] { return f.game.presentation.GoodbyeFadeStart != 0; });
    // A negative CurrentLine would turn into a huge index in the next check.
    ASSERT_GE(f.game.lines.CurrentLine, 0);
    EXPECT_EQ(f.game.room.DialogLines[static_cast<std::size_t>(f.game.lines.CurrentLine)].Trigger,
              9007);
}

// English has its own unit words; each has a clip code, so none of the words is silent.
TEST(Goodbye, GivesEveryEnglishTimeWordItsClipCode) {
    DialogFixture f;
    f.SetCode("Goodbye");
    f.game.language.Language = 1;
    TFarewellSources farewell;
    farewell.DurationToWords = DurationToWords;
    farewell.StartTick = f.Now();
    // This is 7261 s. The session starts now and adds nothing that survives rounding to whole
    // seconds, so the words are for 2 hours, 1 minute and 1 second.
    farewell.StoredPlayTime = 2 * 3600 + 60 + 1;
    f.dialog = TDialog(farewell);
    for (int i = 0; i <= 8; ++i) f.AddLine(9000 + i, 0, "X|X");
    for (int i = 0; i < 5; ++i) f.game.room.DialogLines[static_cast<std::size_t>(i)].Said = 1;
    f.Tick();
    ASSERT_EQ(f.game.lines.CurrentLine, 5);
    std::vector<std::int32_t> codes;
    for (std::size_t i = 9; i < f.game.room.DialogLines.size(); ++i)
        codes.push_back(f.game.room.DialogLines[i].Trigger);
    // "two hours, one minute and one second"
    EXPECT_EQ(codes, (std::vector<std::int32_t>{30002, 39300, 30001, 39010, 31111, 30001, 39001}));
    // These three forms do not occur in the phrase above, which has "hours", "minute" and
    // "second", so they are looked up directly.
    EXPECT_EQ(NumberWordCode("hour", 30000), 39100);
    EXPECT_EQ(NumberWordCode("minutes", 30000), 39030);
    EXPECT_EQ(NumberWordCode("seconds", 30000), 39003);
}

TEST(Neporadek, LineWaitsUntilTheDropLeavesTheSquareItStoodOn) {
    DialogFixture f;
    f.SetCode("Neporadek");
    f.AddLine(1448);
    f.AddLine(1449);
    for (int i = 0; i < 7; ++i) f.AddObject(4, 4);
    // In 200 ticks 1449 is not heard, although 1448 before it has been said: object 6 is still at
    // (4, 4).
    EXPECT_EQ(SpeakAll(f, 200), std::vector<std::int32_t>{1448});
    // One square to the right, from (4, 4) to (5, 4), is enough.
    f.game.room.Objects[6].X = 5;
    EXPECT_EQ(SpeakAll(f, 50), std::vector<std::int32_t>{1449});
}

}  // namespace
}  // namespace vorn::testing
