// The built picture lists hold every picture the screens draw, with the patterns they draw and
// the sizes the screen geometry fixes; the pointer list and the splash picture are usable.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/archive.h"

namespace vorn {
namespace {

// What the drawing needs of one picture: at least minPatterns patterns, and when width is not
// 0, patterns of exactly width x height.
struct TNeed {
    int Index;
    int MinPatterns;
    int Width = 0;
    int Height = 0;
};

// The interface list as the screens use it.
const std::vector<TNeed> kInterfaceNeeds = {
    // ant sprites: Facing + 4 x Frame, the caught frame runs up to 7 while something slides
    {1, 32, 32, 32},
    {2, 32, 32, 32},
    {3, 32, 32, 32},
    {4, 32, 32, 32},
    {5, 1, 32, 32},    // lift-zone shade, one square
    {6, 1, 512, 384},  // title background, half of the 1024 x 768 surface
    {7, 1},
    {8, 1},
    {9, 1},
    {10, 1},
    {11, 1},
    {12, 1},
    {13, 2, 48, 48},
    {14, 2, 48, 48},
    {15, 2, 48, 48},
    {16, 2, 48, 48},  // room buttons
    {17, 8, 32, 32},  // caught flash, one pattern per caught frame 0..7
    {18, 4},          // room icons: open, solved, hovered, closed hovered
    {19, 2, 48, 48},
    {20, 2, 48, 48},  // help, credits
    {21, 14, 122, 140},
    {22, 14, 122, 140},
    {23, 14, 122, 140},
    {24, 14, 122, 140},
    {25, 1},          // emblem
    {26, 8},          // speech bubble: speaker - 1 + 4 x phase
    {27, 1, 32, 32},  // arrow, turned on a cell's centre
    {28, 2, 48, 48},  // unlock
    {29, 1},          // closed room
    {30, 2, 48, 48},
    {31, 2, 48, 48},  // language button, English and Czech
    {32, 1},
    {38, 1},            // the creature's body and head
    {33, 1, 768, 768},  // the world map covers the play area
    {34, 1},            // minimized "SK" window
    {35, 3, 16, 14},    // its pressed buttons, one per 16 x 14 button rectangle
    {36, 2, 48, 48},
    {37, 2, 48, 48},  // replay, play
    {39, 2, 56, 56},  // custom room
};

const TArchive& Load(const char* path) {
    static std::vector<std::pair<std::string, TArchive>> cache;
    for (const auto& [name, archive] : cache) {
        if (name == path) return archive;
    }
    auto result = ReadArchive(path);
    if (!result) {
        ADD_FAILURE() << result.Error().Describe();
        cache.emplace_back(path, TArchive{});
    } else {
        cache.emplace_back(path, std::move(result.Value()));
    }
    return cache.back().second;
}

bool PatternHasInk(const TArchiveImage& image, int pattern) {
    const int x0 = image.PatternX(pattern);
    const int y0 = image.PatternY(pattern);
    for (int y = y0; y < y0 + image.PatternHeight; ++y) {
        for (int x = x0; x < x0 + image.PatternWidth; ++x) {
            if ((image.At(x, y) >> 24) != 0) return true;
        }
    }
    return false;
}

void CheckNeeds(const TArchive& archive, const std::vector<TNeed>& needs, const char* list) {
    for (const TNeed& need : needs) {
        SCOPED_TRACE(std::string(list) + " picture " + std::to_string(need.Index));
        ASSERT_LT(need.Index, static_cast<int>(archive.Images.size()));
        const TArchiveImage& image = archive.Images[static_cast<std::size_t>(need.Index)];
        EXPECT_EQ(image.Check(), "");
        EXPECT_GE(image.PatternCount, need.MinPatterns);
        if (need.Width != 0) {
            EXPECT_EQ(image.PatternWidth, need.Width);
            EXPECT_EQ(image.PatternHeight, need.Height);
        }
        for (int p = 0; p < need.MinPatterns && p < image.PatternCount; ++p) {
            EXPECT_TRUE(PatternHasInk(image, p)) << "pattern " << p << " is empty";
        }
    }
}

TEST(InterfaceList, HoldsEveryPictureTheScreensDraw) {
    CheckNeeds(Load(VORN_ANTS_VTD), kInterfaceNeeds, "Ants.vtd");
}

TEST(InterfaceList, IconsAreEvenSoTheirRectanglesCentreOnTheMapSpot) {
    // An icon's rectangle is centred with halves of its size; odd sizes would lose a pixel.
    const TArchive& ants = Load(VORN_ANTS_VTD);
    ASSERT_GT(ants.Images.size(), 29u);
    for (int index : {18, 29}) {
        const auto& image = ants.Images[static_cast<std::size_t>(index)];
        EXPECT_EQ(image.PatternWidth % 2, 0) << index;
        EXPECT_EQ(image.PatternHeight % 2, 0) << index;
        EXPECT_LE(image.PatternWidth, 48) << index;
    }
}

// Every picture the screens copy (Effect 0) rather than blend shows each of its pixels as it is,
// alpha or not: a transparent pixel would show black in the window. They are opaque throughout.
TEST(InterfaceList, CopiedPicturesAreOpaque) {
    const TArchive& ants = Load(VORN_ANTS_VTD);
    ASSERT_GT(ants.Images.size(), 25u);
    // The emblem, turned on the side panel, and the four portraits.
    for (int index : {25, 21, 22, 23, 24}) {
        const TArchiveImage& image = ants.Images[static_cast<std::size_t>(index)];
        int transparent = 0;
        for (std::uint32_t pixel : image.Pixels)
            if ((pixel >> 24) != 255) ++transparent;
        EXPECT_EQ(transparent, 0) << "picture " << index;
    }
    // The emblem's ground is the side panel's grey, so its turned square does not show.
    const TArchiveImage& emblem = ants.Images[25];
    const int right = emblem.PatternWidth - 1, bottom = emblem.PatternHeight - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
        EXPECT_EQ(emblem.At(x, y), 0xFFF8F8F8u) << x << "," << y;
}

TEST(ObjectList, HasAPictureForEveryKindTheRulesName) {
    const TArchive& objects = Load(VORN_OBJECTS_VTD);
    std::vector<TNeed> needs;
    for (int kind = 0; kind <= 148; ++kind) needs.push_back({kind, 1});
    for (int kind : {0, 24}) needs[static_cast<std::size_t>(kind)].MinPatterns = 2;
    for (int kind : {11, 13}) needs[static_cast<std::size_t>(kind)].MinPatterns = 8;
    needs.erase(needs.begin() + 80);  // kind 80 shows only its arrows, checked below
    CheckNeeds(objects, needs, "Objects.vtd");
}

TEST(ObjectList, KindEightyIsFullyTransparent) {
    const TArchive& objects = Load(VORN_OBJECTS_VTD);
    ASSERT_GT(objects.Images.size(), 80u);
    const auto& image = objects.Images[80];
    for (int p = 0; p < image.PatternCount; ++p) EXPECT_FALSE(PatternHasInk(image, p)) << p;
}

TEST(TerrainList, TheSkWindowFitsItsMinimizedBar) {
    // Background 6 is picture 5. The minimized bar (interface 34) is drawn at the window's
    // bottom, and its buttons (5 pixels below the bar's top) must meet the click rectangles at
    // y 525..539 relative to the board; the window's own close box ends at x 504.
    const TArchive& terrain = Load(VORN_TERRAIN_VTD);
    const TArchive& ants = Load(VORN_ANTS_VTD);
    ASSERT_GT(terrain.Images.size(), 5u);
    ASSERT_GT(ants.Images.size(), 34u);
    const auto& window = terrain.Images[5];
    const auto& bar = ants.Images[34];
    EXPECT_EQ(window.PatternHeight - bar.PatternHeight + 5, 525);
    EXPECT_GE(window.PatternWidth, 504);
    EXPECT_GE(bar.PatternWidth, 155);
}

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(Pointers, EveryLineNamesAnInterfacePictureWithItsHotSpotOnTheShape) {
    const std::string text = ReadAll(VORN_CURSORS_DAT);
    ASSERT_FALSE(text.empty());
    const TArchive& ants = Load(VORN_ANTS_VTD);
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        SCOPED_TRACE(line);
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r') << "lines end with CR LF";
        line.pop_back();
        const auto bar1 = line.find('|');
        const auto bar2 = line.find('|', bar1 + 1);
        ASSERT_NE(bar2, std::string::npos);
        const std::string name = line.substr(0, bar1);
        const int hotX = std::stoi(line.substr(bar1 + 1, bar2 - bar1 - 1));
        const int hotY = std::stoi(line.substr(bar2 + 1));
        const TArchiveImage* image = ants.FindImage(name);
        ASSERT_NE(image, nullptr) << name << " is not a record of Ants.vtd";
        ASSERT_GE(hotX, 0);
        ASSERT_GE(hotY, 0);
        ASSERT_LT(hotX, image->PatternWidth);
        ASSERT_LT(hotY, image->PatternHeight);
        EXPECT_GT(image->At(hotX, hotY) >> 24, 128u) << "the hot spot is not on the pointer's tip";
        ++count;
    }
    EXPECT_GE(count, 1);
}

TEST(Splash, IsABaselineJpegOf512By384) {
    const std::string jpeg = ReadAll(VORN_SPLASH_JPG);
    ASSERT_GT(jpeg.size(), 4u);
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(jpeg[i]); };
    ASSERT_EQ(byte(0), 0xFF);
    ASSERT_EQ(byte(1), 0xD8);
    // Walk the marker segments to the frame header.
    std::size_t at = 2;
    while (at + 9 < jpeg.size()) {
        ASSERT_EQ(byte(at), 0xFF) << "marker expected at " << at;
        const unsigned marker = byte(at + 1);
        const std::size_t length = (byte(at + 2) << 8) | byte(at + 3);
        if (marker == 0xC0) {
            EXPECT_EQ((byte(at + 5) << 8) | byte(at + 6), 384);
            EXPECT_EQ((byte(at + 7) << 8) | byte(at + 8), 512);
            return;
        }
        ASSERT_NE(marker, 0xDA) << "image data before a baseline frame header";
        at += 2 + length;
    }
    FAIL() << "no baseline frame header";
}

}  // namespace
}  // namespace vorn
