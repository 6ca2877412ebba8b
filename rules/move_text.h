// The recorded move text (SolutionText): one character per action of the player, replayed by
// the tick and written to solution and saved-game files.
#pragma once

#include <optional>
#include <string>

#include "rooms/room_model.h"
#include "rules/step.h"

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

// The move a character of the text replays; nullopt for a character that is no move (the save
// mark, anything unknown).
std::optional<Move> MoveOfChar(char c);

// A "+" ending the text is removed, otherwise "+" is appended.
void ToggleGrabMark(std::string& text);
// Removes a full cycle of "_" (one per ant) from the end of the text.
void CollapseAntCycle(std::string& text, std::size_t antCount);

}  // namespace vorn
