// The game's font record: every letter of English and Czech in both cases, the digits and the
// punctuation, all glyphs one line high with their ink inside the cell.
#include <gtest/gtest.h>

#include "tests/content/data_files.h"
#include "tools/vorn-fontgen/utf8.h"

namespace vorn {
namespace {

TEST(GameFont, HasEveryLetterDigitAndSign) {
    const TArchiveFont& font = testing::GameFont();
    const std::string needed[] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "abcdefghijklmnopqrstuvwxyz",
        "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ",
        "áčďéěíňóřšťúůýž",
        "0123456789",
        ".,:;!?'\"()-+/*=<>%&#@_[]{}$^~`\\|",
        "„“–…©",
    };
    for (const std::string& group : needed) {
        const std::u32string codes = DecodeUtf8(group).value();
        for (char32_t c : codes)
            EXPECT_NE(font.Find(c), nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    const TFontGlyph* space = font.Find(U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_GT(space->Width, 2);
}

TEST(GameFont, GlyphsShareOneHeightAndShowInk) {
    const TArchiveFont& font = testing::GameFont();
    ASSERT_FALSE(font.Glyphs.empty());
    const int height = font.Glyphs.front().Height;
    // Big enough to read at 1024 x 768, small enough for 27 legend lines at scale 224.
    EXPECT_GE(height, 20);
    EXPECT_LE(height, 32);
    for (const TFontGlyph& glyph : font.Glyphs) {
        EXPECT_EQ(glyph.Height, height) << "U+" << std::hex << static_cast<unsigned>(glyph.Code);
        unsigned ink = 0;
        for (std::uint32_t pixel : glyph.Pixels) ink += pixel >> 24;
        if (glyph.Code != U' ') {
            EXPECT_GT(ink, 0u) << "U+" << std::hex << static_cast<unsigned>(glyph.Code);
        }
    }
}

// The caron of "Ř" and the tail of "j" both fit: the first row holds no ink, and "Ř" reaches
// higher than "R", "j" lower than "i".
TEST(GameFont, AccentsAndDescendersFitTheCell) {
    const TArchiveFont& font = testing::GameFont();
    const auto rows = [&](char32_t code) {
        const TFontGlyph* glyph = font.Find(code);
        int top = glyph->Height;
        int bottom = -1;
        for (int y = 0; y < glyph->Height; ++y)
            for (int x = 0; x < glyph->Width; ++x)
                if (glyph->Pixels[static_cast<std::size_t>(y * glyph->Width + x)] >> 24) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return std::pair{top, bottom};
    };
    EXPECT_LT(rows(U'Ř').first, rows(U'R').first);
    EXPECT_GT(rows(U'j').second, rows(U'i').second);
    for (const TFontGlyph& glyph : font.Glyphs)
        EXPECT_GE(rows(glyph.Code).first, glyph.Code == U' ' ? glyph.Height : 1);
}

}  // namespace
}  // namespace vorn
