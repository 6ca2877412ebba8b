// The object pictures and room backgrounds, read back from the archives the build packs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/archive.h"

namespace vorn {
namespace {

const TArchive& Objects() {
    static const TArchive archive = [] {
        auto read = ReadArchive(VORN_OBJECTS_VTD);
        EXPECT_TRUE(read.IsOk()) << read.Error().Describe();
        return read.IsOk() ? read.Value() : TArchive{};
    }();
    return archive;
}

const TArchive& Terrain() {
    static const TArchive archive = [] {
        auto read = ReadArchive(VORN_TERRAIN_VTD);
        EXPECT_TRUE(read.IsOk()) << read.Error().Describe();
        return read.IsOk() ? read.Value() : TArchive{};
    }();
    return archive;
}

std::uint8_t Alpha(std::uint32_t colour) {
    return static_cast<std::uint8_t>(colour >> 24);
}

int OpaquePixels(const TArchiveImage& image, int pattern) {
    int count = 0;
    for (int y = 0; y < image.PatternHeight; ++y)
        for (int x = 0; x < image.PatternWidth; ++x)
            if (Alpha(image.At(image.PatternX(pattern) + x, image.PatternY(pattern) + y)) > 128)
                ++count;
    return count;
}

bool SamePattern(const TArchiveImage& image, int a, int b) {
    for (int y = 0; y < image.PatternHeight; ++y)
        for (int x = 0; x < image.PatternWidth; ++x)
            if (image.At(image.PatternX(a) + x, image.PatternY(a) + y) !=
                image.At(image.PatternX(b) + x, image.PatternY(b) + y))
                return false;
    return true;
}

// Opaque pixels inside one 32 x 32 square of pattern 0.
int OpaqueInSquare(const TArchiveImage& image, int col, int row) {
    int count = 0;
    for (int y = row * 32; y < row * 32 + 32; ++y)
        for (int x = col * 32; x < col * 32 + 32; ++x)
            if (Alpha(image.At(x, y)) > 16) ++count;
    return count;
}

constexpr int kTongue = 121;
constexpr int kPlain = 80;

TEST(ObjectPictures, EveryKindUpToTheHighestNamedOneHasAPicture) {
    ASSERT_GE(Objects().Images.size(), 149u);
    for (std::size_t kind = 0; kind < Objects().Images.size(); ++kind) {
        const auto& image = Objects().Images[kind];
        SCOPED_TRACE("kind " + std::to_string(kind) + " " + image.Name);
        EXPECT_EQ(image.Check(), "");
        if (kind == kPlain) {
            EXPECT_EQ(OpaquePixels(image, 0), 0) << "kind 80 is drawn by its arrow cells only";
            continue;
        }
        // each pattern shows something solid: at least a sixth of one square
        for (int p = 0; p < image.PatternCount; ++p)
            EXPECT_GT(OpaquePixels(image, p), 170) << "pattern " << p;
        if (kind != kTongue) {
            EXPECT_EQ(image.PatternWidth % 32, 0);
            EXPECT_EQ(image.PatternHeight % 32, 0);
        }
    }
}

TEST(ObjectPictures, AnimatedKindsAndDropsHaveDistinctPatterns) {
    struct Case {
        int Kind;
        int Patterns;
    };
    for (const Case c : {Case{0, 2}, Case{24, 2}, Case{11, 8}, Case{13, 8}}) {
        const auto& image = Objects().Images.at(c.Kind);
        SCOPED_TRACE("kind " + std::to_string(c.Kind));
        ASSERT_GE(image.PatternCount, c.Patterns);
        EXPECT_EQ(image.PatternWidth, 32);
        EXPECT_EQ(image.PatternHeight, 32);
        for (int p = 1; p < c.Patterns; ++p)
            EXPECT_FALSE(SamePattern(image, p - 1, p)) << "pattern " << p;
    }
}

TEST(ObjectPictures, TalkingPicturesMatchTheirQuietOnesInSizeButNotInLook) {
    // the game swaps these kinds on one object, so each pair must cover the same squares
    const int pairs[][2] = {{118, 10},  {50, 143},  {134, 145}, {134, 146}, {134, 147},
                            {134, 148}, {145, 146}, {147, 148}, {145, 147}};
    for (const auto& pair : pairs) {
        const auto& a = Objects().Images.at(pair[0]);
        const auto& b = Objects().Images.at(pair[1]);
        SCOPED_TRACE(a.Name + " / " + b.Name);
        ASSERT_EQ(a.Width, b.Width);
        ASSERT_EQ(a.Height, b.Height);
        EXPECT_FALSE(SamePattern(a, 0, 0) && a.Pixels == b.Pixels);
    }
}

TEST(ObjectPictures, TheTongueReachesColumnTenFromBehindTheHead) {
    // its right end is put at column × 32 + 32 (up to 352) and its left end must stay
    // behind the creature's head, which covers x 0..95
    const auto& tongue = Objects().Images.at(kTongue);
    EXPECT_GE(tongue.PatternWidth, 352 - 95);
    EXPECT_LE(tongue.PatternHeight, 32);
}

TEST(ObjectPictures, ShapedBlocksLeaveTheirMissingSquaresTransparent) {
    struct Case {
        int Kind;
        int Col, Row;  // the square that is not part of the object
    };
    for (const Case c :
         {Case{93, 1, 0}, Case{94, 0, 0}, Case{95, 1, 1}, Case{96, 0, 1}, Case{97, 0, 1},
          Case{97, 2, 1}, Case{98, 1, 0}, Case{98, 1, 1}, Case{99, 0, 0}, Case{99, 2, 1}}) {
        const auto& image = Objects().Images.at(c.Kind);
        SCOPED_TRACE(image.Name + " square " + std::to_string(c.Col) + "," + std::to_string(c.Row));
        EXPECT_EQ(OpaqueInSquare(image, c.Col, c.Row), 0);
    }
    // and the squares that are part of it are filled
    EXPECT_GT(OpaqueInSquare(Objects().Images.at(93), 0, 0), 900);
    EXPECT_GT(OpaqueInSquare(Objects().Images.at(99), 1, 0), 900);
}

TEST(RoomBackgrounds, PlacesAreOpaqueWholeSquaresAtAQuarterOfTheirSize) {
    ASSERT_GE(Terrain().Images.size(), 12u);
    for (std::size_t i = 0; i < Terrain().Images.size(); ++i) {
        const auto& image = Terrain().Images[i];
        SCOPED_TRACE(image.Name);
        EXPECT_EQ(image.Check(), "");
        EXPECT_EQ(OpaquePixels(image, 0), image.PatternWidth * image.PatternHeight)
            << "a background covers the board";
        if (i == 5) continue;
        EXPECT_EQ(image.PatternWidth % 8, 0);
        EXPECT_EQ(image.PatternHeight % 8, 0);
        EXPECT_LE(image.PatternWidth, 24 * 8);
        EXPECT_LE(image.PatternHeight, 24 * 8);
    }
}

TEST(RoomBackgrounds, TheWindowHasItsTitleBarButtonsWhereTheClicksLand) {
    const auto& window = Terrain().Images.at(5);
    ASSERT_EQ(window.PatternWidth, 512);
    ASSERT_EQ(window.PatternHeight, 544);
    // the buttons (minimize 454, maximize 471, close 488; y 7..20) are light grey faces on the
    // dark title bar, so their middles are much brighter than the bar just left of them
    auto brightness = [&](int x, int y) {
        const std::uint32_t c = window.At(x, y);
        return int(c & 0xff) + int((c >> 8) & 0xff) + int((c >> 16) & 0xff);
    };
    for (int left : {454, 471, 488}) {
        SCOPED_TRACE(left);
        EXPECT_GT(brightness(left + 2, 9), 3 * 180);
        EXPECT_GT(brightness(left + 14, 19), 3 * 100);
    }
    EXPECT_LT(brightness(300, 14), brightness(454 + 2, 9) - 60);
}

}  // namespace
}  // namespace vorn
