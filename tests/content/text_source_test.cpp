// The checks vorn-texts makes before it scrambles a source, and the round trip the game does.
#include <gtest/gtest.h>

#include "rooms/scramble.h"
#include "tools/vorn-texts/text_scramble.h"

namespace vorn {
namespace {

TEST(TextSource, BadLinesAreNamedByLine) {
    struct Case {
        const char* Text;
        int Line;
        const char* Says;
    };
    const Case cases[] = {
        {"Hello|Ahoj\nOnly English\n", 2, "no \"|\""},
        {"A|B|C\n", 1, "more than one"},
        {"Hello|\n", 1, "Czech text is missing"},
        {"|Ahoj\n", 1, "English text is missing"},
        {"Hello |Ahoj\n", 1, "blank at the start or end"},
        {"Hello| Ahoj\n", 1, "blank at the start or end"},
        {"Tab\there|Tab\n", 1, "control character"},
        {"Price € 5|Cena ¥ 5\n", 1, "Windows-1250"},
        // "Ą" scrambles to a carriage return.
        {"x|y\nA Ą b|c\n", 2, "would not read back"},
        // "©" at the end scrambles to a byte that trimming would eat.
        {"Copyright ©|Autorská práva ©\n", 1, "would not read back"},
        {"\xC3\x28|x\n", 0, "not valid UTF-8"},
        {"", 0, "empty"},
    };
    for (const Case& c : cases) {
        const auto lines = CheckTextSource(c.Text, "t.txt");
        ASSERT_FALSE(lines) << c.Text;
        const TTextSourceError& error = lines.Error();
        EXPECT_EQ(error.Line, c.Line) << c.Text;
        EXPECT_NE(error.What.find(c.Says), std::string::npos) << c.Text << " -> " << error.What;
        EXPECT_EQ(error.Describe().rfind("t.txt:", 0), 0u);
    }
}

TEST(TextSource, GoodSourceRoundTripsThroughTheScrambledFile) {
    const std::string source =
        "\xEF\xBB\xBFPříliš žluťoučký kůň|Příliš žluťoučký kůň\r\n|\r\nQuit|Konec";
    const auto lines = CheckTextSource(source, "t.txt");
    ASSERT_TRUE(lines) << lines.Error().Describe();
    ASSERT_EQ(lines->size(), 3u);
    const std::string file = ScrambleTextFile(*lines);
    // Scrambled: no readable text is left in the file, and lines end with CR LF.
    EXPECT_EQ(file.find("Konec"), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
    EXPECT_EQ(file.substr(0, 1), ScrambleLine("P"));
    EXPECT_EQ(UnscrambleTextFile(file), *lines);
}

}  // namespace
}  // namespace vorn
