// Whether the squares ahead of a mover can make way, and which objects would move.
#pragma once

#include <cstdint>

#include "rooms/room_model.h"

namespace vorn {

// Whose rules the push test applies. The heroes' modes carry the hero numbers 1..4 so that a
// hero converts to its mode without a table.
enum class PushMode : std::int32_t {
    WallsAndAnts = -1,                      // only walls and ants block
    Pirk = HeroNumber(Hero::Pirk),          // pushes nothing
    Zob = HeroNumber(Hero::Zob),            // pushes anything
    Gorandic = HeroNumber(Hero::Gorandic),  // pushes drop-like objects only
    Harro = HeroNumber(Hero::Harro),        // pushes anything that is not drop-like
    FreeSquare = 5,                         // the square must be entirely free
};

constexpr PushMode PushModeOf(Hero hero) {
    return static_cast<PushMode>(HeroNumber(hero));
}

// Whether a push test is the outermost call or one of its own recursion. The outermost call
// clears the work flags first and refuses objects that were touched but cannot move.
enum class PushLevel : std::uint8_t { Top, Inner };

// Whether a push test refuses when a drop-like object would have to push another object (the
// recursion leaves that to the outermost call).
enum class DropChains : std::uint8_t { Refuse, Ignore };

// Kinds that behave like drops when pushed: they never push anything themselves.
inline constexpr bool IsDropLike(std::int16_t kind) {
    return kind == KindDrop || kind == KindFire || kind == KindBurnable || kind == KindCatcher ||
           kind == KindSturdyDrop;
}

// The kind of "pusher" an ant is: no object kind at all.
inline constexpr std::int16_t PushedByAnt = -1;

// One question to the push test: can whatever stands on square (X, Y) make way for a mover
// travelling by (DX, DY)?
struct PushQuery {
    PushMode Mode = PushMode::WallsAndAnts;
    int X = 0, Y = 0;
    int DX = 0, DY = 0;
    std::int16_t PusherKind = PushedByAnt;  // kind of the object that pushes
    PushLevel Level = PushLevel::Top;
    DropChains Chains = DropChains::Refuse;
};

// Clears the five work flags of the push test on one object / on every object.
void ClearScratch(TObjekt& object);
void ClearAllScratch(RoomState& room);

// Marks with Moving every object that moves with the step. A square outside the room counts as
// a wall.
bool PushTest(RoomState& room, const PushQuery& query);

// Some object was reached but will not move (a mover that does not push).
bool AnyTouchedNotMoving(const RoomState& room);

}  // namespace vorn
