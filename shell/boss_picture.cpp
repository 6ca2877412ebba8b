#include "shell/boss_picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace vorn {

namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16) | 0xFF000000u;
}

// Bits of a mask: where they start and how many there are.
void MaskShift(unsigned long mask, int& shift, int& bits) {
    shift = 0;
    bits = 0;
    if (mask == 0) return;
    while (!(mask & 1ul)) {
        mask >>= 1;
        ++shift;
    }
    while (mask & 1ul) {
        mask >>= 1;
        ++bits;
    }
}

std::uint32_t Channel(unsigned long pixel, int shift, int bits) {
    if (bits == 0) return 0;
    const unsigned long value = (pixel >> shift) & ((1ul << bits) - 1ul);
    return static_cast<std::uint32_t>(value * 255ul / ((1ul << bits) - 1ul));
}

}  // namespace

TArchiveImage WorkPicture(std::int32_t width, std::int32_t height) {
    TArchiveImage picture;
    picture.Name = "desktop";
    picture.PatternWidth = picture.Width = std::max(1, width);
    picture.PatternHeight = picture.Height = std::max(1, height);
    picture.PatternCount = 1;
    picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * picture.Height, Rgb(255, 255, 255));
    auto fill = [&](int x0, int y0, int x1, int y1, std::uint32_t colour) {
        for (int y = std::max(0, y0); y < std::min(picture.Height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(picture.Width, x1); ++x)
                picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x] = colour;
    };
    // A window title, a tool bar, a sheet of cells with numbers as grey dashes, a task bar.
    fill(0, 0, picture.Width, 28, Rgb(32, 96, 160));
    fill(0, 28, picture.Width, 64, Rgb(236, 236, 236));
    for (int x = 8; x < picture.Width - 24; x += 32) fill(x, 36, x + 24, 58, Rgb(200, 200, 210));
    const int cellW = 96;
    const int cellH = 22;
    for (int row = 0; 64 + row * cellH < picture.Height - 40; ++row) {
        const int y = 64 + row * cellH;
        fill(0, y, picture.Width, y + 1, Rgb(214, 214, 214));
        for (int col = 0; col * cellW < picture.Width; ++col) {
            const int x = 40 + col * cellW;
            fill(x, y, x + 1, y + cellH, Rgb(214, 214, 214));
            if (row == 0 || col == 0) continue;
            // A number of a believable length in every cell.
            const int digits = 2 + (row * 7 + col * 3) % 5;
            fill(x + cellW - 10 - digits * 7, y + 8, x + cellW - 10, y + 14, Rgb(90, 90, 90));
        }
        if (row == 0) fill(0, y, picture.Width, y + cellH, Rgb(226, 232, 240));
    }
    fill(0, picture.Height - 40, picture.Width, picture.Height, Rgb(40, 44, 52));
    fill(8, picture.Height - 32, 96, picture.Height - 8, Rgb(70, 120, 200));
    return picture;
}

TDesktopPicture GrabDesktop() {
    TDesktopPicture result;
    const char* display = std::getenv("DISPLAY");
    Display* x = display ? XOpenDisplay(nullptr) : nullptr;
    if (!x) {
        result.Picture = WorkPicture(1024, 768);
        return result;
    }
    const int screen = DefaultScreen(x);
    const Window root = RootWindow(x, screen);
    const int width = DisplayWidth(x, screen);
    const int height = DisplayHeight(x, screen);
    XImage* image = XGetImage(x, root, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(x);
        result.Picture = WorkPicture(width, height);
        return result;
    }
    int rs, rb, gs, gb, bs, bb;
    MaskShift(image->red_mask, rs, rb);
    MaskShift(image->green_mask, gs, gb);
    MaskShift(image->blue_mask, bs, bb);
    TArchiveImage& picture = result.Picture;
    picture.Name = "desktop";
    picture.PatternWidth = picture.Width = width;
    picture.PatternHeight = picture.Height = height;
    picture.PatternCount = 1;
    picture.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The usual 32-bit screen (blue in the low byte) is copied row by row; anything else goes
    // pixel by pixel through Xlib.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                        image->red_mask == 0xFF0000ul && image->green_mask == 0xFF00ul &&
                        image->blue_mask == 0xFFul;
    for (int yy = 0; direct && yy < height; ++yy) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(image->data) +
                          static_cast<std::size_t>(yy) * static_cast<std::size_t>(image->bytes_per_line);
        std::uint32_t* out = picture.Pixels.data() + static_cast<std::size_t>(yy) * static_cast<std::size_t>(width);
        for (int xx = 0; xx < width; ++xx, row += 4) out[xx] = Rgb(row[2], row[1], row[0]);
    }
    for (int yy = 0; !direct && yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) {
            const unsigned long pixel = XGetPixel(image, xx, yy);
            picture.Pixels[static_cast<std::size_t>(yy) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(xx)] =
                Rgb(Channel(pixel, rs, rb), Channel(pixel, gs, gb), Channel(pixel, bs, bb));
        }
    XDestroyImage(image);
    XCloseDisplay(x);
    // A screen of one colour (a virtual display with nothing on it) hides nothing: the boss
    // would see a blank screen, so the drawn picture of work stands in.
    const std::uint32_t first = picture.Pixels.empty() ? 0 : picture.Pixels[0];
    if (std::all_of(picture.Pixels.begin(), picture.Pixels.end(),
                    [first](std::uint32_t p) { return p == first; })) {
        result.Picture = WorkPicture(width, height);
        return result;
    }
    result.Grabbed = true;
    return result;
}

}  // namespace vorn
