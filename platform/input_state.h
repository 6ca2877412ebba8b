// Keyboard and mouse state as the game reads it: the window system's events change a live
// state at any time; PollInput takes a snapshot, and every question is answered from the last
// two snapshots. A key or button that changes twice between two polls (a quick tap, a touchpad's
// tap-to-click) is not lost: the first change shows at the next poll, the second at the one
// after, so a tap counts once, held at one poll and released at the next.
#pragma once

#include <array>
#include <cstdint>

#include "platform/key_codes.h"

namespace vorn {

class TInputState {
  public:
    static constexpr std::int32_t ButtonCount = 3;

    // Live changes (events). Codes outside 0..255 and buttons outside 0..2 are ignored.
    void SetKey(std::int32_t key, bool down);
    void SetButton(std::int32_t button, bool down);
    void SetPointer(std::int32_t x, std::int32_t y);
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

  private:
    static bool Valid(std::int32_t key) { return key >= 0 && key < KeyCodeCount; }
    static std::size_t Index(std::int32_t key) { return static_cast<std::size_t>(key); }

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

    static constexpr std::int32_t SurfaceCentreX = 512;
    static constexpr std::int32_t SurfaceCentreY = 384;
};

}  // namespace vorn
