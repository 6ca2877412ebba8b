#include "platform/sdl/sdl_gl_warm_up.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstring>

#if defined(VORN_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace vorn {

bool RendererWantsOpenGl() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return !driver || !*driver || std::strcmp(driver, "opengl") == 0;
}

void LoadOpenGlDriver(::_XDisplay* display) {
#if defined(VORN_HAVE_X11)
    if (!display) return;
    // The name SDL itself opens, so both share one loaded library.
    void* library = dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return;
    using TChooseVisual = XVisualInfo* (*)(Display*, int, int*);
    const auto choose = reinterpret_cast<TChooseVisual>(dlsym(library, "glXChooseVisual"));
    if (!choose) return;
    // GLX_RGBA, GLX_DOUBLEBUFFER, 8 bits each of red, green and blue.
    int attributes[] = {4, 5, 8, 8, 9, 8, 10, 8, 0};
    if (XVisualInfo* visual = choose(display, DefaultScreen(display), attributes)) XFree(visual);
#else
    (void)display;
#endif
}

}  // namespace vorn
