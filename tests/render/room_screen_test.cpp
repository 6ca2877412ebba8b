/*
 * Draws whole frames of the room screen through a rig and checks the recorded draw calls, kept as
 * text, against expected strings with their positions, sizes and colours. Every test builds its
 * own rig, sets the game state by hand and then calls Frame, since the calls it reads belong to
 * that frame. Has looks for one call, while Starting picks out calls by how they begin, so that
 * they can be counted or indexed. Value tables drive the subtitle's size, the toolbar's highlights
 * and the fades; plain tests cover the language and the speech bubble.
 */
#include <gtest/gtest.h>

#include "render/room_screen_rules.h"
#include "tests/render/render_rig.h"

namespace vorn {
namespace {

using test::Has;
using test::RenderRig;
using test::Starting;

// --- the subtitle ------------------------------------------------------------------------------

struct FitCase {
    const char* what;
    std::int32_t letters;  // glyphs of 10 px at full size
    bool user;             // a custom room's sentence
    // 256 is full size and 128 the floor. Glyph widths are cut down to whole pixels: at 204 a 10
    // px glyph becomes 2040 / 256 = 7 px.
    std::int32_t scale;    // the size the text is drawn at
    std::string panel;     // the panel under it
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// its type. Without it a failing case would be shown as raw bytes instead of by its name.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.what;
}

class SubtitleFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(SubtitleFit, ShrinksToTheWidthAndStopsAtHalfSize) {
    const FitCase& c = GetParam();
    RenderRig rig;
    // One repeated letter makes the width a plain product, letters times glyph width, so the table
    // can be worked out by hand.
    const std::string text(static_cast<std::size_t>(c.letters), 'A');
    if (c.user) {
        rig.game.room.UserSentences.push_back(
            {.Speaker = HeroNumber(Hero::Pirk), .Text = text, .Conditions = {}});
        // CurrentLine is 0 in both branches, so this flag has to say that the index means the
        // custom sentences and not DialogLines.
        rig.game.lines.LineIsUser = true;
    } else {
        rig.game.room.DialogLines.push_back({.Speaker = HeroNumber(Hero::Pirk), .Text = text});
    }
    rig.game.lines.CurrentLine = 0;

    EXPECT_EQ(FitSubtitleScale(rig.kit, text), c.scale);
    // Puts full size back after the direct call, so that the check after the frame measures what
    // Frame itself leaves behind.
    rig.kit.Font().Scale = 256;

    const auto calls = rig.Frame();
    EXPECT_TRUE(Has(calls, c.panel)) << c.panel;
    EXPECT_EQ(rig.kit.Font().Scale, 256) << "the frame leaves the font at full size";
    // Shadow, then the text, both centred on the panel's middle.
    const auto strings = Starting(calls, "DrawString(\"" + text + "\"");
    // Stops on a wrong count, because the next two lines index both calls. Their order matters
    // too: the later call paints over the earlier one.
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_NE(strings[0].find("$FF006000"), std::string::npos) << strings[0];
    EXPECT_NE(strings[1].find("$FF00C000"), std::string::npos) << strings[1];
}

// Text of height h gets a panel h + 20 high that starts at y = 694 - h div 2: h = 15 gives 35 and
// 687, h = 10 gives 30 and 689. This keeps the panel's middle near y = 704 while the text shrinks.
INSTANTIATE_TEST_SUITE_P(
    Table, SubtitleFit,
    ::testing::Values(
        // 740 px fits: full size, h = 20, x = (740 - 740) / 2, width w + 28.
        FitCase{"fits", 74, false, 256, "FillArea(0, 684, 768, 40, $CFF8F8F8, 4)"},
        // 750 px: one step down gives glyphs of 9 px (675), h = 19.
        FitCase{"one step", 75, false, 255, "FillArea(32, 685, 703, 39, $CFF8F8F8, 4)"},
        // 1000 px: 7 px glyphs from scale 204 on (700), h = 15.
        FitCase{"shrinks", 100, false, 204, "FillArea(20, 687, 728, 35, $CFF8F8F8, 4)"},
        // 2000 px: still 1000 px at half size; the panel leaves the play area.
        FitCase{"stops at half", 200, false, 128, "FillArea(-130, 689, 1028, 30, $CFF8F8F8, 4)"},
        // A custom room's sentence has its own margins: x = (728 - w) / 2, width w + 40.
        FitCase{"user sentence", 100, true, 204, "FillArea(14, 687, 740, 35, $CFF8F8F8, 4)"}));

// The bar separates English from Czech, so "HELLO|" has an empty Czech half. Switching the
// language on the same rig brings back bubble and text, which shows that the empty half alone hid
// them.
TEST(Subtitle, EmptyInTheLanguageShowsNothing) {
    RenderRig rig;
    rig.game.room.DialogLines.push_back({.Speaker = HeroNumber(Hero::Pirk), .Text = "HELLO|"});
    rig.game.lines.CurrentLine = 0;
    rig.game.language.Language = LanguageCzech;
    auto calls = rig.Frame();
    EXPECT_TRUE(Starting(calls, "DrawImageTinted(agf26").empty()) << "no bubble";
    EXPECT_TRUE(Starting(calls, "FillArea(").size() == 1u) << "only the side panel is filled";
    rig.game.language.Language = LanguageEnglish;
    calls = rig.Frame();
    EXPECT_EQ(Starting(calls, "DrawImageTinted(agf26").size(), 1u);
    EXPECT_EQ(Starting(calls, "DrawString(\"HELLO\"").size(), 2u);
}

// Squares are 32 px, so the ant's square starts at (224 + 64, 256 + 32) = (288, 288). The bubble
// of an ant facing down sits 16 px to the right of that corner and 11 px below it.
TEST(Subtitle, BubbleSitsBesideTheSpeakerByFacing) {
    RenderRig rig(10, 8, "Test", {Hero::Pirk, Hero::Gorandic});  // board corner (224, 256)
    rig.game.room.Ants[1].Facing = Facing::Down;                 // ant at (2, 1)
    rig.game.room.DialogLines.push_back({.Speaker = HeroNumber(Hero::Gorandic), .Text = "HI"});
    rig.game.lines.CurrentLine = 0;
    rig.SetNow(100500);  // (now div 300) is odd: the second phase
    auto calls = rig.Frame();
    // Speaker 3, phase 1: pattern 2 + 4; alpha 223 - R(255 / 7) = 187.
    EXPECT_TRUE(Has(calls, "DrawImageTinted(agf26, 304, 299, $BBFFFFFF, 6, 5)"));
    // 100800 / 300 = 336 is even, so the pattern falls back from 6 to 2 while place and alpha stay
    // the same.
    rig.SetNow(100800);
    calls = rig.Frame();
    EXPECT_TRUE(Has(calls, "DrawImageTinted(agf26, 304, 299, $BBFFFFFF, 2, 5)"));
    rig.game.screen.SkMinimized = true;
    calls = rig.Frame();
    EXPECT_TRUE(Starting(calls, "DrawImageTinted(agf26").empty());
    EXPECT_EQ(Starting(calls, "DrawString(\"HI\"").size(), 2u) << "the subtitle stays";
}

// --- the toolbar -------------------------------------------------------------------------------

struct ButtonCase {
    const char* what;
    std::int32_t x;
    std::int32_t y;
    // The room's code also gives the saved game its file name and decides, for some rooms, which
    // buttons are refused.
    const char* code;
    bool leftDown;
    bool solved;
    bool saveExists;
    const char* lit;  // the button drawn highlighted, or nullptr
    // Holds the complete expected call. The tips are centred on x = 876: "ABORT" is 50 px wide and
    // starts at 851, "RESTART" is 70 px wide and starts at 841.
    const char* tip;  // its tooltip's first line
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.what;
}

class ButtonHighlight : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonHighlight, LightsOnlyWhatCanAct) {
    const ButtonCase& c = GetParam();
    RenderRig rig(10, 8, c.code);
    rig.game.screen.PointerX = c.x;
    rig.game.screen.PointerY = c.y;
    if (c.leftDown) {
        rig.kit.SetButton(0, true);
        rig.kit.PollInput();
    }
    if (c.solved) rig.game.moves.SolvedTime = 99000;
    // The presence of the file is enough to enable loading; no contents are supplied.
    if (c.saveExists) rig.files.Present.insert(std::string("DATA\\LEVELS\\") + c.code + ".sav");
    const auto calls = rig.Frame();
    std::int32_t litCount = 0;
    for (const char* picture : {"agf13", "agf14", "agf15", "agf16"}) {
        // The comma keeps agf13 from also matching a longer picture name. Each button is drawn
        // once, lit or not, and ", 1, 4)" at the end of the call marks the lit one.
        const auto drawn = Starting(calls, std::string("DrawImage(") + picture + ",");
        ASSERT_EQ(drawn.size(), 1u) << picture;
        const bool isLit = drawn[0].find(", 1, 4)") != std::string::npos;
        litCount += isLit;
        EXPECT_EQ(isLit, c.lit != nullptr && std::string(c.lit) == picture) << drawn[0];
    }
    EXPECT_EQ(litCount, c.lit ? 1 : 0);
    // A tooltip also draws a string that starts with "<", whichever button it belongs to, so
    // counting these finds a stray tooltip as well.
    const auto tips = Starting(calls, "DrawString(\"<");
    if (c.tip) {
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_TRUE(Has(calls, c.tip)) << c.tip;
    } else {
        EXPECT_TRUE(tips.empty());
    }
}

// Abort is hit at (944, 699) and at (991, 746) but no longer at x = 992, so its right edge, 944 +
// 48, is exclusive. It stays lit in a solved room, where save does not.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonHighlight,
    ::testing::Values(ButtonCase{"abort", 944, 699, "Test", false, false, false, "agf13",
                                 "DrawString(\"ABORT\", 851, 711, $FF606060, 4)"},
                      ButtonCase{"abort while the button is held", 950, 720, "Test", true, false,
                                 false, nullptr, nullptr},
                      ButtonCase{"abort in a solved room", 991, 746, "Test", false, true, false,
                                 "agf13", "DrawString(\"ABORT\", 851, 711, $FF606060, 4)"},
                      ButtonCase{"right edge is outside", 992, 720, "Test", false, false, false,
                                 nullptr, nullptr},
                      ButtonCase{"save", 816, 635, "Test", false, false, false, "agf14",
                                 "DrawString(\"SAVE\", 856, 711, $FF606060, 4)"},
                      ButtonCase{"save in a solved room", 830, 650, "Test", false, true, false,
                                 nullptr, nullptr},
                      ButtonCase{"save in the demonstration room", 830, 650, "Telocvicna", false,
                                 false, false, nullptr, nullptr},
                      ButtonCase{"load without a saved game", 900, 650, "Test", false, false, false,
                                 nullptr, nullptr},
                      ButtonCase{"load with a saved game", 900, 650, "Test", false, false, true,
                                 "agf15", "DrawString(\"LOAD\", 856, 711, $FF606060, 4)"},
                      ButtonCase{"restart", 960, 686, "Test", false, false, false, "agf16",
                                 "DrawString(\"RESTART\", 841, 711, $FF606060, 4)"},
                      ButtonCase{"restart in the farewell room", 960, 686, "Goodbye", false, false,
                                 false, nullptr, nullptr}));

// --- fades -------------------------------------------------------------------------------------

struct FadeCase {
    const char* what;
    const char* code;
    std::uint32_t goodbyeStamp;  // the farewell room's fade stamp
    bool lbbClosingSaid;         // room "LBB": its line 34 has been said
    std::uint32_t lineStart;     // LineStartTime
    std::uint32_t roomStart;     // RoomStartTime
    bool replay;
    std::uint32_t now;
    // An alpha of 0 still expects a veil to be drawn; only -1 expects no call at all.
    std::int32_t alpha;  // of the veil, -1 for none
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.what;
}

class Fades : public ::testing::TestWithParam<FadeCase> {};

TEST_P(Fades, VeilBothAreas) {
    const FadeCase& c = GetParam();
    RenderRig rig(10, 8, c.code);
    rig.game.presentation.GoodbyeFadeStart = c.goodbyeStamp;
    // Makes index 34 valid before it is marked as said.
    rig.game.room.DialogLines.resize(40);
    if (c.lbbClosingSaid) rig.game.room.DialogLines[34].Said = 1;
    rig.game.lines.LineStartTime = c.lineStart;
    rig.game.moves.RoomStartTime = c.roomStart;
    if (c.replay) {
        rig.game.room.SolutionText = ">>>";
        rig.game.room.ReplayPos = 1;
    }
    rig.SetNow(c.now);
    const auto calls = rig.Frame();
    const auto veils = Starting(calls, "FillArea(0, 0, 768, 768, ");
    if (c.alpha < 0) {
        EXPECT_TRUE(veils.empty());
        return;
    }
    char play[64];
    char side[64];
    // Two padded digits are needed for small values: alpha 0 becomes $00DBDBDB and 64 becomes
    // $40DBDBDB.
    std::snprintf(play, sizeof play, "FillArea(0, 0, 768, 768, $%02XDBDBDB, 4)", c.alpha);
    std::snprintf(side, sizeof side, "FillArea(789, 0, 235, 768, $%02XF8F8F8, 4)", c.alpha);
    ASSERT_EQ(veils.size(), 1u);
    EXPECT_EQ(veils[0], play);
    EXPECT_TRUE(Has(calls, side)) << side;
}

// The farewell fade lasts 5000 ms and the one in "LBB" 2500 ms, so 625 ms give 255 x 625 / 2500 =
// 63.75, rounded to 64. Both hold at 255 afterwards. The fade-in runs the other way over 750 ms,
// or 250 ms in a replay: half way is 255 - 128 = 127, and at exactly the full time the veil is
// gone. The closing fades start their room at 1000, so that its fade-in is long over.
INSTANTIATE_TEST_SUITE_P(
    Table, Fades,
    ::testing::Values(
        FadeCase{"goodbye begins", "Goodbye", 50000, false, 0, 1000, false, 50000, 0},
        FadeCase{"goodbye half way", "Goodbye", 50000, false, 0, 1000, false, 52500, 128},
        FadeCase{"goodbye done", "Goodbye", 50000, false, 0, 1000, false, 55000, 255},
        FadeCase{"goodbye stays dark", "Goodbye", 50000, false, 0, 1000, false, 90000, 255},
        FadeCase{"goodbye before its line", "Goodbye", 0, false, 0, 1000, false, 90000, -1},
        FadeCase{"a stamp elsewhere does nothing", "Test", 50000, false, 0, 1000, false, 52500, -1},
        FadeCase{"lbb a quarter", "LBB", 0, true, 60000, 1000, false, 60625, 64},
        FadeCase{"lbb half way", "LBB", 0, true, 60000, 1000, false, 61250, 128},
        FadeCase{"lbb done", "LBB", 0, true, 60000, 1000, false, 62600, 255},
        FadeCase{"lbb before its last line", "LBB", 0, false, 60000, 1000, false, 61250, -1},
        FadeCase{"lbb without a line start", "LBB", 0, true, 0, 1000, false, 61250, -1},
        FadeCase{"fade-in starts opaque", "Test", 0, false, 0, 70000, false, 70000, 255},
        FadeCase{"fade-in half way", "Test", 0, false, 0, 70000, false, 70375, 127},
        FadeCase{"fade-in over", "Test", 0, false, 0, 70000, false, 70750, -1},
        FadeCase{"fade-in of a replay is quicker", "Test", 0, false, 0, 70000, true, 70125, 127},
        FadeCase{"fade-in of a replay over", "Test", 0, false, 0, 70000, true, 70250, -1}));

}  // namespace
}  // namespace vorn
