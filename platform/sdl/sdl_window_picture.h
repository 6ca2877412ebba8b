// A picture put on the window through the window system itself, before any renderer exists:
// opening the renderer (an OpenGL context, on Mesa's software rasteriser some 150 ms) is the
// longest step of the start, and the player should see the splash before it ends.
#pragma once

#include <SDL2/SDL.h>

#include "platform/archive.h"

namespace vorn {

// Shows the picture scaled into the part of the window a surfaceWidth x surfaceHeight picture
// keeps its proportions in (filtered as the renderer filters it; black bars beside), until the
// first frame is presented. False where the window system offers no such path (only X11 does
// here) or the window's pixel layout is not one this knows.
bool PutPictureOnWindow(SDL_Window* window, const TArchiveImage& picture, int surfaceWidth,
                        int surfaceHeight);

}  // namespace vorn
