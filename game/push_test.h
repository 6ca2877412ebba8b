// Whether the squares ahead of a mover can make way, and which objects would move.
#pragma once

#include <cstdint>

#include "rooms/room_model.h"

namespace vorn {

// Modes of the push test besides the heroes 1..4.
inline constexpr int PushWallsAndAnts = -1;  // only walls and ants block
inline constexpr int PushFreeSquare = 5;     // the square must be entirely free

// Kinds that behave like drops when pushed: they never push anything themselves.
inline constexpr bool IsDropLike(int kind) {
    return kind == 0 || kind == 11 || kind == 12 || kind == 13 || kind == 24;
}

// Clears the five work flags of the push test on one object / on every object.
void ClearScratch(TObjekt& object);
void ClearAllScratch(RoomState& room);

// Can whatever stands on square (x, y) make way for a mover travelling by (dx, dy)?
// mode: PushWallsAndAnts, a hero 1..4 (the moving ant's rules), or PushFreeSquare.
// pusherKind: kind of the object that pushes, -1 for an ant. top: the outermost call (clears the
// flags first and refuses objects that were touched but cannot move). checkChain: refuse when a
// drop-like object would have to push another object.
// Marks with Moving every object that moves with the step. A square outside the room counts as
// a wall.
bool PushTest(RoomState& room, int mode, int x, int y, int dx, int dy, int pusherKind, bool top,
              bool checkChain);

// Some object was reached but will not move (a mover that does not push).
bool AnyTouchedNotMoving(const RoomState& room);

}  // namespace vorn
