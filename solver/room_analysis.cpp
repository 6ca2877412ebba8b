/*
 * Measures how far a room's drops are from where they must go, to guide and prune a search over
 * positions. The constructor searches backwards from each target over the bare walls and keeps one
 * table of drop moves per target; Alive, LowerBound and Estimate just look drops up in those
 * tables. EstimateAroundObjects and EstimateOneByOne run a weighted search on each call, because
 * objects and fire change from position to position. Regions and WalkMap deal with the ants'
 * walking instead. The analysis keeps a pointer to the room it was built from, so that room must
 * outlive it, and a position's ants and objects must stand in the same order as the room's.
 */
#include "solver/room_analysis.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <queue>

#include "rooms/room_codes.h"
#include "rules/move_text.h"

namespace vorn {

namespace {

// Stands for "not reached" in the distance tables and "no drop can get there" in results. Code
// that adds distances up has to test for it or cap it first, since a handful of these no longer
// fit in 32 bits.
constexpr std::int32_t Far = INT_MAX / 4;

bool HeroPresent(const RoomState& room, Hero hero) {
    return std::any_of(room.Ants.begin(), room.Ants.end(),
                       [hero](const TAnt& a) { return a.Hero == hero; });
}

// Where the tongue of "LBB" takes what stands on its row.
bool TongueSquare(int x, int y) {
    return y == 6 && x <= 10;
}

}  // namespace

// Squares outside the room count as walls, so the searches need no bounds check of their own. The
// order of the two tests matters: Index is only valid for a square inside.
bool RoomAnalysis::Wall(int x, int y) const {
    return !Inside(x, y) || walls_[Index(x, y)] != 0;
}

RoomAnalysis::RoomAnalysis(const RoomState& room) : room_(&room) {
    width_ = room.RoomWidth;
    height_ = room.RoomHeight;
    lbb_ = CurrentCode(room) == CodeLbb;
    walls_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y)
            walls_[Index(x, y)] =
                room.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] ==
                Square::Wall;

    // The tables are looked up by an object's own X and Y, which is the drop's square only when
    // the drop is one cell at offset 0, 0. One drop of another shape turns the whole analysis off:
    // Alive then says true and the bound and the estimates say 0.
    useful_ = true;
    std::size_t biggest = 1;
    std::size_t drops = 0;
    for (const TObjekt& o : room.Objects) {
        if (IsDropKind(o.Kind)) {
            ++drops;
            if (o.Cells.size() != 1 || o.Cells[0].DX != 0 || o.Cells[0].DY != 0) useful_ = false;
        } else {
            biggest = std::max(biggest, o.Cells.size());
        }
    }
    // A wide object can shove several drops at once; with none, a step moves one drop at most.
    mostDropsPerStep_ =
        biggest > 1 ? static_cast<std::int32_t>(std::max<std::size_t>(drops, 1)) : 1;

    // How a lone drop can move by d from square a: pushed (something stands behind it, on
    // a - d) or pulled (the puller steps on from a + d to a + 2d).
    const bool pull = HeroPresent(room, Hero::Pirk) || HeroPresent(room, Hero::Gorandic);
    bool push = HeroPresent(room, Hero::Zob) || HeroPresent(room, Hero::Gorandic) ||
                HeroPresent(room, Hero::Harro);
    // Pirk pulling a wide object may shove a drop with its other squares.
    if (HeroPresent(room, Hero::Pirk) && biggest > 1) push = true;

    // Each entry is a set of squares of which reaching any one will do. A lift zone is a set of
    // one square, since each zone needs its own drop; the tongue's row is a single set, since a
    // drop may be taken anywhere on it.
    std::vector<std::vector<std::size_t>> targets;
    if (lbb_) {
        std::vector<std::size_t> row;
        for (int x = 0; x < width_; ++x)
            if (!Wall(x, 6) && TongueSquare(x, 6)) row.push_back(Index(x, 6));
        // Added even when the row is empty, because the "LBB" branches read distance_[0] without
        // asking whether it exists.
        targets.push_back(row);
    } else {
        for (int x = 0; x < width_; ++x)
            for (int y = 0; y < height_; ++y)
                if (room.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] ==
                    Square::LiftZone)
                    targets.push_back({Index(x, y)});
    }
    live_.assign(walls_.size(), 0);
    targets_ = targets;
    push_ = push;
    pull_ = pull;
    for (const std::vector<std::size_t>& target : targets) {
        // Breadth first from all squares of the target at once. Every move costs 1, so the first
        // distance a square gets is its shortest and it is never queued again.
        std::vector<std::int32_t> dist(walls_.size(), Far);
        std::deque<std::pair<int, int>> queue;
        for (const std::size_t t : target) {
            dist[t] = 0;
            // Undoes Index, which counts down the columns: with a height of 10, square 23 is x =
            // 2, y = 3.
            queue.emplace_back(static_cast<int>(t) / height_, static_cast<int>(t) % height_);
        }
        // Backwards: from b, which squares a = b - d can send a drop to b?
        while (!queue.empty()) {
            const auto [bx, by] = queue.front();
            queue.pop_front();
            for (int d = 0; d < 4; ++d) {
                const int dx = FacingDX[static_cast<std::size_t>(d)];
                const int dy = FacingDY[static_cast<std::size_t>(d)];
                const int ax = bx - dx, ay = by - dy;
                if (Wall(ax, ay) || dist[Index(ax, ay)] != Far) continue;
                // Example with dx = 1, dy = 0 and b = (5, 3): the drop comes from a = (4, 3). A
                // push needs (3, 3) open for the pusher, a pull needs (6, 3) open for the puller
                // to step on to. Only walls are asked, as objects may move away later; this keeps
                // the distances from being too long.
                const bool pushed = push && !Wall(ax - dx, ay - dy);
                const bool pulled = pull && !Wall(bx + dx, by + dy);
                if (!pushed && !pulled) continue;
                dist[Index(ax, ay)] = dist[Index(bx, by)] + 1;
                queue.emplace_back(ax, ay);
            }
        }
        // A square is live when at least one target can be reached from it; which one is left to
        // the separate tables.
        for (std::size_t i = 0; i < dist.size(); ++i)
            if (dist[i] != Far) live_[i] = 1;
        distance_.push_back(std::move(dist));
    }
}

// Drops still required: one for each lift zone, or in "LBB" what is missing from six meals, so 4
// meals leave 2 and more than six leave 0.
std::int32_t RoomAnalysis::Needed(const SolverPosition& position) const {
    return lbb_ ? std::max(0, 6 - position.Meals) : static_cast<std::int32_t>(distance_.size());
}

// False proves the position lost, but true proves nothing: objects in the way are ignored, and one
// drop may serve as the reachable one for several zones. Both tests are needed, as two live drops
// may be enough in number while neither can reach the second zone.
bool RoomAnalysis::Alive(const SolverPosition& position) const {
    if (!useful_) return true;
    std::int32_t usable = 0;
    for (const SolverObject& o : position.Objects)
        if (IsDropKind(o.Kind) && Inside(o.X, o.Y) && live_[Index(o.X, o.Y)]) ++usable;
    if (usable < Needed(position)) return false;
    // Every lift zone needs a drop that can still get there.
    for (const std::vector<std::int32_t>& dist : distance_) {
        bool reachable = false;
        for (const SolverObject& o : position.Objects)
            reachable = reachable ||
                        (IsDropKind(o.Kind) && Inside(o.X, o.Y) && dist[Index(o.X, o.Y)] != Far);
        if (!reachable) return false;
    }
    return true;
}

std::int32_t RoomAnalysis::LowerBound(const SolverPosition& position) const {
    if (!useful_) return 0;
    std::int32_t sum = 0, most = 0;
    if (lbb_) {
        std::vector<std::int32_t> nearest;
        for (const SolverObject& o : position.Objects)
            if (IsDropKind(o.Kind) && Inside(o.X, o.Y))
                nearest.push_back(distance_[0][Index(o.X, o.Y)]);
        std::sort(nearest.begin(), nearest.end());
        const auto need = static_cast<std::size_t>(Needed(position));
        if (need == 0) return 0;
        // Too few drops left for the meals still to come, so no number of steps will do.
        if (nearest.size() < need) return Far;
        // The drops eaten include one at least as far as the need-th nearest; each is taken
        // by a step that moves it onto the row.
        for (std::size_t k = 0; k < need; ++k) sum += nearest[k];
        // Two bounds, of which the larger holds. With distances 1, 3 and 4, two meals needed and
        // up to 3 drops moved per step, the second nearest gives 3 and the sum gives 4 / 3 rounded
        // up, 2; the result is 3.
        return std::max(nearest[need - 1], (sum + mostDropsPerStep_ - 1) / mostDropsPerStep_);
    }
    for (const std::vector<std::int32_t>& dist : distance_) {
        // The same drop may be the nearest for several zones. The sum is still a lower bound,
        // because whichever drop ends on a zone has at least that zone's smallest distance to go.
        std::int32_t best = Far;
        for (const SolverObject& o : position.Objects)
            if (IsDropKind(o.Kind) && Inside(o.X, o.Y))
                best = std::min(best, dist[Index(o.X, o.Y)]);
        // Leaving here also keeps Far out of the sum.
        if (best >= Far) return Far;
        sum += best;
        most = std::max(most, best);
    }
    return std::max(most, (sum + mostDropsPerStep_ - 1) / mostDropsPerStep_);
}

std::int32_t RoomAnalysis::Estimate(const SolverPosition& position) const {
    if (!useful_) return 0;
    if (lbb_) {
        std::vector<std::int32_t> nearest;
        for (const SolverObject& o : position.Objects)
            if (IsDropKind(o.Kind) && Inside(o.X, o.Y))
                nearest.push_back(distance_[0][Index(o.X, o.Y)]);
        std::sort(nearest.begin(), nearest.end());
        std::int32_t sum = 0;
        const auto need = static_cast<std::size_t>(Needed(position));
        // With fewer drops than meals to come, the sum covers the drops there are; unlike
        // LowerBound, this does not report the shortage.
        for (std::size_t k = 0; k < need && k < nearest.size(); ++k) sum += nearest[k];
        return sum;
    }
    std::int32_t sum = 0;
    for (const std::vector<std::int32_t>& dist : distance_) {
        std::int32_t best = Far;
        for (const SolverObject& o : position.Objects)
            if (IsDropKind(o.Kind) && Inside(o.X, o.Y))
                best = std::min(best, dist[Index(o.X, o.Y)]);
        // The cap lets an unreachable zone weigh heavily without drowning the others: distances 3,
        // 5 and Far give 1008.
        sum += std::min(best, 1000);
    }
    return sum;
}

// Runs the constructor's backward search again for each target, now with costs for what stands in
// the way, and stops at the first free drop. Callers check useful_ first. A result of 0 with from
// left at SIZE_MAX means a drop already lies on that lift zone.
std::vector<std::int32_t> RoomAnalysis::AroundObjects(const SolverPosition& position,
                                                      std::vector<std::size_t>* from) const {
    if (from) from->assign(targets_.size(), SIZE_MAX);
    constexpr std::int32_t Clearing = 4;
    // A drop next to fire burns.
    constexpr std::int32_t Burning = 50;
    std::vector<std::uint8_t> burning(walls_.size(), 0);
    for (const SolverObject& o : position.Objects) {
        if (o.Kind != KindFire) continue;
        for (int d = 0; d < 4; ++d) {
            const int x = o.X + FacingDX[static_cast<std::size_t>(d)];
            const int y = o.Y + FacingDY[static_cast<std::size_t>(d)];
            if (Inside(x, y)) burning[Index(x, y)] = 1;
        }
    }
    // 1 a free drop, 2 another object or a drop already on a lift zone
    std::vector<std::uint8_t> occupied(walls_.size(), 0);
    ForEachCell(position, [&](const SolverObject& o, int x, int y) {
        if (!Inside(x, y)) return;
        const bool onLift =
            room_->Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] ==
            Square::LiftZone;
        // A drop already on a lift zone counts as an obstacle, so it is not taken away from its
        // zone to serve another.
        occupied[Index(x, y)] = IsDropKind(o.Kind) && !onLift ? 1 : 2;
    });
    std::vector<std::int32_t> found(targets_.size(), Far);
    std::vector<std::int32_t> dist(walls_.size());
    using Entry = std::pair<std::int32_t, std::size_t>;
    for (std::size_t k = 0; k < targets_.size(); ++k) {
        std::fill(dist.begin(), dist.end(), Far);
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        bool covered = false;
        for (const std::size_t t : targets_[k]) {
            dist[t] = 0;
            queue.emplace(0, t);
            // A 2 on the zone may also be some other object, so the position is searched for a
            // drop on exactly that square.
            covered = covered || (!lbb_ && occupied[t] == 2 && [&] {
                          for (const SolverObject& o : position.Objects)
                              if (IsDropKind(o.Kind) && Inside(o.X, o.Y) && Index(o.X, o.Y) == t)
                                  return true;
                          return false;
                      }());
        }
        if (covered) {
            found[k] = 0;
            continue;
        }
        while (!queue.empty()) {
            const auto [d0, b] = queue.top();
            queue.pop();
            // The queue cannot lower an entry's cost, so a cheaper way to a square is queued as a
            // second entry. The dearer one turns up later and is dropped here.
            if (d0 != dist[b]) continue;
            // Entries come out cheapest first, so the first free drop met is the nearest one.
            if (occupied[b] == 1) {
                found[k] = d0;
                if (from) (*from)[k] = b;
                break;
            }
            const int bx = static_cast<int>(b) / height_, by = static_cast<int>(b) % height_;
            for (int d = 0; d < 4; ++d) {
                const int dx = FacingDX[static_cast<std::size_t>(d)];
                const int dy = FacingDY[static_cast<std::size_t>(d)];
                const int ax = bx - dx, ay = by - dy;
                if (Wall(ax, ay)) continue;
                const bool pushed = push_ && !Wall(ax - dx, ay - dy);
                const bool pulled = pull_ && !Wall(bx + dx, by + dy);
                if (!pushed && !pulled) continue;
                // The extra is charged for b, the square the drop would move onto. A drop two
                // moves from an empty target with an object on the square between costs 1 + (1 +
                // 4) = 6; with that square beside a fire instead, 1 + (1 + 50) = 52. Fire is dear
                // rather than forbidden, so a way past it is still found when there is no other.
                const std::int32_t cost =
                    d0 + 1 + (occupied[b] == 2 ? Clearing : 0) + (burning[b] ? Burning : 0);
                const std::size_t a = Index(ax, ay);
                if (cost < dist[a]) {
                    dist[a] = cost;
                    queue.emplace(cost, a);
                }
            }
        }
    }
    return found;
}

std::int32_t RoomAnalysis::EstimateAroundObjects(const SolverPosition& position) const {
    if (!useful_) return 0;
    // AroundObjects yields only the nearest drop for the tongue's row, while several meals may be
    // due, so the plain sum is used.
    if (lbb_) return Estimate(position);
    std::int32_t sum = 0;
    for (const std::int32_t f : AroundObjects(position)) sum += std::min(f, 1000);
    return sum;
}

std::int32_t RoomAnalysis::EstimateOneByOne(const SolverPosition& position) const {
    if (!useful_) return 0;
    std::vector<std::size_t> from;
    const std::vector<std::int32_t> found = AroundObjects(position, &from);
    // A zone no drop can reach still counts as open, but its Far never beats 1000, so it leaves
    // drop unset and the walk below at its cap of 100.
    std::int32_t open = 0, nearest = 1000;
    std::size_t drop = SIZE_MAX;
    for (std::size_t k = 0; k < found.size(); ++k) {
        if (found[k] == 0) continue;
        ++open;
        if (found[k] < nearest) {
            nearest = found[k];
            drop = from[k];
        }
    }
    // "LBB" has one target, the tongue's row, for all six meals: the meals still to come
    // count, then the nearest drop and its ant, as for a lift zone.
    if (lbb_) open = Needed(position);
    if (open == 0) return 0;
    // An ant must also get to that drop.
    const std::int32_t walk = drop == SIZE_MAX ? 100 : std::min(AntDistance(position, drop), 100);
    // Two open zones, the nearest drop at 6 and an ant 3 steps off give 800 + 12 + 3 = 815.
    // Closing a zone saves 400, which outweighs the other terms as long as they grow by less than
    // that.
    return 400 * open + 2 * nearest + walk;
}

// Searches outwards from the square until it meets an ant that is not caught. An object's extra
// cost is charged on entering its square, so whatever stands on the starting square costs nothing.
std::int32_t RoomAnalysis::AntDistance(const SolverPosition& position, std::size_t square) const {
    constexpr std::int32_t Clearing = 3;
    std::vector<std::uint8_t> occupied(walls_.size(), 0);
    ForEachCell(position, [&](const SolverObject&, int x, int y) {
        if (Inside(x, y)) occupied[Index(x, y)] = 1;
    });
    std::vector<std::uint8_t> ant(walls_.size(), 0);
    for (const SolverAnt& a : position.Ants)
        if (Inside(a.X, a.Y) && !a.Caught) ant[Index(a.X, a.Y)] = 1;
    std::vector<std::int32_t> dist(walls_.size(), Far);
    using Entry = std::pair<std::int32_t, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    dist[square] = 0;
    queue.emplace(0, square);
    while (!queue.empty()) {
        const auto [d0, b] = queue.top();
        queue.pop();
        if (d0 != dist[b]) continue;
        // The ant only has to get beside the square, hence one less: a neighbouring ant has 0
        // steps to go. The max covers an ant on the square itself.
        if (ant[b]) return std::max(0, d0 - 1);
        const int bx = static_cast<int>(b) / height_, by = static_cast<int>(b) % height_;
        for (int d = 0; d < 4; ++d) {
            const int ax = bx + FacingDX[static_cast<std::size_t>(d)];
            const int ay = by + FacingDY[static_cast<std::size_t>(d)];
            if (Wall(ax, ay)) continue;
            const std::size_t a = Index(ax, ay);
            const std::int32_t cost = d0 + 1 + (occupied[a] && !ant[a] ? Clearing : 0);
            if (cost < dist[a]) {
                dist[a] = cost;
                queue.emplace(cost, a);
            }
        }
    }
    return Far;
}

void RoomAnalysis::Regions(const SolverPosition& position, std::vector<std::uint16_t>& out,
                           std::vector<std::uint8_t>& scratch) const {
    // 0xFFFF stays for an ant outside the room.
    out.assign(position.Ants.size(), 0xFFFF);
    // One map of what blocks a walk for every hero (other ants left out: they move away when
    // it matters), and one more for Gorandic, whom flytraps do not catch.
    const std::size_t squares = walls_.size();
    // Three maps of one byte per square in one buffer, cleared on each call; passing the same
    // scratch again spares the allocation.
    scratch.assign(3 * squares, 0);
    std::uint8_t* blocked = scratch.data();
    std::uint8_t* blockedGorandic = blocked + squares;
    std::uint8_t* label = blockedGorandic + squares;  // flood marks: 1 + the ant's number
    for (std::size_t i = 0; i < squares; ++i) blocked[i] = blockedGorandic[i] = walls_[i];
    auto block = [&](std::uint8_t* map, int x, int y) {
        if (Inside(x, y)) map[Index(x, y)] = 1;
    };
    ForEachCell(position, [&](const SolverObject& o, int x, int y) {
        block(blocked, x, y);
        block(blockedGorandic, x, y);
        if (o.Kind == KindCatcher)
            for (int d = 0; d < 4; ++d)
                block(blocked, x + FacingDX[static_cast<std::size_t>(d)],
                      y + FacingDY[static_cast<std::size_t>(d)]);
    });
    if (lbb_)
        for (int x = 0; x <= 10 && x < width_; ++x) {
            block(blocked, x, 6);
            block(blockedGorandic, x, 6);
        }
    std::vector<std::size_t> stack;
    for (std::size_t ant = 0; ant < position.Ants.size(); ++ant) {
        const SolverAnt& a = position.Ants[ant];
        if (!Inside(a.X, a.Y)) continue;
        const bool gorandic = room_->Ants[ant].Hero == Hero::Gorandic;
        const std::uint8_t* map = gorandic ? blockedGorandic : blocked;
        const std::size_t from = Index(a.X, a.Y);
        // An ant standing where an earlier one of the same walking rules flooded shares its
        // region.
        bool shared = false;
        for (std::size_t k = 0; k < ant && !shared; ++k)
            if (label[from] == k + 1 && (room_->Ants[k].Hero == Hero::Gorandic) == gorandic) {
                out[ant] = out[k];
                shared = true;
            }
        if (shared) continue;
        // Marks start at 1 because 0 means not flooded, and as bytes they have room for 255 ants.
        // A flood ignores the marks of others and may overwrite them; a later ant then finds no
        // match and floods again.
        const auto mark = static_cast<std::uint8_t>(ant + 1);
        std::size_t best = from;
        // The start is taken without asking the map, so an ant standing beside a flytrap still
        // gets a region.
        label[from] = mark;
        stack.assign(1, from);
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            // The smallest index names the region: with a height of 10, a region holding squares
            // 23 and 31 is named 23, whichever of them the ant stands on.
            best = std::min(best, i);
            const int x = static_cast<int>(i) / height_, y = static_cast<int>(i) % height_;
            for (int d = 0; d < 4; ++d) {
                const int nx = x + FacingDX[static_cast<std::size_t>(d)];
                const int ny = y + FacingDY[static_cast<std::size_t>(d)];
                if (!Inside(nx, ny)) continue;
                const std::size_t n = Index(nx, ny);
                if (map[n] || label[n] == mark) continue;
                label[n] = mark;
                stack.push_back(n);
            }
        }
        out[ant] = static_cast<std::uint16_t>(best);
    }
}

// Gives 1 for a free square and 0 for a blocked one, for one ant. Unlike in Regions, the other
// ants block here, since walking into one is not a plain walk. Blocking only ever clears squares,
// so the order of the steps does not matter.
std::vector<std::uint8_t> RoomAnalysis::WalkMap(const SolverPosition& position,
                                                std::size_t ant) const {
    std::vector<std::uint8_t> free(walls_.size(), 0);
    for (std::size_t i = 0; i < walls_.size(); ++i) free[i] = walls_[i] ? 0 : 1;
    auto block = [&](int x, int y) {
        if (Inside(x, y)) free[Index(x, y)] = 0;
    };
    const Hero hero = room_->Ants[ant].Hero;
    for (std::size_t a = 0; a < position.Ants.size(); ++a)
        if (a != ant) block(position.Ants[a].X, position.Ants[a].Y);
    ForEachCell(position, [&](const SolverObject& o, int x, int y) {
        block(x, y);
        // A flytrap catches whoever comes next to it, but Gorandic.
        if (o.Kind == KindCatcher && hero != Hero::Gorandic) {
            block(x - 1, y);
            block(x + 1, y);
            block(x, y - 1);
            block(x, y + 1);
        }
    });
    // The tongue's row is closed to every hero, Gorandic included; block ignores the row in a room
    // too low to have it.
    if (lbb_)
        for (int x = 0; x <= 10 && x < width_; ++x) block(x, 6);
    return free;
}

}  // namespace vorn
