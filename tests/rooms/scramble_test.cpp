/*
 * Tests the line scrambling, which XORs with ScrambleKey and so undoes itself when applied twice,
 * and the check that a scrambled line can be stored in a text file and read back. Two small
 * helpers, StripExtension and NextPowerOfTwo, are covered by tables at the end.
 */
#include "rooms/scramble.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"
#include "rooms/room_loader.h"

namespace vorn {
namespace {

TEST(ScrambleLine, TwiceGivesTheLineBack) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(ScrambleLine(ScrambleLine(all)), all);
    EXPECT_EQ(ScrambleLine("A"), std::string(1, static_cast<char>('A' ^ ScrambleKey)));
    EXPECT_NE(ScrambleLine("Hello"), "Hello");
}

TEST(ScrambleLine, EveryTextCharacterOfTheGameSurvivesAFile) {
    // Printable ASCII and every Czech letter, at both ends of a line.
    std::string text;
    for (char c = ' '; c < 127; ++c) text += c;
    text += "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž„“–…";
    const std::string ansi = Utf8ToCp1250(text);
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const std::string one(1, ansi[i]);
        // The character stands at both ends because a blank produced there is lost, while one
        // inside the line is kept.
        EXPECT_TRUE(ScrambledLineSurvives(one + "x" + one))
            << "byte " << int(static_cast<unsigned char>(ansi[i]));
    }
}

TEST(ScrambleLine, LinesThatWouldBreakAreNoticed) {
    // XOR with the key twice cancels out, so scrambling this character yields a line feed, which
    // would split the line in two.
    const char lineFeedMaker = static_cast<char>('\n' ^ ScrambleKey);
    const char blankMaker = static_cast<char>(' ' ^ ScrambleKey);
    EXPECT_FALSE(ScrambledLineSurvives(std::string("a") + lineFeedMaker + "b"));
    EXPECT_FALSE(ScrambledLineSurvives(std::string(1, blankMaker) + "b"));
    EXPECT_FALSE(ScrambledLineSurvives(std::string("b") + blankMaker));
    EXPECT_TRUE(ScrambledLineSurvives(std::string("b") + blankMaker + "c"));
}

TEST(RoomHelpers, StripExtensionAndNextPowerOfTwo) {
    // Only the last dot and what follows it go, so a name that starts with its only dot becomes
    // empty.
    const std::pair<const char*, const char*> names[] = {{"Room.vpk", "Room"}, {"a.b.c", "a.b"},
                                                         {"plain", "plain"},   {".hidden", ""},
                                                         {"end.", "end"},      {"", ""}};
    for (const auto& [in, out] : names) EXPECT_EQ(StripExtension(in), out) << in;
    // Rounds up and leaves exact powers alone: 32 stays 32 and 33 becomes 64. Zero and negative
    // sizes give 1.
    const std::pair<std::int32_t, std::int32_t> powers[] = {
        {-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {32, 32}, {33, 64}, {1000, 1024}};
    for (const auto& [n, p] : powers) EXPECT_EQ(NextPowerOfTwo(n), p) << n;
}

}  // namespace
}  // namespace vorn
