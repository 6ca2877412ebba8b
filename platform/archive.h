// Picture archives (".vtd"): named image records and bitmap-font records in one file.
// The byte layout is described in docs/archive-format.md; tools/vorn-archive writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace vorn {

// A fault of an archive or a picture file: the error names the file, and its message begins
// with the record ("record \"NAME\": ...") when one record is at fault, so that Describe()
// reads "FILE: record "NAME": WHAT".
Error ArchiveError(std::string file, std::string_view record, std::string what);

// An image record: a sheet of Width x Height pixels holding PatternCount patterns of
// PatternWidth x PatternHeight, numbered left to right, top to bottom from 0.
// Pixels are row-major, each a colour value (red bits 0-7, green 8-15, blue 16-23,
// alpha 24-31), not premultiplied.
struct TArchiveImage {
    std::string Name;
    std::int32_t PatternWidth = 0;
    std::int32_t PatternHeight = 0;
    std::int32_t PatternCount = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::int32_t Columns() const { return PatternWidth > 0 ? Width / PatternWidth : 0; }
    // Top-left pixel of a pattern in the sheet.
    std::int32_t PatternX(std::int32_t pattern) const;
    std::int32_t PatternY(std::int32_t pattern) const;
    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
    // Empty string when the fields agree with each other, otherwise what is wrong.
    std::string Check() const;
};

// One glyph of a bitmap font: its Unicode code point, its advance width and its bitmap
// (Width x Height colour values, usually white with alpha coverage). Glyphs are drawn with
// their top-left corner at the text position; the rasteriser bakes the baseline into the
// bitmap's rows.
struct TFontGlyph {
    char32_t Code = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// A font record: glyphs sorted by code point, no code twice.
struct TArchiveFont {
    std::string Name;
    std::vector<TFontGlyph> Glyphs;

    const TFontGlyph* Find(char32_t code) const;
    std::string Check() const;
};

// The character set every game font must cover: printable ASCII and every letter of the Czech
// alphabet in both cases (UTF-8), plus the few typographic signs the texts use.
std::u32string GameCharacterSet();

// A whole archive: image records in file order (their list indices), then font records.
struct TArchive {
    std::vector<TArchiveImage> Images;
    std::vector<TArchiveFont> Fonts;
    const TArchiveImage* FindImage(std::string_view name) const;
    const TArchiveFont* FindFont(std::string_view name) const;
};

// Reading. `sourceName` names the data in error values (usually the file path).
Result<TArchive> ReadArchive(const std::string& path);
Result<TArchive> ParseArchive(std::string_view bytes, const std::string& sourceName);
// One record only (cheaper than reading everything for a pointer shape).
Result<TArchiveImage> ReadImageRecord(const std::string& path, std::string_view name);
Result<TArchiveFont> ReadFontRecord(const std::string& path, std::string_view name);

// Writing: the image records in order, then the font records. The file is replaced atomically.
std::string SerializeArchive(const TArchive& archive);
Result<void> WriteArchive(const TArchive& archive, const std::string& path);

}  // namespace vorn
