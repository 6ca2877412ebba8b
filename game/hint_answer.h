// What the hint worker is asked and what it answers: plain data, so the tick and the worker
// share nothing but copies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rooms/room_model.h"

namespace vorn {

enum class HintQuestion {
    Hint,   // the next push of a solution from here (the player pressed H)
    Check,  // only whether the room can still be solved (after a push, in the background)
};

struct HintRequest {
    std::uint64_t Job = 0;  // the answer carries it back; the tick drops answers of old jobs
    HintQuestion Question = HintQuestion::Hint;
    RoomState Position;                  // a copy of the room as it stands
    std::vector<std::string> IntroText;  // the walkers' steering
    // The rest of a solution found earlier from this very position, tried before a new search.
    std::string KnownRest;
};

struct HintSquare {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const HintSquare&) const = default;
};

// How the step's ant moves the object at the end of its walk.
enum class HintPush { Push, Pull, Eat };

struct HintAnswer {
    std::uint64_t Job = 0;
    HintQuestion Question = HintQuestion::Hint;
    bool Found = false;                 // a hint: the step below
    bool Unsolvable = false;            // proved: no solution from this position
    std::int32_t Ant = -1;              // the ant that makes the push, by index
    std::vector<std::int32_t> Objects;  // the objects the push moves (or eats from), by index
    std::vector<HintSquare> Walk;       // the ant's squares up to the push, where it stands first
    HintSquare PushFrom;                // the ant's square as it pushes
    Facing Direction = Facing::Up;      // the way the first marked object goes (or is eaten)
    HintPush Push = HintPush::Push;
    std::string Moves;  // the step as move characters: the walk and the push
    std::string Rest;   // the solution after the step
};

}  // namespace vorn
