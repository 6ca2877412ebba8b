// Hints in a room, the tick's side: H asks the hint seam for the next push of a solution from
// the position as it stands; the first H marks the ant and the object, the second draws the
// path, the third plays the step through the ordinary moves (recorded, undoable). Anything
// that changes the position drops the hint. After each push the seam checks in the
// background whether the room can still be solved.
#pragma once

#include <optional>
#include <string_view>

#include "game/game_state.h"
#include "game/tick_context.h"
#include "rules/step.h"

namespace vorn {

HintKey HintKeyOf(const GameState& game);

// Hints are offered while the player plays: no replay or demonstration, the room not solved.
bool HintAllowed(const GameState& game);

// Room tick, before the move step: drops a hint whose position has changed or that is no
// longer allowed.
void WatchHint(GameState& game, TickContext& context);
// Room tick, after the move step: answers that have come, the H key, the background check.
void HintStep(GameState& game, TickContext& context);
// The move step's next move of a hint's step being played, while the player makes none.
std::optional<Move> TakeHintMove(GameState& game);
// Any other screen than the room: nothing of a hint survives (the job is cancelled).
void DropHint(GameState& game, TickContext& context);

// The note shown in the room for the hint's state, bilingual; empty for none.
std::string_view HintNote(const GameState& game);

// The notes.
inline constexpr std::string_view HintThinkingNote = "Looking for a hint...|Hledám nápovědu...";
inline constexpr std::string_view HintMarkedNote =
    "Hint: this ant moves this object (H: how)|Nápověda: tento mravenec pohne touto věcí (H: jak)";
inline constexpr std::string_view HintPathNote =
    "Hint: walk there and push (H: play it)|Nápověda: dojdi tam a posuň (H: zahrát)";
inline constexpr std::string_view HintPullNote =
    "Hint: walk there and pull (H: play it)|Nápověda: dojdi tam a přitáhni (H: zahrát)";
inline constexpr std::string_view HintEatNote =
    "Hint: walk there and bite (H: play it)|Nápověda: dojdi tam a ukousni (H: zahrát)";
inline constexpr std::string_view HintNotFoundNote =
    "No hint found in time.|Nápovědu se nepodařilo včas najít.";
inline constexpr std::string_view UnsolvableNote =
    "This room can no longer be solved. Backspace undoes.|"
    "Tuto místnost už nelze vyřešit. Backspace vrací tahy zpět.";

}  // namespace vorn
