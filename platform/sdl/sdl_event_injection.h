#pragma once
// Input made up by the program and fed to the SDL kit as the window system would feed it:
// keys by their DirectInput code, buttons and pointer positions in logical pixels. Scripted
// runs of the game window use it, so a script exercises the same event path as a player.

#include <cstdint>
#include <string_view>

struct SDL_Renderer;
struct _SDL_Joystick;

namespace vorn {

// Each returns false when SDL refused the event (no video, a full queue, an unknown key).
bool InjectKey(std::int32_t directInputCode, bool down);
// button: 0 left, 1 right, 2 middle.
bool InjectButton(SDL_Renderer* renderer, std::int32_t button, bool down, std::int32_t x,
                  std::int32_t y);
bool InjectPointer(SDL_Renderer* renderer, std::int32_t x, std::int32_t y);
// Typed text as the window system's text input delivers it: in pieces that fit one event, each
// ending on a whole character.
bool InjectText(std::string_view utf8);

// A pad made up by the program (SDL's virtual joystick, seen as a game controller): it arrives
// as a pad plugged in does, at the next pump of events, and goes away with this object.
class TInjectedPad {
  public:
    TInjectedPad();
    ~TInjectedPad();
    TInjectedPad(const TInjectedPad&) = delete;
    TInjectedPad& operator=(const TInjectedPad&) = delete;
    bool Attached() const { return pad_ != nullptr; }
    // button: SDL's game controller button number (0 A .. 14 d-pad right).
    bool Button(std::int32_t button, bool down);
    // The left stick, -32768..32767 each way.
    bool Stick(std::int32_t x, std::int32_t y);

  private:
    int device_ = -1;
    _SDL_Joystick* pad_ = nullptr;
};

}  // namespace vorn
