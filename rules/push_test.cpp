#include "rules/push_test.h"

#include <cstddef>

namespace vorn {

void ClearScratch(TObjekt& object) {
    object.Moving = 0;
    object.Cleared = 0;
    object.PushedOk = 0;
    object.PushedByDrop = 0;
    object.Touched = 0;
}

void ClearAllScratch(RoomState& room) {
    for (TObjekt& object : room.Objects) ClearScratch(object);
}

bool AnyTouchedNotMoving(const RoomState& room) {
    for (const TObjekt& object : room.Objects) {
        if (object.Touched && !object.Moving) return true;
    }
    return false;
}

namespace {

bool AnyPushedByDropOnly(const RoomState& room) {
    for (const TObjekt& object : room.Objects) {
        if (object.PushedByDrop && !object.PushedOk) return true;
    }
    return false;
}

bool AntOn(const RoomState& room, PushMode mode, int x, int y) {
    for (std::size_t a = 0; a < room.Ants.size(); ++a) {
        // The moving ant leaves its square, so it never stands in its own way; only the
        // free-square test counts it.
        if (mode != PushMode::FreeSquare && static_cast<std::int32_t>(a) == room.CurrentAnt)
            continue;
        if (room.Ants[a].X == x && room.Ants[a].Y == y) return true;
    }
    return false;
}

}  // namespace

bool PushTest(RoomState& room, const PushQuery& query) {
    const PushMode mode = query.Mode;
    const int x = query.X, y = query.Y;
    const bool top = query.Level == PushLevel::Top;
    if (top) ClearAllScratch(room);
    // Rooms are walled in, but a room file need not be: the grid ends where the room ends.
    if (!InsideRoom(room, x, y) || room.Squares[x][y] == Square::Wall) return false;
    if (AntOn(room, mode, x, y)) return false;
    if (mode == PushMode::WallsAndAnts) return true;

    const bool pushes =
        mode == PushMode::Zob || mode == PushMode::Gorandic || mode == PushMode::Harro;
    bool result = true;
    for (std::size_t j = 0; j < room.Objects.size(); ++j) {
        TObjekt& object = room.Objects[j];
        // An object already on its way never blocks itself or is counted twice.
        if (object.Moving) continue;
        for (const TObjektCell& cell : object.Cells) {
            if (object.X + cell.DX != x || object.Y + cell.DY != y) continue;
            if (!pushes) {
                object.Touched = 1;
                continue;
            }
            if (mode == PushMode::Harro && IsDropLike(object.Kind) && top) return false;
            if (mode == PushMode::Gorandic && !IsDropLike(object.Kind)) return false;
            if (IsDropLike(query.PusherKind)) {
                object.PushedByDrop = 1;
                continue;
            }
            object.Moving = 1;
            object.PushedOk = 1;
            break;
        }
        if (!object.Moving) continue;
        // Each cell of a moving object pushes whatever stands on the square it moves into.
        // The cells are read by index: the recursion changes flags only, never the cell lists.
        for (std::size_t c = 0; c < object.Cells.size() && result; ++c) {
            const TObjektCell cell = room.Objects[j].Cells[c];
            const int nx = room.Objects[j].X + cell.DX + query.DX;
            const int ny = room.Objects[j].Y + cell.DY + query.DY;
            result = PushTest(room, {.Mode = mode,
                                     .X = nx,
                                     .Y = ny,
                                     .DX = query.DX,
                                     .DY = query.DY,
                                     .PusherKind = room.Objects[j].Kind,
                                     .Level = PushLevel::Inner,
                                     .Chains = DropChains::Ignore});
        }
    }
    if (query.Chains == DropChains::Refuse && AnyPushedByDropOnly(room)) return false;
    if (top && AnyTouchedNotMoving(room)) return false;
    return result;
}

}  // namespace vorn
