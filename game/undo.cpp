/*
 * Copies the changeable part of a room into a TRoomPosition and back, and decides when such a copy
 * is noted and when one may be restored. NoteStepForUndo hands the position before an action to
 * the history; UndoStep and RedoStep pass in the present position and put the returned one on the
 * board. Taking and putting have to cover the same fields, since a field missing from either would
 * not follow an undo. A reload of the room goes through the same lists.
 */
#include "game/undo.h"

#include <cstddef>
#include <utility>

#include "game/input_map.h"
#include "game/moves.h"
#include "game/room_entry.h"
#include "game/tick.h"

namespace vorn {

namespace {

// The line machinery starts afresh, as after loading a saved game.
void SilenceLines(GameState& game, TickContext& context, std::uint32_t now) {
    context.Speech().StopSpeech(game);
    ResetLineState(game, now);
}

}  // namespace

TRoomPosition TakeRoomPosition(const GameState& game) {
    const RoomState& room = game.room;
    TRoomPosition p;
    p.Objects = room.Objects;
    p.Ants = room.Ants;
    p.CurrentAnt = room.CurrentAnt;
    p.StepCount = room.StepCount;
    p.SolutionText = room.SolutionText;
    // ReplayPos counts from 1 and names the next character to replay. With the text "abcd" and
    // ReplayPos 3, "ab" has been played and is kept. The upper bound, size + 1, means everything
    // was played, so resize can never lengthen the text.
    if (ReplayRunning(game) && room.ReplayPos >= 1 &&
        static_cast<std::size_t>(room.ReplayPos) <= room.SolutionText.size() + 1)
        p.SolutionText.resize(static_cast<std::size_t>(room.ReplayPos - 1));
    p.SpareDrops = room.SpareDrops;
    p.DialogLines = room.DialogLines;
    p.UserSentences = room.UserSentences;
    p.LeavesEaten = game.moves.LeavesEaten;
    // Only the fact of the loss is kept; PutRoomPosition makes a fresh time stamp from it.
    p.Lost = game.moves.LostTime != 0;
    p.AntMoved = game.moves.AntMoved;
    p.WalkerPushed = game.moves.WalkerPushed;
    p.LbbEndingCount = game.lbb.LbbEndingCount;
    p.TongueColumn = game.lbb.TongueColumn;
    p.TongueAnt = game.lbb.TongueAnt;
    p.TongueObject = game.lbb.TongueObject;
    return p;
}

void PutRoomPosition(GameState& game, TickContext& context, const TRoomPosition& position) {
    const std::uint32_t now = context.Now();
    RoomState& room = game.room;
    room.Objects = position.Objects;
    room.Ants = position.Ants;
    room.CurrentAnt = position.CurrentAnt;
    room.StepCount = position.StepCount;
    room.SolutionText = position.SolutionText;
    // The noted text was already cut at the replay position, so it can stand as an ordinary record
    // without a replay.
    room.ReplayPos = 0;
    room.SpareDrops = position.SpareDrops;
    room.DialogLines = position.DialogLines;
    room.UserSentences = position.UserSentences;

    MoveState& moves = game.moves;
    moves.LeavesEaten = position.LeavesEaten;
    // A lost position stays lost until it is undone or the room restarts; 0 would mean "not lost".
    moves.LostTime = position.Lost ? (now != 0 ? now : 1) : 0;
    moves.AntMoved = position.AntMoved;
    moves.WalkerPushed = position.WalkerPushed;
    moves.ReplayDouble = false;
    moves.ReplayFinished = false;
    moves.AteThisStep = false;
    moves.LastStepTime = now;
    moves.LastActivityTime = now;

    game.lbb.LbbEndingCount = position.LbbEndingCount;
    game.lbb.TongueColumn = position.TongueColumn;
    game.lbb.TongueAnt = position.TongueAnt;
    game.lbb.TongueObject = position.TongueObject;
    // The tongue's start time is not part of a position, so it is zeroed rather than restored.
    game.lbb.TongueStart = 0;
    SilenceLines(game, context, now);
}

void NoteStepForUndo(GameState& game) {
    // The demonstration always plays itself; nothing of it is ever undone.
    if (RoomIs(game, CodeTelocvicna)) return;
    const RoomState& room = game.room;
    // ReplayPos - 2 is the index of the character replayed just before this one. With "a+b" and
    // ReplayPos 3 that is the "+", whose own call has already noted the position, so a second
    // entry for "b" would split the pair.
    if (ReplayRunning(game) && room.ReplayPos >= 2 &&
        static_cast<std::size_t>(room.ReplayPos) <= room.SolutionText.size() + 1 &&
        room.SolutionText[static_cast<std::size_t>(room.ReplayPos - 2)] == GrabMark)
        return;
    game.undo.NoteBefore(TakeRoomPosition(game));
}

bool UndoAllowed(const GameState& game) {
    const MoveState& moves = game.moves;
    if (game.screen.GameScreen != Screen::Room) return false;
    if (ReplayRunning(game) || moves.ReplayFinished || moves.SolvedTime != 0) return false;
    if (RoomIs(game, CodeTelocvicna) || RoomIs(game, CodeGoodbye)) return false;
    if (RoomIs(game, CodeLbb) && game.lbb.LbbEndingCount >= 6) return false;
    // A lost room passes even while Busy is set, but the refusals above still apply to it.
    return !moves.Busy || moves.LostTime != 0;
}

bool UndoStep(GameState& game, TickContext& context) {
    if (!UndoAllowed(game)) return false;
    // The history needs the present position twice: to settle the pending one, and to store it as
    // the way forward again.
    const std::optional<TRoomPosition> back = game.undo.Undo(TakeRoomPosition(game));
    if (!back) return false;
    PutRoomPosition(game, context, *back);
    return true;
}

bool RedoStep(GameState& game, TickContext& context) {
    if (!UndoAllowed(game)) return false;
    const std::optional<TRoomPosition> forward = game.undo.Redo(TakeRoomPosition(game));
    if (!forward) return false;
    PutRoomPosition(game, context, *forward);
    return true;
}

void UndoKeysStep(GameState& game, TickContext& context) {
    const TKit& kit = context.kit;
    const InputMap& map = game.input;
    const bool back = Released(kit, map, Action::Undo);
    const bool control = Held(kit, map, Action::Control);
    const bool modifier = Held(kit, map, Action::Modifier);
    const bool undo = (back && !modifier) || (control && Released(kit, map, Action::ControlUndo));
    const bool redo = (back && modifier) || (control && Released(kit, map, Action::ControlRedo));
    if (undo && UndoStep(game, context)) ClickSound(game, context);
    // When both are released in one tick, undo wins, and redo is not tried even if the undo had
    // nothing to take back.
    if (redo && !undo && RedoStep(game, context)) ClickSound(game, context);
}

bool ReloadRoomAsUndoEntry(GameState& game, TickContext& context) {
    TRoomPosition before = TakeRoomPosition(game);
    // The load clears the lists, as every new room does; this one keeps them.
    UndoHistory kept = std::move(game.undo);
    const bool loaded = ReloadRoom(game, context);
    game.undo = std::move(kept);
    // The position was taken before the load replaced it. It is noted only on success, and only
    // after the kept lists are back in place, or it would go into the lists that are thrown away.
    if (loaded) game.undo.NoteBefore(std::move(before));
    return loaded;
}

}  // namespace vorn
