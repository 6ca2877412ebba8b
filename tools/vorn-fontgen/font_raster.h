// Rasterising a scalable font (through FreeType) into the game's bitmap-font record.
#pragma once

#include <string>

#include "platform/archive.h"

namespace vorn {

struct TFontBuildRequest {
    std::string FontFile;   // a TrueType or OpenType file
    int PixelSize = 0;      // em height in pixels
    std::string CharsFile;  // UTF-8 text: every character in it must be in the font
    std::string Name;       // record name, "MUFFERAWFONT" for the game's font
};

// The characters a game font must hold: the game's own set, the blank and every character of
// charsText except line ends and tabs. Sorted, each once. Lines of charsText that start with
// "#" are comments.
std::u32string RequiredCharacters(std::string_view charsText);

// Every glyph of `codes` (in any order; the record is sorted), white with the alpha of FreeType's
// coverage, all the same height: the cell spans from the highest ascent to the lowest descent among
// the glyphs, so one line height fits every letter with its accents ("Ř") and descenders ("j").
// Each glyph is as wide as its advance (wider only when its ink would not fit). A character the
// font lacks is an error that names it and the font file; `error` says what went wrong.
bool RasteriseFont(const TFontBuildRequest& request, std::u32string codes, TArchiveFont& font,
                   std::string& error);

// Reads the characters file, rasterises, and writes an archive holding the one font record.
bool BuildFontArchive(const TFontBuildRequest& request, const std::string& outPath,
                      std::string& error);

// "U+0158 'Ř'" for messages.
std::string DescribeCharacter(char32_t code);

}  // namespace vorn
