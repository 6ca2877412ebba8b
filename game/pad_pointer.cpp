/*
 * Turns a controller's stick, d-pad and buttons into pointer and click state, and answers whether
 * an action's key or pad button went up. Both movement sources are summed in 1/256 pixels and go
 * through Glide, which carries the fraction from call to call in PadRestX and PadRestY.
 * PadPointerStep has to run once a tick, because the d-pad's acceleration counts its calls.
 */
#include "game/pad_pointer.h"

#include <algorithm>
#include <cstdlib>

namespace vorn {

namespace {

constexpr std::int32_t DeadZone = 8000;
constexpr std::int32_t FullPush = 32767;

struct PadChoice {
    Action Act;
    TPadButton Button;
};
constexpr PadChoice PadChoices[] = {
    {Action::Back, TPadButton::B},
    {Action::Back, TPadButton::Start},
    {Action::Help, TPadButton::Back},
};

std::int32_t DpadAxis(const TKit& kit, TPadButton minus, TPadButton plus) {
    return (kit.PadButtonDown(plus) ? 1 : 0) - (kit.PadButtonDown(minus) ? 1 : 0);
}

// Adds motion in 1/256 pixels to a coordinate, keeping the part below a pixel for later.
void Glide(std::int32_t& pointer, std::int32_t& rest, std::int32_t motion, std::int32_t size) {
    // With 200 left over, a motion of 100 makes 300: the pointer moves one pixel and 44 is kept.
    rest += motion;
    const std::int32_t whole = rest / 256;  // toward zero, so the rest keeps the sign
    rest -= whole * 256;
    const std::int32_t moved = std::clamp(pointer + whole, 0, size - 1);
    if (moved != pointer + whole) rest = 0;  // at the edge nothing is left to carry
    pointer = moved;
}

}  // namespace

std::int32_t StickSpeed(std::int32_t value) {
    // The cap lets -32768 count as a full push. A push of 20384 is half way past the dead zone and
    // gives a quarter of the top speed: 1024, or four pixels a tick.
    const std::int32_t push = std::min(std::abs(value), FullPush);
    if (push <= DeadZone) return 0;
    const double part = static_cast<double>(push - DeadZone) / (FullPush - DeadZone);
    const auto speed = static_cast<std::int32_t>(part * part * PadStickTopSpeed * 256.0);
    return value < 0 ? -speed : speed;
}

void PadPointerStep(GameState& game, const TKit& kit) {
    ScreenState& screen = game.screen;
    MapScreenState& map = game.map;
    const std::int32_t dpadX = DpadAxis(kit, TPadButton::DpadLeft, TPadButton::DpadRight);
    const std::int32_t dpadY = DpadAxis(kit, TPadButton::DpadUp, TPadButton::DpadDown);
    std::int32_t dpadSpeed = 0;
    if (dpadX != 0 || dpadY != 0) {
        // While held, the speed grows by one pixel every four ticks: 3 for the first four, then 4,
        // reaching the cap of 12 on the 37th.
        dpadSpeed = std::min(PadDpadFirstSpeed + map.PadDpadTicks / 4, PadDpadTopSpeed) * 256;
        ++map.PadDpadTicks;
    } else {
        map.PadDpadTicks = 0;
    }
    Glide(screen.PointerX, map.PadRestX, StickSpeed(kit.PadStickX()) + dpadX * dpadSpeed,
          SurfaceWidth);
    Glide(screen.PointerY, map.PadRestY, StickSpeed(kit.PadStickY()) + dpadY * dpadSpeed,
          SurfaceHeight);
    if (kit.PadButtonReleased(PadClickButton)) screen.LeftClick = true;
    if (kit.PadButtonReleased(PadMenuButton)) screen.RightClick = true;
}

bool PadButtonReleasedFor(const TKit& kit, Action action) {
    for (const PadChoice& choice : PadChoices)
        if (choice.Act == action && kit.PadButtonReleased(choice.Button)) return true;
    return false;
}

bool ReleasedOnMap(const TKit& kit, const InputMap& map, Action action) {
    // Key presses made by the pad are skipped, so a pad button's meaning comes from PadChoices
    // alone.
    for (const std::int32_t key : map.KeysOf(action))
        if (kit.KeyReleased(key) && !kit.KeyFromPad(key)) return true;
    return PadButtonReleasedFor(kit, action);
}

bool HeldOnMap(const TKit& kit, const InputMap& map, Action action) {
    for (const std::int32_t key : map.KeysOf(action))
        if (kit.KeyDown(key) && !kit.KeyFromPad(key)) return true;
    return false;
}

}  // namespace vorn
