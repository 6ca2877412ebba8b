// Showing only the parts of a frame that changed, where the pixels are drawn by the processor.
//
// On Mesa's software rasteriser a whole frame shown is a whole frame copied twice: from the
// game's surface to the window's back buffer, and from there to the X server. Where the window
// takes the surface pixel for pixel, the kit instead draws straight onto the back buffer and
// hands the X server only the changed rectangles, with GLX_MESA_copy_sub_buffer. The buffers
// are never swapped, so the back buffer keeps every pixel from frame to frame.
//
// Only for a software rasteriser: on a graphics card a swap is cheap, and it keeps to the
// display's refresh (a copy does not wait for it).
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "platform/kit.h"

namespace vorn {

class TSdlPartialPresent {
  public:
    // Looks for what it needs in the window's renderer: OpenGL on a software rasteriser, under
    // X11, with the copy extension. False (and Available() false) otherwise.
    bool Start(SDL_Window* window, SDL_Renderer* renderer);
    bool Available() const { return copy_ != nullptr; }
    // Runs the renderer's queued drawing and copies the rectangles (in the window's pixels,
    // from the top left) from the back buffer to the window; with none, only runs the drawing.
    void Show(SDL_Renderer* renderer, const std::vector<TRect>& rects, int windowHeight) const;

  private:
    using TCopy = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                           int height);
    TCopy copy_ = nullptr;
    void (*flush_)() = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
};

}  // namespace vorn
