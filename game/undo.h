// Undo and redo of the steps in a room: when a position is noted, the keys, and putting a noted
// position back. The lists themselves are UndoHistory's.
#pragma once

#include "game/game_state.h"
#include "game/tick_context.h"
#include "game/undo_history.h"

namespace vorn {

// The room as it stands. While a replay runs, the record is cut at the character about to be
// replayed, so the position and its text always belong together.
TRoomPosition TakeRoomPosition(const GameState& game);
// Puts a noted position back: the board, the record, the outcome; the replay is over and
// whatever was being said falls silent.
void PutRoomPosition(GameState& game, TickContext& context, const TRoomPosition& position);

// Called just before a step, an ant switch, a replayed character or a click on the board is
// carried out. A replayed "+" and the character it takes along in the same tick are one entry.
void NoteStepForUndo(GameState& game);

// Undo and redo work while the player plays: no replay or demonstration runs, the room is not
// solved and nothing slides; a lost room may always be taken back.
bool UndoAllowed(const GameState& game);
// True when a step was undone (or redone).
bool UndoStep(GameState& game, TickContext& context);
bool RedoStep(GameState& game, TickContext& context);

// Backspace or Ctrl+Z undoes; Shift+Backspace or Ctrl+Y redoes (on release, as every hotkey).
void UndoKeysStep(GameState& game, TickContext& context);

// Restart and loading a saved game reload the room as one more undoable entry: undo brings back
// the position they replaced. False when the room did not load (nothing changes then).
bool ReloadRoomAsUndoEntry(GameState& game, TickContext& context);

}  // namespace vorn
