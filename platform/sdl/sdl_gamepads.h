// Gamepads through SDL's game controller API, plugged in and out at any time. Their buttons,
// d-pad and left stick become the keys the game already reads, so the input map serves them
// as it serves the keyboard: d-pad and stick the arrows, A Space, B Esc, X Backspace (undo),
// Y Shift+Backspace (redo), the right shoulder Tab (next ant), the left Shift+Tab (previous),
// Back F1 (help), Start Esc (menu, back), the right stick's press H (a hint). The buttons and the
// left stick are also kept as they are, for the world map's pointer, with their names.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/input_state.h"

namespace vorn {

// The keys of a game controller button by default (none: Key 0).
TPadKeys PadButtonKeys(SDL_GameControllerButton button);
// Every button's default keys.
TPadKeyTable DefaultPadKeys();

// The name a player reads on the button of a pad of this type ("A", "Cross", "Start").
std::string PadButtonLabel(SDL_GameControllerType type, SDL_GameControllerButton button);

class TSdlGamepads {
  public:
    TSdlGamepads() = default;
    TSdlGamepads(const TSdlGamepads&) = delete;
    TSdlGamepads& operator=(const TSdlGamepads&) = delete;
    ~TSdlGamepads();

    // Starts SDL's game controller part; the pads already there arrive as "added" events.
    bool Start();
    // Takes a pad's event into the input state; false for an event of no pad.
    bool Handle(const SDL_Event& event, TInputState& input);
    // Called before each pump of events: the keys held with a button that went up are let go
    // now, a pump after the button's own key, so the game sees the chord (Shift+Tab) whole.
    void ReleaseChords(TInputState& input);
    int Connected() const { return static_cast<int>(pads_.size()); }
    // The keys the buttons press from now on.
    void SetKeys(const TPadKeyTable& keys) { keys_ = keys; }

  private:
    void Press(TInputState& input, std::int32_t key, bool down);
    void Stick(TInputState& input, SDL_JoystickID pad, SDL_GameControllerAxis axis,
               std::int16_t value);
    void Forget(TInputState& input, SDL_JoystickID pad);
    // The names of the first pad's buttons, or none.
    void NameButtons(TInputState& input);

    struct TPad {
        SDL_GameController* Controller = nullptr;
        std::vector<std::int32_t> Held;  // the keys this pad holds down
        std::array<bool, PadButtonCount> Buttons{};
        std::int16_t StickX = 0, StickY = 0;
    };
    std::map<SDL_JoystickID, TPad> pads_;
    std::map<std::int32_t, int> holders_;  // how many pad inputs hold each key
    std::vector<std::int32_t> chordsToRelease_;
    TPadKeyTable keys_ = DefaultPadKeys();
    bool started_ = false;
};

}  // namespace vorn
