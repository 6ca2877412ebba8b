// What the X server shows of a window, for tests of what reaches the screen. X11's headers stay
// in the .cpp: their macros (None, Bool, Status) clash with GoogleTest's names.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace vorn::testing {

// Asks the X server to keep the window's pixels while other windows cover it (the tests of a
// run share one server, and their windows lie over each other).
void KeepXWindowPixels(SDL_Window* window);

// The X server's number of the window; 0 when it is not an X window.
unsigned long XWindowNumber(SDL_Window* window);

// The window's top-left 1024 x 768 pixels, red in the low byte; empty when it is not an X
// window or cannot be read.
std::vector<std::uint32_t> ReadXWindow(SDL_Window* window);
// The same for the window's top-left width x height pixels (rows of width).
std::vector<std::uint32_t> ReadXWindow(SDL_Window* window, int width, int height);

}  // namespace vorn::testing
