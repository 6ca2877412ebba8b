/*
 * Checks two picture functions: one that shrinks a picture to a greatest width and one that draws
 * a made-up work screen of a given size. Small grey pictures go through the first and are compared
 * pixel by pixel with averages worked out by hand. The drawn screen is only sampled at a few
 * points, and the results of both must pass the picture's own check.
 */
#include "shell/boss_picture.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TArchiveImage Picture(std::int32_t width, std::int32_t height, std::vector<std::uint32_t> pixels) {
    return {"p", width, height, 1, width, height, std::move(pixels)};
}

// All three colour parts are equal, so the expected values do not depend on their order; the top
// byte is always 255.
constexpr std::uint32_t Grey(std::uint32_t level) {
    return level | (level << 8) | (level << 16) | 0xFF000000u;
}

// Halving averages four pixels: (0 + 100 + 200 + 100) / 4 = 100 and (10 + 10 + 30 + 10) / 4 = 15.
// From three columns to two, the first pixel takes column 0 and gives 9, the second takes columns
// 1 and 2 and gives (20 + 40) / 2 = 30. The height shrinks along: 2 * 2 / 3 is rounded down to 1.
TEST(BossPicture, ShrinkingAveragesTheBlockBehindEachPixel) {
    struct Case {
        const char* what;
        TArchiveImage in;
        std::int32_t maxWidth;
        TArchiveImage out;
    };
    const Case cases[] = {
        {"halved: two by two blocks",
         Picture(
             4, 2,
             {Grey(0), Grey(100), Grey(10), Grey(10), Grey(200), Grey(100), Grey(30), Grey(10)}),
         2, Picture(2, 1, {Grey(100), Grey(15)})},
        {"three to two: blocks of one and two columns",
         Picture(3, 2, {Grey(9), Grey(20), Grey(40), Grey(9), Grey(20), Grey(40)}), 2,
         Picture(2, 1, {Grey(9), Grey(30)})},
        {"no wider than allowed: unchanged", Picture(2, 1, {Grey(1), Grey(2)}), 2,
         Picture(2, 1, {Grey(1), Grey(2)})},
    };
    for (const Case& c : cases) {
        const TArchiveImage got = ShrinkToWidth(c.in, c.maxWidth);
        EXPECT_EQ(got.Width, c.out.Width) << c.what;
        EXPECT_EQ(got.Height, c.out.Height) << c.what;
        EXPECT_EQ(got.Pixels, c.out.Pixels) << c.what;
        EXPECT_EQ(got.Check(), "") << c.what;
    }
}

TEST(BossPicture, TheStandInLooksLikeWorkAndFillsItsSize) {
    const TArchiveImage work = WorkPicture(1024, 576);
    EXPECT_EQ(work.Check(), "");
    EXPECT_EQ(work.Width, 1024);
    EXPECT_EQ(work.Height, 576);
    // A window title in blue on top, a dark task bar at the bottom, white cells between.
    EXPECT_EQ(work.At(500, 5) & 0xFFFFFFu, 0xA06020u);
    EXPECT_EQ(work.At(500, 570) & 0xFFFFFFu, 0x342C28u);
    EXPECT_EQ(work.At(60, 120), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace vorn
