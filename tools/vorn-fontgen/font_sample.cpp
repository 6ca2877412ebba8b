/*
 * Renders text with a bitmap font record from an archive into a PNG, in two layouts: a sample
 * sheet and a two-language page. Both entry points load the font, then the text, and return with
 * `error` set before drawing if either fails. They work out the canvas size up front, draw the
 * glyphs onto it and write it out; the page is also rescaled as a whole in between. Measuring and
 * drawing must agree on the advance of a character, or lines no longer fit the space worked out
 * for them.
 */
#include "tools/vorn-fontgen/font_sample.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/archive.h"
#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "platform/text_files.h"
#include "tools/vorn-fontgen/utf8.h"

namespace vorn {
namespace {

struct Canvas {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;

    // Fills all four channels with the grey, then sets every fourth byte, the alpha, to 255. Blend
    // and Rescale leave alpha alone and count on this.
    Canvas(int width, int height, std::uint8_t grey)
        : Width(width), Height(height), Rgba(static_cast<std::size_t>(width * height) * 4, grey) {
        for (std::size_t i = 3; i < Rgba.size(); i += 4) Rgba[i] = 255;
    }
    // Pixels outside the canvas are dropped, so a line wider than its panel may start left of x =
    // 0, as can happen in DrawTextPage.
    void Blend(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, unsigned alpha) {
        if (x < 0 || y < 0 || x >= Width || y >= Height || alpha == 0) return;
        std::uint8_t* p = &Rgba[static_cast<std::size_t>(y * Width + x) * 4];
        // Adding 127 rounds to the nearest value: 96 over 248 at alpha 128 is (12288 + 31496 +
        // 127) / 255 = 172. Alpha 255 gives the source exactly.
        const auto mix = [alpha](std::uint8_t dst, std::uint8_t src) {
            return static_cast<std::uint8_t>((src * alpha + dst * (255 - alpha) + 127) / 255);
        };
        p[0] = mix(p[0], r);
        p[1] = mix(p[1], g);
        p[2] = mix(p[2], b);
    }
};

// The 8 pixels for a missing character match the advance DrawLine gives its red box; change both
// together, or centring and canvas width go wrong.
int LineWidth(const TArchiveFont& font, const std::u32string& text, int zoom) {
    int width = 0;
    for (char32_t c : text) {
        const TFontGlyph* glyph = font.Find(c);
        width += (glyph ? glyph->Width : 8) * zoom;
    }
    return width;
}

int FontHeight(const TArchiveFont& font) {
    int height = 0;
    for (const TFontGlyph& glyph : font.Glyphs) height = std::max(height, glyph.Height);
    return height;
}

void DrawLine(Canvas& canvas, const TArchiveFont& font, const std::u32string& text, int x, int y,
              int zoom) {
    const int height = FontHeight(font);
    for (char32_t c : text) {
        const TFontGlyph* glyph = font.Find(c);
        if (!glyph) {
            // The box stays inside the 8-pixel cell, so two missing characters in a row show as
            // two boxes: at zoom 1 and height 20 it covers columns 1 to 6 and rows 2 to 17.
            for (int yy = 2; yy < height * zoom - 2; ++yy)
                for (int xx = 1; xx < 7 * zoom; ++xx) canvas.Blend(x + xx, y + yy, 220, 0, 0, 255);
            x += 8 * zoom;
            continue;
        }
        for (int gy = 0; gy < glyph->Height * zoom; ++gy)
            for (int gx = 0; gx < glyph->Width * zoom; ++gx) {
                // Integer division repeats each source pixel as a zoom by zoom block: at zoom 4,
                // gx 0 to 3 read column 0 and gx 4 to 7 read column 1.
                const std::uint32_t pixel =
                    glyph->Pixels[static_cast<std::size_t>((gy / zoom) * glyph->Width + gx / zoom)];
                // The glyph's own colour multiplied by the text colour, grey 96.
                const auto tint = [](std::uint32_t channel) {
                    return static_cast<std::uint8_t>(channel * 96 / 255);
                };
                // A pixel holds red in its lowest byte and alpha in its highest. Alpha goes
                // through untinted, since it is the coverage that softens the edges.
                canvas.Blend(x + gx, y + gy, tint(pixel & 0xFF), tint((pixel >> 8) & 0xFF),
                             tint((pixel >> 16) & 0xFF), pixel >> 24);
            }
        x += glyph->Width * zoom;
    }
}

bool WritePng(const Canvas& canvas, const std::string& path, std::string& error) {
    // Zeroed because libpng's simplified API expects the fields not set here, its opaque pointer
    // among them, to be null.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.Width);
    image.height = static_cast<png_uint_32>(canvas.Height);
    image.format = PNG_FORMAT_RGBA;
    // Written beside the target and renamed over it, so a failed write leaves an existing PNG as
    // it was. Messages name the final path.
    const std::string temporary = path + ".part";
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, canvas.Rgba.data(), 0, nullptr)) {
        error = path + ": cannot write the PNG (" + image.message + ")";
        std::filesystem::remove(temporary);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = path + ": " + ec.message();
        return false;
    }
    return true;
}

// The canvas shrunk (or grown) by scale/256, each target pixel the mean of the source area.
Canvas Rescale(const Canvas& source, int scale) {
    const int width = std::max(1, source.Width * scale / 256);
    const int height = std::max(1, source.Height * scale / 256);
    Canvas out(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int x0 = x * source.Width / width;
            // The end of one target's range is the start of the next, so when shrinking each
            // source column counts once: from 800 to 700 columns, target 6 averages columns 6 and
            // 7. When growing, both bounds can coincide; x0 + 1 then keeps one column in the range
            // and the divisor above zero.
            const int x1 = std::max(x0 + 1, (x + 1) * source.Width / width);
            const int y0 = y * source.Height / height;
            const int y1 = std::max(y0 + 1, (y + 1) * source.Height / height);
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx)
                        sum += source.Rgba[static_cast<std::size_t>(sy * source.Width + sx) * 4 +
                                           static_cast<std::size_t>(c)];
                out.Rgba[static_cast<std::size_t>(y * width + x) * 4 +
                         static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(sum / ((x1 - x0) * (y1 - y0)));
            }
        }
    return out;
}

}  // namespace

bool DrawTextPage(const std::string& archivePath, const std::string& name,
                  const std::string& textFile, int scale, int width, const std::string& pngPath,
                  std::string& error) {
    const Result<TArchiveFont> font = ReadFontRecord(archivePath, name);
    if (!font) {
        error = font.Error().Describe();
        return false;
    }
    const std::optional<std::string> bytes = ReadWholeFile(textFile);
    if (!bytes || !IsValidUtf8(*bytes)) {
        error = textFile + (bytes ? ": not valid UTF-8" : ": cannot be read");
        return false;
    }
    const std::vector<std::string> lines = SplitLines(*bytes);
    // Drawn at natural size on a panel 256/scale times as large, then shrunk as a whole, which
    // is close to what the smoothed, scaled text looks like in the game.
    const int fullWidth = width * 256 / scale;
    // The gap is enlarged by 256/scale like the panel, so it is about 3 pixels again after
    // shrinking: at scale 128 it is drawn as 6.
    const int step = FontHeight(font.Value()) + 3 * 256 / scale;
    // Two extra steps leave one blank above the text and one below: of 10 lines, the last starts
    // at step 10 of 12.
    const int height = step * static_cast<int>(lines.size() + 2);
    Canvas page(fullWidth * 2 + 16, height, 248);
    // The number is both the field asked of PickField and the panel's place: 1 is on the left, 2
    // on the right after a 16-pixel gutter.
    for (int language = 1; language <= 2; ++language) {
        const int left = (language - 1) * (fullWidth + 16);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const auto shown = DecodeUtf8(UpperCaseCzech(PickField(lines[n], '|', language)));
            const std::u32string text = shown.value_or(U"");
            // For a line wider than the panel the bracket is negative, so the line sticks out on
            // both sides alike.
            const int x = left + (fullWidth - LineWidth(font.Value(), text, 1)) / 2;
            DrawLine(page, font.Value(), text, x, step * static_cast<int>(n + 1), 1);
        }
        // The panel's edges, so a line that does not fit is seen at once.
        for (int y = 0; y < height; ++y) {
            page.Blend(left, y, 189, 189, 189, 255);
            page.Blend(left + fullWidth - 1, y, 189, 189, 189, 255);
        }
    }
    return WritePng(Rescale(page, scale), pngPath, error);
}

bool DrawFontSample(const std::string& archivePath, const std::string& name,
                    const std::string& textFile, const std::string& pngPath, std::string& error) {
    const Result<TArchiveFont> font = ReadFontRecord(archivePath, name);
    if (!font) {
        error = font.Error().Describe();
        return false;
    }
    const std::optional<std::string> bytes = ReadWholeFile(textFile);
    if (!bytes) {
        error = textFile + ": cannot be read";
        return false;
    }
    std::vector<std::u32string> lines;
    for (const std::string& line : SplitLines(*bytes)) {
        const auto decoded = DecodeUtf8(line);
        if (!decoded) {
            error = textFile + ": not valid UTF-8";
            return false;
        }
        lines.push_back(*decoded);
    }
    std::vector<std::u32string> capitals;
    for (const std::string& line : SplitLines(*bytes))
        capitals.push_back(DecodeUtf8(UpperCaseCzech(line)).value_or(U""));

    const int height = FontHeight(font.Value());
    const int lineStep = height + 3;  // the game's line spacing
    const int zoom = 4;
    int width = 0;
    for (const auto& line : lines) width = std::max(width, LineWidth(font.Value(), line, 1));
    for (const auto& line : capitals) width = std::max(width, LineWidth(font.Value(), line, 1));
    // The enlarged copy is the first line in capitals. Both lists have one entry per text line, so
    // testing `lines` is enough before front().
    const std::u32string zoomed = lines.empty() ? std::u32string() : capitals.front();
    width = std::max(width, LineWidth(font.Value(), zoomed, zoom));
    const int margin = 16;
    // Must match the steps of y below: with height 20 and 5 lines, 48 + 23 * 10 + 80 = 358, the 48
    // being the margins above, between and below.
    const int total = margin * 3 + lineStep * static_cast<int>(lines.size() * 2) + height * zoom;
    Canvas canvas(width + 2 * margin, total, 248);

    int y = margin;
    for (const auto& line : lines) {
        DrawLine(canvas, font.Value(), line, margin, y, 1);
        y += lineStep;
    }
    for (const auto& line : capitals) {
        DrawLine(canvas, font.Value(), line, margin, y, 1);
        y += lineStep;
    }
    y += margin;
    DrawLine(canvas, font.Value(), zoomed, margin, y, zoom);
    return WritePng(canvas, pngPath, error);
}

}  // namespace vorn
