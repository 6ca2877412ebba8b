#include "platform/input_state.h"

namespace vorn {

void TInputState::SetKey(std::int32_t key, bool down) {
    if (Valid(key)) live_[Index(key)] = down;
}

void TInputState::SetButton(std::int32_t button, bool down) {
    if (button >= 0 && button < ButtonCount) buttonsLive_[static_cast<std::size_t>(button)] = down;
}

void TInputState::SetPointer(std::int32_t x, std::int32_t y) {
    liveX_ = x;
    liveY_ = y;
}

void TInputState::ReleaseAll() {
    live_.fill(false);
    buttonsLive_.fill(false);
}

void TInputState::Poll() {
    before_ = now_;
    now_ = live_;
    buttonsNow_ = buttonsLive_;
    // Motion is the difference of absolute positions, so the game's pointer, which adds the
    // motion up, follows the system pointer exactly.
    deltaX_ = liveX_ - x_;
    deltaY_ = liveY_ - y_;
    x_ = liveX_;
    y_ = liveY_;
}

}  // namespace vorn
