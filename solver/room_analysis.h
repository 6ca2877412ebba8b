// What the walls alone say about a room: where a drop can still reach a lift zone, how many
// drop moves that takes at least, and a lower bound on the steps a position still needs.
#pragma once

#include <cstdint>
#include <vector>

#include "rooms/room_model.h"
#include "solver/step_adapter.h"

namespace vorn {

class RoomAnalysis {
  public:
    explicit RoomAnalysis(const RoomState& room);

    // False when the drops still able to reach a lift zone are too few to cover them all.
    bool Alive(const SolverPosition& position) const;
    // Steps still needed at least (never more than the truth; 0 when nothing is known).
    std::int32_t LowerBound(const SolverPosition& position) const;
    // The sum over lift zones of the drop moves to the nearest drop: a guide, not a bound.
    std::int32_t Estimate(const SolverPosition& position) const;
    // The same, with every square a drop would pass that an object stands on counting as
    // several moves (it must be cleared first): a guide for rooms full of furniture.
    std::int32_t EstimateAroundObjects(const SolverPosition& position) const;
    // One lift zone at a time: the lift zones still open count most, then how far the nearest
    // free drop is from the nearest open lift zone (around objects, as above).
    std::int32_t EstimateOneByOne(const SolverPosition& position) const;

    // Squares an ant may walk over without anything else happening.
    std::vector<std::uint8_t> WalkMap(const SolverPosition& position, std::size_t ant) const;

    // Per ant, a representative square (the first in column order) of where it can walk,
    // walls, objects and flytraps considered but not the other ants. scratch is working space.
    void Regions(const SolverPosition& position, std::vector<std::uint16_t>& out,
                 std::vector<std::uint8_t>& scratch) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Wall(int x, int y) const;
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  private:
    struct Targets;
    bool useful_ = false;  // drops are single squares and the bounds mean something
    bool lbb_ = false;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> walls_;
    std::vector<std::vector<std::int32_t>> distance_;  // per target: drop moves from each square
    std::vector<std::uint8_t> live_;
    std::vector<std::vector<std::size_t>> targets_;
    // Drop moves from each target's nearest free drop, around objects; Far where none. With
    // from, the square of that drop (or SIZE_MAX).
    std::vector<std::int32_t> AroundObjects(const SolverPosition& position,
                                            std::vector<std::size_t>* from = nullptr) const;
    // Steps of the nearest ant to a square next to square, objects on the way counted as
    // several steps.
    std::int32_t AntDistance(const SolverPosition& position, std::size_t square) const;
    bool push_ = false, pull_ = false;
    std::int32_t mostDropsPerStep_ = 1;
    const RoomState* room_ = nullptr;

    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
               static_cast<std::size_t>(y);
    }
    std::int32_t Needed(const SolverPosition& position) const;
    // Calls visit(object, x, y) for every cell an object still has, at its square in the room.
    template <class Visit>
    void ForEachCell(const SolverPosition& position, Visit visit) const {
        for (std::size_t j = 0; j < position.Objects.size(); ++j) {
            const SolverObject& o = position.Objects[j];
            const std::vector<TObjektCell>& cells = room_->Objects[j].Cells;
            for (std::size_t c = 0; c < cells.size() && c < 64; ++c)
                if (o.Cells & (std::uint64_t{1} << c))
                    visit(o, o.X + cells[c].DX, o.Y + cells[c].DY);
        }
    }
};

}  // namespace vorn
