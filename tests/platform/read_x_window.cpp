/*
 * Reaches through SDL to the X11 window behind an SDL_Window, to keep its pixels, give its number
 * or read them back. Each function sets the SDL version in the info structure before asking, since
 * SDL checks it, and returns nothing, 0 or an empty list for a null or non-X11 window. The two
 * readers share one path, the shorter one passing the surface's size.
 */
#include "tests/platform/read_x_window.h"

// Before X11's headers, whose macros would rewrite its names.
// clang-format off
#include "platform/kit.h"
// clang-format on

#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>

namespace vorn::testing {

void KeepXWindowPixels(SDL_Window* window) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
    XSetWindowAttributes attributes{};
    attributes.backing_store = Always;
    XChangeWindowAttributes(wm.info.x11.display, wm.info.x11.window, CWBackingStore, &attributes);
    XSync(wm.info.x11.display, False);
}

unsigned long XWindowNumber(SDL_Window* window) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return 0;
    return wm.info.x11.window;
}

std::vector<std::uint32_t> ReadXWindow(SDL_Window* window) {
    return ReadXWindow(window, SurfaceWidth, SurfaceHeight);
}

std::vector<std::uint32_t> ReadXWindow(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return {};
    Display* display = wm.info.x11.display;
    // Waits until the server has handled the drawing already sent, so the image is not older than
    // the last request.
    XSync(display, False);
    XImage* image = XGetImage(display, wm.info.x11.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);  // 0xRRGGBB
            // Swaps red and blue and leaves green in place: 0xFF8000 becomes 0x0080FF. The top
            // byte stays 0.
            pixels.push_back(static_cast<std::uint32_t>(((p >> 16) & 0xFFu) | (p & 0xFF00u) |
                                                        ((p & 0xFFu) << 16)));
        }
    XDestroyImage(image);
    return pixels;
}

}  // namespace vorn::testing
