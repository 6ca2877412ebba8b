/*
 * Turns key codes into actions, and a room's actions into a move. DefaultKeys fills the table an
 * InputMap starts with; Released, Held and Bound look actions up in it, and RoomMoveOf is built on
 * the first two. ScopeOf and ScopesMeet decide which actions may share a key. PadKeysOf goes the
 * other way, from actions to the keys a pad's buttons stand for.
 */
#include "game/input_map.h"

#include "platform/key_codes.h"
#include "rooms/room_model.h"

namespace vorn {

// Each bind replaces the action's whole list, and its first key is the one PadKeysOf uses, so
// Modifier on a pad is left Shift. A code may stand under two actions only where ScopesMeet is
// false for them: ReadKeysText checks the lines of a keys file for clashes, not one default
// against another.
std::array<std::vector<std::int32_t>, ActionCount> InputMap::DefaultKeys() {
    std::array<std::vector<std::int32_t>, ActionCount> keys;
    auto bind = [&keys](Action action, std::vector<std::int32_t> codes) {
        keys[static_cast<std::size_t>(action)] = std::move(codes);
    };
    bind(Action::Help, {DIK_F1});
    bind(Action::Back, {DIK_ESCAPE});
    bind(Action::Save, {DIK_F2});
    bind(Action::Load, {DIK_F3});
    bind(Action::NextMusic, {DIK_F4});
    bind(Action::Restart, {DIK_F9});
    bind(Action::Language, {DIK_F10});
    bind(Action::ReplayBest, {DIK_F11});
    bind(Action::Boss, {DIK_F12});
    bind(Action::Up, {DIK_UP});
    bind(Action::Right, {DIK_RIGHT});
    bind(Action::Down, {DIK_DOWN});
    bind(Action::Left, {DIK_LEFT});
    bind(Action::Hold, {DIK_SPACE});
    bind(Action::NextAnt, {DIK_TAB});
    bind(Action::Modifier, {DIK_LSHIFT, DIK_RSHIFT});
    bind(Action::Control, {DIK_LCONTROL, DIK_RCONTROL});
    bind(Action::Undo, {DIK_BACK});
    bind(Action::ControlUndo, {DIK_Z});
    bind(Action::ControlRedo, {DIK_Y});
    bind(Action::CustomRooms, {DIK_F11});
    bind(Action::CreditsUp, {DIK_UP});
    bind(Action::CreditsDown, {DIK_DOWN});
    bind(Action::ChooserUp, {DIK_UP});
    bind(Action::ChooserDown, {DIK_DOWN});
    bind(Action::PageUp, {DIK_PRIOR});
    bind(Action::PageDown, {DIK_NEXT});
    bind(Action::FirstLine, {DIK_HOME});
    bind(Action::LastLine, {DIK_END});
    bind(Action::ParentFolder, {DIK_BACK});
    bind(Action::Confirm, {DIK_RETURN, DIK_NUMPADENTER});
    // Grave accent, numeric-pad point, Space, H, L, Insert and F6.
    bind(Action::Chord, {DIK_GRAVE, DIK_DECIMAL, DIK_SPACE, DIK_H, DIK_L, DIK_INSERT, DIK_F6});
    bind(Action::Hint, {DIK_H});
    return keys;
}

// An action without a case counts as a room action. A new one for the map or the chooser needs its
// case here, or it would clash with the room's keys and not with those of its own screen.
ActionScope ScopeOf(Action action) {
    switch (action) {
        case Action::Help:
        case Action::Back:
        case Action::NextMusic:
        case Action::Language:
        case Action::Boss:
            return ActionScope::Everywhere;
        case Action::CustomRooms:
        case Action::CreditsUp:
        case Action::CreditsDown:
            return ActionScope::Map;
        case Action::ChooserUp:
        case Action::ChooserDown:
        case Action::PageUp:
        case Action::PageDown:
        case Action::FirstLine:
        case Action::LastLine:
        case Action::ParentFolder:
        case Action::Confirm:
            return ActionScope::Chooser;
        case Action::Chord:
            return ActionScope::Chord;
        default:
            return ActionScope::Room;
    }
}

// The chord is ruled out first, because an Everywhere action would otherwise meet it. Help and
// PageUp meet, as Help acts everywhere; Up and ChooserUp do not, being Room against Chooser.
bool ScopesMeet(Action a, Action b) {
    const ActionScope first = ScopeOf(a);
    const ActionScope second = ScopeOf(b);
    if (first == ActionScope::Chord || second == ActionScope::Chord) return false;
    return first == ActionScope::Everywhere || second == ActionScope::Everywhere || first == second;
}

// The table holds plain codes taken from the map, so it has to be made again when the map changes.
// With the default keys Y becomes Backspace with left Shift, which is redo.
TPadKeyTable PadKeysOf(const InputMap& map) {
    auto first = [&map](Action action) {
        const std::vector<std::int32_t>& keys = map.KeysOf(action);
        // 0 stands for no key; the DIK codes start at 1.
        return keys.empty() ? 0 : keys.front();
    };
    TPadKeyTable table;
    auto set = [&table](TPadButton button, std::int32_t key, std::int32_t with = 0) {
        table[static_cast<std::size_t>(button)] = {key, with};
    };
    set(TPadButton::A, first(Action::Hold));
    set(TPadButton::B, first(Action::Back));
    set(TPadButton::X, first(Action::Undo));
    set(TPadButton::Y, first(Action::Undo), first(Action::Modifier));
    set(TPadButton::Back, first(Action::Help));
    set(TPadButton::Start, first(Action::Back));
    set(TPadButton::RightStick, first(Action::Hint));
    set(TPadButton::LeftShoulder, first(Action::NextAnt), first(Action::Modifier));
    set(TPadButton::RightShoulder, first(Action::NextAnt));
    set(TPadButton::DpadUp, first(Action::Up));
    set(TPadButton::DpadDown, first(Action::Down));
    set(TPadButton::DpadLeft, first(Action::Left));
    set(TPadButton::DpadRight, first(Action::Right));
    return table;
}

// One key going up is enough, even while another key of the action is still down. An action with
// no keys is never released.
bool Released(const TKit& kit, const InputMap& map, Action action) {
    for (const std::int32_t key : map.KeysOf(action))
        if (kit.KeyReleased(key)) return true;
    return false;
}

bool Held(const TKit& kit, const InputMap& map, Action action) {
    for (const std::int32_t key : map.KeysOf(action))
        if (kit.KeyDown(key)) return true;
    return false;
}

bool AnyKeyReleased(const TKit& kit, std::int32_t* found) {
    for (std::int32_t key = 0; key < KeyCodeCount; ++key) {
        if (kit.KeyReleased(key)) {
            if (found) *found = key;
            return true;
        }
    }
    // Here *found keeps the value it had before the call.
    return false;
}

bool Bound(const InputMap& map, Action action, std::int32_t key) {
    for (const std::int32_t bound : map.KeysOf(action))
        if (bound == key) return true;
    return false;
}

// Gives one direction, never a diagonal, and opposite keys do not cancel out: with left and right
// both held the answer is left.
std::optional<Facing> HeldDirection(const TKit& kit, const InputMap& map) {
    struct StepAction {
        Action Act;
        Facing Direction;
    };
    static constexpr StepAction Steps[4] = {{Action::Left, Facing::Left},
                                            {Action::Right, Facing::Right},
                                            {Action::Up, Facing::Up},
                                            {Action::Down, Facing::Down}};
    for (const StepAction& step : Steps)
        if (Held(kit, map, step.Act)) return step.Direction;
    return std::nullopt;
}

std::optional<Move> RoomMoveOf(const TKit& kit, const InputMap& map, bool harro) {
    const bool hold = Held(kit, map, Action::Hold);
    const std::optional<Facing> direction = HeldDirection(kit, map);
    // Selecting comes before stepping, so a step key held while NextAnt goes up has to wait for a
    // later call. With Modifier held this is passed over and a held direction still counts.
    if (Released(kit, map, Action::NextAnt) && !Held(kit, map, Action::Modifier))
        return Move{.Kind = MoveKind::NextAnt, .SpaceHeld = hold};
    if (!direction) return std::nullopt;
    // Hold with left makes Harro eat to the left; any other ant gets a Step to the left with
    // SpaceHeld set. SpaceHeld follows the Hold action, whatever key that is bound to.
    return Move{.Kind = hold && harro ? MoveKind::Eat : MoveKind::Step,
                .Direction = *direction,
                .SpaceHeld = hold};
}

}  // namespace vorn
