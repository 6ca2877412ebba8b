// Keyboard and mouse state as the game reads it: the window system's events change a live
// state at any time; PollInput takes a snapshot, and every question is answered from the last
// two snapshots. A key or button that changes twice between two polls (a quick tap, a touchpad's
// tap-to-click) is not lost: the first change shows at the next poll, the second at the one
// after, so a tap counts once, held at one poll and released at the next.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/key_codes.h"

namespace vorn {

// A game controller's buttons, in the order of SDL's game controller API.
enum class TPadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
inline constexpr std::size_t PadButtonCount = static_cast<std::size_t>(TPadButton::Count);

// What a pad's button presses for a room: a key, and a key held with it (Shift), or 0. The
// d-pad's keys serve the left stick too.
struct TPadKeys {
    std::int32_t Key = 0;
    std::int32_t With = 0;
};
using TPadKeyTable = std::array<TPadKeys, PadButtonCount>;

class TInputState {
  public:
    static constexpr std::int32_t ButtonCount = 3;

    // Live changes (events). Codes outside 0..255 and buttons outside 0..2 are ignored.
    void SetKey(std::int32_t key, bool down);
    void SetButton(std::int32_t button, bool down);
    void SetPointer(std::int32_t x, std::int32_t y);
    // A key a pad's button or stick presses for the game; its last change is marked as the pad's.
    void SetPadKey(std::int32_t key, bool down);
    // The pads' own buttons, and the left stick (-32768..32767 each way, 0 in the middle).
    void SetPadButton(TPadButton button, bool down);
    void SetPadStick(std::int32_t x, std::int32_t y);
    // The names of the connected pad's buttons ("A", "Start"); all empty while none is.
    void SetPadButtonNames(const std::array<std::string, PadButtonCount>& names);
    // Everything up (the window lost the focus); changes not yet polled are dropped.
    void ReleaseAll();

    // The snapshot.
    void Poll();

    bool KeyDown(std::int32_t key) const { return Valid(key) && now_[Index(key)]; }
    bool KeyPressed(std::int32_t key) const {
        return Valid(key) && now_[Index(key)] && !before_[Index(key)];
    }
    bool KeyReleased(std::int32_t key) const {
        return Valid(key) && !now_[Index(key)] && before_[Index(key)];
    }
    bool ButtonDown(std::int32_t button) const {
        return button >= 0 && button < ButtonCount && buttonsNow_[static_cast<std::size_t>(button)];
    }
    std::int32_t DeltaX() const { return deltaX_; }
    std::int32_t DeltaY() const { return deltaY_; }
    std::int32_t X() const { return x_; }
    std::int32_t Y() const { return y_; }
    bool LiveKeyDown(std::int32_t key) const { return Valid(key) && live_[Index(key)]; }
    // The key's last press or release at this poll came from a pad.
    bool KeyFromPad(std::int32_t key) const { return Valid(key) && padMarkNow_[Index(key)]; }
    bool PadButtonDown(TPadButton button) const { return padNow_[PadIndex(button)]; }
    bool PadButtonReleased(TPadButton button) const {
        return !padNow_[PadIndex(button)] && padBefore_[PadIndex(button)];
    }
    std::int32_t PadStickX() const { return stickX_; }
    std::int32_t PadStickY() const { return stickY_; }
    const std::string& PadButtonName(TPadButton button) const {
        return padNames_[PadIndex(button)];
    }

  private:
    static bool Valid(std::int32_t key) { return key >= 0 && key < KeyCodeCount; }
    static std::size_t Index(std::int32_t key) { return static_cast<std::size_t>(key); }
    static std::size_t PadIndex(TPadButton button) { return static_cast<std::size_t>(button); }

    std::array<bool, KeyCodeCount> live_{};
    std::array<bool, KeyCodeCount> now_{};
    std::array<bool, KeyCodeCount> before_{};
    // Whether the key went down (up) since the last poll.
    std::array<bool, KeyCodeCount> wentDown_{};
    std::array<bool, KeyCodeCount> wentUp_{};
    std::array<bool, ButtonCount> buttonsLive_{};
    std::array<bool, ButtonCount> buttonsNow_{};
    std::array<bool, ButtonCount> buttonsWentDown_{};
    std::array<bool, ButtonCount> buttonsWentUp_{};
    std::int32_t liveX_ = SurfaceCentreX;
    std::int32_t liveY_ = SurfaceCentreY;
    std::int32_t x_ = SurfaceCentreX;
    std::int32_t y_ = SurfaceCentreY;
    std::int32_t deltaX_ = 0;
    std::int32_t deltaY_ = 0;
    std::array<bool, KeyCodeCount> padMarkLive_{};
    std::array<bool, KeyCodeCount> padMarkNow_{};
    std::array<bool, PadButtonCount> padLive_{};
    std::array<bool, PadButtonCount> padNow_{};
    std::array<bool, PadButtonCount> padBefore_{};
    std::array<bool, PadButtonCount> padWentDown_{};
    std::array<bool, PadButtonCount> padWentUp_{};
    std::int32_t liveStickX_ = 0, liveStickY_ = 0, stickX_ = 0, stickY_ = 0;
    std::array<std::string, PadButtonCount> padNames_;

    static constexpr std::int32_t SurfaceCentreX = 512;
    static constexpr std::int32_t SurfaceCentreY = 384;
};

}  // namespace vorn
