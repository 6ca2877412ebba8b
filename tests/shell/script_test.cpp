/*
 * Feeds short script texts to ParseScript and checks what comes back: either a list of events or
 * an error. Good texts are checked event by event, since one event type serves all verbs and each
 * verb fills its own fields, such as Key, X and Y, File or Text. Bad texts must fail with the line
 * number and a telling message. Nothing is played here, so no kit, clock or file is involved.
 */
#include "shell/script.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

// The text mixes CRLF and LF ends, comments, a blank line, extra blanks and a last line without a
// line end; none of these may disturb the events.
TEST(Script, ReadsEveryEventInTickOrder) {
    const auto parsed = ParseScript(
        "# walk right, then look\r\n"
        "30 screenshot after.png\n"
        "10 key down 205\n"
        "\n"
        "  14   key up 0xCD   # hex works too\n"
        "20 mouse 830 100\n"
        "21 click left\n"
        "21 click right\n"
        "10 mouse 0 767\n"
        "31 quit",
        "walk.txt");
    ASSERT_TRUE(parsed) << parsed.Error().Describe();
    const TScript& script = parsed.Value();
    // Ten lines give eight events, as the comment line and the blank line yield none.
    ASSERT_EQ(script.size(), 8u);
    // Sorted by tick; the two events of tick 10 and of tick 21 keep their written order.
    EXPECT_EQ(script[0].Action, TScriptAction::KeyDown);
    EXPECT_EQ(script[0].Key, 205);
    EXPECT_EQ(script[0].Line, 3);
    // This event is written after those of tick 21 but sorts up to tick 10, behind the key written
    // earlier. A sort that is not stable could swap the two.
    EXPECT_EQ(script[1].Action, TScriptAction::Mouse);
    EXPECT_EQ(script[1].Tick, 10);
    EXPECT_EQ(script[1].Y, 767);
    EXPECT_EQ(script[2].Action, TScriptAction::KeyUp);
    EXPECT_EQ(script[2].Key, 205);
    EXPECT_EQ(script[3].Action, TScriptAction::Mouse);
    EXPECT_EQ(script[3].X, 830);
    EXPECT_EQ(script[4].Action, TScriptAction::ClickLeft);
    EXPECT_EQ(script[5].Action, TScriptAction::ClickRight);
    EXPECT_EQ(script[6].Action, TScriptAction::Screenshot);
    EXPECT_EQ(script[6].File, "after.png");
    EXPECT_EQ(script[7].Action, TScriptAction::Quit);
    EXPECT_EQ(script[7].Tick, 31);
}

TEST(Script, ReadsThePadsEvents) {
    const auto parsed = ParseScript(
        "1 pad attach\n2 pad button rightshoulder down\n3 pad button a up\n4 pad stick -32768 "
        "32767\n",
        "pad.txt");
    ASSERT_TRUE(parsed) << parsed.Error().Describe();
    const TScript& script = parsed.Value();
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(script[0].Action, TScriptAction::PadAttach);
    EXPECT_EQ(script[1].Action, TScriptAction::PadButtonDown);
    // Pad buttons share the Key field with keyboard codes, so the Action must be looked at before
    // Key is used.
    EXPECT_EQ(script[1].Key, 10);  // SDL's number of the right shoulder
    EXPECT_EQ(script[2].Action, TScriptAction::PadButtonUp);
    EXPECT_EQ(script[2].Key, 0);
    EXPECT_EQ(script[3].Action, TScriptAction::PadStick);
    // Both ends of the signed 16-bit range are accepted; 40000 in the bad cases below lies outside
    // it.
    EXPECT_EQ(script[3].X, -32768);
    EXPECT_EQ(script[3].Y, 32767);
}

struct BadCase {
    const char* text;
    std::int32_t line;
    // A fragment of the message, so the wording around it may change freely.
    const char* says;
};

TEST(Script, NamesTheLineAndTheFault) {
    // Several rows sit just past a limit: key 256 after 255, mouse x 1024 on a screen 1024 wide.
    // The tick 99999999999 does not fit in 32 bits and must be refused, not wrapped.
    const BadCase cases[] = {
        {"key down 1", 1, "expected a tick"},
        {"-1 quit", 1, "expected a tick"},
        {"5 quit\n6 key left 3", 2, "key down CODE"},
        {"5 key down 256", 1, "not 0..255"},
        {"5 key down", 1, "key down CODE"},
        {"5 mouse 1024 0", 1, "mouse X Y"},
        {"5 mouse 10", 1, "mouse X Y"},
        {"5 click middle", 1, "click left"},
        {"\n\n5 screenshot a b.png", 3, "no spaces"},
        {"5 quit now", 1, "takes nothing"},
        {"5 jump", 1, "unknown event 'jump'"},
        {"99999999999 quit", 1, "expected a tick"},
        {"5 text", 1, "something to type"},
        {"5 text   \t ", 1, "something to type"},
        {"5 pad button z down", 1, "no pad button is called 'z'"},
        {"5 pad button a", 1, "pad button NAME down|up"},
        {"5 pad stick 40000 0", 1, "pad stick X Y"},
        {"5 pad", 1, "pad attach"},
    };
    for (const BadCase& c : cases) {
        const auto parsed = ParseScript(c.text, "s.txt");
        ASSERT_FALSE(parsed) << c.text;
        const Error& error = parsed.Error();
        EXPECT_EQ(error.Line, c.line) << c.text;
        EXPECT_NE(error.Describe().find(c.says), std::string::npos) << error.Describe();
        // Searching backwards from position 0 can match only at the very start, so this checks the
        // prefix, for example "s.txt:2: " for the second line.
        EXPECT_EQ(error.Describe().rfind("s.txt:" + std::to_string(c.line) + ": ", 0), 0u)
            << error.Describe();
    }
}

// Typed text is the rest of the line as written: blanks inside it stay, the verb's own blank
// and trailing blanks go, letters beyond ASCII pass through.
TEST(Script, TextKeepsWhatIsTypedAsWritten) {
    const auto parsed =
        ParseScript("7 text  Anna  Nov\xC3\xA1kov\xC3\xA1 \r\n8 text a@b.cz # mail\n", "t.txt");
    ASSERT_TRUE(parsed) << parsed.Error().Describe();
    const TScript& script = parsed.Value();
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[0].Action, TScriptAction::Text);
    EXPECT_EQ(script[0].Tick, 7);
    // The two blanks between the names stay, while the blank before the carriage return goes with
    // it. The escapes are the UTF-8 bytes of one accented letter.
    EXPECT_EQ(script[0].Text, "Anna  Nov\xC3\xA1kov\xC3\xA1");
    EXPECT_EQ(script[1].Text, "a@b.cz");
}

// A script without events is a success, not an error.
TEST(Script, EmptyTextIsAnEmptyScript) {
    const auto parsed = ParseScript("# nothing\n\n", "e.txt");
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed.Value().empty());
}

}  // namespace
}  // namespace vorn
