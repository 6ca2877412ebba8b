// The game's message box outside the file chooser: a refused room, a failed save. It is drawn
// over the map or the room and has the keys and clicks to itself until OK, Enter or Esc.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/tick_context.h"

namespace vorn {

// The text of the box for a save that failed; `detail` is the writer's own message (the file
// and the system's reason), from which the first line names the cause a player can act on.
std::string SaveFailureText(std::string_view detail, std::int32_t language);

// Puts that box up, unless a box is already up (the first failure is the one to read).
void ShowSaveFailure(GameState& game, std::string_view detail);

// Room screen: while a box is up it takes the tick (the volume keys go on); true when it did.
bool RoomMessageTick(GameState& game, TickContext& context);

}  // namespace vorn
