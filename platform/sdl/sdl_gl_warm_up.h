// Mesa's OpenGL driver, loaded ahead on a thread of its own while SDL's video starts: SDL loads
// it only inside the making of an OpenGL window, and on the software rasteriser that alone takes
// 35-80 ms, during which the window is not yet there to show the splash on.
#pragma once

struct _XDisplay;

namespace vorn {

// Whether the window's renderer will ask for OpenGL (the player's SDL_RENDER_DRIVER may name
// another).
bool RendererWantsOpenGl();

// Loads the OpenGL library and picks a visual on the display, which loads and starts its
// driver; the library stays loaded. Keep the display open until SDL's window has its renderer
// (closing it last could unload the driver again). Call it with Xlib's threads allowed.
void LoadOpenGlDriver(::_XDisplay* display);

}  // namespace vorn
