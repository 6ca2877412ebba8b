// Entering, reloading and leaving rooms, and the move files: saved games and solutions.
#pragma once

#include <cstdint>
#include <string>

#include "game/game_state.h"
#include "game/tick_context.h"
#include "rooms/user_room.h"

namespace vorn {

// The line machinery starts afresh: no line is spoken, the last one ended now.
void ResetLineState(GameState& game, std::uint32_t now);

// What every room load resets for the tick: room timers, the outcome, the room's own counters
// and the line state.
void ResetRoomTimers(GameState& game, TickContext& context);

// Loads the current room afresh: a built-in room from "DATA\LEVELS\" + code + ".vpk", a custom
// room from its script. False when the file is missing or refused (the old model then stays).
bool ReloadRoom(GameState& game, TickContext& context);

// The world map's ways into a room. A room whose file is missing or refused is not entered: the
// map stays and its message box names the file.
void EnterRoomToPlay(GameState& game, TickContext& context, std::int32_t index);
void EnterRoomToReplay(GameState& game, TickContext& context, std::int32_t index);
// The text of that box, in the language given.
std::string RoomFileFaultText(const std::string& file, std::int32_t language);
// Opens a custom room script as the user room entry; the loader's verdict, for the room check.
UserRoomLoad OpenCustomRoom(GameState& game, TickContext& context, const std::string& scriptPath);

// Back to the world map (Abort, a solved room, a refused custom room).
void LeaveRoomForMap(GameState& game, TickContext& context);

// Writes SolutionText as the one line of the file.
bool SaveMoves(GameState& game, TickContext& context, const std::string& path);
// When the file exists: SolutionText := its first line and the replay starts at its first
// character, with the replay and line state of the tick reset. False when there is no file.
bool LoadMoves(GameState& game, TickContext& context, const std::string& path);
// The same from a move text in memory (a tool's --moves).
void StartReplay(GameState& game, TickContext& context, const std::string& moves);

}  // namespace vorn
