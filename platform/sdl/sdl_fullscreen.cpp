#include "platform/sdl/sdl_fullscreen.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#if defined(VORN_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace vorn {

namespace {

#if defined(VORN_HAVE_X11)
// The window property prop of window holds at least one value (of 32-bit items); the values
// when wanted.
bool WindowProperty(Display* display, Window window, const char* name, Atom type,
                    std::vector<unsigned long>* values = nullptr) {
    const Atom property = XInternAtom(display, name, True);
    if (property == None) return false;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format,
                           &count, &after, &data) != Success)
        return false;
    const bool found = actualType == type && format == 32 && count > 0;
    if (found && values) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values->assign(items, items + count);
    }
    if (data) XFree(data);
    return found;
}

// A window manager that follows the common conventions names itself on the root window (a
// window whose own property names it again) and lists the fullscreen state among what it does.
bool ManagerGrantsFullscreen(Display* display) {
    const Window root = DefaultRootWindow(display);
    std::vector<unsigned long> check;
    if (!WindowProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &check)) return false;
    std::vector<unsigned long> again;
    if (!WindowProperty(display, static_cast<Window>(check[0]), "_NET_SUPPORTING_WM_CHECK",
                        XA_WINDOW, &again) ||
        again[0] != check[0])
        return false;  // a stale note of a window manager that has gone
    std::vector<unsigned long> supported;
    if (!WindowProperty(display, root, "_NET_SUPPORTED", XA_ATOM, &supported)) return false;
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    for (unsigned long atom : supported)
        if (atom == fullscreen && fullscreen != None) return true;
    return false;
}
#endif

}  // namespace

std::string FullscreenRefusal() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return "";
#if defined(VORN_HAVE_X11)
    // A connection of its own for one question: SDL's is not reachable before a window exists.
    Display* display = XOpenDisplay(nullptr);
    if (!display) return "";
    const bool granted = ManagerGrantsFullscreen(display);
    XCloseDisplay(display);
    if (!granted)
        return "no window manager that makes a window cover the screen: the game plays in a "
               "window";
#endif
    return "";
}

}  // namespace vorn
