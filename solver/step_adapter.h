// The one place where the solver meets the rules: a compact room position, and one move applied
// to it with what the move did. Everything else in the solver reasons only over these positions,
// so the rules can change their home without the search noticing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rooms/room_model.h"

namespace vorn {

// An object as far as the rules can change it while a room is played: where it stands, its kind
// (fire turns things into fire) and which of its starting cells are left (Harro eats arrow cells).
struct SolverObject {
    std::int16_t Kind = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::uint64_t Cells = 0;  // bit c: cell c of the room's starting object is still there
};

struct SolverAnt {
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int8_t Facing = 0;
    std::int8_t Held = -1;  // held object index; -1 none
    bool Caught = false;
};

struct SolverPosition {
    std::vector<SolverObject> Objects;
    std::vector<SolverAnt> Ants;
    std::int32_t CurrentAnt = 0;
    std::int32_t StepCount = 0;
    std::int32_t SpareDrops = 0;
    std::int32_t LeavesEaten = 0;
    std::int32_t Meals = 0;  // room "LBB": what the tongue has eaten

    bool operator==(const SolverPosition&) const = default;
};

// What one move did.
struct StepReport {
    bool Moved = false;   // the current ant changed square (a counted step)
    bool Pushed = false;  // an object moved, was pulled or lost a cell
    bool Solved = false;  // every lift zone covered (or "LBB" fed six times)
    bool Lost = false;    // an ant was caught, a needed drop burnt, or the tongue took an ant
};

// Applies moves with the rules' own step (rules/step.h), which also runs what follows a step
// once the slide is over: fire spreads, walkers walk, the tongue of "LBB" takes its meal.
class StepAdapter {
  public:
    // room: a room as the game's loaders left it (grid, objects, ants, code, dialog lines);
    // introText steers the walkers as in the game.
    StepAdapter(const RoomState& room, std::vector<std::string> introText);
    ~StepAdapter();
    StepAdapter(const StepAdapter&) = delete;
    StepAdapter& operator=(const StepAdapter&) = delete;

    // A fresh adapter over the same room, for another thread.
    std::unique_ptr<StepAdapter> Clone() const;

    const SolverPosition& Start() const { return start_; }
    // The room as loaded (grid, starting objects with all their cells, code).
    const RoomState& Room() const;

    // Applies one move character ("<" ">" "^" "v", "E" "3" "M" "W", "+", "_") to position.
    StepReport Apply(SolverPosition& position, char move);

    // The room is solved in this position (every lift zone covered, or "LBB" fed six times).
    bool Solved(const SolverPosition& position) const;

  private:
    struct Work;
    std::unique_ptr<Work> work_;
    SolverPosition start_;
};

// Reads a position out of a room model (objects, ants, counters); meals are those of "LBB".
SolverPosition PositionOf(const RoomState& room, const RoomState& start, std::int32_t leavesEaten,
                          std::int32_t meals);

}  // namespace vorn
