// A game controller on the world map: the left stick and the d-pad move the pointer, A clicks
// and X is the right click (a room's menu); B and Start go back, Back shows the help. The keys a
// pad presses for a room (the arrows, Space, Esc, ...) are left out on the map, where the pad's
// own buttons say what it means.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "game/input_map.h"
#include "platform/kit.h"

namespace vorn {

inline constexpr TPadButton PadClickButton = TPadButton::A;
inline constexpr TPadButton PadMenuButton = TPadButton::X;

// Pixels a tick at the stick's full push, and the d-pad's first and top speeds.
inline constexpr std::int32_t PadStickTopSpeed = 16;
inline constexpr std::int32_t PadDpadFirstSpeed = 3;
inline constexpr std::int32_t PadDpadTopSpeed = 12;

// The pointer's speed for one axis of the stick, in 1/256 pixels a tick: nothing inside the dead
// zone, then growing with the square of the push, so small pushes aim finely.
std::int32_t StickSpeed(std::int32_t value);

// Moves the map's pointer by the pad and turns A and X into the left and right click.
void PadPointerStep(GameState& game, const TKit& kit);

// The pad's buttons on the map that stand for the action (B and Start for Back, Back for Help).
bool PadButtonReleasedFor(const TKit& kit, Action action);

// A key of the action went up in this poll, leaving out the keys a pad pressed, or a pad's
// button stands for it; held likewise.
bool ReleasedOnMap(const TKit& kit, const InputMap& map, Action action);
bool HeldOnMap(const TKit& kit, const InputMap& map, Action action);

}  // namespace vorn
