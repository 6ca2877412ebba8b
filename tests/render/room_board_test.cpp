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
    EXPECT_EQ(calls[calls.size() - 2], "EndFrame");
    EXPECT_EQ(calls.back(), "PresentFrame");
    // Right of the board, on any row: a soft step from grey 220 to 248, then the panel.
    for (const std::int32_t y : {0, 384, 767}) {
        EXPECT_EQ(test::SeenAt(rig.kit, 769, y), 0xDCDCDCu) << y;
        EXPECT_EQ(test::SeenAt(rig.kit, 779, y), 0xEAEAEAu) << y;
        EXPECT_EQ(test::SeenAt(rig.kit, 789, y), 0xF8F8F8u) << y;
        EXPECT_EQ(test::SeenAt(rig.kit, 900, y), 0xF8F8F8u) << y;
    }
    // The emblem sits in the corner right of the portraits, centred on (993, 31) (the rig's
    // picture agf25 is one flat colour): its turned square (a side of 96 x 112 / 256 = 42
    // pixels, half a diagonal under 30) stays right of their frames, which end at x 961.
    EXPECT_EQ(test::SeenAt(rig.kit, 993, 31), MakeColour(165, 90, 100) & 0xFFFFFFu);
    EXPECT_EQ(test::SeenAt(rig.kit, 962, 31), 0xF8F8F8u);
    EXPECT_GT(993 - 96.0 * 112 / 256 * std::sqrt(0.5), 961.0);

    // A smaller board shows its groove on every side, seen here left of the board's edge at
    // x 224: grey 219 next to the board, 189 in the middle of the groove, 219 outside.
    RenderRig small(10, 8);
    small.Frame();
    EXPECT_EQ(test::SeenAt(small.kit, 223, 300), 0xDBDBDBu);
    EXPECT_EQ(test::SeenAt(small.kit, 221, 300), 0xC7C7C7u);
    EXPECT_EQ(test::SeenAt(small.kit, 220, 300), 0xBDBDBDu);
    EXPECT_EQ(test::SeenAt(small.kit, 217, 300), 0xDBDBDBu);
}

TEST(Board, OneSquareRoomSitsInTheMiddle) {
    RenderRig rig(1, 1);
    rig.game.room.Ants[0].X = 0;
    rig.game.room.Ants[0].Y = 0;
    rig.Frame();
    // The square spans the play area's middle pixels 368..399 and Pirk's picture fills it (the
    // rig's picture agf1 is one flat colour); the groove's light edge hugs it on every side.
    const std::uint32_t pirk = MakeColour(45, 90, 196) & 0xFFFFFFu;
    for (const auto& [x, y] : {std::pair{368, 368}, {399, 368}, {368, 399}, {399, 399}, {384, 384}})
        EXPECT_EQ(test::SeenAt(rig.kit, x, y), pirk) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{367, 384}, {400, 384}, {384, 367}, {384, 400}})
        EXPECT_EQ(test::SeenAt(rig.kit, x, y), 0xDBDBDBu) << x << ", " << y;
}

// The first four values set up the room; the last two say whether its lift zone is shaded and its
// wall filled grey.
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
    rig.Frame();
    // The lift zone at (3, 2) is darker than the floor of its neighbour (4, 2) when shaded and
    // looks like it otherwise; the wall at (0, 0) is grey 128 when drawn as a grey square.
    const std::uint32_t zone = test::SeenAt(rig.kit, 336, 336);
    const std::uint32_t floor = test::SeenAt(rig.kit, 368, 336);
    if (c.zoneShaded) {
        EXPECT_LT(zone & 0xFF, floor & 0xFF);
    } else {
        EXPECT_EQ(zone, floor);
    }
    EXPECT_EQ(test::SeenAt(rig.kit, 224, 256) == 0x808080u, c.wallGrey);
    EXPECT_EQ(test::SeenAt(rig.kit, 255, 287) == 0x808080u, c.wallGrey);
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

// One stage of a caught ant, with the full recorded call expected for its sprite and for the glow
// over it.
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
    RenderRig rig(10, 8, "Test", {Hero::Zob, Hero::Gorandic});  // ant 1 at (2, 1): (288, 288)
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

// The sprite's pattern is the facing, 3 for left, while the glow's pattern is the frame. In the
// lost row the scale is forced to 0 but the alpha still follows frame 3: 192 - R(4 * 192 / 7) =
// 192 - 110 = 82, which is $52.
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
    // The counter is grey 96 on the panel, centred on x 906: its glyphs (10 px each, solid in
    // the rig's font) run from the first column of the text to its last.
    auto shown = [&rig](const std::string& text) {
        const auto calls = rig.Frame();
        const auto width = static_cast<std::int32_t>(text.size()) * 10;
        const std::int32_t left = 906 - width / 2, right = left + width - 1;
        EXPECT_EQ(Starting(calls, "DrawString(\"" + text + "\"").size(), 1u) << text;
        EXPECT_EQ(test::SeenAt(rig.kit, left, 593), 0x606060u) << text;
        EXPECT_EQ(test::SeenAt(rig.kit, right, 593), 0x606060u) << text;
        EXPECT_EQ(test::SeenAt(rig.kit, left - 1, 593), 0xF8F8F8u) << text;
        EXPECT_EQ(test::SeenAt(rig.kit, right + 1, 593), 0xF8F8F8u) << text;
    };
    shown("STEPS: 12");
    rig.game.room.Rooms[0].BestSteps = 40;
    shown("STEPS: 12 (40)");
    rig.game.language.Language = LanguageCzech;
    shown("KROKY: 12 (40)");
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
    RenderRig rig(10, 8, "Test", {Hero::Pirk, Hero::Zob});
    rig.game.room.CurrentAnt = 1;
    rig.game.presentation.NumberedTexts[HeroNumber(Hero::Zob)] = {"Push|Tlač", "Go"};
    rig.game.screen.RoomHelpShown = true;
    auto calls = rig.Frame();
    // Zob's lines, centred at the top of the veiled play area in his colour with a darker
    // shadow one pixel down and right (scale 224: glyphs 8 x 17, line n at 20 (n + 2)).
    EXPECT_EQ(Starting(calls, "DrawString(\"PUSH\"").size(), 2u);
    EXPECT_EQ(Starting(calls, "DrawString(\"GO\"").size(), 2u);
    EXPECT_EQ(test::SeenAt(rig.kit, 370, 45), 0x8291FFu);  // "PUSH"
    EXPECT_EQ(test::SeenAt(rig.kit, 400, 57), 0x41487Fu);  // the shadow below its last letter
    EXPECT_EQ(test::SeenAt(rig.kit, 380, 65), 0x8291FFu);  // "GO"
    const std::uint32_t veiled = test::SeenAt(rig.kit, 100, 700);
    EXPECT_EQ(rig.kit.Font().Scale, 256);
    rig.game.moves.SolvedTime = 99000;
    calls = rig.Frame();
    EXPECT_TRUE(Starting(calls, "DrawString(\"PUSH\"").empty());
    EXPECT_NE(test::SeenAt(rig.kit, 370, 45), 0x8291FFu);
    // Without the veil the play area is darker: the veil is grey 248 at alpha 207.
    EXPECT_LT(test::SeenAt(rig.kit, 100, 700) & 0xFF, veiled & 0xFF);
}

TEST(Pointer, DrawnLastAtItsHotSpot) {
    RenderRig rig;
    TKitImage arrow = rig.kit.NewImage();
    rig.kit.SetImagePixels(arrow, test::Sheet("cursor", 16, 16, 1, ColourWhite));
    rig.game.presentation.CursorTable = {{TKitImage{}, 0, 0}, {arrow, 3, 2}};
    rig.game.presentation.CurrentCursor = 1;
    // Over Pirk's square (256..287 x 288..319): the pointer shows above the board and the ant.
    rig.game.screen.PointerX = 260;
    rig.game.screen.PointerY = 290;
    rig.Frame();
    // The white 16 x 16 arrow covers 257..272 x 288..303: its hot spot (3, 2) is on the point.
    for (const auto& [x, y] : {std::pair{257, 288}, {272, 288}, {257, 303}, {272, 303}})
        EXPECT_EQ(test::SeenAt(rig.kit, x, y), 0xFFFFFFu) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{256, 295}, {273, 295}, {265, 287}, {265, 304}})
        EXPECT_NE(test::SeenAt(rig.kit, x, y), 0xFFFFFFu) << x << ", " << y;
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

// One pointer and button state over the window, and the pressed-button call it should lead to.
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

// Pattern 0 is minimize, 1 restore and 2 close. Relative to the corner, the open buttons start at
// (454, 7) and (488, 7), the minimized ones at (105, 525) and (139, 525). A press on a button's
// first pixel counts, while x 471, 17 pixels into the minimize button's row, already misses it.
// The last row shows that the open window's buttons do not react while it is minimized.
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
