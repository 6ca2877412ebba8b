/*
 * Checks the conversions between UTF-8 and Windows-1250, the Czech case mapping, the strict UTF-8
 * test and the trimming of blanks. Tables pair inputs with expected outputs, while one test walks
 * the upper half of the code page and builds both sides of a case pair with Cp1250ToUtf8. That
 * walk relies on the decoder, which has its own table further down.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(UpperCaseCzechTest, CapitalisesCzechLetters) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The literals with \xFF are split in two because b is a hex digit and would otherwise be read
    // as part of the escape.
    const Case cases[] = {
        {"příliš žluťoučký kůň úpěl ďábelské ódy", "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY"},
        {"Harík a Gorandik", "HARÍK A GORANDIK"},
        {"łódź, ŕ ĺ ľ ő ű ţ ş", "ŁÓDŹ, Ŕ Ĺ Ľ Ő Ű Ţ Ş"},
        {"straße 12 ÷ µ", "STRAßE 12 ÷ µ"},  // no capital of ß in the code page
        {"", ""},
        {"ALREADY UP", "ALREADY UP"},
        {"ÿ ñ ø", "ÿ ñ ø"},  // outside the code page: untouched
        {"a\xFF"
         "b",
         "A\xFF"
         "B"},  // invalid byte passes through
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpperCaseCzech(c.in), c.out) << c.in;
    }
}

TEST(UpperCaseCzechTest, AgreesWithTheCodePageLayout) {
    // In Windows-1250 the capital of every small letter from 0xE0 to 0xFE (but the sign 0xF7) sits
    // 0x20 lower, and 0x9A..0x9F pair with 0x8A..0x8F.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // A byte without a capital must come back unchanged, as 0xDF (ß) does.
        int upper = byte;
        // For example 0xE8 (č) gives 0xC8 (Č). 0xFF is the dot above, not a letter.
        if (byte >= 0xE0 && byte != 0xF7 && byte != 0xFF) upper = byte - 0x20;
        // 0x9B is left out: it is a quotation mark between š (0x9A) and ś (0x9C).
        if (byte == 0x9A || (byte >= 0x9C && byte <= 0x9F)) upper = byte - 0x10;
        // ł, ą, ş, ľ and ż lie outside the regular ranges, each at its own distance from its
        // capital.
        if (byte == 0xB3) upper = 0xA3;
        if (byte == 0xB9) upper = 0xA5;
        if (byte == 0xBA) upper = 0xAA;
        if (byte == 0xBE) upper = 0xBC;
        if (byte == 0xBF) upper = 0xAF;
        const std::string small = Cp1250ToUtf8(std::string(1, static_cast<char>(byte)));
        const std::string capital = Cp1250ToUtf8(std::string(1, static_cast<char>(upper)));
        EXPECT_EQ(UpperCaseCzech(small), capital) << "byte " << byte;
        // The way back holds only for real pairs: 0xC8 (Č) also passes here with upper equal to
        // byte, yet its small form is 0xE8.
        if (upper != byte) {
            EXPECT_EQ(LowerCaseCzech(capital), small) << "byte " << byte;
        }
    }
}

TEST(Cp1250Test, ConvertsBothWays) {
    struct Case {
        std::string cp1250;
        std::string utf8;
    };
    // E, S and K are written as escapes since \xC8E would read as one number. The explicit length
    // 3 keeps the zero byte inside the string.
    const Case cases[] = {
        {"Harro", "Harro"},
        {"\xF8\xEC\xE8\x9A\x9E", "řěčšž"},
        {"\xC8\x45\x53\x4B\xDD", "ČESKÝ"},
        {"\x80 \x84 \x96", "€ „ –"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1250ToUtf8(c.cp1250), c.utf8);
        // Starts at the opposite of the expected value, so the call has to set it.
        bool lossless = false;
        EXPECT_EQ(Utf8ToCp1250(c.utf8, &lossless), c.cp1250);
        EXPECT_TRUE(lossless) << c.utf8;
    }
}

TEST(Cp1250Test, MarksWhatCannotBeConverted) {
    // 0x81 is undefined in the code page.
    EXPECT_EQ(Cp1250ToUtf8("a\x81z"), "a\xEF\xBF\xBDz");
    struct Case {
        std::string utf8;
        std::string cp1250;
    };
    // A well-formed character outside the code page costs one question mark, whatever its length
    // in bytes; the malformed sequences here give one per byte.
    const Case cases[] = {
        {"日本", "??"},          {"ñ x", "? x"}, {"a\xC3", "a?"},  // cut off sequence
        {"\xC0\xAF", "??"},                                        // overlong "/"
        {"\xED\xA0\x80", "???"},                                   // surrogate
    };
    for (const Case& c : cases) {
        bool lossless = true;
        EXPECT_EQ(Utf8ToCp1250(c.utf8, &lossless), c.cp1250) << c.utf8;
        EXPECT_FALSE(lossless) << c.utf8;
    }
}

TEST(IsValidUtf8Test, AcceptsOnlyStrictUtf8) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"kůň", true},
        {"\xF0\x9F\x90\x9C", true},   // ant, four bytes
        {"\xF8\xEC\xE8", false},      // Windows-1250 "řěč"
        {"\xC3", false},              // cut off
        {"\xC1\xBF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xBF\xBF", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\x80", false},              // stray continuation
        {"ok\xE2\x82", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(TrimTextTest, RemovesBlanksAndControlCharacters) {
    EXPECT_EQ(TrimText("  \t cz \r"), "cz");
    EXPECT_EQ(TrimText("\x01x y\x1F"), "x y");
    EXPECT_EQ(TrimText(" \t\r\n"), "");
    // The last byte of ň is 0x88, negative where char is signed, so a plain signed comparison with
    // a blank would cut it off.
    EXPECT_EQ(TrimText("kůň"), "kůň");
}

}  // namespace
}  // namespace vorn
