/*
 * Draws through the SDL kit in real windows on an Xvfb display and reads the result back, from
 * saved PNGs or from the X server. Where the headless kit takes part, it gets the same drawing
 * calls, and its call record or its pixels are compared with the window's. The input tests push
 * SDL events into the queue and look at the kit's state after a poll. A kit goes through one
 * order: display chosen, StartDevice, OpenDevice, drawing or polling, StopDevice. Colours are
 * 32-bit words with red in the lowest byte and alpha in the highest.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/headless_kit.h"
#include "platform/sdl/sdl_kit.h"
#include "tests/display/display.h"
#include "tests/platform/kit_scene.h"
#include "tests/platform/read_png.h"
#include "tests/platform/read_x_window.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// One way to set up the renderer. The two flags are copied into TSdlKitOptions; the name ends up
// in the test's name and in the PNG's file name, so the cases do not overwrite each other's
// pictures.
struct TRendererCase {
    const char* Name;
    bool Software;
    bool NoCustomBlend;
    // GoogleTest finds this by argument lookup and prints the name in failure messages in place of
    // the struct's raw bytes.
    friend void PrintTo(const TRendererCase& c, std::ostream* out) { *out << c.Name; }
};

class WindowKitTest : public ::testing::TestWithParam<TRendererCase> {
  protected:
    // An ASSERT that fails here ends SetUp, and GoogleTest then skips the test body, so no case
    // runs without a display or an archive. The archive is written anew before each case.
    void SetUp() override {
        ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
        dir_ = fs::path(VORN_BINARY_DIR) / "test-output" / "window";
        fs::create_directories(dir_);
        archive_ = (dir_ / "scene.vtd").string();
        ASSERT_TRUE(WriteArchive(testing::SceneArchive(), archive_));
    }
    fs::path dir_;
    std::string archive_;
};

TEST_P(WindowKitTest, SceneInAWindowMatchesTheFormulasAndTheHeadlessRecord) {
    const TRendererCase& c = GetParam();
    TSdlKitOptions options;
    options.Fullscreen = false;
    options.VSync = false;
    options.SoftwareRenderer = c.Software;
    options.NoCustomBlend = c.NoCustomBlend;
    TSdlKit kit(options);
    ASSERT_EQ(kit.StartDevice(), 0) << kit.LastError();
    ASSERT_EQ(kit.OpenDevice(), 0) << kit.LastError();
    // Only the case that turns custom blending off has its answer checked; for the other two it is
    // just printed below.
    if (c.NoCustomBlend) {
        EXPECT_FALSE(kit.CustomDarken());
    }
    ASSERT_TRUE(kit.LoadImages(TerrainList, archive_));
    ASSERT_TRUE(kit.LoadFont(archive_, "MUFFERAWFONT"));
    // Recording starts after the loads, so the record begins with the scene; the headless kit
    // below gets the same start from ClearRecorded.
    kit.SetRecording(true);
    testing::DrawScene(kit);
    const std::string png = (dir_ / (std::string("scene-") + c.Name + ".png")).string();
    // Saved before the present, because SDL does not promise what the back buffer holds after one.
    ASSERT_TRUE(kit.SaveFrame(png));
    kit.PresentFrame();
    std::cout << "renderer " << kit.RendererName() << ", custom darken "
              << (kit.CustomDarken() ? "yes" : "no") << ", frame in " << png << "\n";

    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = testing::ReadPng(png, w, h);
    ASSERT_EQ(w, SurfaceWidth);
    ASSERT_EQ(h, SurfaceHeight);
    for (const testing::TProbe& probe : testing::SceneProbes()) {
        // Rows lie one after another, so pixel (x, y) is at y * w + x. The size checks above must
        // pass first, or a probe could index past the end.
        const std::uint32_t got = pixels[static_cast<std::size_t>(probe.Y * w + probe.X)];
        EXPECT_LE(testing::Difference(probe.Expected, got), 4.0)
            << probe.What << " at " << probe.X << "," << probe.Y << " is " << testing::Show(got);
    }

    // The same drawing through the headless kit records the same calls.
    THeadlessKit headless;
    ASSERT_TRUE(headless.LoadImages(TerrainList, archive_));
    ASSERT_TRUE(headless.LoadFont(archive_, "MUFFERAWFONT"));
    headless.ClearRecorded();
    testing::DrawScene(headless);
    std::vector<std::string> windowCalls = kit.Recorded();
    // back() on an empty vector is undefined, so an empty record has to stop the test here.
    ASSERT_FALSE(windowCalls.empty());
    ASSERT_EQ(windowCalls.back(), "PresentFrame");
    // The window's record has one call more, the present made after the scene, since the headless
    // kit only drew. It is taken off the local copy, and the two lists must then match entry by
    // entry.
    windowCalls.pop_back();
    EXPECT_EQ(windowCalls, headless.Recorded());
    kit.StopDevice();
}

// GoogleTest builds the test names from these, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Renderers, WindowKitTest,
                         ::testing::Values(TRendererCase{"default", false, false},
                                           TRendererCase{"software", true, false},
                                           TRendererCase{"software_no_custom_blend", true, true}),
                         [](const auto& param) { return std::string(param.param.Name); });

// The window keeps uploaded textures; a changed, released or freed image must show as such.
TEST(WindowKitImages, ChangedPixelsReleasedAndFreedImagesShowAtTheNextDraw) {
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    TSdlKitOptions options;
    options.Fullscreen = false;
    options.VSync = false;
    TSdlKit kit(options);
    ASSERT_EQ(kit.StartDevice(), 0) << kit.LastError();
    ASSERT_EQ(kit.OpenDevice(), 0) << kit.LastError();
    const TKitImage image = kit.NewImage();
    kit.SetImagePixels(image, testing::SolidImage("white", 8, 8, 1, ColourWhite));
    const fs::path png = fs::path(VORN_BINARY_DIR) / "test-output" / "window" / "reupload.png";
    fs::create_directories(png.parent_path());

    // Five draws share one frame, 20 pixels apart, with the image changed between them. A later
    // change must not reach back: the first square has to be white in the saved frame, although
    // its image has by then been cleared, replaced, released and freed.
    kit.BeginFrame();
    kit.ClearScreen(ColourBlack);
    kit.DrawImage(image, 0, 0, 0, EffectBlend);
    // Every pixel transparent now: the next draw must not show the old upload.
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x) kit.SetPixelAlpha(image, x, y, 0, 0);
    kit.DrawImage(image, 20, 0, 0, EffectBlend);
    // New pixels of another size replace the old texture.
    kit.SetImagePixels(image, testing::SolidImage("red", 16, 16, 1, MakeColour(255, 0, 0)));
    kit.DrawImage(image, 40, 0, 0, EffectBlend);
    kit.ReleaseImage(image);
    // This draw and the one after FreeImage use a handle whose picture is gone; both must leave
    // the black screen as it is.
    kit.DrawImage(image, 60, 0, 0, EffectBlend);
    kit.FreeImage(image);
    kit.DrawImage(image, 80, 0, 0, EffectBlend);
    kit.EndFrame();
    ASSERT_TRUE(kit.SaveFrame(png.string()));
    int w = 0, h = 0;
    const std::vector<std::uint32_t> pixels = testing::ReadPng(png.string(), w, h);
    ASSERT_EQ(w, SurfaceWidth);
    // The alpha byte is masked off, so only the colour is compared.
    const auto at = [&](int x, int y) {
        return pixels[static_cast<std::size_t>(y * w + x)] & 0xFFFFFFu;
    };
    EXPECT_EQ(at(4, 4), 0xFFFFFFu);
    EXPECT_EQ(at(24, 4), 0u);
    // Pixel (52, 12) lies 12 in from the image's corner both ways, outside the old 8 by 8 size, so
    // it is red only if the texture took the new size as well as the new pixels.
    EXPECT_EQ(at(52, 12), 0x0000FFu);
    EXPECT_EQ(at(64, 4), 0u);
    EXPECT_EQ(at(84, 4), 0u);
    kit.StopDevice();
}

// A copy (Effect 0) of a picture with transparent and half-transparent pixels: the screen has no
// alpha, so the window shows the copied colour whatever its alpha. The headless frame must show
// the same opaque pixels, or a test of it would miss what a player sees.
TEST(WindowKitEffects, ACopyShowsTheSamePixelsInTheWindowAndHeadless) {
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    TArchiveImage picture = testing::SolidImage("corners", 16, 16, 1, MakeColour(40, 160, 90));
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 0; x < 16; ++x) {
            // Sums of x and y from 0 to 5 make a corner of 21 transparent pixels, sums from 6 to 8
            // a band of 24 half-transparent ones; the other 211 keep the solid colour.
            std::uint32_t& p = picture.Pixels[static_cast<std::size_t>(y * 16 + x)];
            if (x + y < 6) p = MakeColour(10, 20, 30, 0);                   // a transparent corner
            if (x + y >= 6 && x + y < 9) p = MakeColour(200, 50, 50, 100);  // a soft edge
        }
    // Takes the common type TKit, so both kits run the very same calls and a difference in the
    // pixels can only come from how they draw.
    const auto draw = [&](TKit& kit) {
        const TKitImage image = kit.NewImage();
        kit.SetImagePixels(image, picture);
        kit.BeginFrame();
        // A light grey far from the corner's (10, 20, 30): a copy that blended by alpha would
        // leave this grey in the corner.
        kit.ClearScreen(MakeColour(248, 248, 248));
        kit.DrawImage(image, 100, 100, 0, EffectNone);
        // At 512 the 16-pixel picture covers 32 pixels, 200 to 231 across, which is the area
        // compared below.
        kit.DrawImageScaled(image, 200, 100, 512, 0, EffectNone);
        // Smoothing is on for the turned copy only, so the two upright copies can be compared with
        // no tolerance.
        kit.SetSmoothing(true);
        kit.DrawImageRotated(image, 320, 120, 32, 256, 0, EffectNone);
        kit.SetSmoothing(false);
        kit.EndFrame();
    };
    TSdlKitOptions options;
    options.Fullscreen = false;
    options.VSync = false;
    TSdlKit window(options);
    ASSERT_EQ(window.StartDevice(), 0) << window.LastError();
    ASSERT_EQ(window.OpenDevice(), 0) << window.LastError();
    draw(window);
    const fs::path dir = fs::path(VORN_BINARY_DIR) / "test-output" / "window";
    fs::create_directories(dir);
    const std::string windowPng = (dir / "copy-window.png").string();
    const std::string headlessPng = (dir / "copy-headless.png").string();
    ASSERT_TRUE(window.SaveFrame(windowPng));
    window.PresentFrame();
    window.StopDevice();
    THeadlessKit headless;
    draw(headless);
    ASSERT_TRUE(headless.SaveFrame(headlessPng));

    int w = 0, h = 0;
    const std::vector<std::uint32_t> shown = testing::ReadPng(windowPng, w, h);
    ASSERT_EQ(w, SurfaceWidth);
    const std::vector<std::uint32_t> saved = testing::ReadPng(headlessPng, w, h);
    // The second read overwrote w and h, so the width is checked again before the pixels are
    // indexed by SurfaceWidth.
    ASSERT_EQ(w, SurfaceWidth);
    // A reference into the headless kit's own frame, so that kit must outlive it; saved holds the
    // same picture after its way through the PNG.
    const std::vector<std::uint32_t>& frame = headless.Frame().Pixels;
    // The loops below treat the right and bottom edges of Rect as exclusive. The turned copy's
    // area is 8 by 8 around the draw point (320, 120): its corners are about 5.7 away, less than
    // the picture's half side of 8, so they stay inside the picture at any angle.
    struct TArea {
        const char* What;
        TRect Rect;
        int Tolerance;
    };
    // The turned copy is filtered: its colours may differ by rounding, and its rim by a pixel
    // more or less of cover, so only its inside is compared.
    const TArea areas[] = {{"copy", {100, 100, 116, 116}, 0},
                           {"scaled copy", {200, 100, 232, 132}, 0},
                           {"turned copy", {316, 116, 324, 124}, 3}};
    for (const TArea& area : areas) {
        // Counts and the worst pixel are gathered first and checked after the loops, so a failing
        // area gives at most three messages and not one for each pixel.
        int worst = 0, notOpaque = 0, notSaved = 0;
        std::string at;
        for (std::int32_t y = area.Rect.Top; y < area.Rect.Bottom; ++y)
            for (std::int32_t x = area.Rect.Left; x < area.Rect.Right; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * SurfaceWidth + x);
                if (frame[i] >> 24 != 255u) ++notOpaque;
                // All 32 bits are compared, so a PNG that lost the alpha would be counted too.
                if (saved[i] != frame[i]) ++notSaved;
                // The cast cuts off the fraction: a difference of 3.9 counts as 3 and passes a
                // tolerance of 3.
                const int d = static_cast<int>(
                    testing::Difference({static_cast<double>(frame[i] & 0xFFu),
                                         static_cast<double>((frame[i] >> 8) & 0xFFu),
                                         static_cast<double>((frame[i] >> 16) & 0xFFu)},
                                        shown[i]));
                if (d > worst) {
                    worst = d;
                    at = std::to_string(x) + "," + std::to_string(y) + " window " +
                         testing::Show(shown[i]) + " headless " + testing::Show(frame[i]);
                }
            }
        EXPECT_EQ(notOpaque, 0) << area.What
                                << ": pixels of the headless frame that are not opaque";
        EXPECT_EQ(notSaved, 0) << area.What << ": pixels saved otherwise than the frame holds them";
        EXPECT_LE(worst, area.Tolerance) << area.What << " at " << at;
    }
    // The transparent corner is copied: its own colour, not the grey under it.
    EXPECT_EQ(shown[static_cast<std::size_t>(100 * SurfaceWidth + 100)] & 0xFFFFFFu,
              MakeColour(10, 20, 30) & 0xFFFFFFu);
}

// In a window of another size the pointer still reads in logical pixels.
TEST(WindowKitInput, PointerReadsInLogicalPixelsInAScaledWindow) {
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    TSdlKitOptions options;
    options.Fullscreen = false;
    options.VSync = false;
    TSdlKit kit(options);
    ASSERT_EQ(kit.StartDevice(), 0) << kit.LastError();
    ASSERT_EQ(kit.OpenDevice(), 0) << kit.LastError();
    ASSERT_EQ(kit.StartInput(), 0);
    SDL_Window* window = SDL_RenderGetWindow(kit.Renderer());
    SDL_SetWindowSize(window, 512, 384);
    // X applies a resize some time after the call, so the loop pumps events and waits, at most 50
    // times 10 ms. It can also run out without the new size, which is why the size is asserted
    // after it.
    for (int i = 0; i < 50; ++i) {
        kit.PumpEvents();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w == 512) break;
        SDL_Delay(10);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    ASSERT_EQ(w, 512);
    ASSERT_EQ(h, 384);
    // Takes in what opening and resizing the window left in the queue, so the position read below
    // is settled before the test's own motion.
    kit.PollInput();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = 100;
    e.motion.y = 50;
    // Where the pointer starts is not fixed, so the expected deltas are measured from wherever the
    // last poll left it.
    const std::int32_t beforeX = kit.MouseX(), beforeY = kit.MouseY();
    SDL_PushEvent(&e);
    kit.PollInput();
    // The window is half the logical size each way, so window point (100, 50) is logical (200,
    // 100). Unscaled coordinates would give 100 and 50 here.
    EXPECT_EQ(kit.MouseX(), 200);
    EXPECT_EQ(kit.MouseY(), 100);
    EXPECT_EQ(kit.MouseDeltaX(), 200 - beforeX);
    EXPECT_EQ(kit.MouseDeltaY(), 100 - beforeY);
    kit.StopDevice();
}

// Keys reach the game only through a poll, by their DirectInput codes.
TEST(WindowKitInput, KeyEventsArriveAsDirectInputCodesAtThePoll) {
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    TSdlKitOptions options;
    options.Fullscreen = false;
    options.VSync = false;
    TSdlKit kit(options);
    ASSERT_EQ(kit.StartDevice(), 0) << kit.LastError();
    ASSERT_EQ(kit.OpenDevice(), 0) << kit.LastError();
    ASSERT_EQ(kit.StartInput(), 0);
    // Empties the queue, so the next poll starts from a known state and sees the keys pushed
    // below.
    kit.PollInput();
    // This only queues the event; the kit's key state changes at the next PollInput.
    auto push = [](SDL_Scancode s, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = s;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    };
    push(SDL_SCANCODE_KP_PERIOD, true);
    push(SDL_SCANCODE_INSERT, true);
    push(SDL_SCANCODE_INSERT, false);  // pressed and released before the poll: a quick tap
    // Both events of the tap are in the queue at this poll, yet Insert must count as pressed. Its
    // release waits for the next poll; otherwise a game that looks once per poll would miss a
    // quick tap.
    kit.PollInput();
    EXPECT_TRUE(kit.KeyPressed(DIK_DECIMAL));
    EXPECT_TRUE(kit.KeyPressed(DIK_INSERT)) << "the tap is held at the poll after it";
    push(SDL_SCANCODE_KP_PERIOD, false);
    // No Insert event was pushed for this poll: the release seen here is the one held over from
    // the tap. The third poll must then find the key up.
    kit.PollInput();
    EXPECT_TRUE(kit.KeyReleased(DIK_DECIMAL));
    EXPECT_TRUE(kit.KeyReleased(DIK_INSERT)) << "and released at the next one";
    kit.PollInput();
    EXPECT_FALSE(kit.KeyDown(DIK_INSERT));
    kit.StopDevice();
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// On an X server without a window manager nobody makes a window cover the screen: asked for
// fullscreen, the kit plays in a window, and the window shows the whole picture (laid out for
// the screen it would be cut off at the window's edge).
TEST(WindowKitFullscreen, WithoutAWindowManagerTheKitPlaysInAWindowShowingTheWholePicture) {
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    TSdlKitOptions options;
    options.Fullscreen = true;
    options.VSync = false;
    TSdlKit kit(options);
    ASSERT_EQ(kit.StartDevice(), 0) << kit.LastError();
    ASSERT_EQ(kit.OpenDevice(), 0) << kit.LastError();
    EXPECT_FALSE(kit.Fullscreen());
    int width = 0, height = 0;
    // An output as large as the logical picture means a scale of one, so surface coordinates serve
    // as window coordinates below.
    SDL_GetRendererOutputSize(kit.Renderer(), &width, &height);
    EXPECT_EQ(width, SurfaceWidth);
    EXPECT_EQ(height, SurfaceHeight);
    // Called before anything is drawn, since the pixels are read back from the X window after the
    // present.
    testing::KeepXWindowPixels(kit.Window());
    // The corner square must reach the window's corner.
    const TColour red = MakeColour(255, 0, 0, 255), blue = MakeColour(0, 0, 255, 255);
    kit.BeginFrame();
    kit.ClearScreen(red);
    kit.FillRect({SurfaceWidth - 32, SurfaceHeight - 32, SurfaceWidth, SurfaceHeight}, blue,
                 EffectNone);
    kit.EndFrame();
    // This test reads the window itself and not a saved frame, so the frame has to be presented
    // before the read.
    kit.PresentFrame();
    const std::vector<std::uint32_t> shown = testing::ReadXWindow(kit.Window());
    // The size is checked first because the lambda below indexes with SurfaceWidth as the row
    // length.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight);
    const auto at = [&](int x, int y) {
        return shown[static_cast<std::size_t>(y) * SurfaceWidth + static_cast<std::size_t>(x)] &
               0xFFFFFFu;
    };
    // Four pixels in from the edges lies well inside the 32 by 32 blue square. A picture laid out
    // for a larger area would show red here.
    EXPECT_EQ(at(SurfaceWidth - 4, SurfaceHeight - 4), blue & 0xFFFFFFu);
    EXPECT_EQ(at(SurfaceWidth / 2, SurfaceHeight / 2), red & 0xFFFFFFu);
    kit.StopDevice();
}

}  // namespace
}  // namespace vorn
