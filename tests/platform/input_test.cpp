#include <gtest/gtest.h>

#include <set>

#include "platform/headless_kit.h"
#include "platform/key_codes.h"
#include "platform/sdl/key_map.h"

namespace vorn {
namespace {

// Every key the game names, by the scancode a player presses and the code the game expects.
TEST(KeyMap, CoversEveryKeyTheGameNames) {
    struct TCase {
        const char* Key;
        SDL_Scancode Scancode;
        std::int32_t Code;
    };
    const TCase cases[] = {
        {"Esc", SDL_SCANCODE_ESCAPE, 1},
        {"Tab", SDL_SCANCODE_TAB, 15},
        {"Left Shift", SDL_SCANCODE_LSHIFT, 42},
        {"Right Shift", SDL_SCANCODE_RSHIFT, 54},
        {"Space", SDL_SCANCODE_SPACE, 57},
        {"F1", SDL_SCANCODE_F1, 59},
        {"F2", SDL_SCANCODE_F2, 60},
        {"F3", SDL_SCANCODE_F3, 61},
        {"F4", SDL_SCANCODE_F4, 62},
        {"F5", SDL_SCANCODE_F5, 63},
        {"F6", SDL_SCANCODE_F6, 64},
        {"F7", SDL_SCANCODE_F7, 65},
        {"F8", SDL_SCANCODE_F8, 66},
        {"F9", SDL_SCANCODE_F9, 67},
        {"F10", SDL_SCANCODE_F10, 68},
        {"F11", SDL_SCANCODE_F11, 87},
        {"F12", SDL_SCANCODE_F12, 88},
        {"Up", SDL_SCANCODE_UP, 200},
        {"Left", SDL_SCANCODE_LEFT, 203},
        {"Right", SDL_SCANCODE_RIGHT, 205},
        {"Down", SDL_SCANCODE_DOWN, 208},
        {"Left Ctrl", SDL_SCANCODE_LCTRL, 29},
        {"Right Ctrl", SDL_SCANCODE_RCTRL, 157},
        {"grave accent", SDL_SCANCODE_GRAVE, 41},
        {"numeric-pad point", SDL_SCANCODE_KP_PERIOD, 83},
        {"H", SDL_SCANCODE_H, 35},
        {"L", SDL_SCANCODE_L, 38},
        {"Insert", SDL_SCANCODE_INSERT, 210},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(DirectInputCode(c.Scancode), c.Code);
    }
    // The named constants agree with the numbers.
    EXPECT_EQ(DIK_DECIMAL, 83);
    EXPECT_EQ(DIK_INSERT, 210);
    EXPECT_EQ(DIK_RCONTROL, 157);
    EXPECT_EQ(DIK_F11, 87);
}

TEST(KeyMap, EveryCodeIsAValidKeyAndLettersAreTheirOwn) {
    std::set<SDL_Scancode> seen;
    for (const TKeyMapEntry& e : KeyMapTable()) {
        EXPECT_GT(e.Code, 0);
        EXPECT_LT(e.Code, KeyCodeCount);
        EXPECT_TRUE(seen.insert(e.Scancode).second) << "scancode twice: " << e.Scancode;
    }
    // The 26 letters and 10 digits each reach a code of their own.
    std::set<std::int32_t> codes;
    for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_0; ++s)
        codes.insert(DirectInputCode(static_cast<SDL_Scancode>(s)));
    EXPECT_EQ(codes.size(), 36u);
    EXPECT_EQ(codes.count(0), 0u);
    EXPECT_EQ(DirectInputCode(SDL_SCANCODE_UNKNOWN), 0);
}

// What the game sees after each poll, for events that happen between polls.
TEST(Input, KeyStatesComeFromTheLastTwoPolls) {
    struct TStep {
        const char* Events;  // "d" key down, "u" key up, between the previous poll and this one
        bool Down, Pressed, Released;
    };
    const TStep steps[] = {
        {"", false, false, false},
        {"d", true, true, false},   // pressed
        {"", true, false, false},   // held
        {"u", false, false, true},  // released
        {"", false, false, false},
        {"du", true, true, false},  // a tap between two polls: held at this poll,
        {"", false, false, true},   // released at the next
        {"d", true, true, false},
        {"ud", false, false, true},    // released and pressed again: the release shows first,
        {"", true, true, false},       // then the press
        {"dudu", false, false, true},  // two taps while held: the first change, then the live state
        {"", false, false, false},
        {"u", false, false, false},  // a release of a key that is up changes nothing
    };
    THeadlessKit kit;
    ASSERT_EQ(kit.StartInput(), 0);
    int n = 0;
    for (const TStep& s : steps) {
        SCOPED_TRACE("poll " + std::to_string(n++) + " after \"" + s.Events + "\"");
        for (const char* e = s.Events; *e; ++e)
            *e == 'd' ? kit.PressKey(DIK_SPACE) : kit.ReleaseKey(DIK_SPACE);
        ASSERT_EQ(kit.PollInput(), 0);
        EXPECT_EQ(kit.KeyDown(DIK_SPACE), s.Down);
        EXPECT_EQ(kit.KeyPressed(DIK_SPACE), s.Pressed);
        EXPECT_EQ(kit.KeyReleased(DIK_SPACE), s.Released);
        EXPECT_FALSE(kit.KeyDown(DIK_ESCAPE));
    }
    EXPECT_FALSE(kit.KeyDown(-1));
    EXPECT_FALSE(kit.KeyDown(256));
}

// A touchpad's tap-to-click: down and up before the game polls. It counts as one click.
TEST(Input, AQuickClickBetweenTwoPollsCountsOnce) {
    THeadlessKit kit;
    kit.StartInput();
    kit.PollInput();
    kit.SetButton(0, true);
    kit.SetButton(0, false);
    kit.PollInput();
    EXPECT_TRUE(kit.MouseButtonDown(0)) << "the tap is held at the first poll";
    kit.PollInput();
    EXPECT_TRUE(kit.MouseButtonUp(0)) << "and released at the next";
    kit.PollInput();
    EXPECT_TRUE(kit.MouseButtonUp(0));
    EXPECT_TRUE(kit.MouseButtonUp(1));
}

TEST(Input, MouseButtonsAndMotionAsOfThePoll) {
    THeadlessKit kit;
    kit.StartInput();
    kit.MovePointer(100, 200);
    kit.PollInput();
    kit.MovePointer(130, 190);
    kit.SetButton(0, true);
    // Nothing changes until the poll.
    EXPECT_FALSE(kit.MouseButtonDown(0));
    EXPECT_EQ(kit.MouseX(), 100);
    kit.PollInput();
    EXPECT_TRUE(kit.MouseButtonDown(0));
    EXPECT_FALSE(kit.MouseButtonUp(0));
    EXPECT_TRUE(kit.MouseButtonUp(1));
    EXPECT_EQ(kit.MouseDeltaX(), 30);
    EXPECT_EQ(kit.MouseDeltaY(), -10);
    EXPECT_EQ(kit.MouseX(), 130);
    EXPECT_EQ(kit.MouseY(), 190);
    kit.PollInput();
    EXPECT_EQ(kit.MouseDeltaX(), 0);  // motion is per poll
    kit.SetButton(0, false);
    kit.PollInput();
    EXPECT_TRUE(kit.MouseButtonUp(0));
    // Focus lost: everything reads as up after the next poll.
    kit.PressKey(DIK_LEFT);
    kit.SetButton(1, true);
    kit.Input().ReleaseAll();
    kit.PollInput();
    EXPECT_FALSE(kit.KeyDown(DIK_LEFT));
    EXPECT_FALSE(kit.MouseButtonDown(1));
}

}  // namespace
}  // namespace vorn
