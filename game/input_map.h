// The one place where keys become the game's actions. Each action has a list of key codes;
// a keys file or a gamepad fills the same table later, and the screens ask for actions only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/kit.h"
#include "rules/step.h"

namespace vorn {

enum class Action : std::size_t {
    Help,        // help overlay on and off
    Back,        // leave the room, close an overlay
    Save,        // save the game in the room
    Load,        // load the saved game
    NextMusic,   // the next piece of music
    Restart,     // the room from its start
    Language,    // switch between English and Czech
    ReplayBest,  // replay the best solution
    Boss,        // the boss screen on and off
    Up,          // step or turn the current ant
    Right,
    Down,
    Left,
    Hold,         // held with a step: grab, pull one square, let go; Harro eats
    NextAnt,      // the next ant; with Modifier the previous one
    Modifier,     // Shift: the previous ant with NextAnt; held in a replay, slow motion
    Control,      // Ctrl: held in a custom room, the objects' numbers; the chords below
    Undo,         // undo the last step; with Modifier, redo it
    ControlUndo,  // with Control held: undo the last step
    ControlRedo,  // with Control held: redo it
    Hint,         // a hint: mark, then show the way, then play the next push
    Count
};

inline constexpr std::size_t ActionCount = static_cast<std::size_t>(Action::Count);

struct InputMap {
    std::array<std::vector<std::int32_t>, ActionCount> Keys = DefaultKeys();

    const std::vector<std::int32_t>& KeysOf(Action action) const {
        return Keys[static_cast<std::size_t>(action)];
    }
    static std::array<std::vector<std::int32_t>, ActionCount> DefaultKeys();
};

// A key of the action went up in this poll / is held.
bool Released(const TKit& kit, const InputMap& map, Action action);
bool Held(const TKit& kit, const InputMap& map, Action action);

// Any key at all went up in this poll (found: which, the lowest code).
bool AnyKeyReleased(const TKit& kit, std::int32_t* found = nullptr);
// The key is bound to the action.
bool Bound(const InputMap& map, Action action, std::int32_t key);

// The facing of the first held step action (in the order left, right, up, down), if any.
std::optional<Facing> HeldDirection(const TKit& kit, const InputMap& map);

// The move the keys make in a room (none while no step key is held): Tab alone selects the
// next ant; a step key steps, and with Hold held Harro eats instead.
std::optional<Move> RoomMoveOf(const TKit& kit, const InputMap& map, bool harro);

}  // namespace vorn
