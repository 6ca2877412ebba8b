#include "shell/boss_picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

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
    picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * picture.Height,
                          Rgb(255, 255, 255));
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

namespace {

// Brings rows of a picture down to a smaller width, one source row at a time, averaging the
// block of source pixels behind each target pixel. Only the target is held in memory.
class TRowShrinker {
  public:
    TRowShrinker(std::int32_t width, std::int32_t height, std::int32_t maxWidth)
        : srcW_(width), srcH_(height) {
        const std::int64_t w = maxWidth > 0 && width > maxWidth ? maxWidth : width;
        dstW_ = static_cast<std::int32_t>(w);
        dstH_ = static_cast<std::int32_t>(
            std::max<std::int64_t>(1, static_cast<std::int64_t>(height) * w / std::max(1, width)));
        out_.Name = "desktop";
        out_.PatternWidth = out_.Width = dstW_;
        out_.PatternHeight = out_.Height = dstH_;
        out_.PatternCount = 1;
        out_.Pixels.resize(static_cast<std::size_t>(dstW_) * static_cast<std::size_t>(dstH_));
        sums_.assign(static_cast<std::size_t>(dstW_) * 4, 0);
        // Where each target pixel's block of source columns begins; it ends where the next
        // begins. Worked out once, not for every row.
        spanStart_.resize(static_cast<std::size_t>(dstW_) + 1);
        for (std::int32_t x = 0; x < dstW_; ++x)
            spanStart_[static_cast<std::size_t>(x)] =
                static_cast<std::int32_t>(static_cast<std::int64_t>(x) * srcW_ / dstW_);
        spanStart_[static_cast<std::size_t>(dstW_)] = srcW_;
        for (std::size_t x = 0; x < static_cast<std::size_t>(dstW_); ++x) {
            spanEnd_.push_back(std::max(spanStart_[x] + 1, spanStart_[x + 1]));
            spanInverse_.push_back(1.0 / (spanEnd_[x] - spanStart_[x]));
        }
    }

    void AddRow(const std::uint32_t* row) {
        if (outY_ >= dstH_) return;
        for (std::size_t x = 0; x < static_cast<std::size_t>(dstW_); ++x) {
            std::uint64_t* sum = &sums_[x * 4];
            for (std::int32_t sx = spanStart_[x]; sx < spanEnd_[x]; ++sx) {
                const std::uint32_t p = row[sx];
                sum[0] += p & 0xFFu;
                sum[1] += (p >> 8) & 0xFFu;
                sum[2] += (p >> 16) & 0xFFu;
                sum[3] += 1;
            }
        }
        ++srcY_;
        const std::int64_t y1 =
            std::max<std::int64_t>(static_cast<std::int64_t>(outY_) * srcH_ / dstH_ + 1,
                                   static_cast<std::int64_t>(outY_ + 1) * srcH_ / dstH_);
        if (srcY_ < y1) return;
        std::uint32_t* target =
            out_.Pixels.data() + static_cast<std::size_t>(outY_) * static_cast<std::size_t>(dstW_);
        const double rowInverse = 1.0 / static_cast<double>(srcY_ - blockTop_);
        for (std::size_t x = 0; x < static_cast<std::size_t>(dstW_); ++x) {
            std::uint64_t* sum = &sums_[x * 4];
            const std::uint64_t n = std::max<std::uint64_t>(1, sum[3]);
            const double inverse = spanInverse_[x] * rowInverse;
            target[x] =
                Rgb(Mean(sum[0], n, inverse), Mean(sum[1], n, inverse), Mean(sum[2], n, inverse));
            sum[0] = sum[1] = sum[2] = sum[3] = 0;
        }
        blockTop_ = srcY_;
        ++outY_;
    }

    TArchiveImage Take() { return std::move(out_); }
    std::int32_t Width() const { return dstW_; }
    std::int32_t Height() const { return dstH_; }

  private:
    // sum / n rounded down, for n pixels of at most 255 each. A division per channel and pixel
    // costs more than the whole rest of the copy, so the quotient comes from the reciprocal
    // of n (close within one either way) and is then put right exactly.
    static std::uint32_t Mean(std::uint64_t sum, std::uint64_t n, double inverse) {
        auto q = static_cast<std::uint64_t>(static_cast<double>(sum) * inverse);
        while (q > 0 && q * n > sum) --q;
        while ((q + 1) * n <= sum) ++q;
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(q, 255));
    }
    std::int32_t srcW_, srcH_, dstW_ = 0, dstH_ = 0;
    std::int32_t srcY_ = 0, outY_ = 0;
    std::int32_t blockTop_ = 0;  // the first source row of the block being summed
    std::vector<std::uint64_t> sums_;
    std::vector<std::int32_t> spanStart_;
    std::vector<std::int32_t> spanEnd_;
    std::vector<double> spanInverse_;  // 1 / the width of each block
    TArchiveImage out_;
};

}  // namespace

TArchiveImage ShrinkToWidth(const TArchiveImage& picture, std::int32_t maxWidth) {
    if (maxWidth <= 0 || picture.Width <= maxWidth || picture.Height <= 0) return picture;
    TRowShrinker shrinker(picture.Width, picture.Height, maxWidth);
    for (std::int32_t y = 0; y < picture.Height; ++y)
        shrinker.AddRow(picture.Pixels.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width));
    TArchiveImage small = shrinker.Take();
    small.Name = picture.Name;
    return small;
}

void AllowDisplayThreads() {
    XInitThreads();
}

TDisplayConnection TDisplayConnection::OpenDefault() {
    return TDisplayConnection(XOpenDisplay(nullptr));
}

TDisplayConnection& TDisplayConnection::operator=(TDisplayConnection&& other) noexcept {
    if (this != &other) {
        Release();
        display_ = other.display_;
        other.display_ = nullptr;
    }
    return *this;
}

void TDisplayConnection::Release() {
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
}

TDesktopPicture GrabDesktop(std::int32_t maxWidth, TDisplayConnection* keep) {
    TDesktopPicture result;
    const char* display = std::getenv("DISPLAY");
    Display* x = display ? XOpenDisplay(nullptr) : nullptr;
    if (!x) {
        result.Picture = WorkPicture(1024, 768);
        result.DesktopWidth = 1024;
        return result;
    }
    const int screen = DefaultScreen(x);
    const Window root = RootWindow(x, screen);
    const int width = DisplayWidth(x, screen);
    const int height = DisplayHeight(x, screen);
    result.DesktopWidth = width;
    TRowShrinker shrinker(width, height, maxWidth);
    // The screen is copied in bands, so neither a whole copy of it nor a whole converted
    // picture is ever held: only the band and the (smaller) result.
    constexpr int Band = 32;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
    bool oneColour = true;
    std::uint32_t first = 0;
    bool copied = true;
    for (int top = 0; top < height && copied; top += Band) {
        const int rows = std::min(Band, height - top);
        XImage* image = XGetImage(x, root, 0, top, static_cast<unsigned>(width),
                                  static_cast<unsigned>(rows), AllPlanes, ZPixmap);
        if (!image) {
            copied = false;
            break;
        }
        int rs, rb, gs, gb, bs, bb;
        MaskShift(image->red_mask, rs, rb);
        MaskShift(image->green_mask, gs, gb);
        MaskShift(image->blue_mask, bs, bb);
        // The usual 32-bit screen (blue in the low byte) is read straight from memory; anything
        // else pixel by pixel through Xlib.
        const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                            image->red_mask == 0xFF0000ul && image->green_mask == 0xFF00ul &&
                            image->blue_mask == 0xFFul;
        for (int yy = 0; yy < rows; ++yy) {
            const auto* bytes =
                reinterpret_cast<const std::uint8_t*>(image->data) +
                static_cast<std::size_t>(yy) * static_cast<std::size_t>(image->bytes_per_line);
            for (int xx = 0; xx < width; ++xx) {
                std::uint32_t colour;
                if (direct) {
                    colour = Rgb(bytes[4 * xx + 2], bytes[4 * xx + 1], bytes[4 * xx]);
                } else {
                    const unsigned long pixel = XGetPixel(image, xx, yy);
                    colour =
                        Rgb(Channel(pixel, rs, rb), Channel(pixel, gs, gb), Channel(pixel, bs, bb));
                }
                if (top == 0 && yy == 0 && xx == 0) first = colour;
                oneColour = oneColour && colour == first;
                row[static_cast<std::size_t>(xx)] = colour;
            }
            shrinker.AddRow(row.data());
        }
        XDestroyImage(image);
    }
    if (keep)
        *keep = TDisplayConnection(x);
    else
        XCloseDisplay(x);
    // A screen of one colour (a virtual display with nothing on it) hides nothing: the boss
    // would see a blank screen, so the drawn picture of work stands in.
    if (!copied || oneColour) {
        result.Picture = WorkPicture(shrinker.Width(), shrinker.Height());
        return result;
    }
    result.Picture = shrinker.Take();
    result.Grabbed = true;
    return result;
}

}  // namespace vorn
