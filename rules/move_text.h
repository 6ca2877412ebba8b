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

char StepChar(Facing direction);
char EatChar(Facing direction);
// The direction of a step or eat character; nullopt for any other character.
std::optional<Facing> StepDirection(char move);
std::optional<Facing> EatDirection(char move);

// The move a character of the text replays; nullopt for a character that is no move (the save
// mark, anything unknown).
std::optional<Move> MoveOfChar(char c);

// A "+" ending the text is removed, otherwise "+" is appended.
void ToggleGrabMark(std::string& text);
// Removes a full cycle of "_" (one per ant) from the end of the text.
void CollapseAntCycle(std::string& text, std::size_t antCount);

}  // namespace vorn
