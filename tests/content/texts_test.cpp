// The start-up texts as the game reads them from Data.vdt: unscrambled, bilingual on every
// line, long enough where the drawing counts lines, and every line fitting where it is drawn.
#include <gtest/gtest.h>

#include <map>

#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "platform/text_files.h"
#include "tests/content/data_files.h"
#include "tools/vorn-fontgen/utf8.h"
#include "tools/vorn-texts/text_scramble.h"

namespace vorn {
namespace {

using testing::FontHeight;
using testing::GameFont;
using testing::TextWidth;

const std::map<std::string, std::vector<std::string>>& Texts() {
    static const std::map<std::string, std::vector<std::string>> texts = [] {
        std::map<std::string, std::vector<std::string>> out;
        const std::filesystem::path folder = testing::UnpackedCopy("Data.vdt");
        for (const char* name : {"Intro", "Outro", "Credits", "Legend", "1", "2", "3", "4"}) {
            const auto bytes = ReadWholeFile(folder / (std::string(name) + ".vpk"));
            if (!bytes) {
                ADD_FAILURE() << name << ".vpk is not in Data.vdt";
                continue;
            }
            out[name] = UnscrambleTextFile(*bytes);
        }
        std::filesystem::remove_all(folder);
        return out;
    }();
    return texts;
}

TEST(StartUpTexts, EveryLineIsEnglishBarCzech) {
    ASSERT_EQ(Texts().size(), 8u);
    for (const auto& [name, lines] : Texts()) {
        ASSERT_FALSE(lines.empty()) << name;
        int filled = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            SCOPED_TRACE(name + " line " + std::to_string(i) + ": " + line);
            ASSERT_TRUE(IsValidUtf8(line));
            ASSERT_EQ(std::count(line.begin(), line.end(), '|'), 1);
            const std::string english = PickField(line, '|', 1);
            const std::string czech = PickField(line, '|', 2);
            EXPECT_EQ(english.empty(), czech.empty());
            if (!english.empty()) ++filled;
        }
        EXPECT_GE(filled, 3) << name << " has hardly any text";
    }
}

// Czech is written with its diacritics; a text that lost them in some conversion would still
// be "bilingual" but wrong.
TEST(StartUpTexts, CzechHalvesKeepTheirDiacritics) {
    for (const auto& [name, lines] : Texts()) {
        std::string czech;
        for (const std::string& line : lines) czech += PickField(line, '|', 2);
        int accented = 0;
        for (char32_t c : DecodeUtf8(czech).value_or(U""))
            if (c > 127) ++accented;
        EXPECT_GT(accented, 5) << name;
    }
}

TEST(StartUpTexts, CreditsAndLegendHaveTheLinesTheMapDraws) {
    const auto& credits = Texts().at("Credits");
    const auto& legend = Texts().at("Legend");
    ASSERT_GE(credits.size(), 25u);
    ASSERT_GE(legend.size(), 25u);
    // Line 24 of the credits is the title whose last word the map swaps while it scrolls.
    EXPECT_EQ(PickField(credits[24], '|', 1), "Vornia's Own Real Heroes");
    // The legend's picture lines: kind 12, a drop, a lift zone, fire (11), the catcher (13).
    const std::pair<int, const char*> pictureLines[] = {
        {14, "wax"}, {17, "drop"}, {18, "lift zone"}, {20, "Fire"}, {24, "flytrap"}};
    for (const auto& [line, word] : pictureLines)
        EXPECT_NE(PickField(legend[static_cast<std::size_t>(line)], '|', 1).find(word),
                  std::string::npos)
            << "legend line " << line << " should be about the " << word << " beside it";
}

TEST(StartUpTexts, EveryCharacterIsInTheFont) {
    for (const auto& [name, lines] : Texts())
        for (const std::string& line : lines)
            for (const std::string& shown : {line, UpperCaseCzech(line)})
                for (char32_t c : DecodeUtf8(shown).value_or(U""))
                    EXPECT_NE(GameFont().Find(c), nullptr)
                        << name << ": U+" << std::hex << static_cast<unsigned>(c)
                        << " missing from the font, in \"" << line << "\"";
}

// Where each text is drawn, in capitals: the room help and the legend at scale 224 over the
// 789-pixel play panel, the credits at 256 over it, the intro and outro over the whole width.
TEST(StartUpTexts, EveryLineFitsWhereItIsDrawn) {
    const TArchiveFont& font = GameFont();
    struct Place {
        const char* Name;
        int Scale;
        int Width;
    };
    const Place places[] = {{"Intro", 256, 1024 - 40},  {"Outro", 256, 1024 - 40},
                            {"Credits", 256, 789 - 40}, {"Legend", 224, 789 - 40},
                            {"1", 224, 789 - 40},       {"2", 224, 789 - 40},
                            {"3", 224, 789 - 40},       {"4", 224, 789 - 40}};
    for (const Place& place : places)
        for (const std::string& line : Texts().at(place.Name))
            for (int language : {1, 2}) {
                const std::string shown = UpperCaseCzech(PickField(line, '|', language));
                EXPECT_LE(TextWidth(font, shown, place.Scale), place.Width)
                    << place.Name << ": \"" << shown << "\" is too wide";
            }
    // Lines with a picture on each side leave room for two 32-pixel pictures on the 768 area.
    for (int line : {14, 17, 18, 20, 24})
        for (int language : {1, 2}) {
            const std::string shown = UpperCaseCzech(
                PickField(Texts().at("Legend")[static_cast<std::size_t>(line)], '|', language));
            EXPECT_LE(TextWidth(font, shown, 224) + 2 * 32, 768 - 16) << shown;
        }
}

// The legend and the help are drawn from the top, one line height plus 3 pixels apart; every
// line must end above the bottom of the 768-pixel screen.
TEST(StartUpTexts, LegendAndHelpFitTheScreenHeight) {
    const int h = FontHeight(GameFont(), 224);
    const int legendLast = static_cast<int>(Texts().at("Legend").size()) - 1;
    EXPECT_LE((h + 3) * (legendLast + 1) - 10 + h, 768);
    for (const char* name : {"1", "2", "3", "4"}) {
        const int last = static_cast<int>(Texts().at(name).size()) - 1;
        EXPECT_LE((h + 3) * (last + 2) + h, 768) << name;
    }
}

// Every library, program, font and sound font the game ships or is built with is named.
TEST(StartUpTexts, CreditsNameEveryLibraryAndTool) {
    std::string credits;
    for (const std::string& line : Texts().at("Credits")) credits += line + "\n";
    for (const char* name : {"SDL2,",
                             "SDL2_mixer",
                             "SDL2_image",
                             "libjpeg-turbo",
                             "Independent JPEG Group",
                             "OpenSSL",
                             "FreeType Project",
                             "zlib",
                             "libpng",
                             "mpg123",
                             "FluidSynth",
                             "nlohmann/json",
                             "CLI11",
                             "librsvg",
                             "Comic Neue",
                             "SIL Open Font License",
                             "Festival",
                             "Flite",
                             "Brailcom",
                             "LAME",
                             "SoX",
                             "abcMIDI",
                             "TimGM6mb"})
        EXPECT_NE(credits.find(name), std::string::npos) << name;
}

TEST(StartUpTexts, HelpTextsBelongToTheirHeroes) {
    const char* heroes[] = {"Pirk|Pirk", "Zob|Zob", "Gorandic|Gorandik", "Harro|Harík"};
    for (int hero = 1; hero <= 4; ++hero)
        EXPECT_EQ(Texts().at(std::to_string(hero)).front(), heroes[hero - 1]);
}

}  // namespace
}  // namespace vorn
