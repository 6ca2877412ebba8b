// The window is made once: the renderer opens on the window the kit made, whichever renderer
// it is. SDL makes a window anew when a renderer needs a flag the window lacks, and the player
// sees the first window vanish and another appear.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_kit.h"
#include "tests/display/display.h"
#include "tests/platform/read_x_window.h"

namespace vorn {
namespace {

struct TOnceCase {
    const char* Name;
    bool Software;
    bool VSync;
};

TEST(WindowCreatedOnce, TheRendererOpensOnTheWindowTheKitMade) {
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    const TOnceCase cases[] = {
        {"accelerated", false, false},
        {"accelerated with vsync", false, true},
        {"software", true, false},
    };
    for (const TOnceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSdlKitOptions options;
        options.Fullscreen = false;
        options.VSync = c.VSync;
        options.SoftwareRenderer = c.Software;
        TSdlKit kit(options);
        ASSERT_EQ(kit.StartDevice(), 0) << kit.LastError();
        const unsigned long made = testing::XWindowNumber(kit.Window());
        ASSERT_NE(made, 0u) << "not an X window";
        ASSERT_EQ(kit.OpenDevice(), 0) << kit.LastError();
        EXPECT_EQ(testing::XWindowNumber(kit.Window()), made) << "renderer " << kit.RendererName();
        if (c.Software) {
            EXPECT_EQ(kit.RendererName(), "software");
        }
        kit.StopDevice();
    }
}

}  // namespace
}  // namespace vorn
