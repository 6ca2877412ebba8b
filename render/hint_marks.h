// The hint's marks in the room: outlines around the ant to use and the object it moves, the
// walk and the push drawn on the board, and the hint's note above the board.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "platform/kit.h"

namespace vorn {

// left, top: the board's corner on the surface.
void DrawHintMarks(TKit& kit, const GameState& game, std::int32_t left, std::int32_t top);
void DrawHintNote(TKit& kit, const GameState& game);

}  // namespace vorn
