// A pad on the world map, through SDL's virtual joystick in a window: the stick glides the
// pointer onto a room's icon and A plays the room; the pad's button names reach the game.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/pad_pointer.h"
#include "game/tick.h"
#include "platform/sdl/sdl_kit.h"
#include "tests/display/display.h"
#include "tests/world_map/map_fixture.h"

namespace vorn::testing {
namespace {

// Joins a real SDL kit to the game state of the map fixture. The context passes the kit's input to
// the game, while random numbers, files and hooks stay those of f_.
class GamepadOnTheMap : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before the kit is made and opened, since the window needs a display.
        ASSERT_TRUE(UseTestDisplay()) << "the xvfb fixture is not running";
        TSdlKitOptions options;
        options.Fullscreen = false;
        kit_ = std::make_unique<TSdlKit>(options);
        ASSERT_EQ(kit_->StartDevice(), 0) << kit_->LastError();
        ASSERT_EQ(kit_->OpenDevice(), 0) << kit_->LastError();
        ASSERT_EQ(kit_->StartInput(), 0);
        // The room icons the map's hit test measures, in this kit too.
        const auto dir =
            std::filesystem::temp_directory_path() / ("vorn-pad-map-" + std::to_string(::getpid()));
        // The process id in the directory name keeps test processes running side by side apart.
        // The directory is removed right after loading, so the hit test works from the images the
        // kit holds.
        ASSERT_TRUE(kit_->LoadImages(AGFImageList, WriteIconArchive(dir).string()).IsOk());
        std::filesystem::remove_all(dir);
        context_ =
            std::make_unique<TickContext>(*kit_, f_.h.random, f_.h.files, f_.h.context.hooks);
        // Attached after StartInput, so the pad reaches the running kit as a newly plugged one.
        // The handle opened below is the test's own, for setting axes and buttons.
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                            SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        pad_ = SDL_JoystickOpen(device_);
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
        Tick();  // the pad arrives
    }
    // Runs even when SetUp stopped at a failed assertion, hence the checks. The context refers to
    // the kit and must go before it; the pad is closed and detached while SDL is still up.
    void TearDown() override {
        if (pad_) SDL_JoystickClose(pad_);
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        context_.reset();
        if (kit_) {
            kit_->StopInput();
            kit_->StopDevice();
        }
    }
    void Tick() {
        // Values set on a virtual joystick take effect at this update, so it must come before the
        // game's tick reads the input.
        SDL_JoystickUpdate();
        PowerTimerProcess(*f_.h.game, *context_);
    }
    // Sets the value only; the game sees it at the next Tick. A failed assertion leaves this
    // helper, not the calling test.
    void Axis(SDL_GameControllerAxis axis, int value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad_, axis, static_cast<Sint16>(value)), 0);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_, button, down ? 1 : 0), 0);
    }
    // Pushes the stick along one axis until the pointer is within a few pixels of the goal.
    void Steer(SDL_GameControllerAxis axis, int goal) {
        // A reference, so the loop sees the pointer move as the ticks run.
        int& at = axis == SDL_CONTROLLER_AXIS_LEFTX ? f_.h.game->screen.PointerX
                                                    : f_.h.game->screen.PointerY;
        // The limit of 500 ticks ends the loop if the pointer never gets there; callers must check
        // the position themselves. From 600 to a goal of 500 the distance is 100, so the push is
        // -32767; within 60 pixels it drops to 15000.
        for (int tick = 0; tick < 500 && std::abs(at - goal) > 4; ++tick) {
            // Gently near the goal, as a player does.
            const int push = std::abs(at - goal) > 60 ? 32767 : 15000;
            Axis(axis, at < goal ? push : -push);
            Tick();
        }
        // Centres the stick and ticks once, so the pointer is at rest before the next step.
        Axis(axis, 0);
        Tick();
    }

    MapFixture f_;
    std::unique_ptr<TSdlKit> kit_;
    std::unique_ptr<TickContext> context_;
    int device_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

TEST_F(GamepadOnTheMap, TheStickGlidesThePointerOntoARoomAndAPlaysIt) {
    f_.PointAt(600, 500);
    const auto [x, y] = f_.IconOf(2);
    f_.h.game->room.Rooms[0].BestSteps = 5;
    f_.h.game->room.Rooms[1].BestSteps = 5;  // room 2 is open
    // Full right for ten ticks: the pointer glides, never jumping more than the top speed.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    int before = f_.h.game->screen.PointerX;
    for (int tick = 0; tick < 10; ++tick) {
        Tick();
        const int moved = f_.h.game->screen.PointerX - before;
        EXPECT_GT(moved, 0) << "tick " << tick;
        EXPECT_LE(moved, PadStickTopSpeed) << "tick " << tick;
        before = f_.h.game->screen.PointerX;
    }
    // The stick is still fully right here. Steer sets it anew and pushes back if the ten ticks
    // went past the icon.
    Steer(SDL_CONTROLLER_AXIS_LEFTX, x);
    Steer(SDL_CONTROLLER_AXIS_LEFTY, y);
    ASSERT_LE(std::abs(f_.h.game->screen.PointerX - x), 4);
    ASSERT_LE(std::abs(f_.h.game->screen.PointerY - y), 4);
    EXPECT_EQ(f_.h.game->screen.GameScreen, Screen::WorldMap) << "steering clicks nothing";
    Button(SDL_CONTROLLER_BUTTON_A, true);
    // Press and release get a tick each, so the game sees both changes.
    Tick();
    Button(SDL_CONTROLLER_BUTTON_A, false);
    Tick();
    EXPECT_EQ(f_.h.game->screen.GameScreen, Screen::Room);
    EXPECT_EQ(f_.h.game->room.CurrentRoom, 2);
}

TEST_F(GamepadOnTheMap, XOpensTheRoomsMenuAndBClosesIt) {
    const auto [x, y] = f_.IconOf(3);
    f_.PointAt(x, y);
    Button(SDL_CONTROLLER_BUTTON_X, true);
    Tick();
    Button(SDL_CONTROLLER_BUTTON_X, false);
    Tick();
    // The menu belongs to the room under the pointer; -1 below means that none is selected.
    EXPECT_EQ(f_.h.game->map.SelectedMapRoom, 3);
    Button(SDL_CONTROLLER_BUTTON_B, true);
    Tick();
    Button(SDL_CONTROLLER_BUTTON_B, false);
    Tick();
    EXPECT_EQ(f_.h.game->map.SelectedMapRoom, -1);
    EXPECT_EQ(f_.shell.Closes, 0) << "B closed the menu only";
}

TEST_F(GamepadOnTheMap, TheButtonsHaveTheirNames) {
    EXPECT_EQ(kit_->PadButtonName(TPadButton::A), "A");
    EXPECT_EQ(kit_->PadButtonName(TPadButton::Start), "Start");
    EXPECT_EQ(kit_->PadButtonName(TPadButton::LeftShoulder), "Left shoulder");
    SDL_JoystickClose(pad_);
    // Cleared, as is device_ below, so that TearDown does not close or detach the pad a second
    // time.
    pad_ = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0);
    device_ = -1;
    // The kit learns of the removal at this tick.
    Tick();
    EXPECT_EQ(kit_->PadButtonName(TPadButton::A), "") << "no pad, no names";
}

}  // namespace
}  // namespace vorn::testing
