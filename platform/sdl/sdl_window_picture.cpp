#include "platform/sdl/sdl_window_picture.h"

#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/picture_scaling.h"

#if defined(VORN_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace vorn {

bool PutPictureOnWindow(SDL_Window* window, const TArchiveImage& picture, int surfaceWidth,
                        int surfaceHeight) {
#if defined(VORN_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    Display* display = wm.info.x11.display;
    const Window xWindow = wm.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xWindow, &attributes) || attributes.map_state != IsViewable)
        return false;
    const Visual* visual = attributes.visual;
    // Colour values of 32 bits with red, green and blue in their usual bytes: a 24- or 32-bit
    // true-colour visual, the one SDL's windows get on every common X server.
    if (!visual || visual->red_mask != 0xFF0000u || visual->green_mask != 0xFF00u ||
        visual->blue_mask != 0xFFu || attributes.depth < 24)
        return false;
    const int width = attributes.width, height = attributes.height;
    if (width <= 0 || height <= 0 || surfaceWidth <= 0 || surfaceHeight <= 0) return false;
    // The picture's place: the surface letterboxed into the window, as the renderer lays it.
    int placedW = width, placedH = height;
    if (static_cast<long>(width) * surfaceHeight > static_cast<long>(height) * surfaceWidth)
        placedW = static_cast<int>(static_cast<long>(height) * surfaceWidth / surfaceHeight);
    else
        placedH = static_cast<int>(static_cast<long>(width) * surfaceHeight / surfaceWidth);
    const std::vector<std::uint32_t> scaled = ScaleLinear(picture, placedW, placedH);
    if (scaled.empty()) return false;
    const int left = (width - placedW) / 2, top = (height - placedH) / 2;
    // Malloc'd, as XDestroyImage frees it.
    auto* pixels = static_cast<std::uint32_t*>(
        std::calloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 4));
    if (!pixels) return false;
    for (int y = 0; y < placedH; ++y)
        for (int x = 0; x < placedW; ++x) {
            // The picture's values hold red in the low byte; the visual's, in the third.
            const std::uint32_t p = scaled[static_cast<std::size_t>(y) * placedW + x];
            pixels[static_cast<std::size_t>(top + y) * width + left + x] =
                (p & 0xFF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    XImage* image = XCreateImage(display, attributes.visual, attributes.depth, ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels), width, height, 32, width * 4);
    if (!image) {
        std::free(pixels);
        return false;
    }
    const GC gc = XCreateGC(display, xWindow, 0, nullptr);
    XPutImage(display, xWindow, gc, image, 0, 0, 0, 0, width, height);
    XFreeGC(display, gc);
    XDestroyImage(image);
    XFlush(display);
    return true;
#else
    (void)window;
    (void)picture;
    (void)surfaceWidth;
    (void)surfaceHeight;
    return false;
#endif
}

}  // namespace vorn
