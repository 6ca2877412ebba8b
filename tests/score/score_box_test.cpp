// The input box the game draws for the player's name and e-mail address.
#include "shell/score_box.h"

#include <gtest/gtest.h>

#include "platform/headless_kit.h"

namespace vorn {
namespace {

// Lines are UTF-8, and both the limit and the backspace count characters, not bytes: with one
// place left, one ž still fits although it takes two bytes, and the second is dropped. Control
// characters in the typed text are skipped, and more backspaces than characters leave an empty
// line.
TEST(ScoreBox, EditsTheLineByWholeCharacters) {
    struct Case {
        std::string line, typed;
        std::int32_t backspaces;
        std::string after;
    } const cases[] = {
        {"", "Jiří", 0, "Jiří"},
        {"Jiří", "", 1, "Jiř"},  // "í" is two bytes and goes at once
        {"ab",
         "c\td\x7F"
         "e",
         0, "abcde"},
        {"", std::string(70, 'x'), 0, std::string(ScoreBoxMaxChars, 'x')},
        {std::string(ScoreBoxMaxChars - 1, 'x'), "žž", 0,
         std::string(ScoreBoxMaxChars - 1, 'x') + "ž"},
        {"a", "", 5, ""},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        EditScoreLine(line, c.typed, c.backspaces);
        EXPECT_EQ(line, c.after) << c.line << " + " << c.typed;
    }
}

TEST(ScoreBox, EnterTakesTheTypedLineAndEscEmptiesIt) {
    THeadlessKit kit;
    ASSERT_EQ(kit.StartDevice(), 0);
    // Text entry is switched on before the first TypeText, once for all three rows.
    kit.StartTextEntry();
    const struct {
        std::int32_t closeKey;
        std::string answer;
    } cases[] = {{DIK_RETURN, "Harí"}, {DIK_NUMPADENTER, "Harí"}, {DIK_ESCAPE, ""}};
    for (const auto& c : cases) {
        TScoreBox box("Online HiScore system", "Enter your name:");
        // The kit is shared by the rows, so frames are counted from here. The five are the typing,
        // backspace down, backspace up, closing key down and closing key up.
        const std::int32_t presents = kit.PresentCount();
        kit.TypeText("Harík");
        EXPECT_FALSE(box.Step(kit));
        EXPECT_EQ(box.Line(), "Harík");
        kit.PressKey(DIK_BACK);
        EXPECT_FALSE(box.Step(kit));
        // The key is let go before the next step. Over both steps exactly one character goes,
        // "Harík" to "Harí".
        kit.ReleaseKey(DIK_BACK);
        EXPECT_FALSE(box.Step(kit));
        kit.PressKey(c.closeKey);
        EXPECT_FALSE(box.Step(kit)) << "the box closes when the key is let go";
        kit.ReleaseKey(c.closeKey);
        EXPECT_TRUE(box.Step(kit));
        EXPECT_EQ(box.Line(), c.answer);
        EXPECT_EQ(kit.PresentCount() - presents, 5) << "one frame a step";
    }
}

// An empty optional means that the question is still open, which is not the same as a no. The
// answer comes on the release of one of the listed keys.
TEST(ScoreBox, AQuestionIsAnsweredByItsKeys) {
    THeadlessKit kit;
    ASSERT_EQ(kit.StartDevice(), 0);
    const struct {
        std::int32_t key;
        bool yes;
    } cases[] = {
        {DIK_RETURN, true}, {DIK_Y, true}, {DIK_A, true}, {DIK_ESCAPE, false}, {DIK_N, false}};
    for (const auto& c : cases) {
        TScoreBox box("Online HiScore system", "Open the score table in your browser now?");
        EXPECT_EQ(box.StepQuestion(kit, "Enter: yes, Esc: no"), std::nullopt);
        kit.PressKey(DIK_SPACE);
        // Both keys are down at once and the space bar is let go first, so its release must
        // neither answer nor disturb the key still held. Each row lets go of what it pressed,
        // because the next row uses the same kit.
        kit.PressKey(c.key);
        EXPECT_EQ(box.StepQuestion(kit, "Enter: yes, Esc: no"), std::nullopt)
            << "answered when the key is let go";
        kit.ReleaseKey(DIK_SPACE);
        EXPECT_EQ(box.StepQuestion(kit, "Enter: yes, Esc: no"), std::nullopt)
            << "another key answers nothing";
        kit.ReleaseKey(c.key);
        EXPECT_EQ(box.StepQuestion(kit, "Enter: yes, Esc: no"), c.yes) << c.key;
    }
}

TEST(ScoreBox, AQuestionPacedByAScriptEndsAsNoWhenTheScriptDoes) {
    THeadlessKit kit;
    ASSERT_EQ(kit.StartDevice(), 0);
    std::int32_t pointerX = 10, pointerY = 20;
    int frames = 0;
    // The callback runs once a frame and returns whether to go on. It returns true at 1 and 2 and
    // false at 3, which ends the question as a no.
    TKitScorePrompt prompt(kit, pointerX, pointerY, [&frames] { return ++frames < 3; });
    EXPECT_FALSE(prompt.AskYesNo("Online HiScore system", "Open it now?", "Enter: yes"));
    EXPECT_EQ(frames, 3);
    // A script that says yes: Enter goes down at one frame and up at the next.
    frames = 0;
    TKitScorePrompt answering(kit, pointerX, pointerY, [&] {
        ++frames;
        if (frames == 1) kit.PressKey(DIK_RETURN);
        if (frames == 2) kit.ReleaseKey(DIK_RETURN);
        return frames < 10;
    });
    EXPECT_TRUE(answering.AskYesNo("Online HiScore system", "Open it now?", "Enter: yes"));
    // The answer falls in the frame of the release, and the callback is not asked again.
    EXPECT_EQ(frames, 2);
}

TEST(ScoreBox, ClosingTheWindowLeavesTheBoxUnanswered) {
    THeadlessKit kit;
    ASSERT_EQ(kit.StartDevice(), 0);
    kit.MovePointer(500, 400);
    kit.RequestQuit();
    std::int32_t pointerX = 10, pointerY = 20;
    TKitScorePrompt prompt(kit, pointerX, pointerY);
    // No answer is an empty optional here, unlike the empty line that Esc gives. AskYesNo has no
    // such third result and reports a closed window as a no.
    EXPECT_EQ(prompt.AskLine("Online HiScore system", "Enter your name:"), std::nullopt);
    EXPECT_FALSE(prompt.AskYesNo("Online HiScore system", "Open it now?", "Enter: yes"));
    // The prompt must leave the system pointer hidden even when it ends early.
    EXPECT_FALSE(kit.PointerShown());
    // Nothing was polled after the pointer was put at the game's pointer: the game's pointer
    // stays where it was.
    EXPECT_EQ(pointerX, 10);
    EXPECT_EQ(pointerY, 20);
}

}  // namespace
}  // namespace vorn
