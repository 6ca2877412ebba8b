// A gamepad plugged in while the game runs: SDL's virtual joystick stands in for it, and its
// d-pad and stick reach the input map as the arrow keys, so the ant steps.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/input_map.h"
#include "game/keys_file.h"
#include "platform/key_codes.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_kit.h"
#include "tests/display/display.h"

namespace vorn {
namespace {

// A window kit with its input started, and a virtual game controller plugged in.
class Gamepad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
        TSdlKitOptions options;
        // A plain window, not full screen, on the test display.
        options.Fullscreen = false;
        kit_ = std::make_unique<TSdlKit>(options);
        ASSERT_EQ(kit_->StartDevice(), 0) << kit_->LastError();
        ASSERT_EQ(kit_->OpenDevice(), 0) << kit_->LastError();
        // Input runs before the pad is attached, so these tests cover a pad that arrives late, not
        // one found at start-up.
        ASSERT_EQ(kit_->StartInput(), 0);
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                            SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        // The pad arrives as an event, as a pad plugged in while playing does.
        Poll();
        // The test's own handle, used to set the pad's state; the kit has already taken notice of
        // the pad in the poll above.
        pad_ = SDL_JoystickOpen(device_);
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (pad_) SDL_JoystickClose(pad_);
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
        // The kit is null if SetUp stopped before making it.
        if (kit_) {
            kit_->StopInput();
            kit_->StopDevice();
        }
    }
    // SDL first takes over the values set on the virtual pad, then the kit turns them into key
    // states. In the other order the kit would lag one poll behind.
    void Poll() {
        SDL_JoystickUpdate();
        kit_->PollInput();
    }
    // Includes one poll, so a call stands for one input step. Tests that look at a key's release
    // depend on this.
    void Button(SDL_GameControllerButton button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_, button, down ? 1 : 0), 0) << SDL_GetError();
        Poll();
    }
    // Asks with the default key map and does not poll, so it can be called repeatedly on the same
    // input state. Empty means that no move key is down.
    std::optional<Move> MoveNow() const { return RoomMoveOf(*kit_, InputMap{}, false); }

    std::unique_ptr<TSdlKit> kit_;
    int device_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

TEST_F(Gamepad, TheDpadStepsTheAnt) {
    EXPECT_FALSE(MoveNow().has_value());
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    ASSERT_TRUE(MoveNow().has_value());
    EXPECT_EQ(MoveNow()->Kind, MoveKind::Step);
    EXPECT_EQ(MoveNow()->Direction, Facing::Right);
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_FALSE(kit_->KeyDown(DIK_RIGHT));
}

TEST_F(Gamepad, TheLeftStickStepsTheAnt) {
    // 30000 of at most 32767 is far from the middle, and positive values on this axis point down.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, 30000), 0);
    Poll();
    ASSERT_TRUE(MoveNow().has_value());
    EXPECT_EQ(MoveNow()->Direction, Facing::Down);
    // Back in the middle: no step.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, 0), 0);
    Poll();
    EXPECT_FALSE(MoveNow().has_value());
}

TEST_F(Gamepad, TheLeftShoulderIsShiftTabAtItsRelease) {
    Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    EXPECT_TRUE(kit_->KeyDown(DIK_TAB));
    EXPECT_TRUE(kit_->KeyDown(DIK_LSHIFT));
    // The button gives two keys that do not go up together: Tab is released in this poll, Shift
    // one poll later. If both went at once, the game would see Tab without Shift.
    Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    // Tab goes up with Shift still held: the previous ant, not the next.
    EXPECT_TRUE(kit_->KeyReleased(DIK_TAB));
    EXPECT_TRUE(kit_->KeyDown(DIK_LSHIFT));
    EXPECT_FALSE(MoveNow().has_value());
    // A second poll with no change on the pad is what lets Shift go.
    Poll();
    EXPECT_FALSE(kit_->KeyDown(DIK_LSHIFT));
}

TEST_F(Gamepad, UnpluggingLetsGoOfItsKeys) {
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    ASSERT_TRUE(kit_->KeyDown(DIK_LEFT));
    // The d-pad button is still down when the pad goes, and the test sets no release. The kit
    // itself must let go of the key, or the ant would keep walking.
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0);
    device_ = -1;
    Poll();
    EXPECT_FALSE(kit_->KeyDown(DIK_LEFT));
}

TEST_F(Gamepad, ThePadFollowsTheKeysInForce) {
    const KeysFileResult keys = ReadKeysText("Right = D\nDown = S\nHold = Enter\n");
    ASSERT_TRUE(keys.Problems.empty());
    // The pad's table is derived from the key map, so a button presses whatever key the player has
    // chosen: right now gives D, not the right arrow.
    kit_->SetPadKeys(PadKeysOf(keys.Map));
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_TRUE(kit_->KeyDown(DIK_D));
    EXPECT_FALSE(kit_->KeyDown(DIK_RIGHT));
    // Asked with the same map the pad's table came from; MoveNow would use the default one.
    std::optional<Move> move = RoomMoveOf(*kit_, keys.Map, false);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->Direction, Facing::Right);
    // Let go first, so that the next move can come from the stick alone.
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    // The stick takes the d-pad's keys.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, 30000), 0);
    // The poll inside this call delivers the stick's new position too, so Down and the hold key
    // arrive together. SpaceHeld is then true though the key behind it is Enter.
    Button(SDL_CONTROLLER_BUTTON_A, true);
    move = RoomMoveOf(*kit_, keys.Map, false);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->Direction, Facing::Down);
    EXPECT_TRUE(move->SpaceHeld) << "A holds the key that holds now";
}

// The other pad tests use the kit without setting a table, together with a default InputMap. That
// works only while these two tables agree.
TEST(PadButtons, TheDefaultKeysGiveThePadItsOwnTable) {
    const TPadKeyTable table = PadKeysOf(InputMap{});
    const TPadKeyTable defaults = DefaultPadKeys();
    for (std::size_t b = 0; b < PadButtonCount; ++b) {
        EXPECT_EQ(table[b].Key, defaults[b].Key) << b;
        EXPECT_EQ(table[b].With, defaults[b].With) << b;
    }
}

TEST(PadButtons, StandForTheKeysOfTheGame) {
    struct Case {
        SDL_GameControllerButton Button;
        // With is the key held together with Key; 0 means none.
        std::int32_t Key, With;
    };
    // Some buttons share a key on purpose: B and Start both give Escape, while X and Y, like the
    // two shoulders, differ only in Shift. The guide button gives no key at all.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, DIK_SPACE, 0},
        {SDL_CONTROLLER_BUTTON_B, DIK_ESCAPE, 0},
        {SDL_CONTROLLER_BUTTON_X, DIK_BACK, 0},
        {SDL_CONTROLLER_BUTTON_Y, DIK_BACK, DIK_LSHIFT},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, DIK_TAB, 0},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, DIK_TAB, DIK_LSHIFT},
        {SDL_CONTROLLER_BUTTON_BACK, DIK_F1, 0},
        {SDL_CONTROLLER_BUTTON_START, DIK_ESCAPE, 0},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, DIK_UP, 0},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, DIK_H, 0},  // a hint
        {SDL_CONTROLLER_BUTTON_GUIDE, 0, 0},
    };
    for (const Case& c : cases) {
        const TPadKeys keys = PadButtonKeys(c.Button);
        EXPECT_EQ(keys.Key, c.Key) << c.Button;
        EXPECT_EQ(keys.With, c.With) << c.Button;
    }
}

}  // namespace
}  // namespace vorn
