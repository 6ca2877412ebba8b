// The pure step: a room position and a move in, the new position and what happened out.
//
// The game's tick calls Act when the player (or a replay) makes a move, lets the slides play,
// then calls SpreadFireOnce until nothing more burns (pausing between the fires) and
// WalkersWalk when everything has come to rest. Step does the same in one call for whoever
// needs no pictures: undo, a solver, hints, replay checks. Nothing here draws, waits, reads a
// key, plays a sound or reads a clock; the events say what the tick should show and play.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "rooms/room_model.h"

namespace vorn {

// A room position is the room state: ants, objects, squares, the recorded move text, the step
// counter and the spare drops. A copy restores it exactly.
using RoomPosition = RoomState;

enum class MoveKind {
    Step,         // the current ant steps in Direction (pushing, pulling, turning)
    Eat,          // Harro eats the arrow cells ahead, then steps there
    Grab,         // a replayed "+": Pirk and Gorandic take hold or let go
    NextAnt,      // the next ant becomes the current one
    PreviousAnt,  // the previous one (recorded as going round all but one)
};

struct Move {
    MoveKind Kind = MoveKind::Step;
    Facing Direction = Facing::Up;  // Step and Eat: where to
    bool SpaceHeld = false;         // the player holds Space: grab, pull one square, let go
};

// What the step needs to know that is not the position.
struct StepRules {
    // Actions are appended to SolutionText (not while a replay plays or has just ended).
    bool Record = true;
    // The walkers' steering text: the intro text, CR LF after each line.
    std::string_view WalkerSteering{};
};

// The wave effects a step sets off; the sound side chooses the rate each plays at.
enum class Effect {
    Step,    // the ant stepped
    Move,    // the ant stepped and moved something
    Crunch,  // Harro ate an arrow cell
    Plop,    // something caught fire
};

enum class EventKind {
    Sound,       // play the wave effect Sound
    Caught,      // ant Index is caught; CriesOut: it cries out
    Solved,      // every lift zone holds a drop
    TongueTook,  // room "LBB": the tongue took ant (IsAnt) or object Index at Column
    Burnt,       // object Index caught fire
    Lost,        // a drop burnt that the room could not spare
};

struct StepEvent {
    EventKind Kind = EventKind::Sound;
    std::int32_t Index = -1;
    Effect Sound = Effect::Step;
    bool CriesOut = false;
    bool IsAnt = false;
    std::int32_t Column = 0;

    bool operator==(const StepEvent&) const = default;
};

struct StepResult {
    bool Acted = false;         // there was an ant to act (and, for selection, another to select)
    bool Moved = false;         // the current ant changed square
    bool WalkerPushed = false;  // an object of kind 22 was pushed
    std::vector<std::int32_t> Pushed;  // objects that moved with the step, by index
    std::int32_t Ate = 0;              // arrow cells eaten
    bool Solved = false;
    bool Lost = false;
    std::vector<StepEvent> Events;  // in the order they happened
};

// The move itself and what it sets off at once: grabbing, eating, pushing, catching, solving,
// the tongue of "LBB".
StepResult Act(RoomPosition& room, const Move& move, const StepRules& rules);

// Fire (kind 11) spreads to drops and kinds 12 and 13 next to it: one object catches fire per
// call (the first fire in index order next to something that burns). A burnt drop uses up a
// spare drop; Lost when none was left. nullopt when nothing more burns.
struct Burn {
    std::int32_t Index = -1;
    bool Lost = false;
};
std::optional<Burn> SpreadFireOnce(RoomPosition& room);

// Objects of kind 22 take their step after an ant's step, steered by the text, the step count
// and the position of the ant at position 1.
void WalkersWalk(RoomPosition& room, std::string_view steering);

// Act, then what follows once the ant has arrived (the fire, then the walkers), in one call.
StepResult Step(RoomPosition& room, const Move& move, const StepRules& rules);

// Catches every ant (but Gorandic) next to or on a cell of a kind 13 object; in "LBB" once its
// line 33 is said, the ant at position 2 (no cry). The events name the ants caught.
std::vector<StepEvent> CatchCheck(RoomPosition& room);
// Ant index starts its caught animation; false when there is no such ant.
bool CatchAnt(RoomPosition& room, std::int32_t index);

// ---------------------------------------------------------------------------------------------
// Questions about a position

bool RoomIs(const RoomState& room, std::string_view code);
// A replay runs: SolutionText is being played, or the room is the demonstration room.
bool ReplayRunning(const RoomState& room);
// Dialog line n of the room has been spoken.
bool LineSaid(const RoomState& room, std::size_t n);
// Every lift zone is covered by a cell of a drop (kind 0 or 24).
bool RoomSolved(const RoomState& room);
// No ant plays its caught animation.
bool NoAntCaught(const RoomState& room);

// Room "LBB": the drops its tongue has taken (each is a meal once the tongue is back; six end
// the game).
std::int32_t DropsTaken(const RoomState& room);

// Sets the current ant's facing for a step in direction: toward the step, or away from it while
// the ant holds something (it walks backwards, facing what it pulls). A change lets go.
void SetFacing(RoomState& room, Facing direction);
// Lets go, or takes hold of the object with a cell on the faced square (the highest index).
void GrabOrRelease(RoomState& room);

}  // namespace vorn
