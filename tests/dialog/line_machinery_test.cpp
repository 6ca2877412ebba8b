// How a line starts and ends: by its clip, or by the length of its text in the language shown.
#include <gtest/gtest.h>

#include "game/dialog_lines.h"
#include "tests/dialog/dialog_fixture.h"

namespace vorn::testing {
namespace {

// Drives spoken lines from start to end on the fixture's hand-moved clock and checks the times,
// flags and clips they leave behind. Most tests set a room code and add lines, then let Tick pick
// one; the reaction and replacing tests call SayReaction or SayReplacing directly. The outcome is
// read from game.lines, where a negative CurrentLine means that nobody is speaking and LineEndTime
// is 0 while a line runs. A tick is 20 ms, so durations are checked as a window one tick wide.
struct TimingCase {
    const char* Name;
    std::int32_t Trigger;
    const char* Text;
    std::int32_t Language;
    std::uint32_t Shown;  // ms the line stays current
};

class SilentLineTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SilentLineTiming, LastsByTheCharactersOfThePickedText) {
    const TimingCase& c = GetParam();
    DialogFixture f;
    f.SetCode(c.Trigger >= 10000 ? "Goodbye" : "Telocvicna");
    f.game.language.Language = c.Language;
    if (c.Trigger >= 10000) {
        // A number word speaks after line 3 of the farewell room.
        for (int i = 0; i < 4; ++i) f.AddLine(9000 + i).Said = 1;
    }
    f.AddLine(c.Trigger, 0, c.Text);
    f.Tick();
    ASSERT_GE(f.game.lines.CurrentLine, 0);
    const std::uint32_t start = f.game.lines.LineStartTime;
    // The fixture sets LineEndTime to the current time, so a 0 here shows that starting the line
    // cleared it.
    EXPECT_EQ(f.game.lines.LineEndTime, 0u);
    EXPECT_FALSE(f.game.lines.SpeechStarted);
    ASSERT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine < 0; }));
    const std::uint32_t shown = f.game.lines.LineEndTime - start;
    // The line ends on the first tick after its time is exceeded; ticks are 20 ms apart.
    EXPECT_GT(shown, c.Shown);
    // For 800 ms the tick at 800 does not yet exceed the time, so the line ends at 820; for 750 it
    // ends at 760.
    EXPECT_LE(shown, c.Shown + 20);
    EXPECT_TRUE(f.speech.Played.empty());
}

// The expected times fit 80 ms a character with a floor of 750: 10 give 800, 12 Czech letters give
// 960, and 5 would give 400 but last 750. Language 1 takes the half before the bar, 2 the half
// after it. The number word fits 8 ms a character without that floor, 20 giving 160.
INSTANTIATE_TEST_SUITE_P(
    Lines, SilentLineTiming,
    ::testing::Values(TimingCase{"ten_characters", 1100, "ABCDEFGHIJ|X", 1, 800},
                      TimingCase{"five_characters", 1100, "ABCDE|X", 1, 750},
                      // Czech letters count once each, not by their bytes.
                      TimingCase{"czech_half", 1100, "AB|PŘÍLIŠŽLUŤOU", 2, 960},
                      TimingCase{"english_half", 1100, "AB|PŘÍLIŠŽLUŤOU", 1, 750},
                      TimingCase{"number_word", 10005, "ABCDEFGHIJKLMNOPQRST|X", 1, 160}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(LineWithClip, LastsWhileItsClipPlaysAndStopsIt) {
    DialogFixture f;
    f.SetCode("Telocvicna");
    f.game.language.Language = 2;
    f.files.Clips = {"DATA\\SPEECH\\1100_2.mp3"};
    f.speech.ClipLength = 3000;
    f.AddLine(1100, 0, "A|B");
    f.Tick();
    ASSERT_EQ(f.game.lines.CurrentLine, 0);
    EXPECT_TRUE(f.game.lines.SpeechStarted);
    EXPECT_EQ(f.speech.Played, std::vector<std::string>{"DATA\\SPEECH\\1100_2.mp3"});
    const std::uint32_t start = f.game.lines.LineStartTime;
    ASSERT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine < 0; }));
    // One character of text would last only 750 ms, so 3000 shows that the clip decides.
    // ClipSpeech reports silence once 3000 ms have passed.
    EXPECT_GE(f.game.lines.LineEndTime - start, 3000u);
    EXPECT_LE(f.game.lines.LineEndTime - start, 3020u);
    EXPECT_FALSE(f.game.lines.SpeechStarted);
    EXPECT_EQ(f.speech.Stops, 1);
    // The end of a line counts as activity, so the player's idle time starts again from here.
    EXPECT_EQ(f.game.moves.LastActivityTime, f.game.lines.LineEndTime);
}

TEST(LineDelay, WaitsForSilenceSinceTheLastLineEnded) {
    DialogFixture f;
    f.SetCode("Telocvicna");
    f.AddLine(1100, -1, "A|A");
    f.AddLine(1101, 2000, "B|B");
    f.Tick();
    ASSERT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine < 0; }));
    const std::uint32_t ended = f.game.lines.LineEndTime;
    ASSERT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine == 1; }));
    EXPECT_GE(f.game.lines.LineStartTime - ended, 2000u);
    EXPECT_LE(f.game.lines.LineStartTime - ended, 2020u);
    EXPECT_EQ(f.game.room.DialogLines[1].Said & 1, 1);
}

TEST(ReactionEntry, IsAppendedOnceAndThenReused) {
    DialogFixture f;
    f.AddLine(1, 0, "STORY|STORY");
    SayReaction(f.game, f.context, 2, "Okay...|Jasně...", 6, "");
    ASSERT_EQ(f.game.room.DialogLines.size(), 2u);
    EXPECT_EQ(f.game.room.DialogLines[1].Trigger, TriggerReaction);
    EXPECT_EQ(f.game.room.DialogLines[1].Param, 6);
    EXPECT_EQ(f.game.room.DialogLines[1].Text, "OKAY...|JASNĚ...");
    EXPECT_EQ(f.game.lines.CurrentLine, 1);
    // A 3 is neither the 6 given before nor the 0 given next, so the check below can tell a kept
    // face from a rewritten one.
    f.game.room.DialogLines[1].Param = 3;
    SayReaction(f.game, f.context, 4, "Here!|Tady!", 0, "");
    ASSERT_EQ(f.game.room.DialogLines.size(), 2u);
    EXPECT_EQ(f.game.room.DialogLines[1].Speaker, 4);
    EXPECT_EQ(f.game.room.DialogLines[1].Param, 3);  // a reused entry keeps its face
    EXPECT_EQ(f.game.room.DialogLines[1].Text, "HERE!|TADY!");
}

TEST(ReplacingLine, DiscardsTheStoryAndSpeaksAsLineZero) {
    DialogFixture f;
    f.SetCode("Telocvicna");
    f.AddLine(1100, 0, "ONE|ONE").Param = 5;
    f.AddLine(1101, 0, "TWO|TWO");
    f.AddLine(1102, 0, "THREE|THREE");
    SayReplacing(f.game, f.context, 3, "Oops!|Jejda!", "");
    ASSERT_EQ(f.game.room.DialogLines.size(), 1u);
    const TReplika& line = f.game.room.DialogLines[0];
    EXPECT_EQ(line.Trigger, TriggerReplacing);
    EXPECT_EQ(line.Speaker, 3);
    EXPECT_EQ(line.Param, 5);
    EXPECT_EQ(line.Text, "OOPS!|JEJDA!");
    EXPECT_EQ(f.game.lines.CurrentLine, 0);
    ASSERT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine < 0; }));
    // Four seconds of ticks give any story line left in the list the time to start.
    for (int i = 0; i < 200; ++i) f.Tick();
    EXPECT_LT(f.game.lines.CurrentLine, 0);
}

struct StopCase {
    const char* Name;
    bool Clip;
    bool Keep;
    bool Ends;
};

class SpeechStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(SpeechStop, EndsALineWithAClipUnlessAWalkKeepsIt) {
    const StopCase& c = GetParam();
    DialogFixture f;
    f.SetCode("Telocvicna");
    if (c.Clip) f.files.Clips = {"DATA\\SPEECH\\1100_1.mp3"};
    f.AddLine(1100, 0);
    f.Tick();
    ASSERT_EQ(f.game.lines.CurrentLine, 0);
    f.game.lines.KeepSpeechOnce = c.Keep;
    // Moves the clock off the line's start, so that the end time expected below must be the time
    // passed in.
    f.Advance(100);
    EndLineOnSpeechStop(f.game, f.Now());
    EXPECT_EQ(f.game.lines.CurrentLine < 0, c.Ends);
    EXPECT_EQ(f.game.lines.LineEndTime, c.Ends ? f.Now() : 0u);
    EXPECT_FALSE(f.game.lines.KeepSpeechOnce);
}

// The keep flag is good for one call and is expected to be cleared in all three cases, even when
// it changed nothing.
INSTANTIATE_TEST_SUITE_P(Lines, SpeechStop,
                         ::testing::Values(StopCase{"clip", true, false, true},
                                           StopCase{"clip_kept_by_walk", true, true, false},
                                           StopCase{"silent_line", false, false, false}),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace vorn::testing
