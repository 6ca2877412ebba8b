// vorn-fontgen's rasteriser: the glyphs it makes, and a character the font lacks.
#include <gtest/gtest.h>

#include "tools/vorn-fontgen/font_raster.h"

namespace vorn {
namespace {

TEST(FontRaster, MissingGlyphStopsWithTheCharacterNamed) {
    TArchiveFont font;
    std::string error;
    // Comic Neue has no Chinese.
    EXPECT_FALSE(RasteriseFont({VORN_FONT_FILE, 20, "", "F"}, U"A\u4E2D", font, error));
    EXPECT_NE(error.find("U+4E2D"), std::string::npos) << error;
    EXPECT_NE(error.find(VORN_FONT_FILE), std::string::npos) << error;
}

TEST(FontRaster, UnreadableFontIsAnError) {
    TArchiveFont font;
    std::string error;
    EXPECT_FALSE(RasteriseFont({"/nonexistent.ttf", 20, "", "F"}, U"A", font, error));
    EXPECT_NE(error.find("/nonexistent.ttf"), std::string::npos);
}

TEST(FontRaster, GlyphsAreWhiteCoverageInOneCell) {
    TArchiveFont font;
    std::string error;
    ASSERT_TRUE(RasteriseFont({VORN_FONT_FILE, 20, "", "F"}, U" AŘj", font, error)) << error;
    // One glyph per character asked for, the space included.
    ASSERT_EQ(font.Glyphs.size(), 4u);
    EXPECT_EQ(font.Name, "F");
    for (const TFontGlyph& glyph : font.Glyphs) {
        EXPECT_EQ(glyph.Height, font.Glyphs.front().Height);
        // The mask drops the top byte, which holds the coverage, so even a fully transparent pixel
        // has to be white.
        for (std::uint32_t pixel : glyph.Pixels) EXPECT_EQ(pixel & 0xFFFFFFu, 0xFFFFFFu);
    }
    // A larger size gives a taller cell.
    TArchiveFont big;
    // The same characters as above, so only the size differs between the two fonts.
    ASSERT_TRUE(RasteriseFont({VORN_FONT_FILE, 30, "", "F"}, U" AŘj", big, error)) << error;
    EXPECT_GT(big.Glyphs.front().Height, font.Glyphs.front().Height);
}

TEST(FontRaster, RequiredCharactersAddTheFilesCharacters) {
    // The first line ends in \n and the second in \r\n, so both endings are covered. The Greek
    // letter stands only in the comment line; finding it would mean that comments are read as
    // characters.
    const std::u32string codes = RequiredCharacters("# comment ξ\nŘ€\r\n");
    EXPECT_NE(codes.find(U'€'), std::u32string::npos);
    EXPECT_NE(codes.find(U'Ř'), std::u32string::npos);
    EXPECT_NE(codes.find(U'A'), std::u32string::npos);  // the game's own set
    EXPECT_EQ(codes.find(U'ξ'), std::u32string::npos);  // comments do not count
    EXPECT_EQ(codes.find(U'\r'), std::u32string::npos);
    // The added characters have to be merged in code order, not appended after the game's own.
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
}

}  // namespace
}  // namespace vorn
