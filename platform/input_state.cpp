#include "platform/input_state.h"

namespace vorn {

namespace {

// The state one poll shows: a change since the last poll shows even when it was undone before
// this poll; a second change waits for the next poll, where the live state shows it.
template <std::size_t N>
void Snapshot(std::array<bool, N>& now, const std::array<bool, N>& live,
              std::array<bool, N>& wentDown, std::array<bool, N>& wentUp) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!now[i] && wentDown[i])
            now[i] = true;
        else if (now[i] && wentUp[i])
            now[i] = false;
        else
            now[i] = live[i];
    }
    wentDown.fill(false);
    wentUp.fill(false);
}

}  // namespace

void TInputState::SetKey(std::int32_t key, bool down) {
    if (!Valid(key)) return;
    const std::size_t i = Index(key);
    padMarkLive_[i] = false;
    if (live_[i] != down) (down ? wentDown_ : wentUp_)[i] = true;
    live_[i] = down;
}

void TInputState::SetPadKey(std::int32_t key, bool down) {
    if (!Valid(key)) return;
    SetKey(key, down);
    padMarkLive_[Index(key)] = true;
}

void TInputState::SetPadButton(TPadButton button, bool down) {
    const std::size_t i = PadIndex(button);
    if (i >= PadButtonCount) return;
    if (padLive_[i] != down) (down ? padWentDown_ : padWentUp_)[i] = true;
    padLive_[i] = down;
}

void TInputState::SetPadStick(std::int32_t x, std::int32_t y) {
    liveStickX_ = x;
    liveStickY_ = y;
}

void TInputState::SetPadButtonNames(const std::array<std::string, PadButtonCount>& names) {
    padNames_ = names;
}

void TInputState::SetButton(std::int32_t button, bool down) {
    if (button < 0 || button >= ButtonCount) return;
    const std::size_t i = static_cast<std::size_t>(button);
    if (buttonsLive_[i] != down) (down ? buttonsWentDown_ : buttonsWentUp_)[i] = true;
    buttonsLive_[i] = down;
}

void TInputState::SetPointer(std::int32_t x, std::int32_t y) {
    liveX_ = x;
    liveY_ = y;
}

void TInputState::ReleaseAll() {
    live_.fill(false);
    buttonsLive_.fill(false);
    wentDown_.fill(false);
    wentUp_.fill(false);
    buttonsWentDown_.fill(false);
    buttonsWentUp_.fill(false);
    padLive_.fill(false);
    padWentDown_.fill(false);
    padWentUp_.fill(false);
    liveStickX_ = liveStickY_ = 0;
}

void TInputState::Poll() {
    before_ = now_;
    Snapshot(now_, live_, wentDown_, wentUp_);
    Snapshot(buttonsNow_, buttonsLive_, buttonsWentDown_, buttonsWentUp_);
    padMarkNow_ = padMarkLive_;
    padBefore_ = padNow_;
    Snapshot(padNow_, padLive_, padWentDown_, padWentUp_);
    stickX_ = liveStickX_;
    stickY_ = liveStickY_;
    // Motion is the difference of absolute positions, so the game's pointer, which adds the
    // motion up, follows the system pointer exactly.
    deltaX_ = liveX_ - x_;
    deltaY_ = liveY_ - y_;
    x_ = liveX_;
    y_ = liveY_;
}

}  // namespace vorn
