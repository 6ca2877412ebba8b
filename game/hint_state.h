// What the room remembers of a hint: which position it belongs to, how far it has been shown,
// the step being played, and what is known about the position (it can no longer be solved).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/hint_answer.h"

namespace vorn {

// A position as far as hints care: the room, the record (save marks left out) and the steps.
// Every action of the player changes the record, undo and restart cut it; the fire and the
// walkers follow from the steps, so they need no place here.
struct HintKey {
    std::string Code;
    std::string Text;
    std::int32_t Steps = -1;

    bool operator==(const HintKey&) const = default;
};

struct HintState {
    std::uint64_t LastJob = 0;  // the last question asked
    bool Asked = false;         // a hint is being worked out for Key
    bool Checking = false;      // the background check of Key runs
    // 1: the ant and the object are marked; 2: the path is drawn too; 3: the step plays.
    std::int32_t Level = 0;
    HintKey Key;        // the position that the hint, the check and the notes belong to
    HintAnswer Shown;   // the hint for Key
    std::string Queue;  // moves of the step still to play
    bool PlayedThisTick = false;
    bool Unsolvable = false;  // Key can no longer be solved
    bool NotFound = false;    // no hint was found in time for Key
    // Where the objects stood at the last background check (or the room's first look).
    std::vector<std::int32_t> CheckedBoard;
    // The solution after the step last played, and the position it starts from.
    std::string Rest;
    HintKey RestKey;
};

}  // namespace vorn
