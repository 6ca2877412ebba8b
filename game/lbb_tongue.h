// Room "LBB": what the creature's tongue does to the game while it is drawn. The drawing calls
// TongueFrame on every frame it draws with the tongue out, so the meal completes at the drawing
// rate, exactly once.
#pragma once

#include "game/game_state.h"
#include "game/tick_context.h"

namespace vorn {

// The tongue's angle in degrees: out in 225 ms, back in another 225 ms.
double TongueDegrees(const GameState& game, std::uint32_t now);

// The state changes of one drawn frame of the tongue: the taken ant cries out when it starts to
// ride back; past 180 degrees the meal completes (the creature counts what it ate, speaks of it,
// and on its sixth meal the room's record is stored) and the tongue is put away.
void TongueFrame(GameState& game, TickContext& context);

}  // namespace vorn
