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
    // The world map.
    CustomRooms,  // open the chooser of custom rooms
    CreditsUp,    // held while the credits run: back
    CreditsDown,  // held while the credits run: forward
    // The chooser of custom rooms; Confirm also closes a message box.
    ChooserUp,     // the line above
    ChooserDown,   // the line below
    PageUp,        // a page of lines up
    PageDown,      // a page down
    FirstLine,     // the first line
    LastLine,      // the last line
    ParentFolder,  // the folder above
    Confirm,       // open the selected line; close a message box
    // Every key held at once, with the right button down, in a room: the finger chord.
    Chord,
    Hint,  // a hint: mark, then show the way, then play the next push
    Count
};

inline constexpr std::size_t ActionCount = static_cast<std::size_t>(Action::Count);

// Where an action's keys act. Two actions may share a key only when their screens never meet:
// a room's Up and the chooser's ChooserUp are both the up arrow. The chord's keys are held
// together with other actions' keys on purpose, so the chord shares keys with anything.
enum class ActionScope { Everywhere, Room, Map, Chooser, Chord };
ActionScope ScopeOf(Action action);
// Some screen has both actions' keys act at once.
bool ScopesMeet(Action a, Action b);
// The chord's keys that are tracked (the chord's state holds this many).
inline constexpr std::size_t MostChordKeys = 7;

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

// What a pad's buttons press, so that they keep their meaning under the keys in force: A the
// first key of Hold, B and Start of Back, X of Undo, Y Undo with Modifier, the shoulders NextAnt
// (the left with Modifier), Back Help, the d-pad (and the stick) the steps, the right stick's
// press the first key of Hint.
TPadKeyTable PadKeysOf(const InputMap& map);

// The move the keys make in a room (none while no step key is held): Tab alone selects the
// next ant; a step key steps, and with Hold held Harro eats instead.
std::optional<Move> RoomMoveOf(const TKit& kit, const InputMap& map, bool harro);

}  // namespace vorn
