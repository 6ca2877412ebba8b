#pragma once
// The tongue of the creature in room "LBB": it reaches out along row 6 to where it took its prey
// and brings it back in 450 ms.

#include <cstdint>

#include "game/game_state.h"
#include "game/tick_context.h"

namespace vorn {

// Draws the tongue and its prey while the animation runs. The frame then hands over to the
// rules of the tongue (the cry as it turns back, the meal once it is home), so the meal
// completes in the first frame that sees the tongue home, and only in that one.
void DrawTongue(GameState& game, TickContext& context, std::uint32_t now);

}  // namespace vorn
