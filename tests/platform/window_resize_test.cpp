// A window of any size shows the whole picture in its proportions, with bars beside or above
// it; with whole-number scaling the picture keeps its pixels sharp and the bars grow instead.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_kit.h"
#include "tests/display/display.h"
#include "tests/platform/read_x_window.h"

namespace vorn {
namespace {

struct TResizeCase {
    const char* Name;
    int Width, Height;
    bool IntegerScale;
    TRect Picture;  // where the picture lands in the window
    bool Sharp;     // each pixel of the picture one pixel of the window
    friend void PrintTo(const TResizeCase& c, std::ostream* out) { *out << c.Name; }
};

constexpr TColour Red = 0xFF0000FFu;
constexpr TColour Blue = 0xFFFF0000u;

// White, with a checker of one-pixel red and blue squares at the top-left corner: sharp scaling
// keeps each square one colour, a filtered one mixes them.
void DrawPicture(TSdlKit& kit) {
    kit.BeginFrame();
    kit.ClearScreen(ColourWhite);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            kit.FillRect({x, y, x + 1, y + 1}, (x + y) % 2 ? Red : Blue, EffectNone);
    kit.EndFrame();
    kit.PresentFrame();
}

// The smallest rectangle holding every pixel that is not black.
TRect Lit(const std::vector<std::uint32_t>& pixels, int width, int height) {
    TRect lit{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[static_cast<std::size_t>(y * width + x)] & 0xFFFFFFu) != 0) {
                lit.Left = std::min(lit.Left, x);
                lit.Top = std::min(lit.Top, y);
                lit.Right = std::max(lit.Right, x + 1);
                lit.Bottom = std::max(lit.Bottom, y + 1);
            }
    return lit;
}

class WindowResizeTest : public ::testing::TestWithParam<TResizeCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    }
};

TEST_P(WindowResizeTest, ThePictureKeepsItsProportionsInAnyWindow) {
    const TResizeCase& c = GetParam();
    TSdlKitOptions options;
    options.Fullscreen = false;
    options.VSync = false;
    options.SoftwareRenderer = true;
    options.IntegerScale = c.IntegerScale;
    TSdlKit kit(options);
    ASSERT_EQ(kit.StartDevice(), 0) << kit.LastError();
    ASSERT_EQ(kit.OpenDevice(), 0) << kit.LastError();
    testing::KeepXWindowPixels(kit.Window());
    DrawPicture(kit);
    SDL_SetWindowSize(kit.Window(), c.Width, c.Height);
    // The X server answers the resize with an event; the renderer sees the size once it is in.
    SDL_Renderer* renderer = SDL_GetRenderer(kit.Window());
    int width = 0, height = 0;
    for (int wait = 0; wait < 200 && (width != c.Width || height != c.Height); ++wait) {
        SDL_PumpEvents();
        SDL_GetRendererOutputSize(renderer, &width, &height);
        if (width != c.Width || height != c.Height) SDL_Delay(5);
    }
    ASSERT_EQ(width, c.Width);
    ASSERT_EQ(height, c.Height);
    DrawPicture(kit);

    const std::vector<std::uint32_t> pixels = testing::ReadXWindow(kit.Window(), width, height);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    const TRect lit = Lit(pixels, width, height);
    // Filtering may soften the picture's edge by a pixel.
    EXPECT_NEAR(lit.Left, c.Picture.Left, 1);
    EXPECT_NEAR(lit.Top, c.Picture.Top, 1);
    EXPECT_NEAR(lit.Right, c.Picture.Right, 1);
    EXPECT_NEAR(lit.Bottom, c.Picture.Bottom, 1);
    // The checker's squares are exactly red and blue only when copied pixel for pixel.
    int exact = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::size_t at =
                static_cast<std::size_t>((c.Picture.Top + y) * width + c.Picture.Left + x);
            exact += (pixels[at] & 0xFFFFFFu) == (((x + y) % 2 ? Red : Blue) & 0xFFFFFFu);
        }
    if (c.Sharp)
        EXPECT_EQ(exact, 64);
    else
        EXPECT_LT(exact, 64) << "a filtered picture mixes the squares";
    kit.StopDevice();
}

// The test screen is 1280 x 1024.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowResizeTest,
    ::testing::Values(TResizeCase{"Wide", 1280, 768, false, {128, 0, 1152, 768}, true},
                      TResizeCase{"Tall", 1024, 1000, false, {0, 116, 1024, 884}, true},
                      TResizeCase{"Larger", 1200, 900, false, {0, 0, 1200, 900}, false},
                      TResizeCase{"Smaller", 800, 500, false, {67, 0, 733, 500}, false},
                      TResizeCase{"LargerWhole", 1200, 900, true, {88, 66, 1112, 834}, true},
                      TResizeCase{"WideWhole", 1280, 1000, true, {128, 116, 1152, 884}, true},
                      TResizeCase{"SmallerThanOnce", 800, 600, true, {0, 0, 800, 600}, false}),
    [](const ::testing::TestParamInfo<TResizeCase>& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace vorn
