/*
 * Draws fills, lines and textured rectangles into a picture in memory, one pixel at a time, within
 * a clip rectangle. Fill, Line and the general path of Blit go through Plot, which tests the clip
 * and calls BlendPixel; StraightBlit clips its ranges first and writes rows directly. The pixel
 * buffer is created by Pixels, which each drawing call must run before it touches the buffer.
 * Until then Clear only records a colour, and that colour fills the buffer when it is made.
 */
#include "platform/soft_raster.h"

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

// Channels count from the low byte: 0 red, 1 green, 2 blue, 3 alpha.
std::uint32_t Channel(std::uint32_t c, int i) {
    return (c >> (8 * i)) & 0xFFu;
}

// x * y / 255, rounded.
std::uint32_t Mul(std::uint32_t x, std::uint32_t y) {
    // Adding 127 rounds to nearest, and multiplying by 255 returns the other value unchanged. 128
    // by 128 gives (16384 + 127) / 255 = 64.
    return (x * y + 127u) / 255u;
}

}  // namespace

// The mode first tints the source colour and scales its alpha; the blend then works on those
// results. The colours are not premultiplied, so Blend and Add multiply by alpha here.
std::uint32_t BlendPixel(std::uint32_t destination, std::uint32_t source, const TDrawMode& mode) {
    const std::uint32_t mods[3] = {mode.Red, mode.Green, mode.Blue};
    std::uint32_t src[3];
    for (int i = 0; i < 3; ++i) src[i] = Mul(Channel(source, i), mods[i]);
    const std::uint32_t a = Mul(Channel(source, 3), mode.Alpha);
    std::uint32_t out[4];
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t d = Channel(destination, i);
        switch (mode.Blend) {
            case TBlend::None:
                out[i] = src[i];
                break;
            case TBlend::Blend:
                // For example, source 200 at alpha 128 over 100 gives 100 + 50 = 150.
                out[i] = Mul(src[i], a) + Mul(d, 255u - a);
                break;
            case TBlend::Add:
                // Saturates instead of wrapping into the next channel: 200 plus 100 stays at 255.
                out[i] = std::min(255u, d + Mul(src[i], a));
                break;
            case TBlend::Darken:
                // The source colour plays no part; only its alpha decides how much of the
                // destination is left.
                out[i] = Mul(d, 255u - a);
                break;
        }
        out[i] = std::min(out[i], 255u);
    }
    const std::uint32_t da = Channel(destination, 3);
    switch (mode.Blend) {
        case TBlend::None:
            // The surface is the screen, which has no alpha: a copy shows its colour whatever
            // its alpha, as the window does.
            out[3] = 255u;
            break;
        case TBlend::Blend:
            // Coverage builds up: alpha 128 over 0 gives 128, and over 255 it stays 255.
            out[3] = std::min(255u, a + Mul(da, 255u - a));
            break;
        default:
            // Add and Darken change the colour only and leave the destination's alpha alone.
            out[3] = da;
            break;
    }
    return out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24);
}

TSoftRaster::TSoftRaster() : clip_{0, 0, SurfaceWidth, SurfaceHeight} {
    frame_.Width = SurfaceWidth;
    frame_.Height = SurfaceHeight;
}

std::vector<std::uint32_t>& TSoftRaster::Pixels() const {
    // An empty vector is the sign that nothing has been drawn. Once filled it is never emptied, so
    // uniform_ no longer matters from then on.
    if (frame_.Pixels.empty())
        frame_.Pixels.assign(static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight, uniform_);
    return frame_.Pixels;
}

// Const to the caller, yet it may allocate the buffer. The reference is to the live picture, so
// later drawing shows through it.
const TPicture& TSoftRaster::Frame() const {
    Pixels();
    return frame_;
}

void TSoftRaster::Clear(TColour colour) {
    // Clearing ignores the clip, as the window's clear does.
    if (frame_.Pixels.empty()) {
        uniform_ = colour;
        return;
    }
    std::fill(frame_.Pixels.begin(), frame_.Pixels.end(), colour);
}

void TSoftRaster::Plot(std::int32_t x, std::int32_t y, std::uint32_t source,
                       const TDrawMode& mode) {
    // The right and bottom edges are exclusive: with the initial clip, x ends at SurfaceWidth - 1
    // and y at SurfaceHeight - 1.
    if (x < clip_.Left || y < clip_.Top || x >= clip_.Right || y >= clip_.Bottom) return;
    // The drawing calls made the pixels before plotting.
    std::uint32_t& d =
        frame_.Pixels[static_cast<std::size_t>(y) * SurfaceWidth + static_cast<std::size_t>(x)];
    d = BlendPixel(d, source, mode);
}

void TSoftRaster::Fill(const TRect& rect, const TDrawMode& mode) {
    // The colour comes in through the mode; the source pixel is opaque white.
    Pixels();
    // Intersecting with the clip up front keeps a large rectangle from visiting pixels outside it;
    // an empty intersection runs no loop.
    for (std::int32_t y = std::max(rect.Top, clip_.Top); y < std::min(rect.Bottom, clip_.Bottom);
         ++y)
        for (std::int32_t x = std::max(rect.Left, clip_.Left);
             x < std::min(rect.Right, clip_.Right); ++x)
            Plot(x, y, ColourWhite, mode);
}

void TSoftRaster::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                       TColour colour1, TColour colour2, TBlend blend) {
    Pixels();
    // One step per pixel along the longer axis leaves no gaps. Both ends are drawn, and a line of
    // no length draws one pixel.
    const std::int32_t steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (std::int32_t i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
        // The difference is taken in double because the channels are unsigned, and a falling one
        // would wrap round.
        const auto mix = [&](int ch) {
            return static_cast<std::uint8_t>(std::lround(
                Channel(colour1, ch) +
                (static_cast<double>(Channel(colour2, ch)) - Channel(colour1, ch)) * t));
        };
        // The mixed colour tints a white source, which yields exactly that colour, alpha included.
        TDrawMode mode{blend, mix(0), mix(1), mix(2), mix(3)};
        const std::int32_t x = x1 + static_cast<std::int32_t>(std::lround((x2 - x1) * t));
        // From (0,0) to (4,2) the rows for x = 0 to 4 are 0, 1, 1, 2, 2, as halves round away from
        // zero.
        const std::int32_t y = y1 + static_cast<std::int32_t>(std::lround((y2 - y1) * t));
        Plot(x, y, ColourWhite, mode);
    }
}

void TSoftRaster::Blit(const TBlit& b) {
    if (!b.Texture || b.DestWidth <= 0 || b.DestHeight <= 0) return;
    Pixels();
    // Smooth pictures take the general path even when unturned, since StraightBlit does not
    // filter.
    if (b.AngleDegrees == 0.0 && !b.Smooth) {
        StraightBlit(b);
        return;
    }
    const TKitTexture& tex = *b.Texture;
    const double cx = b.DestX + b.DestWidth / 2.0;
    const double cy = b.DestY + b.DestHeight / 2.0;
    const double rad = b.AngleDegrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    // Bounding box of the turned rectangle.
    const double hw = b.DestWidth / 2.0, hh = b.DestHeight / 2.0;
    // Half the width and height of the box around the turned picture: 100 x 20 at 90 degrees gives
    // ex = 10 and ey = 50.
    const double ex = std::abs(hw * c) + std::abs(hh * s);
    const double ey = std::abs(hw * s) + std::abs(hh * c);
    const std::int32_t left = std::max(clip_.Left, static_cast<std::int32_t>(std::floor(cx - ex)));
    const std::int32_t right = std::min(clip_.Right, static_cast<std::int32_t>(std::ceil(cx + ex)));
    const std::int32_t top = std::max(clip_.Top, static_cast<std::int32_t>(std::floor(cy - ey)));
    const std::int32_t bottom =
        std::min(clip_.Bottom, static_cast<std::int32_t>(std::ceil(cy + ey)));
    const double sx = b.SourceWidth / static_cast<double>(b.DestWidth);
    const double sy = b.SourceHeight / static_cast<double>(b.DestHeight);
    const auto texel = [&](std::int32_t u, std::int32_t v) {
        // Clamped to the source rectangle, not the whole texture, so filtering at an edge does not
        // pick up neighbouring pictures.
        u = std::clamp(u, 0, b.SourceWidth - 1);
        v = std::clamp(v, 0, b.SourceHeight - 1);
        return tex
            .Pixels[static_cast<std::size_t>(b.SourceY + v) * static_cast<std::size_t>(tex.Width) +
                    static_cast<std::size_t>(b.SourceX + u)];
    };
    for (std::int32_t y = top; y < bottom; ++y)
        for (std::int32_t x = left; x < right; ++x) {
            // Pixel centre back into the unturned destination, then into the source.
            const double px = x + 0.5 - cx, py = y + 0.5 - cy;
            // The inverse turn, with y pointing down, so a positive angle turns the picture
            // clockwise on the screen.
            const double lx = px * c + py * s + hw;
            const double ly = -px * s + py * c + hh;
            // The corners of the bounding box lie outside the turned picture and are left alone.
            if (lx < 0 || ly < 0 || lx >= b.DestWidth || ly >= b.DestHeight) continue;
            const double u = lx * sx, v = ly * sy;
            std::uint32_t source;
            if (!b.Smooth) {
                source = texel(static_cast<std::int32_t>(u), static_cast<std::int32_t>(v));
            } else {
                // Texel centres lie at halves, hence the shift: u = 2.0 gives fu = 1.5, an even
                // mix of texels 1 and 2.
                const double fu = u - 0.5, fv = v - 0.5;
                // Near the left edge fu can be -0.5. Floor gives -1, which the clamp turns into
                // texel 0, while a plain cast would give 0 and a negative weight.
                const std::int32_t u0 = static_cast<std::int32_t>(std::floor(fu));
                const std::int32_t v0 = static_cast<std::int32_t>(std::floor(fv));
                const double tu = fu - u0, tv = fv - v0;
                const std::uint32_t p00 = texel(u0, v0), p10 = texel(u0 + 1, v0);
                const std::uint32_t p01 = texel(u0, v0 + 1), p11 = texel(u0 + 1, v0 + 1);
                source = 0;
                for (int ch = 0; ch < 4; ++ch) {
                    const double top2 = Channel(p00, ch) * (1 - tu) + Channel(p10, ch) * tu;
                    const double bot2 = Channel(p01, ch) * (1 - tu) + Channel(p11, ch) * tu;
                    source |= static_cast<std::uint32_t>(std::lround(top2 * (1 - tv) + bot2 * tv))
                              << (8 * ch);
                }
            }
            Plot(x, y, source, b.Mode);
        }
}

// Unturned, unfiltered: the same pixel-centre sampling as Blit, one source column and row
// lookup per destination column and row instead of a turn per pixel.
void TSoftRaster::StraightBlit(const TBlit& b) {
    const TKitTexture& tex = *b.Texture;
    // The first pixel whose centre is at or past the edge: 10.5 gives 10 and 10.6 gives 11. The
    // same rule serves the exclusive far edge, so pictures that share an edge neither overlap nor
    // leave a gap.
    const auto first = [](double edge) { return static_cast<std::int32_t>(std::ceil(edge - 0.5)); };
    const std::int32_t left = std::max(clip_.Left, first(b.DestX));
    const std::int32_t right =
        std::min(clip_.Right, first(static_cast<double>(b.DestX) + b.DestWidth));
    const std::int32_t top = std::max(clip_.Top, first(b.DestY));
    const std::int32_t bottom =
        std::min(clip_.Bottom, first(static_cast<double>(b.DestY) + b.DestHeight));
    // Must come before the vector is sized, as a negative width would become a huge unsigned one.
    if (left >= right || top >= bottom) return;
    const double sx = b.SourceWidth / static_cast<double>(b.DestWidth);
    const double sy = b.SourceHeight / static_cast<double>(b.DestHeight);
    // Source columns are the same for every row, so they are worked out once. Shrinking 8 columns
    // to 4 from x = 0 picks 1, 3, 5 and 7.
    std::vector<std::int32_t> columns(static_cast<std::size_t>(right - left));
    for (std::int32_t x = left; x < right; ++x)
        columns[static_cast<std::size_t>(x - left)] =
            std::clamp(static_cast<std::int32_t>((x + 0.5 - b.DestX) * sx), 0, b.SourceWidth - 1);
    // With this mode the tint and alpha scaling change nothing, so the loop below can skip
    // BlendPixel.
    const bool plainBlend = b.Mode.Blend == TBlend::Blend && b.Mode.Red == 255 &&
                            b.Mode.Green == 255 && b.Mode.Blue == 255 && b.Mode.Alpha == 255;
    for (std::int32_t y = top; y < bottom; ++y) {
        const std::int32_t v =
            std::clamp(static_cast<std::int32_t>((y + 0.5 - b.DestY) * sy), 0, b.SourceHeight - 1);
        const std::uint32_t* row =
            tex.Pixels.data() +
            static_cast<std::size_t>(b.SourceY + v) * static_cast<std::size_t>(tex.Width) +
            static_cast<std::size_t>(b.SourceX);
        // Written without Plot, as the ranges above already lie within the clip.
        std::uint32_t* out = frame_.Pixels.data() + static_cast<std::size_t>(y) * SurfaceWidth;
        if (plainBlend) {
            // Most pictures: alpha blending by the image's own alpha, untinted.
            for (std::int32_t x = left; x < right; ++x) {
                const std::uint32_t source = row[columns[static_cast<std::size_t>(x - left)]];
                const std::uint32_t a = source >> 24;
                if (a == 0) continue;
                if (a == 255) {
                    out[x] = source;
                    continue;
                }
                const std::uint32_t d = out[x];
                std::uint32_t result = 0;
                for (int i = 0; i < 3; ++i) {
                    const std::uint32_t sc = (source >> (8 * i)) & 0xFFu,
                                        dc = (d >> (8 * i)) & 0xFFu;
                    // Both products are summed before the one rounding division, so the result
                    // cannot exceed 255 and spill into the next channel.
                    result |= ((sc * a + dc * (255u - a) + 127u) / 255u) << (8 * i);
                }
                const std::uint32_t da = d >> 24;
                result |= std::min(255u, a + (da * (255u - a) + 127u) / 255u) << 24;
                out[x] = result;
            }
            continue;
        }
        for (std::int32_t x = left; x < right; ++x) {
            const std::uint32_t source = row[columns[static_cast<std::size_t>(x - left)]];
            // A fully transparent source changes nothing under blend, add and darken.
            if ((source >> 24) == 0 && b.Mode.Blend != TBlend::None) continue;
            out[x] = BlendPixel(out[x], source, b.Mode);
        }
    }
}

}  // namespace vorn
