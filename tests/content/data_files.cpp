/*
 * Gives content tests the built packs and the game's font. GameFont goes through UnpackedCopy, and
 * the measuring helpers work on the font they are handed. A pack or font that cannot be read is
 * recorded as a test failure and the caller goes on with an empty value or whatever was read. The
 * folder from UnpackedCopy is the caller's to remove.
 */
#include "tests/content/data_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "shell/packs.h"
#include "tools/vorn-fontgen/utf8.h"

namespace vorn::testing {

std::filesystem::path DataDir() {
    return VORN_DATA_DIR;
}

std::filesystem::path UnpackedCopy(const std::string& packBelowData) {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter does so for
    // calls within one program.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("vorn-content-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left files here, which would mix with the
    // unpacked ones.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto done = ExtractPack(DataDir() / packBelowData, folder);
    if (!done) {
        ADD_FAILURE() << done.Error().Text();
        return {};
    }
    return folder;
}

std::vector<std::string> PackEntries(const std::string& packBelowData) {
    std::vector<PackEntryInfo> entries;
    const auto done = ListPack(DataDir() / packBelowData, entries);
    if (!done) ADD_FAILURE() << done.Error().Text();
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.Name);
    return names;
}

const TArchiveFont& GameFont() {
    // The pack is unpacked on the first call only; a failure is likewise reported once, and the
    // empty font then stays.
    static const TArchiveFont font = [] {
        const std::filesystem::path folder = UnpackedCopy("GRAPHICS/Graphics.vpk");
        auto record = ReadFontRecord((folder / "Mufferaw.vtd").string(), "MUFFERAWFONT");
        // The record is already in memory, so the folder can go whether or not the reading worked.
        std::filesystem::remove_all(folder);
        if (!record) {
            ADD_FAILURE() << record.Error().Describe();
            return TArchiveFont{};
        }
        return record.Value();
    }();
    return font;
}

int TextWidth(const TArchiveFont& font, const std::string& utf8, int scale) {
    int width = 0;
    for (char32_t c : DecodeUtf8(utf8).value_or(U"")) {
        // Each glyph is rounded down by itself: two glyphs of width 11 at scale 224 give 9 + 9 =
        // 18, not 19. Characters without a glyph add nothing, and text that fails to decode
        // measures 0.
        if (const TFontGlyph* glyph = font.Find(c)) width += glyph->Width * scale / 256;
    }
    return width;
}

int FontHeight(const TArchiveFont& font, int scale) {
    int height = 0;
    for (const TFontGlyph& glyph : font.Glyphs) height = std::max(height, glyph.Height);
    // The tallest glyph is scaled once, so 26 at scale 224 gives 22; a font without glyphs gives
    // 0.
    return height * scale / 256;
}

}  // namespace vorn::testing
