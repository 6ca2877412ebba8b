// Whether the window system will make a window cover the screen when asked. Under X11 that is
// the window manager's work: on a bare X server (no window manager) SDL believes the window
// covers the screen and lays the picture out for it, while the window keeps its own size, so
// the picture is cut off. The game then plays in a window.
#pragma once

#include <string>

namespace vorn {

// Empty when a fullscreen window can be had (or the system gives no way to tell); otherwise
// why not. Call with SDL's video started.
std::string FullscreenRefusal();

}  // namespace vorn
