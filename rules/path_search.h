// The walking route of an ant to a clicked square.
#pragma once

#include <cstdint>

#include "rooms/random_source.h"
#include "rooms/room_model.h"

namespace vorn {

// False on a wall, on an ant or object cell, in room "LBB" on row 6 at x <= 10, and, unless hero
// is 3, on and next to any cell of a kind 13 object. Lift zones are walkable.
bool SquareWalkable(const RoomState& state, int x, int y, Hero hero);

// Finds a shortest route for hero from the start square to the target and appends it to
// SolutionText as "<" ">" "^" "v" moves, with ReplayPos set to its first move so the tick walks
// it like a replay. Among equally short routes the random neighbour order decides. When a route
// was added, keepSpeechOnce is set (the line being spoken survives the next speech stop) and the
// result is true.
bool FindPath(RoomState& state, IRandom& random, int startX, int startY, int targetX, int targetY,
              Hero hero, bool& keepSpeechOnce);

}  // namespace vorn
