#include "rules/path_search.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "rooms/room_codes.h"

namespace vorn {

namespace {

constexpr std::int32_t Unreached = 2147483647;

struct TPathNode {
    std::int32_t Distance = Unreached;
    std::int32_t FromX = -2;  // -1, -1 at the start square; -2 = none
    std::int32_t FromY = -2;
};

bool NearCatcher(const RoomState& state, int x, int y) {
    for (const TObjekt& o : state.Objects) {
        if (o.Kind != KindCatcher) continue;
        for (const TObjektCell& c : o.Cells)
            if (std::abs(o.X + c.DX - x) + std::abs(o.Y + c.DY - y) <= 1) return true;
    }
    return false;
}

// Walkable squares of the room for one hero, x * height + y; the model does not change during
// a search, so each square is judged once.
std::vector<char> WalkableMap(const RoomState& state, Hero hero) {
    const int w = state.RoomWidth, h = state.RoomHeight;
    std::vector<char> map(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 1);
    auto mark = [&](int x, int y) {
        if (InsideRoom(state, x, y)) map[static_cast<std::size_t>(x * h + y)] = 0;
    };
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (state.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] ==
                Square::Wall)
                mark(x, y);
    if (CurrentCode(state) == CodeLbb)
        for (int x = 0; x <= LbbTongueLastColumn; ++x) mark(x, LbbTongueRow);
    for (const TAnt& a : state.Ants) mark(a.X, a.Y);
    for (const TObjekt& o : state.Objects) {
        for (const TObjektCell& c : o.Cells) {
            const int cx = o.X + c.DX, cy = o.Y + c.DY;
            mark(cx, cy);
            if (o.Kind == KindCatcher && hero != Hero::Gorandic) {
                mark(cx - 1, cy);
                mark(cx + 1, cy);
                mark(cx, cy - 1);
                mark(cx, cy + 1);
            }
        }
    }
    return map;
}

}  // namespace

bool SquareWalkable(const RoomState& state, int x, int y, Hero hero) {
    if (x >= 0 && y >= 0 && x < GridSize && y < GridSize &&
        state.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] == Square::Wall)
        return false;
    if (CurrentCode(state) == CodeLbb && y == LbbTongueRow && x <= LbbTongueLastColumn)
        return false;
    for (const TAnt& a : state.Ants)
        if (a.X == x && a.Y == y) return false;
    for (const TObjekt& o : state.Objects)
        for (const TObjektCell& c : o.Cells)
            if (o.X + c.DX == x && o.Y + c.DY == y) return false;
    if (hero != Hero::Gorandic && NearCatcher(state, x, y)) return false;
    return true;
}

bool FindPath(RoomState& state, IRandom& random, int startX, int startY, int targetX, int targetY,
              Hero hero, bool& keepSpeechOnce) {
    if (!InsideRoom(state, targetX, targetY) || !SquareWalkable(state, targetX, targetY, hero))
        return false;
    if (!InsideRoom(state, startX, startY)) return false;
    const int h = state.RoomHeight;
    const std::vector<char> walkable = WalkableMap(state, hero);
    std::vector<TPathNode> nodes(walkable.size());
    auto node = [&](int x, int y) -> TPathNode& {
        return nodes[static_cast<std::size_t>(x * h + y)];
    };

    // Depth-first visits, each taking the four neighbours in one of two orders chosen at random
    // at the visit; a neighbour is visited at once when this route to it is shorter. The stack
    // stands in for recursion, whose depth could reach the number of squares.
    static constexpr int Forward[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};  // up down right left
    struct Visit {
        int X, Y;
        std::int32_t D;  // the distance this visit was made with (a later visit may lower the
                         // node's, but this one goes on with its own, as a recursion would)
        bool Reverse;
        int Next;  // neighbour to try next, 0..4
    };
    std::vector<Visit> stack;
    auto enter = [&](int x, int y, std::int32_t d, int fx, int fy) {
        TPathNode& n = node(x, y);
        n.Distance = d;
        n.FromX = fx;
        n.FromY = fy;
        stack.push_back(Visit{x, y, d, random.Random(2) != 0, 0});
    };
    enter(startX, startY, 0, -1, -1);
    while (!stack.empty()) {
        Visit& v = stack.back();
        if (v.Next == 4) {
            stack.pop_back();
            continue;
        }
        const int* step = Forward[v.Reverse ? 3 - v.Next : v.Next];
        ++v.Next;
        const int nx = v.X + step[0], ny = v.Y + step[1];
        const std::int32_t d = v.D;
        if (!InsideRoom(state, nx, ny)) continue;
        if (node(nx, ny).Distance <= d + 1) continue;
        if (!walkable[static_cast<std::size_t>(nx * h + ny)]) continue;
        const int fx = v.X, fy = v.Y;  // v may move when the stack grows
        enter(nx, ny, d + 1, fx, fy);
    }

    std::string route;
    int x = targetX, y = targetY;
    if (node(x, y).FromX < 0 || node(x, y).FromY < 0) return false;
    while (node(x, y).FromX >= 0 && node(x, y).FromY >= 0) {
        const int fx = node(x, y).FromX, fy = node(x, y).FromY;
        route += x > fx ? '>' : x < fx ? '<' : y > fy ? 'v' : '^';
        x = fx;
        y = fy;
    }
    std::reverse(route.begin(), route.end());
    if (route.empty()) return false;
    keepSpeechOnce = true;
    state.ReplayPos = static_cast<std::int32_t>(state.SolutionText.size()) + 1;
    state.SolutionText += route;
    return true;
}

}  // namespace vorn
