/*
 * Carries moves from the tick to the room's rules and turns the outcome into sound, speech,
 * timestamps and stored records. PlayMove is the common path: Act changes the room and returns a
 * StepResult, then PresentStep updates MoveState and walks the events in order, a Solved event
 * leading on to RecordSolvedRoom. Catching, fire and walkers have entry points that call the
 * room's rules directly. A replay silences the solved cheer, shortens the fire pauses and, but for
 * one room, keeps the solution from being stored.
 */
#include "game/moves.h"

#include <cstddef>

#include "game/message_box.h"
#include "rooms/room_loader.h"

namespace vorn {

bool RoomIs(const GameState& game, std::string_view code) {
    return RoomIs(game.room, code);
}

bool ReplayRunning(const GameState& game) {
    return ReplayRunning(game.room);
}

bool Recording(const GameState& game) {
    return !ReplayRunning(game) && !game.moves.ReplayFinished;
}

StepRules RulesOf(const GameState& game, std::string_view walkerSteering) {
    return {.Record = Recording(game), .WalkerSteering = walkerSteering};
}

std::string WalkerSteering(const GameState& game) {
    std::string text;
    for (const std::string& line : game.texts.IntroText) {
        text += line;
        text += "\r\n";
    }
    return text;
}

namespace {

// A room outside the list gives a best of 0, which reads the same as no record yet. With a best of
// 40, a player's 38 steps cheer a record and are stored, 40 get the plain cheer but are still
// stored, and 42 are only cheered.
void PresentSolved(GameState& game, TickContext& context) {
    RoomState& room = game.room;
    MoveState& moves = game.moves;
    moves.SolvedTime = context.Now();
    const bool played = Recording(game);
    const std::int32_t best =
        room.CurrentRoom >= 0 && static_cast<std::size_t>(room.CurrentRoom) < room.Rooms.size()
            ? room.Rooms[static_cast<std::size_t>(room.CurrentRoom)].BestSteps
            : 0;
    if (played) context.Dialog().Cheer(game, context, room.StepCount < best && best > 0);
    // A replay does not count as playing, so its solution is stored only in the room that
    // CodeTelocvicna names.
    if ((best >= room.StepCount || best == 0) && (played || RoomIs(game, CodeTelocvicna)))
        RecordSolvedRoom(game, context);
}

void PlayEffect(GameState& game, TickContext& context, Effect effect) {
    switch (effect) {
        case Effect::Step:
            context.Sound().PlayStep(game);
            break;
        case Effect::Move:
            context.Sound().PlayMove(game);
            break;
        case Effect::Crunch:
            context.Sound().PlayCrunch(game);
            break;
        case Effect::Plop:
            context.Sound().PlayPlop(game);
            break;
    }
}

void PresentTongue(GameState& game, TickContext& context, const StepEvent& event) {
    context.Speech().StopSpeech(game);
    context.Sound().PlayNamedWave(game, "Tongue");
    game.lbb.TongueStart = context.Now();
    game.lbb.TongueColumn = event.Column;
    // Index means an ant or an object depending on IsAnt, and only the matching tongue field is
    // set.
    if (event.IsAnt)
        game.lbb.TongueAnt = event.Index;
    else
        game.lbb.TongueObject = event.Index;
}

}  // namespace

void PresentStep(GameState& game, TickContext& context, const Move& move,
                 const StepResult& result) {
    MoveState& moves = game.moves;
    // A move that did not act leaves no trace: activity time, step flags and events are all
    // skipped.
    if (!result.Acted) return;
    const std::uint32_t now = context.Now();
    // A replayed grab is no sign of the player.
    if (move.Kind != MoveKind::Grab) moves.LastActivityTime = now;
    if (move.Kind == MoveKind::Step || move.Kind == MoveKind::Eat) {
        moves.LastStepTime = now;
        // These describe the last step only.
        moves.AntMoved = result.Moved;
        moves.WalkerPushed = result.WalkerPushed;
    }
    // AteThisStep is only raised here, so a following move that eats nothing leaves it set.
    if (result.Ate > 0) {
        moves.AteThisStep = true;
        moves.LeavesEaten += result.Ate;
    }
    for (const StepEvent& event : result.Events) {
        switch (event.Kind) {
            case EventKind::Sound:
                PlayEffect(game, context, event.Sound);
                break;
            case EventKind::Caught:
                if (event.CriesOut) context.Dialog().CryOut(game, context, event.Index);
                break;
            case EventKind::Solved:
                PresentSolved(game, context);
                break;
            case EventKind::TongueTook:
                PresentTongue(game, context, event);
                break;
            case EventKind::Burnt:
            case EventKind::Lost:
                // The tick spreads the fire itself once the ant has arrived (ChainReaction).
                break;
        }
    }
}

void PlayMove(GameState& game, TickContext& context, const Move& move) {
    // RulesOf is evaluated before Act changes the room, so whether the move is recorded is settled
    // by the state before it.
    const StepResult result = Act(game.room, move, RulesOf(game));
    PresentStep(game, context, move, result);
}

// The overload on the room does the catching; the cry needs both its true result and react, so a
// caller can catch silently.
void CatchAnt(GameState& game, TickContext& context, std::int32_t index, bool react) {
    if (CatchAnt(game.room, index) && react) context.Dialog().CryOut(game, context, index);
}

void CatchCheck(GameState& game, TickContext& context) {
    for (const StepEvent& event : CatchCheck(game.room)) {
        if (event.CriesOut) context.Dialog().CryOut(game, context, event.Index);
    }
}

namespace {

// Draws frames until more than limit milliseconds have passed. A clock that never moves (a
// headless one nobody advances) cannot hold the tick here for ever.
void SpreadPause(GameState& game, TickContext& context, std::uint32_t limit) {
    const std::uint32_t start = context.Now();
    for (int frames = 0; frames < 10000; ++frames) {
        context.Draw().DrawPauseFrame(game, context);
        // Unsigned subtraction keeps the elapsed time right when the clock wraps. The test comes
        // after drawing, so each fire gets at least one frame.
        if (context.Now() - start > limit) return;
    }
}

}  // namespace

bool ChainReaction(GameState& game, TickContext& context) {
    RoomState& room = game.room;
    bool spread = false;
    // Wave by wave: after each object that catches fire the search starts again from the first
    // fire, so the new fire spreads before the rest of the old wave.
    while (const std::optional<Burn> burn = SpreadFireOnce(room)) {
        spread = true;
        if (burn->Lost) {
            game.moves.LostTime = context.Now();
            context.Dialog().Regret(game, context);
        }
        context.Sound().PlayPlop(game);
        room.Objects[static_cast<std::size_t>(burn->Index)].Frame = context.random.Random(7);
        game.moves.Busy = true;
        // ReplayFinished is asked too, because a replay that has just ended no longer reads as
        // running.
        const bool fast = ReplayRunning(game) || game.moves.ReplayFinished;
        SpreadPause(game, context, fast ? 50 : 150);
    }
    return spread;
}

void WalkersStep(GameState& game) {
    WalkersWalk(game.room, WalkerSteering(game));
}

void NextAnt(GameState& game, TickContext& context) {
    PlayMove(game, context, {.Kind = MoveKind::NextAnt});
}

void PreviousAnt(GameState& game, TickContext& context) {
    PlayMove(game, context, {.Kind = MoveKind::PreviousAnt});
}

void StepAnt(GameState& game, TickContext& context, Facing direction, bool spaceHeld) {
    PlayMove(game, context,
             {.Kind = MoveKind::Step, .Direction = direction, .SpaceHeld = spaceHeld});
}

void EatStep(GameState& game, TickContext& context, Facing direction, bool spaceHeld) {
    PlayMove(game, context,
             {.Kind = MoveKind::Eat, .Direction = direction, .SpaceHeld = spaceHeld});
}

void ReplayGrabMark(GameState& game, TickContext& context) {
    // A grab mark does nothing while Busy is set, as ChainReaction sets it when a fire spreads.
    if (game.moves.Busy) return;
    PlayMove(game, context, {.Kind = MoveKind::Grab});
}

std::string RoomCompanionPath(const GameState& game, std::string_view extension) {
    const std::string_view code = CurrentCode(game.room);
    // For a user room the code is itself the script's path, so no folder is put in front. A
    // built-in room LBB with .sol gives DATA\LEVELS\LBB.sol.
    if (game.room.IsUserRoom) return StripExtension(code) + std::string(extension);
    return "DATA\\LEVELS\\" + std::string(code) + std::string(extension);
}

void RecordSolvedRoom(GameState& game, TickContext& context) {
    RoomState& room = game.room;
    // Without an entry in the list there is nowhere to keep the best count, so the solution is not
    // written either.
    if (room.CurrentRoom < 0 || static_cast<std::size_t>(room.CurrentRoom) >= room.Rooms.size())
        return;
    TMistnost& entry = room.Rooms[static_cast<std::size_t>(room.CurrentRoom)];
    // The solution first: a best count stored without its solution could never be replayed.
    if (!context.files.WriteLine(RoomCompanionPath(game, ".sol"), room.SolutionText)) {
        // Returning here leaves BestSteps as it was, so the same step count still qualifies on a
        // later solve.
        ShowSaveFailure(game, context.files.LastWriteError());
        return;
    }
    entry.BestSteps = room.StepCount;
    context.Progress().SaveProgress(game);
}

}  // namespace vorn
