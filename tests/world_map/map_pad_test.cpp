// A pad on the world map: the stick and the d-pad move the pointer, A clicks, X opens a room's
// menu, B goes back and Back shows the help; the keys the pad presses for a room do nothing here.
#include <gtest/gtest.h>

#include "game/pad_pointer.h"
#include "platform/key_codes.h"
#include "tests/world_map/map_fixture.h"

namespace vorn::testing {
namespace {

void PadTap(MapFixture& f, TPadButton button) {
    f.h.kit.Input().SetPadButton(button, true);
    f.h.Tick();
    f.h.kit.Input().SetPadButton(button, false);
    f.h.Tick();
}

TEST(PadPointer, TheStickGlidesFasterTheFartherItIsPushed) {
    struct Case {
        std::int32_t x, y;
        int movedX, movedY;  // over 20 ticks
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {6000, -7000, 0, 0},                          // the dead zone
        {32767, 0, 20 * PadStickTopSpeed, 0},         // full right
        {-32768, 0, -20 * PadStickTopSpeed, 0},       // full left
        {0, 20388, 0, 20 * StickSpeed(20388) / 256},  // halfway past the dead zone
        {20388, 20388, 20 * StickSpeed(20388) / 256, 20 * StickSpeed(20388) / 256},
    };
    for (const Case& c : cases) {
        MapFixture f;
        f.PointAt(400, 300);
        f.h.kit.Input().SetPadStick(c.x, c.y);
        f.h.Tick(20);
        // A part of a pixel may still wait to be taken.
        EXPECT_NEAR(f.h.game->screen.PointerX - 400, c.movedX, 1) << c.x << "," << c.y;
        EXPECT_NEAR(f.h.game->screen.PointerY - 300, c.movedY, 1) << c.x << "," << c.y;
    }
    EXPECT_EQ(StickSpeed(20388), -StickSpeed(-20388));
    EXPECT_GT(StickSpeed(20388), 0);
    EXPECT_LT(StickSpeed(20388), PadStickTopSpeed * 256 / 2) << "small pushes aim finely";
}

TEST(PadPointer, TheDpadSpeedsUpAndThePointerStopsAtTheEdge) {
    MapFixture f;
    f.PointAt(500, 400);
    f.h.kit.Input().SetPadButton(TPadButton::DpadLeft, true);
    f.h.Tick();
    EXPECT_EQ(f.h.game->screen.PointerX, 500 - PadDpadFirstSpeed);
    f.h.Tick(40);
    const int fast = f.h.game->screen.PointerX;
    f.h.Tick();
    EXPECT_EQ(fast - f.h.game->screen.PointerX, PadDpadTopSpeed);
    f.h.Tick(100);
    EXPECT_EQ(f.h.game->screen.PointerX, 0);
    EXPECT_EQ(f.h.game->screen.PointerY, 400);
}

TEST(PadOnTheMap, AClicksTheRoomUnderThePointerAndXOpensItsMenu) {
    MapFixture f;
    const auto [x, y] = f.IconOf(4);
    f.PointAt(x, y);
    PadTap(f, TPadButton::X);
    EXPECT_EQ(f.h.game->map.SelectedMapRoom, 4);
    PadTap(f, TPadButton::B);
    EXPECT_EQ(f.h.game->map.SelectedMapRoom, -1) << "B goes back";
    EXPECT_EQ(f.shell.Closes, 0);
    const auto [x0, y0] = f.IconOf(0);
    f.PointAt(x0, y0);
    PadTap(f, TPadButton::A);
    EXPECT_EQ(f.h.game->screen.GameScreen, Screen::Room);
    EXPECT_EQ(f.h.game->room.CurrentRoom, 0);
}

TEST(PadOnTheMap, BackShowsTheHelpAndTheKeysThePadPressesLeaveItOpen) {
    MapFixture f;
    PadTap(f, TPadButton::Back);
    ASSERT_TRUE(f.h.game->map.MapHelpShown);
    // The stick presses the arrows for a room; here they must not close the help.
    f.h.kit.Input().SetPadKey(DIK_LEFT, true);
    f.h.Tick();
    f.h.kit.Input().SetPadKey(DIK_LEFT, false);
    f.h.Tick();
    EXPECT_TRUE(f.h.game->map.MapHelpShown);
    // The same key from the keyboard closes it.
    f.h.Tap(DIK_LEFT);
    EXPECT_FALSE(f.h.game->map.MapHelpShown);
    // The Esc a pad's B presses counts once: closing what is open, not quitting too.
    f.RightClickRoom(4);
    f.h.kit.Input().SetPadButton(TPadButton::B, true);
    f.h.kit.Input().SetPadKey(DIK_ESCAPE, true);
    f.h.Tick();
    f.h.kit.Input().SetPadButton(TPadButton::B, false);
    f.h.kit.Input().SetPadKey(DIK_ESCAPE, false);
    f.h.Tick();
    EXPECT_EQ(f.h.game->map.SelectedMapRoom, -1);
    EXPECT_EQ(f.shell.Closes, 0);
    PadTap(f, TPadButton::Start);
    EXPECT_EQ(f.shell.Closes, 1) << "with nothing open, back quits as Esc does";
}

}  // namespace
}  // namespace vorn::testing
