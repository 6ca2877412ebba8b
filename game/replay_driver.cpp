#include "game/replay_driver.h"

#include "game/lbb_tongue.h"
#include "game/moves.h"
#include "game/room_entry.h"
#include "game/tick.h"

namespace vorn {

void ReplayDrawing::DrawFrame(GameState& game, TickContext& context) {
    ++frames_;
    TongueFrame(game, context);
}

void ReplayDrawing::DrawPauseFrame(GameState& game, TickContext& context) {
    DrawFrame(game, context);
    clock_.Advance(ReplayTickMs);
}

bool ReplaySolved(const GameState& game) {
    return game.moves.SolvedTime != 0 || (RoomIs(game, CodeLbb) && game.lbb.LbbEndingCount >= 6);
}

bool RoomAtRest(const GameState& game) {
    if (game.moves.Busy || game.lbb.TongueStart != 0) return false;
    for (const TAnt& ant : game.room.Ants) {
        if (ant.ShiftX != 0 || ant.ShiftY != 0) return false;
    }
    for (const TObjekt& object : game.room.Objects) {
        if (object.ShiftX != 0 || object.ShiftY != 0) return false;
    }
    return true;
}

ReplayRun RunReplay(GameState& game, TickContext& context, THeadlessClock& clock, DrawSeam& drawing,
                    std::int64_t idleLimit) {
    ReplayRun run;
    std::int64_t idle = 0;
    std::int32_t lastPos = game.room.ReplayPos;
    // The demonstration room counts as replaying for ever and starts its text again once it ran
    // out: there the replay is over once its text has run out.
    bool ranOut = false;
    // No character needs more than a slide, a caught ant's animation or a meal of the tongue.
    const std::int64_t limit =
        3000 + 200 * static_cast<std::int64_t>(game.room.SolutionText.size());
    while (true) {
        clock.Advance(ReplayTickMs);
        PowerTimerProcess(game, context);
        drawing.DrawFrame(game, context);
        ++run.Ticks;
        run.Solved = ReplaySolved(game);
        run.Lost = game.moves.LostTime != 0;
        if (run.Solved || run.Lost) break;
        if (game.screen.GameScreen != Screen::Room) break;
        ranOut = ranOut || game.moves.ReplayFinished;
        if ((!ReplayRunning(game) || ranOut) && RoomAtRest(game)) break;
        if (run.Ticks > limit) {
            run.GaveUp = true;
            break;
        }
        // A spoken line is something happening: the demonstration waits for its commentary.
        if (game.room.ReplayPos != lastPos || game.lines.CurrentLine >= 0) {
            lastPos = game.room.ReplayPos;
            idle = 0;
        } else if (++idle > idleLimit) {
            run.GaveUp = true;
            break;
        }
    }
    return run;
}

bool StartRoomReplay(GameState& game, TickContext& context, const std::string& moves) {
    game.screen.GameScreen = Screen::Room;
    game.screen.ReplayMode = !RoomIs(game, CodeLbb);
    if (!ReloadRoom(game, context)) return false;
    StartReplay(game, context, moves);
    return true;
}

}  // namespace vorn
