/*
 * Checks how two-language texts are split, capitalised, aligned and coloured. PickField cuts out
 * one field, PickLanguage does so by the current language, and MufferawOut draws the picked text
 * in capitals around a point, smoothed. MufferawOutSharp gives the same output but leaves the
 * smoothing alone. The drawing tests use a TRecordingKit, which stores each string with its
 * position, colour, effect and smoothing, so that whole records can be compared.
 */
#include "render/texts.h"

#include <gtest/gtest.h>

#include "tests/render/recording_kit.h"

namespace vorn {
namespace {

using testing::TDrawnString;
using testing::TRecordingKit;

// Fields count from 1, and a number outside the range is moved to the nearest field instead of
// failing. Empty fields count too, so "A||C" has three. Only the given separator splits: with '^'
// the field "Hello|Ahoj" stays whole and can still be split by language.
TEST(PickFieldTest, PicksFieldsAsTheTextsAreWritten) {
    struct Case {
        const char* text;
        char separator;
        std::int32_t field;
        const char* picked;
    };
    const Case cases[] = {
        {"Quit|Konec", '|', 1, "Quit"},
        {"Quit|Konec", '|', 2, "Konec"},
        {"Restart", '|', 1, "Restart"},  // one text for both languages
        {"Restart", '|', 2, "Restart"},
        {"A|B", '|', 3, "B"},  // past the end: the last field
        {"A|B|C", '|', 255, "C"},
        {"A|B", '|', 0, "A"},  // 0 and 1 both give the first field
        {"A|B", '|', -4, "A"},
        {"A|", '|', 2, ""},
        {"|B", '|', 1, ""},
        {"A||C", '|', 2, ""},
        {"A||C", '|', 3, "C"},
        {" Save | Uložit ", '|', 1, " Save "},  // no trimming
        {" Save | Uložit ", '|', 2, " Uložit "},
        {"", '|', 2, ""},
        {"Ants.png|12|30", '|', 3, "30"},
        {"1^2^Hello|Ahoj^4^500", '^', 3, "Hello|Ahoj"},
        {"1^2^Hello|Ahoj", '^', 5, "Hello|Ahoj"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickField(c.text, c.separator, c.field), c.picked)
            << '"' << c.text << "\" field " << c.field;
    }
}

// English is the field before the bar and Czech the one after it. The accented letter must come
// through unchanged.
TEST(PickFieldTest, LanguagePicksEnglishOrCzech) {
    EXPECT_EQ(PickLanguage("Save|Uložit", TLanguageState{LanguageEnglish}), "Save");
    EXPECT_EQ(PickLanguage("Save|Uložit", TLanguageState{LanguageCzech}), "Uložit");
}

// Code 1 makes the point the left or top edge, 2 the right or bottom edge and 3 the centre; the
// other codes tried here act like 1. QUIT is 4 * 13 = 52 px wide, so code 2 starts it at 100 - 52
// = 48 and code 3 at 100 - 26 = 74.
TEST(MufferawOutTest, AlignsTheCapitalisedTextAroundThePoint) {
    struct Case {
        const char* text;
        std::int32_t language;
        std::int32_t horizontal;
        std::int32_t vertical;
        // The scale enters the measuring: at 512 the 12 characters of "HELLO, BOSS!" are 12 * 13 *
        // 2 = 312 px wide and 32 px tall, so centring moves them by 156 and 16.
        std::int32_t scale;
        TDrawnString drawn;  // Smoothing and Colour are checked by the test body
    };
    // Capitals are 13 wide and 16 tall in the recording font (20 with accents), so each
    // expectation below also shows that the capitals, not the picked text, were measured.
    const Case cases[] = {
        {"Quit|Konec", 1, 1, 1, 256, {"QUIT", 100, 50}},
        {"Quit|Konec", 2, 1, 1, 256, {"KONEC", 100, 50}},
        {"Quit|Konec", 1, 2, 2, 256, {"QUIT", 100 - 52, 50 - 16}},
        {"Quit|Konec", 1, 3, 3, 256, {"QUIT", 100 - 26, 50 - 8}},
        {"Quit|Konec", 2, 3, 1, 256, {"KONEC", 100 - 32, 50}},  // 65 / 2 rounds toward zero
        {"Quit|Konec", 1, 0, 7, 256, {"QUIT", 100, 50}},        // unknown codes: left, top
        {"Quit|Konec", 1, -2, 2, 256, {"QUIT", 100, 50 - 16}},
        {"Kůň|Kůň", 2, 3, 3, 256, {"KŮŇ", 100 - 19, 50 - 10}},
        {"příliš žluťoučký kůň|x", 1, 1, 1, 256, {"PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ", 100, 50}},
        {" Quit |Konec", 1, 3, 1, 256, {" QUIT ", 100 - 39, 50}},  // spaces count
        {"|Jen česky", 1, 2, 3, 256, {"", 100, 50}},
        {"Hello, boss!|Zdravíčko, šéfe!", 1, 3, 3, 512, {"HELLO, BOSS!", 100 - 156, 50 - 16}},
    };
    for (const Case& c : cases) {
        // A new kit for each row, so the single recorded string can only come from this call.
        TRecordingKit kit;
        kit.Font().Scale = c.scale;
        const TColour colour = MakeColour(255, 0, 0);
        MufferawOut(kit, TLanguageState{c.language}, c.text, 100, 50, colour, c.horizontal,
                    c.vertical);
        // The rows leave out colour, effect and smoothing because these are the same for each of
        // them; they are filled in here to allow one comparison of the whole record.
        TDrawnString expected = c.drawn;
        expected.Colour = colour;
        expected.Effect = EffectBlend;
        expected.Smoothing = true;
        ASSERT_EQ(kit.Strings.size(), 1u) << c.text;
        EXPECT_EQ(kit.Strings[0], expected)
            << c.text << " drawn as \"" << kit.Strings[0].Text << "\" at " << kit.Strings[0].X
            << ", " << kit.Strings[0].Y;
    }
}

TEST(MufferawOutTest, LeavesTheSmoothingAsItFoundIt) {
    for (bool before : {false, true}) {
        TRecordingKit kit;
        kit.SetSmoothing(before);
        // Forgets the call made by the test itself, so that only the switching done by MufferawOut
        // is compared.
        kit.SmoothingCalls.clear();
        MufferawOut(kit, TLanguageState{}, "Quit|Konec", 0, 0, InterfaceGrey, 1, 1);
        EXPECT_EQ(kit.Smoothing(), before);
        ASSERT_EQ(kit.Strings.size(), 1u);
        EXPECT_TRUE(kit.Strings[0].Smoothing);
        // Smoothing is switched on even when it was on already, so a kit that starts with true
        // records true twice.
        EXPECT_EQ(kit.SmoothingCalls, (std::vector<bool>{true, before}));
    }
}

// The smoothed version serves as the reference: position, colour and effect must agree, and
// smoothing is the one field that may differ.
TEST(MufferawOutTest, SharpOutputDrawsTheSameWithoutTouchingSmoothing) {
    for (bool before : {false, true}) {
        TRecordingKit sharp;
        TRecordingKit smooth;
        sharp.SetSmoothing(before);
        sharp.SmoothingCalls.clear();
        MufferawOutSharp(sharp, TLanguageState{2}, "Save|Uložit", 300, 200, InterfaceGrey, 3, 2);
        MufferawOut(smooth, TLanguageState{2}, "Save|Uložit", 300, 200, InterfaceGrey, 3, 2);
        EXPECT_TRUE(sharp.SmoothingCalls.empty());
        ASSERT_EQ(sharp.Strings.size(), 1u);
        ASSERT_EQ(smooth.Strings.size(), 1u);
        EXPECT_EQ(sharp.Strings[0].Smoothing, before);
        // Takes the smoothed result and replaces its smoothing with the state the sharp kit had
        // before the call.
        TDrawnString expected = smooth.Strings[0];
        expected.Smoothing = before;
        EXPECT_EQ(sharp.Strings[0], expected);
        EXPECT_EQ(expected.Text, "ULOŽIT");
    }
}

// The shadow is mostly the text colour halved per channel and rounded down, as 255, 145, 130 gives
// 127, 72, 65. Speaker 3 has a light shadow under dark text and speaker 10 a black one. Numbers
// outside 1 to 10 get the same grey for both, so their shadow does not stand out.
TEST(SpeakerColourTest, FollowsTheSpeakerTable) {
    struct Case {
        std::int32_t speaker;
        TColour text;
        TColour shadow;
    };
    const Case cases[] = {
        {1, MakeColour(0, 192, 0), MakeColour(0, 96, 0)},
        {2, MakeColour(255, 145, 130), MakeColour(127, 72, 65)},
        {3, MakeColour(48, 48, 48), MakeColour(240, 240, 240)},
        {4, MakeColour(0, 157, 255), MakeColour(0, 78, 127)},
        {5, MakeColour(64, 128, 0), MakeColour(32, 64, 0)},
        {6, MakeColour(160, 160, 160), MakeColour(80, 80, 80)},
        {7, MakeColour(160, 0, 160), MakeColour(80, 0, 80)},
        {8, MakeColour(185, 225, 247), MakeColour(92, 112, 123)},
        {9, MakeColour(118, 118, 153), MakeColour(59, 59, 76)},
        {10, MakeColour(128, 128, 128), MakeColour(0, 0, 0)},
        {0, MakeColour(96, 96, 96), MakeColour(96, 96, 96)},
        {11, MakeColour(96, 96, 96), MakeColour(96, 96, 96)},
        {-1, MakeColour(96, 96, 96), MakeColour(96, 96, 96)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpeakerTextColour(c.speaker), c.text) << c.speaker;
        EXPECT_EQ(SpeakerShadowColour(c.speaker), c.shadow) << c.speaker;
    }
}

}  // namespace
}  // namespace vorn
