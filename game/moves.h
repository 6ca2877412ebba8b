// The step logic: steps, pushes and pulls of the four heroes, grabbing, eating, ant selection,
// the record of every action in SolutionText, and what a step sets off (catching, solving, the
// tongue of room "LBB"). Nothing here waits or looks at the tick's pacing, so a solver or an undo
// can run steps one after another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/tick_context.h"

namespace vorn {

// Move characters of SolutionText.
inline constexpr char MoveLeft = '<';
inline constexpr char MoveRight = '>';
inline constexpr char MoveUp = '^';
inline constexpr char MoveDown = 'v';
inline constexpr char EatLeft = 'E';
inline constexpr char EatRight = '3';
inline constexpr char EatUp = 'M';
inline constexpr char EatDown = 'W';
inline constexpr char GrabMark = '+';
inline constexpr char NextAntMark = '_';
inline constexpr char SaveMark = '0';

// Step directions use the facing numbers (FacingUp, FacingRight, FacingDown, FacingLeft).
char StepChar(int direction);
char EatChar(int direction);
// The direction of a step or eat character; -1 for any other character.
int StepDirection(char move);
int EatDirection(char move);

// Room codes with behaviour of their own.
inline constexpr std::string_view CodeLbb = "LBB";
inline constexpr std::string_view CodeTelocvicna = "Telocvicna";
inline constexpr std::string_view CodeGoodbye = "Goodbye";
inline constexpr std::string_view CodeSk = "SK";
inline constexpr std::string_view CodeNoty = "Noty";

bool RoomIs(const GameState& game, std::string_view code);

// A replay runs: a solution, a saved game or a walked route is being played from SolutionText,
// or the room is the demonstration room that always plays itself.
bool ReplayRunning(const GameState& game);
// Actions are recorded only while nothing is replayed and no replay ended in this tick.
bool Recording(const GameState& game);

// Dialog line n of the room has been spoken.
bool LineSaid(const RoomState& room, std::size_t n);

// Appends one character when recording.
void Record(GameState& game, char move);
// A "+" ending the text is removed, otherwise "+" is appended (no recording check).
void ToggleGrabMark(RoomState& room);

// Sets the current ant's facing for a step in direction: toward the step, or away from it while
// the ant holds something (it walks backwards, facing what it pulls). A change lets go.
void SetFacing(RoomState& room, int direction);
// Lets go, or takes hold of the object with a cell on the faced square (the highest index).
void GrabOrRelease(RoomState& room);

// Every lift zone is covered by a cell of a drop (kind 0 or 24).
bool RoomSolved(const RoomState& room);
// No ant plays its caught animation.
bool NoAntCaught(const RoomState& room);

void CatchAnt(GameState& game, TickContext& context, std::int32_t index, bool react);
// Catches every ant (but Gorandic) next to or on a cell of a kind 13 object.
void CatchCheck(GameState& game, TickContext& context);
// Fire (kind 11) spreads to drops and kinds 12 and 13 next to it, wave by wave, pausing between
// waves with frames drawn. True when anything caught fire.
bool ChainReaction(GameState& game, TickContext& context);
// Objects of kind 22 take their step after an ant's step has slid off.
void WalkersStep(GameState& game, TickContext& context);

// Ant selection, recorded as "_" (previous ant as N - 1 of them).
void NextAnt(GameState& game, TickContext& context);
void PreviousAnt(GameState& game, TickContext& context);
// Removes a full cycle of "_" from the end of the record.
void CollapseAntCycle(RoomState& room);

// A step of the current ant; spaceHeld: the player holds Space (grab, pull one square, let go).
void StepAnt(GameState& game, TickContext& context, int direction, bool spaceHeld);
// Hero 4's eat-step: eats the arrow cells on the next square, then steps there.
void EatStep(GameState& game, TickContext& context, int direction, bool spaceHeld);
// A replayed "+": grab or let go (heroes 1 and 3).
void ReplayGrabMark(GameState& game);

// Files of the current room: "DATA\LEVELS\" + code + ext, or the custom script's path with ext.
std::string RoomCompanionPath(const GameState& game, std::string_view extension);

// The solved room's record: a new or equal best step count is stored with its solution file.
void RecordSolvedRoom(GameState& game, TickContext& context);

}  // namespace vorn
