// The tick's side of a move: it hands the move to the pure step of rules/ and then plays what
// the step says happened (wave effects, cries, cheers, the record of a solved room, the tongue of
// room "LBB"), and it paces the fire's spreading with frames drawn between the fires.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/tick_context.h"
#include "rooms/room_codes.h"
#include "rules/move_text.h"
#include "rules/step.h"

namespace vorn {

bool RoomIs(const GameState& game, std::string_view code);

// A replay runs: a solution, a saved game or a walked route is being played from SolutionText,
// or the room is the demonstration room that always plays itself.
bool ReplayRunning(const GameState& game);
// Actions are recorded only while nothing is replayed and no replay ended in this tick.
bool Recording(const GameState& game);

// What the step needs of the game besides the room: recording, and the walkers' steering text.
StepRules RulesOf(const GameState& game, std::string_view walkerSteering = {});
// The intro text as one string, CR LF after each line: the walkers' steering.
std::string WalkerSteering(const GameState& game);

// Plays a move through the pure step, then what happened.
void PlayMove(GameState& game, TickContext& context, const Move& move);
// Plays what a step says happened, in its order.
void PresentStep(GameState& game, TickContext& context, const Move& move, const StepResult& result);

void CatchAnt(GameState& game, TickContext& context, std::int32_t index, bool react);
// Catches every ant (but Gorandic) next to or on a cell of a kind 13 object.
void CatchCheck(GameState& game, TickContext& context);
// Fire (kind 11) spreads to drops and kinds 12 and 13 next to it, wave by wave, pausing between
// the fires with frames drawn. True when anything caught fire.
bool ChainReaction(GameState& game, TickContext& context);
// Objects of kind 22 take their step after an ant's step has slid off.
void WalkersStep(GameState& game);

// Ant selection, recorded as "_" (previous ant as N - 1 of them).
void NextAnt(GameState& game, TickContext& context);
void PreviousAnt(GameState& game, TickContext& context);

// A step of the current ant; spaceHeld: the player holds Space (grab, pull one square, let go).
void StepAnt(GameState& game, TickContext& context, Facing direction, bool spaceHeld);
// Hero 4's eat-step: eats the arrow cells on the next square, then steps there.
void EatStep(GameState& game, TickContext& context, Facing direction, bool spaceHeld);
// A replayed "+": grab or let go (heroes 1 and 3).
void ReplayGrabMark(GameState& game, TickContext& context);

// Files of the current room: "DATA\LEVELS\" + code + ext, or the custom script's path with ext.
std::string RoomCompanionPath(const GameState& game, std::string_view extension);

// The solved room's record: a new or equal best step count is stored with its solution file.
void RecordSolvedRoom(GameState& game, TickContext& context);

}  // namespace vorn
