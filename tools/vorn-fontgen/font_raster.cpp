/*
 * Renders a font's characters with FreeType and writes them as an archive holding that one font.
 * BuildFontArchive reads the list of wanted characters, RequiredCharacters merges it with the
 * game's own set, and RasteriseFont turns the result into glyph cells. Rasterising takes two
 * passes, because the common cell height is known only after every glyph has been measured. A
 * failing step returns false with the reason in error, and nothing is written unless the whole
 * font succeeded.
 */
#include "tools/vorn-fontgen/font_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "tools/vorn-fontgen/utf8.h"

namespace vorn {
namespace {

// Owns the FreeType library; a null Handle after construction means it did not start. Copying is
// disabled because two owners would release the same handle twice.
struct FreeTypeLibrary {
    FT_Library Handle = nullptr;
    FreeTypeLibrary() {
        if (FT_Init_FreeType(&Handle) != 0) Handle = nullptr;
    }
    ~FreeTypeLibrary() {
        if (Handle) FT_Done_FreeType(Handle);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
};

// Has to be destroyed before its library, since FT_Done_FreeType releases the faces that are still
// open. Declaring it after the library in RasteriseFont gives that order on every return.
struct FreeTypeFace {
    FT_Face Handle = nullptr;
    ~FreeTypeFace() {
        if (Handle) FT_Done_Face(Handle);
    }
};

// One rendered glyph before it is placed in its cell.
struct RawGlyph {
    char32_t Code = 0;
    int Advance = 0;
    int Left = 0;  // ink's left edge from the pen position
    int Top = 0;   // ink's top row above the baseline
    int InkWidth = 0;
    int InkHeight = 0;
    std::vector<std::uint8_t> Coverage;  // InkWidth x InkHeight
};

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

}  // namespace

// 'A' becomes "U+0041 'A'". Control characters, the space and delete are given by number alone, as
// they would not show in a message.
std::string DescribeCharacter(char32_t code) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
    std::string out = hex;
    if (code > 32 && code != 127) out += " '" + EncodeUtf8(code) + "'";
    return out;
}

std::u32string RequiredCharacters(std::string_view charsText) {
    std::u32string codes = GameCharacterSet();
    codes.push_back(U' ');
    std::size_t start = 0;
    // The <= gives a text that ends in a line feed one last empty line, which is skipped; start
    // then passes the size and the loop ends.
    while (start <= charsText.size()) {
        std::size_t end = charsText.find('\n', start);
        if (end == std::string_view::npos) end = charsText.size();
        const std::string_view line = charsText.substr(start, end - start);
        if (!line.empty() && line.front() != '#') {
            // A line that does not decode is passed over without a word, which is why
            // BuildFontArchive checks the whole text first.
            if (auto decoded = DecodeUtf8(line)) {
                for (char32_t c : *decoded)
                    if (c != U'\r' && c != U'\t') codes.push_back(c);
            }
        }
        start = end + 1;
    }
    // unique removes only equal neighbours, so the codes must be sorted first.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

bool RasteriseFont(const TFontBuildRequest& request, std::u32string codes, TArchiveFont& font,
                   std::string& error) {
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    FreeTypeLibrary library;
    if (!library.Handle) {
        error = "FreeType does not start";
        return false;
    }
    FreeTypeFace face;
    if (FT_New_Face(library.Handle, request.FontFile.c_str(), 0, &face.Handle) != 0) {
        error = request.FontFile + ": not a font FreeType can read";
        return false;
    }
    // A width of 0 tells FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(face.Handle, 0, static_cast<FT_UInt>(request.PixelSize)) != 0) {
        error = request.FontFile + ": cannot be set to " + std::to_string(request.PixelSize) +
                " pixels";
        return false;
    }

    std::vector<RawGlyph> raws;
    raws.reserve(codes.size());
    for (char32_t code : codes) {
        const FT_UInt index = FT_Get_Char_Index(face.Handle, code);
        // Index 0 is the font's missing-glyph picture; without this test a box could be stored in
        // place of the character.
        if (index == 0) {
            error = request.FontFile + ": the font has no glyph for " + DescribeCharacter(code);
            return false;
        }
        if (FT_Load_Glyph(face.Handle, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
            error = request.FontFile + ": the glyph for " + DescribeCharacter(code) +
                    " does not render";
            return false;
        }
        const FT_GlyphSlot slot = face.Handle->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.rows > 0 && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            error = request.FontFile + ": the glyph for " + DescribeCharacter(code) +
                    " is not a grey-level bitmap";
            return false;
        }
        RawGlyph raw;
        raw.Code = code;
        // FreeType gives the advance in 1/64 pixel, and adding 32 rounds to the nearest whole one:
        // 480 (7.5 pixels) gives 512 >> 6 = 8, while 479 gives 7.
        raw.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
        raw.Left = slot->bitmap_left;
        raw.Top = slot->bitmap_top;
        raw.InkWidth = static_cast<int>(bitmap.width);
        raw.InkHeight = static_cast<int>(bitmap.rows);
        raw.Coverage.resize(static_cast<std::size_t>(raw.InkWidth) *
                            static_cast<std::size_t>(raw.InkHeight));
        // FreeType's rows are pitch bytes apart, which may be more than the width; Coverage is
        // packed without gaps.
        for (int y = 0; y < raw.InkHeight; ++y)
            for (int x = 0; x < raw.InkWidth; ++x)
                raw.Coverage[static_cast<std::size_t>(y * raw.InkWidth + x)] =
                    bitmap.buffer[y * bitmap.pitch + x];
        // Any character above 32 must have ink, so a blank no-break space is refused as well; the
        // space and control characters may be empty.
        if (code != U' ' && raw.InkWidth == 0 && code > 32) {
            error = request.FontFile + ": the glyph for " + DescribeCharacter(code) + " is empty";
            return false;
        }
        raws.push_back(std::move(raw));
    }

    // The cell: from the highest ink among all glyphs to the lowest, one pixel of air above.
    int ascent = 0;
    int descent = 0;
    for (const RawGlyph& raw : raws) {
        if (raw.InkHeight == 0) continue;
        ascent = std::max(ascent, raw.Top);
        // Ink 12 rows high with its top 9 above the baseline reaches 3 rows below it. Ink that
        // ends above the baseline gives a negative number, which max ignores.
        descent = std::max(descent, raw.InkHeight - raw.Top);
    }
    // With ascent 10 and descent 3 the baseline is 11 and the cell 14 rows high; the tallest ink
    // starts at row 11 - 10 = 1, leaving row 0 empty.
    const int baseline = ascent + 1;
    const int cellHeight = baseline + descent;

    font.Name = request.Name;
    font.Glyphs.clear();
    for (const RawGlyph& raw : raws) {
        TFontGlyph glyph;
        glyph.Code = raw.Code;
        // The cell is at least as wide as the ink, so the upper bound of the clamp below cannot be
        // negative, and at least 1 even when the advance is zero.
        glyph.Width = std::max({raw.Advance, raw.InkWidth, 1});
        glyph.Height = cellHeight;
        glyph.Pixels.assign(
            static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Height),
            0x00FFFFFFu);
        // Keep the ink where the font puts it, shifted only as far as needed to stay inside.
        const int x0 = std::clamp(raw.Left, 0, glyph.Width - raw.InkWidth);
        const int y0 = baseline - raw.Top;
        for (int y = 0; y < raw.InkHeight; ++y)
            for (int x = 0; x < raw.InkWidth; ++x) {
                // Coverage becomes the alpha of a white pixel, so 128 is stored as 0x80FFFFFF;
                // pixels without ink stay white with alpha 0.
                const std::uint32_t alpha =
                    raw.Coverage[static_cast<std::size_t>(y * raw.InkWidth + x)];
                glyph.Pixels[static_cast<std::size_t>((y0 + y) * glyph.Width + x0 + x)] =
                    (alpha << 24) | 0x00FFFFFFu;
            }
        font.Glyphs.push_back(std::move(glyph));
    }
    const std::string problem = font.Check();
    if (!problem.empty()) {
        error = request.FontFile + ": " + problem;
        return false;
    }
    return true;
}

bool BuildFontArchive(const TFontBuildRequest& request, const std::string& outPath,
                      std::string& error) {
    std::string charsText;
    if (!ReadText(request.CharsFile, charsText)) {
        error = request.CharsFile + ": cannot be read";
        return false;
    }
    if (!DecodeUtf8(charsText)) {
        error = request.CharsFile + ": not valid UTF-8";
        return false;
    }
    TArchive archive;
    archive.Fonts.emplace_back();
    if (!RasteriseFont(request, RequiredCharacters(charsText), archive.Fonts.back(), error))
        return false;
    const Result<void> status = WriteArchive(archive, outPath);
    if (!status) {
        error = status.Error().Describe();
        return false;
    }
    return true;
}

}  // namespace vorn
