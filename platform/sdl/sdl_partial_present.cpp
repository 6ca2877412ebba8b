/*
 * Puts just the changed rectangles of an OpenGL-rendered frame on an X11 window, through the GLX
 * sub-buffer copy. Start probes the renderer, window and driver, and keeps the display, drawable
 * and entry points once every check has passed. Show then works from that state, with a null copy_
 * meaning that partial presenting is off.
 */
#include "platform/sdl/sdl_partial_present.h"

#include <SDL2/SDL_syswm.h>

#include <cstring>
#include <string_view>

namespace vorn {

namespace {

constexpr unsigned GlRenderer = 0x1F01;  // GL_RENDERER

// Matches a case-sensitive part of the name, since drivers add details around it, as in "llvmpipe
// (LLVM ...)".
bool SoftwareRasteriser(std::string_view name) {
    for (const std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(soft) != std::string_view::npos) return true;
    return false;
}

// Compares whole words, so a longer extension name that merely begins with the word does not
// match. A null list counts as empty.
bool HasWord(const char* list, std::string_view word) {
    for (std::string_view rest = list ? list : ""; !rest.empty();) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == word) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace

bool TSdlPartialPresent::Start(SDL_Window* window, SDL_Renderer* renderer) {
    // Cleared first, so that a failed restart leaves Show idle instead of copying to the earlier
    // window.
    copy_ = nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_RendererInfo info;
    if (!window || !renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::strcmp(info.name, "opengl") != 0 || !SDL_GL_GetCurrentContext())
        return false;
    SDL_SysWMinfo wm;
    // SDL reads this version to know the struct's layout and fails the query without it.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    using TGetString = const unsigned char* (*)(unsigned);
    using TExtensions = const char* (*)(Display*, int);
    using TDrawable = unsigned long (*)();
    const auto getString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto extensions =
        reinterpret_cast<TExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto drawable =
        reinterpret_cast<TDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    const auto copy = reinterpret_cast<TCopy>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    const auto flush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    if (!getString || !extensions || !drawable || !copy || !flush) return false;
    const auto* name = reinterpret_cast<const char*>(getString(GlRenderer));
    Display* display = wm.info.x11.display;
    // A non-null entry point does not prove support, as GLX may return one for functions the
    // driver lacks; hence the extension check.
    if (!name || !SoftwareRasteriser(name) ||
        !HasWord(extensions(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer") ||
        drawable() != wm.info.x11.window)
        return false;
    display_ = display;
    drawable_ = wm.info.x11.window;
    copy_ = copy;
    flush_ = flush;
    return true;
#else
    (void)window;
    (void)renderer;
    return false;
#endif
}

// With windowHeight 600, a rectangle with Top 10 and Bottom 30 is copied from y 570 with height
// 20.
void TSdlPartialPresent::Show(SDL_Renderer* renderer, const std::vector<TRect>& rects,
                              int windowHeight) const {
    if (!copy_) return;
    // SDL batches draw calls; those still queued would be missing from the copies.
    SDL_RenderFlush(renderer);
    // Drawing that changed nothing on the screen is still run now, so it does not pile up.
    if (rects.empty() && flush_) flush_();
    // GLX counts rows from the bottom; each copy flushes the drawing first.
    for (const TRect& r : rects)
        copy_(display_, drawable_, r.Left, windowHeight - r.Bottom, r.Right - r.Left,
              r.Bottom - r.Top);
}

}  // namespace vorn
