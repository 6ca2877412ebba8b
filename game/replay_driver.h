// Playing a move text through the real tick without a window: the headless kit, a clock that
// moves 20 ms a tick, and a frame drawn after every tick (the tongue of "LBB" completes its meal
// in the drawing). The replayer tool, the tests and the benchmarks all play rooms this way.
#pragma once

#include <cstdint>
#include <string>

#include "game/game_state.h"
#include "game/tick_context.h"
#include "platform/headless_kit.h"

namespace vorn {

inline constexpr std::uint32_t ReplayTickMs = 20;

// The drawing seam of a headless replay: no pictures, only the state changes the drawing makes;
// a frame drawn inside the tick (the fire's pause) lets one tick's time pass.
class ReplayDrawing : public DrawSeam {
  public:
    explicit ReplayDrawing(THeadlessClock& clock) : clock_(clock) {}
    void DrawFrame(GameState& game, TickContext& context) override;
    void DrawPauseFrame(GameState& game, TickContext& context) override;
    std::int64_t Frames() const { return frames_; }

  private:
    THeadlessClock& clock_;
    std::int64_t frames_ = 0;
};

struct ReplayRun {
    std::int64_t Ticks = 0;
    bool Solved = false;
    bool Lost = false;
    bool GaveUp = false;  // nothing happened for a long time (a room that waits for ever)
};

// The room is solved, counting the ending of "LBB" (six meals) as its solution.
bool ReplaySolved(const GameState& game);

// Nothing slides, waits or is taken by the tongue.
bool RoomAtRest(const GameState& game);

// Runs ticks until the replay has ended and the room is at rest, or the room is solved or lost.
// Gives up after idleLimit ticks in which the replay did not advance, or after far more ticks
// than its characters can take.
ReplayRun RunReplay(GameState& game, TickContext& context, THeadlessClock& clock, DrawSeam& drawing,
                    std::int64_t idleLimit = 3000);

// Loads the room and starts playing moves as the game replays a best solution; false when the
// room does not load.
bool StartRoomReplay(GameState& game, TickContext& context, const std::string& moves);

}  // namespace vorn
