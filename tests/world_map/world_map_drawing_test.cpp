/*
 * Checks the drawing of the world map, the intro and the boss screen without a real display. The
 * headless kit records drawing calls as text, so the map tests set up a game state, draw once and
 * look for the expected call. The drawing also changes state: it swaps the credits title, closes
 * the credits and stamps the intro's times. Those tests pass their own clock value to the drawing
 * and read the fields afterwards. Their times lie on both sides of a threshold, so a change to a
 * timing formula needs new numbers here.
 */
#include "render/world_map_drawing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "render/intro_outro_drawing.h"
#include "tests/world_map/map_fixture.h"

namespace vorn::testing {
namespace {

// Compares the whole text of a call, so a different position, pattern or last argument counts as
// not drawn.
bool Drew(const THeadlessKit& kit, const std::string& call) {
    const auto& calls = kit.Recorded();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// An open icon uses picture 18 with pattern 0, 1 once solved and 2 under the pointer. A closed one
// is picture 29 until it is hovered or selected, when it becomes pattern 3 of picture 18. A
// selection elsewhere switches the hover look off, so the last case falls back to pattern 0.
TEST(WorldMapDrawing, RoomIconsShowTheirStateHoverAndSelection) {
    struct Case {
        const char* what;
        int room;
        int bestSteps;
        bool hover;
        int selected;
        std::string expected;  // with the icon's top-left corner filled in below
    };
    // Room 1 needs room 0; room 2 needs room 1. Icon of room r is centred on its map position.
    const Case cases[] = {
        {"open", 0, 0, false, -1, "picture18, 30, 30, 0, 4"},
        {"open and solved", 0, 5, false, -1, "picture18, 30, 30, 1, 4"},
        {"open under the pointer", 0, 0, true, -1, "picture18, 30, 30, 2, 4"},
        {"closed", 2, 0, false, -1, "picture29, 230, 30, 0, 4"},
        {"closed under the pointer", 2, 0, true, -1, "picture18, 230, 30, 3, 4"},
        {"closed and selected", 2, 0, false, 2, "picture18, 230, 30, 3, 4"},
        {"hovered while another is selected", 0, 0, true, 5, "picture18, 30, 30, 0, 4"},
    };
    for (const Case& c : cases) {
        MapFixture f;
        GameState& game = *f.h.game;
        game.map.MapHelpShown = false;
        game.room.Rooms[0].BestSteps = c.room == 0 ? c.bestSteps : 0;
        game.map.SelectedMapRoom = c.selected;
        const auto [x, y] = f.IconOf(c.room);
        // The point (1000, 10) keeps the pointer off the icon when the case wants no hover.
        f.PointAt(c.hover ? x : 1000, c.hover ? y : 10);
        f.h.kit.SetRecording(true);
        DrawWorldMap(f.h.kit, game, f.h.kit.GetTickCount());
        EXPECT_TRUE(Drew(f.h.kit, "DrawImage(" + c.expected + ")")) << c.what;
    }
}

// The busy map picture would swallow the room's title: it stands on a plate drawn under it,
// tall enough for the "Best solution" line when there is one.
TEST(WorldMapDrawing, TheHoveredRoomsTitleStandsOnAPlate) {
    for (const int best : {0, 12}) {
        MapFixture f;
        GameState& game = *f.h.game;
        game.map.MapHelpShown = false;
        game.room.Rooms[0].BestSteps = best;
        const auto [x, y] = f.IconOf(0);
        f.PointAt(x, y);
        f.h.kit.SetRecording(true);
        DrawWorldMap(f.h.kit, game, f.h.kit.GetTickCount());
        const auto& calls = f.h.kit.Recorded();
        // Finding the text at position 0 makes this a prefix test, so the title's coordinates and
        // colour are left open.
        const auto title = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
            return c.rfind("DrawString(\"ROOM 0\"", 0) == 0;
        });
        // The title must exist before it can bound the next search; otherwise that search would
        // run through the whole recording.
        ASSERT_NE(title, calls.end());
        // The plate: the panel's grey, nearly opaque, blended, right before the title.
        const auto plate = std::find_if(calls.begin(), title, [](const std::string& c) {
            return c.rfind("FillArea(", 0) == 0 && c.find("$E0F8F8F8, 4)") != std::string::npos;
        });
        // The search stopped at the title, so getting the title back means that no plate was drawn
        // before it.
        ASSERT_NE(plate, title) << "no plate under the title";
        int left = 0, top = 0, width = 0, height = 0;
        ASSERT_EQ(
            std::sscanf(plate->c_str(), "FillArea(%d, %d, %d, %d", &left, &top, &width, &height),
            4);
        // The plate has to cover the point (384, 704). With a best count of 12 it must also reach
        // below 736, where the extra line stands.
        EXPECT_LT(top, 704);
        EXPECT_GT(top + height, best > 0 ? 736 : 704) << "the plate ends above its last line";
        EXPECT_LT(left, 384);
        EXPECT_GT(left + width, 384);
    }
}

TEST(WorldMapDrawing, LanguageButtonPictureFollowsTheLanguage) {
    for (const auto& [language, picture] : {std::pair{LanguageEnglish, 30}, {LanguageCzech, 31}}) {
        MapFixture f;
        f.h.game->map.MapHelpShown = false;
        f.h.game->language.Language = language;
        f.h.kit.SetRecording(true);
        DrawWorldMap(f.h.kit, *f.h.game, f.h.kit.GetTickCount());
        EXPECT_TRUE(
            Drew(f.h.kit, "DrawImage(picture" + std::to_string(picture) + ", 816, 635, 0, 4)"));
    }
}

TEST(WorldMapDrawing, CreditsSwapTheirTitleAndCloseThemselves) {
    MapFixture f;
    GameState& game = *f.h.game;
    game.map.MapHelpShown = false;
    // The number of lines enters the closing time: thirty lines give (30 + 1) x 3 + 768 = 861.
    game.texts.CreditsText.assign(30, "line|řádek");
    const std::uint32_t now = f.h.kit.GetTickCount();
    struct Case {
        std::uint32_t elapsed;
        const char* title;
        bool open;
    };
    // Without a font the line height is 0: the swap comes after (768 + 9) x 27 ms and the last
    // line leaves once (30 + 1) x 3 + 768 < elapsed / 25.
    const Case cases[] = {
        {1000, CreditsTitleZeroes, true},
        {20979, CreditsTitleZeroes, true},
        {21006, CreditsTitleHeroes, true},
        {21600, CreditsTitleHeroes, false},
    };
    // 20979 / 27 is exactly 777 and keeps the old title, while 21006 / 27 = 778 swaps it. At 21600
    // the quotient by 25 is 864, past 861, so that drawing closes the credits. CreditsStart is set
    // again for each case because a drawing may have cleared it.
    for (const Case& c : cases) {
        game.map.CreditsStart = now - c.elapsed;
        DrawWorldMap(f.h.kit, game, now);
        EXPECT_EQ(game.texts.CreditsText[CreditsTitleLine], c.title) << c.elapsed;
        EXPECT_EQ(game.map.CreditsStart != 0, c.open) << c.elapsed;
    }
}

TEST(IntroDrawing, TheDrawingStampsTheRevealAndTheTextStartOnce) {
    MapFixture f;
    GameState& game = *f.h.game;
    ScreenState& screen = game.screen;
    const std::uint32_t start = 1000000;
    screen.IntroTimed = true;
    screen.IntroStart = start;
    screen.IntroFade = 255;
    screen.IntroFadeDone = start + 5000;
    // Picture 11 (one pixel wide here) is revealed once 643 + 1 < t / 4 + 333: t > 1244.
    DrawIntro(f.h.kit, game, start + 5000 + 1244);
    EXPECT_EQ(screen.IntroRevealDone, 0u);
    // After 1244 ms the sum was 311 + 333 = 644, not yet more than 644. 1248 is the next time at
    // which the whole quotient grows, giving 645.
    DrawIntro(f.h.kit, game, start + 5000 + 1248);
    const std::uint32_t revealed = start + 5000 + 1248;
    EXPECT_EQ(screen.IntroRevealDone, revealed);
    // The veil is complete once (now - revealed - 5000) / 10 exceeds 207.
    DrawIntro(f.h.kit, game, revealed + 5000 + 2079);
    EXPECT_EQ(screen.IntroTextStart, 0u);
    // 2079 / 10 is cut to 207 and does not exceed the limit; 2080 / 10 = 208 does. Until then the
    // field stays 0, which means not stamped.
    DrawIntro(f.h.kit, game, revealed + 5000 + 2080);
    EXPECT_EQ(screen.IntroTextStart, revealed + 5000 + 2080);
    // Both thresholds are long past here, so a stamp without a guard would move to this later
    // time.
    DrawIntro(f.h.kit, game, revealed + 9000);
    EXPECT_EQ(screen.IntroRevealDone, revealed) << "stamped once";
    EXPECT_EQ(screen.IntroTextStart, revealed + 5000 + 2080) << "stamped once";
}

TEST(IntroDrawing, BeforeTheFirstTickOnlyWhiteAndTheCornerMark) {
    MapFixture f;
    f.h.kit.SetRecording(true);
    DrawIntro(f.h.kit, *f.h.game, 123456);
    const std::vector<std::string> expected = {"ClearScreen($FFFFFFFF)",
                                               "DrawImage(picture12, 1007, 754, 0, 4)"};
    // Comparing the whole list also catches an extra call or a wrong order: the white must come
    // before the mark, or it would cover it.
    EXPECT_EQ(f.h.kit.Recorded(), expected);
}

// The scale counts in 256ths, with 256 for full size. A desktop 1920 wide gives 1024 x 256 / 1920
// = 136.5 and is expected as 137, so the result is not cut down. A width of 0 must give 256
// instead of a division by zero.
TEST(BossDrawing, TheDesktopSpansTheSurfaceWidth) {
    struct Case {
        std::int32_t desktop;
        std::int32_t scale;
    };
    const Case cases[] = {{1024, 256}, {2048, 128}, {1920, 137}, {800, 328}, {0, 256}};
    for (const Case& c : cases) EXPECT_EQ(BossScale(c.desktop, 1024), c.scale) << c.desktop;
}

}  // namespace
}  // namespace vorn::testing
