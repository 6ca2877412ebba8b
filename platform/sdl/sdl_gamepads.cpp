/*
 * Turns SDL game controller events into key presses and raw pad state in a TInputState. Handle
 * opens and closes pads and looks up a button's keys, Stick turns the left stick's axes into the
 * d-pad's keys, and both go through Press, which counts the holders of a key across pads. Each
 * pad's Held list says what it must give back when it is unplugged. ReleaseChords has to run
 * before each pump of events, since Handle leaves the second key of a chord down when its button
 * goes up.
 */
#include "platform/sdl/sdl_gamepads.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/key_codes.h"

namespace vorn {

namespace {

// Past this the stick counts as pushed, below the lower value as back in the middle: a stick
// resting near the threshold does not chatter.
constexpr int StickOn = 16000;
// From rest a value of 12000 presses nothing, but after a push to 17000 the same 12000 keeps the
// key down; it goes up at 10000 or less.
constexpr int StickOff = 10000;

}  // namespace

// The first value is the key itself, the second the key held along with it. A button not listed
// gets Key 0, which Handle takes as nothing to press.
TPadKeys PadButtonKeys(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return {DIK_UP};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return {DIK_DOWN};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return {DIK_LEFT};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return {DIK_RIGHT};
        case SDL_CONTROLLER_BUTTON_A:
            return {DIK_SPACE};
        case SDL_CONTROLLER_BUTTON_B:
            return {DIK_ESCAPE};
        case SDL_CONTROLLER_BUTTON_X:
            return {DIK_BACK};
        case SDL_CONTROLLER_BUTTON_Y:
            return {DIK_BACK, DIK_LSHIFT};
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return {DIK_TAB};
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return {DIK_TAB, DIK_LSHIFT};
        case SDL_CONTROLLER_BUTTON_BACK:
            return {DIK_F1};
        case SDL_CONTROLLER_BUTTON_START:
            return {DIK_ESCAPE};
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return {DIK_H};  // a hint
        default:
            return {};
    }
}

TPadKeyTable DefaultPadKeys() {
    TPadKeyTable keys;
    // The table is indexed by SDL's button number, so Handle can look up an event's button in it
    // directly.
    for (std::size_t b = 0; b < PadButtonCount; ++b)
        keys[b] = PadButtonKeys(static_cast<SDL_GameControllerButton>(b));
    return keys;
}

std::string PadButtonLabel(SDL_GameControllerType type, SDL_GameControllerButton button) {
    const bool playStation = type == SDL_CONTROLLER_TYPE_PS3 || type == SDL_CONTROLLER_TYPE_PS4 ||
                             type == SDL_CONTROLLER_TYPE_PS5;
    if (playStation) {
        // These pads print shapes, not letters, on the four face buttons.
        switch (button) {
            case SDL_CONTROLLER_BUTTON_A:
                return "Cross";
            case SDL_CONTROLLER_BUTTON_B:
                return "Circle";
            case SDL_CONTROLLER_BUTTON_X:
                return "Square";
            case SDL_CONTROLLER_BUTTON_Y:
                return "Triangle";
            default:
                // Leaves only the inner switch: the other buttons of these pads take their labels
                // from the common table below.
                break;
        }
    }
    // SDL's own names ("a", "leftshoulder", "dpup") made readable.
    struct Word {
        const char* Sdl;
        const char* Label;
    };
    static constexpr Word Words[] = {
        {"back", "Back"},
        {"guide", "Guide"},
        {"start", "Start"},
        {"leftstick", "Left stick"},
        {"rightstick", "Right stick"},
        {"leftshoulder", "Left shoulder"},
        {"rightshoulder", "Right shoulder"},
        {"dpup", "D-pad up"},
        {"dpdown", "D-pad down"},
        {"dpleft", "D-pad left"},
        {"dpright", "D-pad right"},
    };
    const char* name = SDL_GameControllerGetStringForButton(button);
    if (!name) return {};
    const std::string sdl = name;
    for (const Word& word : Words)
        if (sdl == word.Sdl) return word.Label;
    std::string label = sdl;
    // The cast keeps toupper defined for a char with a negative value.
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return label;  // "A", "B", "X", "Y"
}

TSdlGamepads::~TSdlGamepads() {
    // The controllers are closed while SDL's controller part still runs. No keys are released
    // here, as there is no input state to tell.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.Controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool TSdlGamepads::Start() {
    if (started_) return true;
    // A failed start leaves started_ false, so a later call tries again and the destructor does
    // not stop what never started.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

void TSdlGamepads::Press(TInputState& input, std::int32_t key, bool down) {
    // A key two inputs hold (the d-pad and the stick) goes up once both have let go.
    int& count = holders_[key];
    // With the d-pad and the stick both holding left the count is 2: the first release makes it 1
    // and the game sees nothing, the second makes it 0 and the key goes up. A release at 0 is
    // ignored, so the count never goes negative.
    if (down) {
        if (count++ == 0) input.SetPadKey(key, true);
    } else if (count > 0 && --count == 0) {
        input.SetPadKey(key, false);
    }
}

void TSdlGamepads::Stick(TInputState& input, SDL_JoystickID id, SDL_GameControllerAxis axis,
                         std::int16_t value) {
    auto found = pads_.find(id);
    if (found == pads_.end()) return;
    TPad& pad = found->second;
    const bool across = axis == SDL_CONTROLLER_AXIS_LEFTX;
    // The stick follows whatever keys the d-pad's buttons have in the table, but only the main
    // key, without the one held with it.
    auto keyOf = [this](TPadButton button) { return keys_[static_cast<std::size_t>(button)].Key; };
    const std::int32_t minus = keyOf(across ? TPadButton::DpadLeft : TPadButton::DpadUp);
    const std::int32_t plus = keyOf(across ? TPadButton::DpadRight : TPadButton::DpadDown);
    // The stick's own "keys" are kept apart from the d-pad's by a code above the key range.
    auto set = [&](std::int32_t key, bool on) {
        const std::int32_t mark = key + KeyCodeCount;
        const auto held = std::find(pad.Held.begin(), pad.Held.end(), mark);
        const bool was = held != pad.Held.end();
        // Motion events come in a stream; only a change of state reaches Press, so one push counts
        // as one holder.
        if (on == was) return;
        if (on)
            pad.Held.push_back(mark);
        else
            pad.Held.erase(held);
        Press(input, key, on);
    };
    auto heldNow = [&](std::int32_t key) {
        return std::find(pad.Held.begin(), pad.Held.end(), key + KeyCodeCount) != pad.Held.end();
    };
    set(minus, value < -StickOn || (heldNow(minus) && value < -StickOff));
    set(plus, value > StickOn || (heldNow(plus) && value > StickOff));
    (across ? pad.StickX : pad.StickY) = value;
    // An event carries one axis, so the other comes from the value kept in the pad. The raw
    // position is passed on even when no key changed.
    input.SetPadStick(pad.StickX, pad.StickY);
}

void TSdlGamepads::NameButtons(TInputState& input) {
    std::array<std::string, PadButtonCount> names;
    if (!pads_.empty()) {
        // The map is ordered by joystick id, so the pad with the lowest id gives the names. With
        // no pad left, empty names replace the old ones.
        SDL_GameController* controller = pads_.begin()->second.Controller;
        const SDL_GameControllerType type = SDL_GameControllerGetType(controller);
        for (std::size_t b = 0; b < PadButtonCount; ++b)
            names[b] = PadButtonLabel(type, static_cast<SDL_GameControllerButton>(b));
    }
    input.SetPadButtonNames(names);
}

void TSdlGamepads::Forget(TInputState& input, SDL_JoystickID id) {
    auto found = pads_.find(id);
    if (found == pads_.end()) return;
    for (const std::int32_t held : found->second.Held) {
        // Undoes the stick's offset, so that Press gets the real key code for a stick entry too.
        const std::int32_t key = held >= KeyCodeCount ? held - KeyCodeCount : held;
        Press(input, key, false);
    }
    for (std::size_t b = 0; b < PadButtonCount; ++b)
        if (found->second.Buttons[b]) input.SetPadButton(static_cast<TPadButton>(b), false);
    if (found->second.StickX != 0 || found->second.StickY != 0) input.SetPadStick(0, 0);
    SDL_GameControllerClose(found->second.Controller);
    // Erased before the naming below, so the names come from a pad that is still there.
    pads_.erase(found);
    NameButtons(input);
}

void TSdlGamepads::ReleaseChords(TInputState& input) {
    // These keys have left their pad's Held list but still count in holders_. Another button
    // holding Shift therefore keeps it down here.
    for (const std::int32_t key : chordsToRelease_) Press(input, key, false);
    chordsToRelease_.clear();
}

bool TSdlGamepads::Handle(const SDL_Event& event, TInputState& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // The added event names a device index; every other names the joystick's id.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) return true;
            const SDL_JoystickID id =
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (pads_.contains(id)) {
                // SDL counts the opens of a controller: this close gives back only the second one,
                // and the pad's own pointer stays valid.
                SDL_GameControllerClose(controller);  // opened twice: the start lists it too
                return true;
            }
            pads_[id].Controller = controller;
            NameButtons(input);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            Forget(input, event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto found = pads_.find(event.cbutton.which);
            if (found == pads_.end()) return true;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (event.cbutton.button < PadButtonCount) {
                // Kept apart from the keys, so that a button without keys still reaches the input
                // state and Forget can let it go.
                found->second.Buttons[event.cbutton.button] = down;
                input.SetPadButton(static_cast<TPadButton>(event.cbutton.button), down);
            }
            const TPadKeys keys =
                event.cbutton.button < PadButtonCount ? keys_[event.cbutton.button] : TPadKeys{};
            if (keys.Key == 0) return true;
            std::vector<std::int32_t>& held = found->second.Held;
            const auto at = std::find(held.begin(), held.end(), keys.Key);
            if (down == (at != held.end())) return true;  // no change
            if (down) {
                // The held key first, so the game never sees the button's key without it.
                if (keys.With) Press(input, keys.With, true);
                Press(input, keys.Key, true);
                held.push_back(keys.Key);
                // Pushed for each chord, even if another button already put the same key in the
                // list; each release then removes one entry.
                if (keys.With) held.push_back(keys.With);
            } else {
                Press(input, keys.Key, false);
                held.erase(at);
                if (keys.With) {
                    const auto with = std::find(held.begin(), held.end(), keys.With);
                    if (with != held.end()) held.erase(with);
                    // When the left shoulder goes up, Tab is released at once, while Shift moves
                    // from Held to this list and goes up at the next ReleaseChords.
                    chordsToRelease_.push_back(keys.With);
                }
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                Stick(input, event.caxis.which,
                      static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value);
            // Motion of the other axes is taken as handled too, without any effect.
            return true;
        default:
            return false;
    }
}

}  // namespace vorn
