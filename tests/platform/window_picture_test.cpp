// The splash reaches the window before the renderer opens: put there through the window system,
// scaled as the renderer's linear filter scales, and left standing while the renderer opens.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/picture_scaling.h"
#include "platform/sdl/sdl_kit.h"
#include "tests/display/display.h"
#include "tests/platform/read_x_window.h"

namespace vorn {
namespace {

TArchiveImage Picture(std::int32_t width, std::int32_t height, std::vector<std::uint32_t> pixels) {
    return TArchiveImage{"picture", width, height, 1, width, height, std::move(pixels)};
}

struct TScaleCase {
    const char* Name;
    TArchiveImage From;
    std::int32_t Width, Height;
    std::vector<std::uint32_t> Expected;
};

TEST(ScaleLinear, SamplesAtPixelCentresLikeTheRenderersFilter) {
    const std::uint32_t black = 0xFF000000u, red = 0xFF0000FFu;
    const TScaleCase cases[] = {
        {"same size", Picture(2, 1, {black, red}), 2, 1, {black, red}},
        // Centres at -0.25 (the edge repeats), 0.25, 0.75 and 1.25 of the source.
        {"twice as wide",
         Picture(2, 1, {black, red}),
         4,
         1,
         {black, 0xFF000040u, 0xFF0000BFu, red}},
        {"twice as tall",
         Picture(1, 2, {black, red}),
         1,
         4,
         {black, 0xFF000040u, 0xFF0000BFu, red}},
        {"one pixel anywhere", Picture(1, 1, {0x80112233u}), 3, 2,
         std::vector<std::uint32_t>(6, 0x80112233u)},
        {"halved: between each pair",
         Picture(4, 1, {black, red, black, red}),
         2,
         1,
         {0xFF000080u, 0xFF000080u}},
    };
    for (const TScaleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ScaleLinear(c.From, c.Width, c.Height), c.Expected);
    }
    EXPECT_TRUE(ScaleLinear(Picture(0, 0, {}), 4, 4).empty());
}

TEST(WindowPicture, TheSplashShowsBeforeTheRendererAndStaysWhileItOpens) {
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    // Half the size of the surface, as the splash is: red on the left, blue on the right.
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 512; ++x) pixels.push_back(x < 256 ? 0xFF0000FFu : 0xFFFF0000u);
    const TArchiveImage splash = Picture(512, 384, pixels);
    TSdlKitOptions options;
    options.Fullscreen = false;
    TSdlKit kit(options);
    ASSERT_EQ(kit.StartDevice(), 0) << kit.LastError();
    testing::KeepXWindowPixels(kit.Window());
    ASSERT_TRUE(kit.ShowPictureBeforeDevice(splash));
    const auto shown = testing::ReadXWindow(kit.Window());
    ASSERT_EQ(shown.size(), 1024u * 768u);
    EXPECT_EQ(shown[100 * 1024 + 100] & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(shown[700 * 1024 + 900] & 0xFFFFFFu, 0xFF0000u);
    // The middle column mixes the two as the filter does.
    EXPECT_NE(shown[400 * 1024 + 511] & 0xFFFFFFu, 0x0000FFu);
    ASSERT_EQ(kit.OpenDevice(), 0) << kit.LastError();
    const auto afterRenderer = testing::ReadXWindow(kit.Window());
    EXPECT_EQ(afterRenderer, shown) << "renderer " << kit.RendererName();
    // Once the renderer is open there is nothing to put: the frames show what is drawn.
    EXPECT_FALSE(kit.ShowPictureBeforeDevice(splash));
    kit.StopDevice();
}

}  // namespace
}  // namespace vorn
