#pragma once
// Input made up by the program and fed to the SDL kit as the window system would feed it:
// keys by their DirectInput code, buttons and pointer positions in logical pixels. Scripted
// runs of the game window use it, so a script exercises the same event path as a player.

#include <cstdint>
#include <string_view>

struct SDL_Renderer;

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

}  // namespace vorn
