// The reactions: their texts and clips by hero, the chord, the idle reminders and the follow-up.
#include "game/reactions.h"

#include <gtest/gtest.h>

#include "game/keys_file.h"
#include "platform/key_codes.h"
#include "tests/dialog/dialog_fixture.h"

namespace vorn::testing {
namespace {

// Puts ants and scripted random answers into the fixture, sets off a reaction or a reminder, and
// reads the line it leaves in DialogLines with its speaker, face and clip. The table-driven test
// calls TDialog directly, while the chord and idle tests hold keys or let time pass and leave the
// work to Tick. Random answers are used up in the order the code asks for them, so a list must
// follow that order. Key and button changes need a Tick before their effect on the game can be
// checked.
struct ReactionCase {
    const char* Name;
    vorn::Hero Hero;
    std::int32_t Language;
    std::vector<std::int32_t> Randoms;
    int Kind;  // 0 answer, 1 cheer, 2 record cheer, 3 regret, 4 cry
    const char* Text;
    const char* Clip;
    bool Replacing;
};

class Reaction : public ::testing::TestWithParam<ReactionCase> {};

TEST_P(Reaction, SaysTheHerosTextWithItsClip) {
    const ReactionCase& c = GetParam();
    DialogFixture f;
    f.game.language.Language = c.Language;
    // Two story lines tell the two ways of speaking apart: an appended reaction leaves 3 entries,
    // a replacing one leaves 1.
    f.AddLine(1, 0, "STORY|STORY");
    f.AddLine(2, 0, "MORE|MORE");
    // Pirk fills slot 0, so a reaction that took the first ant instead of the chosen one would
    // show the wrong speaker for the other heroes.
    f.AddAnt(Hero::Pirk);
    f.AddAnt(c.Hero);
    f.game.room.CurrentAnt = 1;
    // ListRandom gives 0 once its list is used up, so the cases with an empty list run on zeros.
    f.random.Answers = c.Randoms;
    // Just the expected clip exists and the lookup is exact, so a path with the wrong hero,
    // language or letter case would leave Played empty.
    f.files.Clips = {c.Clip};
    switch (c.Kind) {
        case 0:
            f.dialog.AnswerSelection(f.game, f.context, 1);
            break;
        case 1:
            f.dialog.Cheer(f.game, f.context, false);
            break;
        case 2:
            f.dialog.Cheer(f.game, f.context, true);
            break;
        case 3:
            f.dialog.Regret(f.game, f.context);
            break;
        default:
            f.dialog.CryOut(f.game, f.context, 1);
            break;
    }
    ASSERT_GE(f.game.lines.CurrentLine, 0);
    const TReplika& line =
        f.game.room.DialogLines[static_cast<std::size_t>(f.game.lines.CurrentLine)];
    EXPECT_EQ(line.Text, c.Text);
    EXPECT_EQ(line.Speaker, HeroNumber(c.Hero));
    EXPECT_EQ(f.speech.Played, std::vector<std::string>{c.Clip});
    EXPECT_TRUE(f.game.lines.SpeechStarted);
    EXPECT_EQ(f.game.room.DialogLines.size(), c.Replacing ? 1u : 3u);
}

// A clip's name joins a stem, the hero's number and the language: 10-42_2 is the stem 10-4, Zob as
// 2 and Czech as 2. The cries spell the folder Speech and the others SPEECH, a difference that the
// exact lookup notices.
INSTANTIATE_TEST_SUITE_P(
    Texts, Reaction,
    ::testing::Values(
        ReactionCase{"answer_roger_gorandic",
                     Hero::Gorandic,
                     1,
                     {5},
                     0,
                     "AFFIRMATIVE.|PROVEDU.",
                     "DATA\\SPEECH\\Roger3_1.mp3",
                     false},
        ReactionCase{"answer_ten_four_zob",
                     Hero::Zob,
                     2,
                     {4},
                     0,
                     "I'M RUNNIN'!|PELÁŠÍM!",
                     "DATA\\SPEECH\\10-42_2.mp3",
                     false},
        ReactionCase{"cheer_hooray_harro",
                     Hero::Harro,
                     1,
                     {2},
                     1,
                     "WHOOPEE!|JUCHŮ!",
                     "DATA\\SPEECH\\Hooray4_1.mp3",
                     true},
        ReactionCase{"record_pirk",
                     Hero::Pirk,
                     2,
                     {},
                     2,
                     "YIPPIE, ROOM RECORD!|JUPÍ, REKORD!",
                     "DATA\\SPEECH\\YippieRecord1_2.mp3",
                     true},
        ReactionCase{"regret_harro_czech",
                     Hero::Harro,
                     2,
                     {},
                     3,
                     "SORREE!|PARDÓN!",
                     "DATA\\SPEECH\\Loss4_2.mp3",
                     true},
        ReactionCase{
            "cry_zob", Hero::Zob, 1, {0}, 4, "EEE!|ÁÁÁ!", "DATA\\Speech\\Aaa2_1.mp3", true},
        ReactionCase{"cry_help_gorandic",
                     Hero::Gorandic,
                     1,
                     {1},
                     4,
                     "HE - ELP!|PO - MÓC!",
                     "DATA\\Speech\\Help3_1.mp3",
                     true}),
    [](const auto& p) { return std::string(p.param.Name); });

constexpr std::int32_t RightButton = 1;

// Works on the default ChordKeys whatever map the game holds, which the remapping test relies on.
void HoldChord(DialogFixture& f, bool hold) {
    for (std::int32_t key : ChordKeys) {
        if (hold)
            f.kit.PressKey(key);
        else
            f.kit.ReleaseKey(key);
    }
}

TEST(FingerChord, AnswersOncePerPressOfTheRightButton) {
    DialogFixture f;
    f.AddAnt(Hero::Zob);
    HoldChord(f, true);
    f.Tick();
    EXPECT_LT(f.game.lines.CurrentLine, 0);  // the keys alone are not enough
    EXPECT_TRUE(ChordKeyHeld(f.game));
    f.kit.SetButton(RightButton, true);
    f.Tick();
    ASSERT_GE(f.game.lines.CurrentLine, 0);
    const TReplika& line = f.game.room.DialogLines.back();
    EXPECT_EQ(line.Text, "WOW, THAT WAS FUN, WASN'T IT?|PÁNI, TO BYLA ALE FUŠKA, CO?");
    EXPECT_EQ(line.Param, 6);
    // The first answer has to be over before the next ticks can show that no second one follows.
    ASSERT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine < 0; }));
    for (int i = 0; i < 100; ++i) f.Tick();
    EXPECT_LT(f.game.lines.CurrentLine, 0);  // held on: answered once
    f.kit.SetButton(RightButton, false);
    // The chord is looked at once a tick, so the release needs a tick of its own; without it the
    // button would seem to have been held throughout.
    f.Tick();
    f.kit.SetButton(RightButton, true);
    f.Tick();
    EXPECT_GE(f.game.lines.CurrentLine, 0);
    HoldChord(f, false);
    f.Tick();
    EXPECT_FALSE(ChordKeyHeld(f.game));
}

TEST(FingerChord, ARemappedChordAnswersToItsOwnKeysOnly) {
    DialogFixture f;
    f.AddAnt(Hero::Zob);
    const KeysFileResult keys = ReadKeysText("Chord = A, B, F6\n");
    // The message may read Problems[0] because it is built only when the assertion fails, and then
    // the list is not empty.
    ASSERT_TRUE(keys.Problems.empty()) << keys.Problems[0].Text;
    f.game.input = keys.Map;
    // The button is down from the start, so the answer at the end comes when the last keys
    // complete the chord, not at the button's press.
    f.kit.SetButton(RightButton, true);
    HoldChord(f, true);  // the default chord's seven keys: no longer the chord
    f.Tick();
    EXPECT_LT(f.game.lines.CurrentLine, 0);
    EXPECT_FALSE(ChordKeyHeld(f.game));
    HoldChord(f, false);
    f.kit.PressKey(DIK_F6);
    f.Tick();
    EXPECT_FALSE(ChordKeyHeld(f.game)) << "a volume key in the chord leaves the volume keys be";
    f.kit.PressKey(DIK_A);
    f.kit.PressKey(DIK_B);
    f.Tick();
    EXPECT_TRUE(ChordKeyHeld(f.game));
    EXPECT_GE(f.game.lines.CurrentLine, 0) << "all three held with the right button";
}

TEST(IdleReminder, ARandomAntRemindsThePlayerAfterTheIdleDelay) {
    DialogFixture f;
    f.AddAnt(Hero::Pirk);
    f.AddAnt(Hero::Gorandic);
    f.game.lines.IdleDelay = 25000;
    // The ant, the face (4 stands for 5 with Gorandic), the next delay, the group.
    f.random.Answers = {1, 4, 7999, 2};
    f.files.Clips = {"DATA\\SPEECH\\Remind3-3_1.mp3"};
    const std::uint32_t since = f.game.moves.LastActivityTime;
    ASSERT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine >= 0; }, 2000));
    // The delay must be exceeded, not just reached: the tick at 25000 ms stays silent and the one
    // at 25020 speaks.
    EXPECT_GT(f.Now() - since, 25000u);
    EXPECT_LE(f.Now() - since, 25020u);
    const TReplika& line = f.game.room.DialogLines.back();
    EXPECT_EQ(line.Speaker, 3);
    EXPECT_EQ(line.Param, 5);
    EXPECT_EQ(line.Text,
              "WHAT DO YOU THINK, DOES OUR PLAYER NEED A HELP?|MYSLÍTE, ŽE BY HRÁČ CHTĚL PORADIT?");
    // The third answer sets the next delay: 25000 + 7999 = 32999.
    EXPECT_EQ(f.game.lines.IdleDelay, 32999u);
    EXPECT_EQ(f.speech.Played, std::vector<std::string>{"DATA\\SPEECH\\Remind3-3_1.mp3"});
}

TEST(IdleReminder, ZobsAnthillIsAnsweredByPirkAboutTheBunkers) {
    DialogFixture f;
    f.AddAnt(Hero::Zob);
    f.AddAnt(Hero::Pirk);
    // The first 0 picks ant 0, Zob, and the closing 4 picks the group with the anthill.
    f.random.Answers = {0, 0, 0, 4};
    // Makes the player idle for 40 seconds already, so the first tick brings the reminder. The
    // clock starts at 1000000, so the unsigned subtraction does not wrap.
    f.game.moves.LastActivityTime = f.Now() - 40000;
    f.Tick();
    ASSERT_GE(f.game.lines.CurrentLine, 0);
    EXPECT_EQ(f.game.room.DialogLines.back().Speaker, 2);
    EXPECT_TRUE(f.game.lines.BunkersPending);
    ASSERT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine < 0; }));
    const std::uint32_t ended = f.game.lines.LineEndTime;
    ASSERT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine >= 0; }, 100));
    // Pirk's answer waits for more than 99 ms of silence, which 20 ms ticks first reach at 100.
    EXPECT_GT(f.Now() - ended, 99u);
    EXPECT_LE(f.Now() - ended, 120u);
    const TReplika& answer = f.game.room.DialogLines.back();
    EXPECT_EQ(answer.Speaker, 1);
    EXPECT_EQ(answer.Param, 2);
    EXPECT_EQ(answer.Text, "THEY'RE BUILDING BUNKERS...|STAVÍ BUNKRY...");
    // The flag is set while Zob's line runs and cleared once the answer starts, so the answer is
    // not given again.
    EXPECT_FALSE(f.game.lines.BunkersPending);
}

class HeroRoom : public ::testing::TestWithParam<const char*> {};

TEST_P(HeroRoom, HasNoIdleReminders) {
    DialogFixture f;
    f.SetCode(GetParam());
    f.AddAnt(Hero::Pirk);
    // 3000 ticks are 60 seconds, well past the delays of 25 to 33 seconds seen above.
    for (int i = 0; i < 3000; ++i) f.Tick();
    EXPECT_LT(f.game.lines.CurrentLine, 0);
    EXPECT_TRUE(f.game.room.DialogLines.empty());
    // A longer code with a hero letter is an ordinary room.
    f.SetCode(std::string(GetParam()) + "x");
    // The idle time gathered so far still counts, so one tick is enough for a reminder once the
    // code is no longer a single hero letter.
    f.Tick();
    EXPECT_GE(f.game.lines.CurrentLine, 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, HeroRoom, ::testing::Values("P", "Z", "G", "H"));

}  // namespace
}  // namespace vorn::testing
