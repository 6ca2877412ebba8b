#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/room_screen_rules.h"
#include "tests/render/render_rig.h"

namespace vorn {
namespace {

using test::Has;
using test::RenderRig;
using test::Starting;

TEST(Board, GrooveAndSidePanel) {
    RenderRig rig(24, 24);  // fills the play area from (0, 0)
    const auto calls = rig.Frame();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "BeginFrame");
    EXPECT_EQ(calls[1], "ClearScreen($FFDBDBDB)");
    EXPECT_EQ(calls[2], "SetClip(0, 0, 768, 768)");
    // Grey 219 next to the board, 189 in the middle of the groove, 219 outside.
    EXPECT_TRUE(Has(calls, "DrawFrame(-1, -1, 770, 770, $FFDBDBDB, 0)"));
    EXPECT_TRUE(Has(calls, "DrawFrame(-3, -3, 774, 774, $FFC7C7C7, 0)"));
    EXPECT_TRUE(Has(calls, "DrawFrame(-4, -4, 776, 776, $FFBDBDBD, 0)"));
    EXPECT_TRUE(Has(calls, "DrawFrame(-7, -7, 782, 782, $FFDBDBDB, 0)"));
    // A soft step from 220 to 248, then the panel.
    EXPECT_TRUE(Has(calls, "DrawLine(769, 0, 769, 768, $FFDCDCDC, $FFDCDCDC, 0)"));
    EXPECT_TRUE(Has(calls, "DrawLine(779, 0, 779, 768, $FFEAEAEA, $FFEAEAEA, 0)"));
    EXPECT_TRUE(Has(calls, "DrawLine(789, 0, 789, 768, $FFF8F8F8, $FFF8F8F8, 0)"));
    EXPECT_TRUE(Has(calls, "FillArea(790, 0, 234, 768, $FFF8F8F8, 0)"));
    // The emblem sits in the corner right of the portraits: its turned square (a side of
    // 96 x 112 / 256 = 42 pixels, half a diagonal under 30) stays right of their frames, which
    // end at x 961.
    EXPECT_TRUE(Has(calls, "DrawImageRotated(agf25, 993, 31, 32, 112, 0, 0)"));
    EXPECT_GT(993 - 96.0 * 112 / 256 * std::sqrt(0.5), 961.0);
    EXPECT_EQ(calls[calls.size() - 2], "EndFrame");
    EXPECT_EQ(calls.back(), "PresentFrame");
    // The pixels agree: the panel's grey, and the groove's darkest line.
    const TPicture& frame = rig.kit.Frame();
    EXPECT_EQ(frame.Pixels[static_cast<std::size_t>(700 * frame.Width + 900)] & 0xFFFFFFu,
              0xF8F8F8u);
}

TEST(Board, OneSquareRoomSitsInTheMiddle) {
    RenderRig rig(1, 1);
    rig.game.room.Ants[0].X = 0;
    rig.game.room.Ants[0].Y = 0;
    const auto calls = rig.Frame();
    EXPECT_TRUE(Has(calls, "DrawFrame(367, 367, 34, 34, $FFDBDBDB, 0)"));
    EXPECT_TRUE(Has(calls, "DrawImageScaledTinted(agf1, 368, 368, 256, $FFFFFFFF, 0, 5)"));
}

struct SquareCase {
    const char* what;
    std::uint8_t background;
    bool user;
    bool showZones;
    bool zoneShaded;
    bool wallGrey;
};

void PrintTo(const SquareCase& c, std::ostream* os) {
    *os << c.what;
}

class Squares : public ::testing::TestWithParam<SquareCase> {};

TEST_P(Squares, ZonesAndWallsByBackground) {
    const SquareCase& c = GetParam();
    RenderRig rig(10, 8);  // corner (224, 256)
    rig.game.room.RoomBackground = c.background;
    rig.game.room.IsUserRoom = c.user;
    rig.game.room.ShowLiftZones = c.showZones;
    rig.game.room.Squares[3][2] = Square::LiftZone;
    rig.game.room.Squares[0][0] = Square::Wall;
    const auto calls = rig.Frame();
    EXPECT_EQ(Has(calls, "DrawImageTinted(agf5, 320, 320, $80FFFFFF, 0, 37)"), c.zoneShaded);
    EXPECT_EQ(Has(calls, "FillArea(224, 256, 32, 32, $FF808080, 0)"), c.wallGrey);
}

INSTANTIATE_TEST_SUITE_P(Table, Squares,
                         ::testing::Values(SquareCase{"plain", 0, false, true, true, true},
                                           SquareCase{"pictured", 2, false, true, true, false},
                                           SquareCase{"window room", 6, false, true, false, false},
                                           SquareCase{"custom", 0, true, true, true, true},
                                           SquareCase{"custom, zones hidden", 0, true, false, false,
                                                      true}));

// A background is centred on the board: a picture of the board's size covers just the board, one
// of the play area's size (24 x 24 squares at a quarter) paints the surroundings of a small room.
TEST(Board, BackgroundIsCentredOnTheBoard) {
    struct Case {
        std::int32_t PictureWidth, PictureHeight;
        const char* Drawn;
    };
    const Case cases[] = {{80, 64, "DrawImageScaled(ter1, 224, 256, 1024, 0, 4)"},
                          {192, 192, "DrawImageScaled(ter1, 0, 0, 1024, 0, 4)"}};
    for (const Case& c : cases) {
        RenderRig rig(10, 8);  // corner (224, 256)
        rig.kit.ClearImages(TerrainList);
        test::LoadList(rig.kit, TerrainList, "ter", 6, c.PictureWidth, c.PictureHeight, 1);
        rig.game.room.RoomBackground = 2;
        const auto calls = rig.Frame();
        EXPECT_TRUE(Has(calls, c.Drawn)) << c.Drawn;
    }
}

TEST(Objects, PicturesCellsArrowsAndTheSturdyDrop) {
    RenderRig rig(10, 8);  // corner (224, 256)
    RoomState& room = rig.game.room;
    room.Squares[5][5] = Square::LiftZone;
    TObjekt crate;
    crate.Kind = 30;
    crate.X = 4;
    crate.Y = 3;
    crate.DrawDX = -1;
    crate.ShiftX = -32;  // sliding in from the left
    crate.Frame = 2;
    crate.Cells = {{0, 0, Arrow::None}, {1, 0, Arrow::Left}};
    TObjekt sturdy;
    sturdy.Kind = KindSturdyDrop;
    sturdy.X = 5;
    sturdy.Y = 5;
    sturdy.Cells = {{0, 0, Arrow::None}};
    TObjekt plain;
    plain.Kind = 200;  // no such picture: drawn by its cells
    plain.X = 7;
    plain.Y = 6;
    plain.Cells = {{0, 0, Arrow::None}, {0, 1, Arrow::Up}};
    room.Objects = {crate, sturdy, plain};
    room.Ants[0].X = 9;
    auto calls = rig.Frame();
    EXPECT_TRUE(Has(calls, "DrawImage(obj30, 288, 352, 2, 4)"));
    // The arrow cell: its centre, turned three quarters (left).
    EXPECT_TRUE(Has(calls, "DrawImageRotated(agf27, 368, 368, 192, 256, 0, 4)"));
    EXPECT_TRUE(Has(calls, "DrawImage(obj24, 384, 416, 1, 4)")) << "on a lift zone";
    // Object 2: green 104, blue 255 - ceil(408 / 256) = 253, half transparent.
    EXPECT_TRUE(Has(calls, "FillArea(448, 448, 32, 32, $80FD6800, 4)"));
    EXPECT_TRUE(Has(calls, "DrawImageRotated(agf27, 464, 496, 0, 256, 0, 4)"));
    EXPECT_EQ(Starting(calls, "FillArea(448, 480").size(), 0u) << "arrow cells are not filled";
    room.Objects[1].X = 6;
    calls = rig.Frame();
    EXPECT_TRUE(Has(calls, "DrawImage(obj24, 416, 416, 0, 4)")) << "off the lift zone";
    rig.game.screen.SkMinimized = true;
    calls = rig.Frame();
    EXPECT_TRUE(Starting(calls, "DrawImage(obj").empty());
    EXPECT_TRUE(Starting(calls, "DrawImageScaledTinted(agf1,").empty());
}

TEST(Objects, CtrlNumbersTheObjectsOfACustomRoom) {
    RenderRig rig(10, 8);
    rig.game.room.IsUserRoom = true;
    TObjekt a;
    a.Kind = KindCustom;
    a.Letter = 'a';
    a.X = 0;
    a.Y = 0;
    a.Cells = {{0, 0, Arrow::None}};
    TObjekt b = a;
    b.Letter = 'b';
    b.X = 3;
    rig.game.room.Objects = {a, b};
    TKitImage picture = rig.kit.NewImage();
    rig.kit.SetImagePixels(picture, test::Sheet("user-b", 32, 32, 1, ColourWhite));
    rig.game.room.UserGraphics = {{'b', picture}};
    auto calls = rig.Frame();
    EXPECT_TRUE(Has(calls, "FillArea(224, 256, 32, 32, $80FF0000, 4)")) << "a has no picture";
    EXPECT_TRUE(Has(calls, "DrawImage(user-b, 320, 256, 0, 4)"));
    EXPECT_TRUE(Starting(calls, "FillArea(320, 256").empty()) << "b counts as drawn";
    EXPECT_TRUE(Starting(calls, "DrawString(\"1\"").empty());
    rig.kit.PressKey(DIK_RCONTROL);
    rig.kit.PollInput();
    calls = rig.Frame();
    // "1" is 10 x 20: centred on (240, 272), the shadow a pixel lower right.
    EXPECT_TRUE(Has(calls, "DrawString(\"1\", 236, 263, $FF000080, 4)"));
    EXPECT_TRUE(Has(calls, "DrawString(\"1\", 235, 262, $FF0000FF, 4)"));
    EXPECT_TRUE(Has(calls, "DrawString(\"2\", 331, 262, $FF0000FF, 4)"));
}

struct CaughtCase {
    const char* what;
    std::int32_t frame;
    bool lost;
    bool sliding;
    std::string sprite;
    std::string glow;  // "" for none
};

void PrintTo(const CaughtCase& c, std::ostream* os) {
    *os << c.what;
}

class CaughtAnt : public ::testing::TestWithParam<CaughtCase> {};

TEST_P(CaughtAnt, ShrinksFadesAndGlows) {
    const CaughtCase& c = GetParam();
    RenderRig rig(10, 8, "Test", {HeroZob, HeroGorandic});  // ant 1 at (2, 1): (288, 288)
    TAnt& ant = rig.game.room.Ants[1];
    ant.AnimFlags = AnimCaught;
    ant.Facing = Facing::Left;
    ant.Frame = c.frame;
    if (c.lost) rig.game.moves.LostTime = 99000;
    if (c.sliding) ant.ShiftY = 5;
    const auto calls = rig.Frame();
    EXPECT_TRUE(Has(calls, c.sprite)) << c.sprite;
    const auto glows = Starting(calls, "DrawImageScaledTinted(agf17");
    if (c.glow.empty()) {
        EXPECT_TRUE(glows.empty());
    } else {
        ASSERT_EQ(glows.size(), 1u);
        EXPECT_EQ(glows[0], c.glow);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CaughtAnt,
    ::testing::Values(
        // Not current: alpha 192. Frame 0 of 6: alpha 192 - R(192 / 7) = 165, scale
        // 256 - R(128 / 7) = 238, inset 16 - R(14.875) = 1.
        CaughtCase{"first frame", 0, false, false,
                   "DrawImageScaledTinted(agf3, 289, 289, 238, $A5FFFFFF, 3, 5)",
                   "DrawImageScaledTinted(agf17, 289, 289, 238, $FF0000FF, 0, 2)"},
        // Frame 6: alpha 0, scale 128, inset 8.
        CaughtCase{"last frame", 6, false, false,
                   "DrawImageScaledTinted(agf3, 296, 296, 128, $00FFFFFF, 3, 5)",
                   "DrawImageScaledTinted(agf17, 296, 296, 128, $FF0000FF, 6, 2)"},
        // Lost: scale 0, inset 16; the glow at scale 0 too.
        CaughtCase{"lost room", 3, true, false,
                   "DrawImageScaledTinted(agf3, 304, 304, 0, $52FFFFFF, 3, 5)",
                   "DrawImageScaledTinted(agf17, 304, 304, 0, $FF0000FF, 3, 2)"},
        // Still sliding: drawn as usual, pattern Facing + 4 x Frame.
        CaughtCase{"still sliding", 2, false, true,
                   "DrawImageScaledTinted(agf3, 288, 293, 256, $C0FFFFFF, 11, 5)", ""}));

TEST(StepCounter, BestInBracketsOnlyWhenThereIsOne) {
    RenderRig rig;
    rig.game.room.StepCount = 12;
    auto calls = rig.Frame();
    // "STEPS: 12" is 90 px: centred on 906.
    EXPECT_TRUE(Has(calls, "DrawString(\"STEPS: 12\", 861, 586, $FF606060, 4)"));
    rig.game.room.Rooms[0].BestSteps = 40;
    calls = rig.Frame();
    EXPECT_TRUE(Has(calls, "DrawString(\"STEPS: 12 (40)\", 836, 586, $FF606060, 4)"));
    rig.game.language.Language = LanguageCzech;
    calls = rig.Frame();
    EXPECT_TRUE(Has(calls, "DrawString(\"KROKY: 12 (40)\", 836, 586, $FF606060, 4)"));
    rig.game.room.Rooms[0].Code = "Goodbye";
    EXPECT_EQ(StepCounterText(rig.game), "Steps: 12|Kroky: 12");
}

TEST(PressAnyKey, PulsesAfterTheRoomIsSolved) {
    RenderRig rig;
    rig.game.moves.SolvedTime = 50000;
    const std::string text = "Press any key to continue...";  // 280 px, drawn as written
    struct {
        std::uint32_t now;
        bool replayMode;
        std::int32_t alpha;
    } const cases[] = {
        {51500, false, -1},              // not yet
        {51501, false, 0},               // cos 0: 80 - 80
        {51500 + 15 * 90, false, 80},    // a quarter turn
        {51500 + 15 * 180, false, 160},  // half a turn
        {52500, true, -1},               // replays wait 3000 ms
        {53001, true, 0},
    };
    for (const auto& c : cases) {
        rig.game.screen.ReplayMode = c.replayMode;
        rig.SetNow(c.now);
        EXPECT_EQ(PressAnyKeyAlpha(rig.game, c.now), c.alpha) << c.now;
        const auto calls = rig.Frame();
        const auto strings = Starting(calls, "DrawString(\"" + text + "\"");
        if (c.alpha < 0) {
            EXPECT_TRUE(strings.empty()) << c.now;
            continue;
        }
        char expected[128];
        std::snprintf(expected, sizeof expected, "DrawString(\"%s\", 244, 374, $%02X606060, 5)",
                      text.c_str(), c.alpha);
        ASSERT_EQ(strings.size(), 1u);
        EXPECT_EQ(strings[0], expected);
        std::snprintf(expected, sizeof expected, "FillArea(224, 364, 320, 40, $%02XF8F8F8, 4)",
                      c.alpha);
        EXPECT_TRUE(Has(calls, expected)) << expected;
    }
}

TEST(RoomHelp, ShowsTheCurrentHerosLinesUntilSolved) {
    RenderRig rig(10, 8, "Test", {HeroPirk, HeroZob});
    rig.game.room.CurrentAnt = 1;
    rig.game.presentation.NumberedTexts[HeroZob] = {"Push|Tlač", "Go"};
    rig.game.screen.RoomHelpShown = true;
    auto calls = rig.Frame();
    EXPECT_TRUE(Has(calls, "FillArea(0, 0, 789, 768, $CFF8F8F8, 4)"));
    // Scale 224: glyphs 8 x 17, line step 20; line n at 20 (n + 2).
    EXPECT_TRUE(Has(calls, "DrawString(\"PUSH\", 369, 41, $FF41487F, 4)"));
    EXPECT_TRUE(Has(calls, "DrawString(\"PUSH\", 368, 40, $FF8291FF, 4)"));
    EXPECT_TRUE(Has(calls, "DrawString(\"GO\", 376, 60, $FF8291FF, 4)"));
    EXPECT_EQ(rig.kit.Font().Scale, 256);
    rig.game.moves.SolvedTime = 99000;
    calls = rig.Frame();
    EXPECT_TRUE(Starting(calls, "DrawString(\"PUSH\"").empty());
}

TEST(Pointer, DrawnLastAtItsHotSpot) {
    RenderRig rig;
    TKitImage arrow = rig.kit.NewImage();
    rig.kit.SetImagePixels(arrow, test::Sheet("cursor", 16, 16, 1, ColourWhite));
    rig.game.presentation.CursorTable = {{TKitImage{}, 0, 0}, {arrow, 3, 2}};
    rig.game.presentation.CurrentCursor = 1;
    rig.game.screen.PointerX = 500;
    rig.game.screen.PointerY = 300;
    const auto calls = rig.Frame();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3], "DrawImageScaled(cursor, 497, 298, 256, 0, 4)");
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST(Noty, ThePlayingNoteAndItsLengtheningMarkAreTinted) {
    RenderRig rig(12, 8, "Noty");  // corner (192, 256)
    RoomState& room = rig.game.room;
    room.Objects.resize(10);
    // The notes 3, 5, 6, 7, 9 by column: 7 (x 1), 3 (x 2), 9 (x 3), 5 (x 4), 6 (x 5).
    const std::pair<int, int> places[] = {{3, 2}, {5, 4}, {6, 5}, {7, 1}, {9, 3}};
    for (const auto& [index, x] : places) {
        room.Objects[static_cast<std::size_t>(index)].Kind = 40;
        room.Objects[static_cast<std::size_t>(index)].X = static_cast<std::int16_t>(x);
        room.Objects[static_cast<std::size_t>(index)].Y = 1;
    }
    TObjekt& mark = room.Objects[4];
    mark.Kind = 41;
    mark.X = 4;  // two columns right of and two rows below object 3
    mark.Y = 3;
    struct {
        std::int32_t noteIndex;
        const char* tinted;  // the note drawn tinted
        bool markTinted;
    } const cases[] = {
        {0, "DrawImageTinted(obj40, 224, 288, $FF8080FF, 0, 4)", false},  // object 7
        {1, "DrawImageTinted(obj40, 256, 288, $FF8080FF, 0, 4)", true},   // object 3
        {2, "DrawImageTinted(obj40, 288, 288, $FF8080FF, 0, 4)", false},  // object 9, a rest
        {4, "DrawImageTinted(obj40, 352, 288, $FF8080FF, 0, 4)", false},  // object 6
    };
    for (const auto& c : cases) {
        rig.game.noty.NoteIndex = c.noteIndex;
        const auto calls = rig.Frame();
        EXPECT_TRUE(Has(calls, c.tinted)) << c.noteIndex;
        EXPECT_EQ(Starting(calls, "DrawImageTinted(obj40").size(), 1u) << c.noteIndex;
        EXPECT_EQ(Has(calls, "DrawImageTinted(obj41, 320, 352, $FF8080FF, 0, 4)"), c.markTinted)
            << c.noteIndex;
    }
    // Object 9 in the mark's place relation is a rest: the mark stays plain.
    room.Objects[9].X = 2;
    room.Objects[3].X = 3;
    rig.game.noty.NoteIndex = 1;  // object 9 now comes second by column
    const auto calls = rig.Frame();
    EXPECT_TRUE(Has(calls, "DrawImage(obj41, 320, 352, 0, 4)"));
}

struct SkCase {
    const char* what;
    bool minimized;
    bool leftDown;
    std::int32_t x;  // pointer, relative to the board's corner (128, 160)
    std::int32_t y;
    const char* pressed;  // the pressed button drawn, or nullptr
};

void PrintTo(const SkCase& c, std::ostream* os) {
    *os << c.what;
}

class SkWindow : public ::testing::TestWithParam<SkCase> {};

TEST_P(SkWindow, DrawsTheWindowOrItsTitleBarWithThePressedButton) {
    const SkCase& c = GetParam();
    RenderRig rig(16, 14, "SK");
    rig.game.room.RoomBackground = 6;
    rig.game.room.Squares[5][5] = Square::LiftZone;
    rig.game.screen.SkMinimized = c.minimized;
    rig.game.screen.PointerX = 128 + c.x;
    rig.game.screen.PointerY = 160 + c.y;
    rig.kit.SetButton(0, c.leftDown);
    rig.kit.PollInput();
    const auto calls = rig.Frame();
    EXPECT_EQ(Has(calls, "DrawImageScaled(ter5, 128, 160, 256, 0, 4)"), !c.minimized);
    // The title bar sits at the window's bottom edge (both pictures are 32 high here).
    EXPECT_EQ(Has(calls, "DrawImageScaled(agf34, 128, 160, 256, 0, 4)"), c.minimized);
    const auto pressed = Starting(calls, "DrawImage(agf35,");
    if (c.pressed) {
        ASSERT_EQ(pressed.size(), 1u);
        EXPECT_EQ(pressed[0], c.pressed);
    } else {
        EXPECT_TRUE(pressed.empty());
    }
    EXPECT_TRUE(Starting(calls, "DrawImageTinted(agf5,").empty()) << "no lift-zone shades";
    EXPECT_EQ(Starting(calls, "DrawImageScaledTinted(agf1,").empty(), c.minimized);
}

// The window stands on the screen's desktop, painted round it like any small room's place and
// drawn first, whether the window is open or minimized.
TEST(Board, TheWindowRoomsWindowStandsOnItsDesktop) {
    for (const bool minimized : {false, true}) {
        RenderRig rig(16, 14, "SK");  // corner (128, 160)
        rig.kit.ClearImages(TerrainList);
        test::LoadList(rig.kit, TerrainList, "ter", 55, 192, 192, 1);
        rig.game.room.RoomBackground = 6;
        rig.game.screen.SkMinimized = minimized;
        const auto calls = rig.Frame();
        const auto desktop =
            std::find(calls.begin(), calls.end(), "DrawImageScaled(ter54, 0, 0, 1024, 0, 4)");
        ASSERT_NE(desktop, calls.end()) << "minimized " << minimized;
        const auto window = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.rfind("DrawImageScaled(ter5,", 0) == 0 ||
                   c.rfind("DrawImageScaled(agf34,", 0) == 0;
        });
        ASSERT_NE(window, calls.end());
        EXPECT_LT(desktop, window) << "the desktop lies under the window";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkWindow,
    ::testing::Values(
        SkCase{"open, nothing pressed", false, false, 460, 10, nullptr},
        SkCase{"open, minimize pressed", false, true, 454, 7, "DrawImage(agf35, 582, 167, 0, 0)"},
        SkCase{"open, close pressed", false, true, 503, 20, "DrawImage(agf35, 616, 167, 2, 0)"},
        SkCase{"open, beside the buttons", false, true, 471, 10, nullptr},
        SkCase{"minimized, restore pressed", true, true, 110, 530,
               "DrawImage(agf35, 233, 685, 1, 0)"},
        SkCase{"minimized, close pressed", true, true, 139, 525,
               "DrawImage(agf35, 267, 685, 2, 0)"},
        SkCase{"minimized, the open window's place", true, true, 454, 7, nullptr}));

}  // namespace
}  // namespace vorn
