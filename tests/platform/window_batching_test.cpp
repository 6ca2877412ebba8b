// The window draws from shared pages: patterns from the atlas, texts from the text cache. What
// comes out must be what drawing each picture and glyph on its own gives.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_kit.h"
#include "tests/display/display.h"
#include "tests/platform/read_png.h"
#include "tests/platform/read_x_window.h"

namespace vorn {
namespace {

// The frame drawn so far, read back the way the kit's screenshots are.
std::vector<std::uint32_t> ReadFrame(TSdlKit& kit) {
    kit.EndFrame();
    // One file per test: ctest runs the tests of this program side by side.
    const std::string png = ::testing::TempDir() + "batching-" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                            std::to_string(getpid()) + ".png";
    EXPECT_TRUE(kit.SaveFrame(png));
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels = testing::ReadPng(png, w, h);
    std::remove(png.c_str());
    EXPECT_EQ(w, SurfaceWidth);
    pixels.resize(static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight);
    return pixels;
}

// The last frame shown, read back after PresentFrame.
std::vector<std::uint32_t> ReadShownFrame(TSdlKit& kit) {
    const std::string png = ::testing::TempDir() + "shown-" + std::to_string(getpid()) + ".png";
    EXPECT_TRUE(kit.SaveFrame(png));
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels = testing::ReadPng(png, w, h);
    std::remove(png.c_str());
    pixels.resize(static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight);
    return pixels;
}

int Difference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFFu) -
                                       static_cast<int>((b >> shift) & 0xFFu)));
    return most;
}

// Glyphs with shaded, partly transparent pixels, so a sampling or blending slip shows.
TArchiveFont ShadedFont() {
    TArchiveFont font;
    font.Name = "SHADED";
    for (char32_t code = U'A'; code <= U'Z'; ++code) {
        const std::int32_t w = 7 + static_cast<std::int32_t>(code % 5), h = 15;
        TFontGlyph g{code, w, h, {}};
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) {
                const auto alpha = static_cast<std::uint32_t>((x * 37 + y * 23 + code) % 256);
                g.Pixels.push_back(MakeColour(255, 200 + static_cast<std::uint32_t>(x * 5),
                                              static_cast<std::uint32_t>(y * 16), alpha));
            }
        font.Glyphs.push_back(std::move(g));
    }
    return font;
}

class WindowBatching : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
        TSdlKitOptions options;
        options.Fullscreen = false;
        options.VSync = false;
        kit_ = std::make_unique<TSdlKit>(options);
        ASSERT_EQ(kit_->StartDevice(), 0) << kit_->LastError();
        ASSERT_EQ(kit_->OpenDevice(), 0) << kit_->LastError();
        kit_->SetFont(ShadedFont());
    }
    void TearDown() override {
        if (kit_) kit_->StopDevice();
    }
    // Draws the same frame three times: the first draws every glyph, the later ones copy the
    // texts from the cache. Every pixel must agree within the rounding of one premultiplied
    // step (overlapping glyphs are blended once onto the cache, once onto the frame).
    void ExpectCachedFramesMatch(const std::function<void(TKit&)>& draw) {
        std::vector<std::uint32_t> frames[3];
        for (auto& frame : frames) {
            kit_->BeginFrame();
            kit_->ClearScreen(MakeColour(30, 90, 160));
            draw(*kit_);
            frame = ReadFrame(*kit_);
            kit_->PresentFrame();
        }
        ASSERT_GT(kit_->CopiesFromCache(), 0u);
        int worst = 0, worstAt = 0;
        for (std::size_t i = 0; i < frames[0].size(); ++i) {
            const int d = std::max(Difference(frames[0][i], frames[1][i]),
                                   Difference(frames[0][i], frames[2][i]));
            if (d > worst) worst = d, worstAt = static_cast<int>(i);
        }
        EXPECT_LE(worst, 2) << "at " << worstAt % SurfaceWidth << "," << worstAt / SurfaceWidth;
    }
    std::unique_ptr<TSdlKit> kit_;
};

TEST_F(WindowBatching, TextsCopiedFromTheCacheLookAsTheirGlyphsDrawnOneByOne) {
    ExpectCachedFramesMatch([](TKit& kit) {
        struct TCase {
            std::int32_t Scale, Spacing;
            bool Smooth;
            TColour Colour;
            TEffect Effect;
            const char* Text;
        };
        // Scale 192 makes neighbours overlap by part of a pixel; spacing -3 by whole pixels.
        static const TCase cases[] = {
            {256, 0, false, ColourWhite, EffectBlend, "ABCDEFGHIJ"},
            {192, 0, true, MakeColour(255, 128, 0), EffectBlend, "KLMNOPQRST"},
            {192, 0, false, MakeColour(0, 192, 0), EffectBlend, "PIRKZOBHARRO"},
            {224, -3, true, MakeColour(0, 255, 128), EffectBlend, "UVWXYZABC"},
            {300, 1, false, MakeColour(200, 40, 90, 128), EffectBlendColour, "DEFGHIJKL"},
            {256, -3, true, ColourWhite, EffectBlend, "AB#$FF00FF00CD#$FFFF0000EF"},
        };
        std::int32_t y = 20;
        for (const TCase& c : cases) {
            kit.Font().Scale = c.Scale;
            kit.Font().Spacing = c.Spacing;
            kit.SetSmoothing(c.Smooth);
            kit.DrawString(c.Text, 40, y, c.Colour, c.Effect);
            y += 30;
        }
        // Clipped through the middle of a text.
        kit.SetClip({0, 0, 90, 768});
        kit.Font().Scale = 256;
        kit.Font().Spacing = 0;
        kit.DrawString("ABCDEFGHIJKL", 40, y, ColourWhite, EffectBlend);
        kit.ResetClip();
        kit.SetSmoothing(false);
    });
}

// Pictures drawn smoothly at another size or angle are copied from the cache too, where the
// blending allows: blended ones, and copies of opaque pixels.
TEST_F(WindowBatching, SmoothPicturesCopiedFromTheCacheLookAsDrawnFromTheirTexture) {
    auto picture = [this](bool opaque) {
        TArchiveImage pixels{"shaded", 48, 40, 1, 48, 40, {}};
        for (std::int32_t y = 0; y < 40; ++y)
            for (std::int32_t x = 0; x < 48; ++x)
                pixels.Pixels.push_back(MakeColour(
                    static_cast<std::uint32_t>(x * 5), static_cast<std::uint32_t>(y * 6), 120,
                    opaque ? 255u : static_cast<std::uint32_t>((x * 11 + y * 7) % 256)));
        const TKitImage image = kit_->NewImage();
        kit_->SetImagePixels(image, pixels);
        return image;
    };
    const TKitImage solid = picture(true), shaded = picture(false);
    ExpectCachedFramesMatch([&](TKit& kit) {
        kit.FillArea(0, 0, 400, 400, MakeColour(200, 60, 20), EffectNone);
        kit.SetSmoothing(true);
        kit.DrawImageRotated(solid, 100, 100, 32, 256, 0, EffectNone);  // the emblem's way
        kit.DrawImageRotated(shaded, 200, 100, 21, 300, 0, EffectBlend);
        kit.DrawImageScaled(solid, 250, 200, 333, 0, EffectNone);
        kit.DrawImageScaledTinted(shaded, 40, 250, 180, MakeColour(255, 200, 100, 160), 0,
                                  EffectBlendColour);
        kit.DrawImageScaled(shaded, 300, 300, 400, 0, EffectNone);  // not opaque: its own way
        kit.SetSmoothing(false);
    });
}

TEST_F(WindowBatching, MoreTextsThanThePagesHoldStillDrawRight) {
    ExpectCachedFramesMatch([](TKit& kit) {
        kit.Font().Scale = 256;
        kit.Font().Spacing = 0;
        // 300 texts of about 900 x 15 pixels, fourteen to a page: more than the atlas pages have
        // room for.
        std::string line;
        for (int n = 0; n < 100; ++n) line += static_cast<char>('A' + n % 26);
        for (int n = 0; n < 300; ++n) {
            std::string text = line;
            text[static_cast<std::size_t>(n % 100)] = 'Z';
            text[static_cast<std::size_t>((n * 7) % 100)] = 'Q';
            kit.DrawString(text, -100 + n % 7, (5 * n) % 760, ColourWhite, EffectBlend);
        }
    });
}

// A layer kept by the window and laid over the frame again gives what its calls give, drawn
// anew; a new key draws the new content.
TEST_F(WindowBatching, AKeptLayerLooksAsItsCallsDrawnAnew) {
    TArchiveImage pixels{"ring", 40, 40, 1, 40, 40, {}};
    for (std::int32_t y = 0; y < 40; ++y)
        for (std::int32_t x = 0; x < 40; ++x)
            pixels.Pixels.push_back(MakeColour(static_cast<std::uint32_t>(x * 6), 90,
                                               static_cast<std::uint32_t>(y * 6),
                                               static_cast<std::uint32_t>((x + y) * 3)));
    const TKitImage ring = kit_->NewImage();
    kit_->SetImagePixels(ring, pixels);
    auto background = [&](TKit& kit) {
        kit.ClearScreen(MakeColour(30, 90, 160));
        for (std::int32_t i = 0; i < 12; ++i)
            kit.FillArea(60 * i, 0, 30, SurfaceHeight, MakeColour(200, 40 + 15 * i, 20),
                         EffectNone);
    };
    auto overlay = [&](TKit& kit, const char* text) {
        kit.FillArea(0, 0, 600, 500, MakeColour(248, 248, 248, 207), EffectBlend);
        kit.Font().Scale = 224;
        kit.SetSmoothing(true);
        for (std::int32_t n = 0; n < 8; ++n)
            kit.DrawString(text, 30, 20 + 30 * n, MakeColour(0, 157, 255), EffectBlend);
        kit.SetSmoothing(false);
        kit.Font().Scale = 256;
        kit.DrawImage(ring, 500, 400, 0, EffectBlend);
    };
    auto frame = [&](bool layered, const char* text) {
        kit_->BeginFrame();
        background(*kit_);
        if (layered)
            kit_->DrawLayer(std::string("overlay ") + text, {0, 0, 600, 500},
                            [&] { overlay(*kit_, text); });
        else
            overlay(*kit_, text);
        std::vector<std::uint32_t> shown = ReadFrame(*kit_);
        kit_->PresentFrame();
        return shown;
    };
    for (const char* text : {"ABCDEFGHIJKLMNOP", "QRSTUVWXYZ"}) {
        const std::vector<std::uint32_t> direct = frame(false, text);
        for (int repeat = 0; repeat < 3; ++repeat) {
            const std::vector<std::uint32_t> layered = frame(true, text);
            int worst = 0, worstAt = 0;
            for (std::size_t i = 0; i < direct.size(); ++i)
                if (const int d = Difference(direct[i], layered[i]); d > worst)
                    worst = d, worstAt = static_cast<int>(i);
            EXPECT_LE(worst, 2) << text << ", frame " << repeat << ", at " << worstAt % SurfaceWidth
                                << "," << worstAt / SurfaceWidth;
        }
    }
}

// Pictures too many for the pages: the pages start afresh in the middle of a frame, and what
// was drawn before keeps its pixels, even a picture drawn from the very place on a page that
// the next new picture takes.
TEST_F(WindowBatching, MorePicturesThanThePagesHoldStillDrawRight) {
    auto solid = [this](std::int32_t size, TColour colour) {
        TArchiveImage pixels{"solid", size, size, 1, size, size, {}};
        pixels.Pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                             colour);
        const TKitImage image = kit_->NewImage();
        kit_->SetImagePixels(image, pixels);
        return image;
    };
    const TColour small = MakeColour(250, 20, 20);
    const TKitImage first = solid(100, small);
    // Pictures of 120 x 120, sixteen to a page (fifteen on the first, beside the white patch
    // and the small picture): the sixteen pages hold 255, the 256th finds no room.
    constexpr int count = 256;
    std::vector<TKitImage> big;
    std::vector<TColour> colours;
    for (std::uint32_t i = 0; i < count; ++i) {
        colours.push_back(MakeColour(i, 255 - i, (i * 7) % 256));
        big.push_back(solid(120, colours.back()));
    }
    auto placeX = [](int i) { return 10 + 40 * (i % 24); };
    auto placeY = [](int i) { return 10 + 24 * (i / 24); };
    for (int frame = 0; frame < 2; ++frame) {
        kit_->BeginFrame();
        kit_->ClearScreen(ColourBlack);
        kit_->DrawImage(first, 0, 400, 0, EffectBlend);
        for (int i = 0; i < count - 1; ++i)
            kit_->DrawImageScaled(big[static_cast<std::size_t>(i)], placeX(i), placeY(i), 32, 0,
                                  EffectBlend);
        kit_->DrawImage(first, 200, 400, 0, EffectBlend);
        kit_->DrawImageScaled(big[count - 1], placeX(count - 1), placeY(count - 1), 32, 0,
                              EffectBlend);
        const std::vector<std::uint32_t> pixels = ReadFrame(*kit_);
        kit_->PresentFrame();
        auto at = [&pixels](int x, int y) {
            return pixels[static_cast<std::size_t>(y * SurfaceWidth + x)] & 0xFFFFFFu;
        };
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(at(placeX(i) + 7, placeY(i) + 7),
                      colours[static_cast<std::size_t>(i)] & 0xFFFFFFu)
                << "picture " << i << " in frame " << frame;
        EXPECT_EQ(at(50, 450), small & 0xFFFFFFu) << "frame " << frame;
        EXPECT_EQ(at(250, 450), small & 0xFFFFFFu) << "frame " << frame;
    }
}

// A scene that changes a little from frame to frame: pictures moving over others, a text
// changing, pictures that cannot be cut along pixels (scaled, turned), a kept layer with new
// content, a clip, and (in frame 10) a read-back in the middle of the frame. Pictures move
// every other frame, so frames 5 and 11 repeat the frame before.
class TChangingScene {
  public:
    static constexpr int Frames = 12;

    explicit TChangingScene(TSdlKit& kit) : kit_(kit) {
        kit.SetFont(ShadedFont());
        shaded_ = Picture(40, 40, false);
        solid_ = Picture(48, 40, true);
        big_ = Picture(300, 200, false);  // too big for a page: drawn from its own texture
        wide_ = Picture(250, 90, true);
    }

    void Draw(int k) {
        TSdlKit& kit = kit_;
        kit.BeginFrame();
        kit.ClearScreen(MakeColour(30, 90, 160));
        for (std::int32_t i = 0; i < 8; ++i)
            kit.FillArea(100 * i, 0, 40, SurfaceHeight, MakeColour(200, 40 + 20 * i, 20),
                         EffectBlend);
        kit.DrawImage(big_, 500, 300, 0, EffectBlend);
        kit.DrawImage(wide_, 40, 180, 0, EffectNone);  // under the moving picture, cut by it
        kit.DrawString(k < 3 ? "STEPS ABC" : "STEPS ABD", 20, 20, ColourWhite, EffectBlend);
        kit.DrawString("A LINE THAT STAYS", 20, 60, MakeColour(0, 200, 90), EffectBlend);
        // Moves in steps, now and then through the scaled and turned ones.
        kit.DrawImage(shaded_, 60 + 37 * (k / 2), 200 + 3 * (k / 2), 0, EffectBlend);
        kit.DrawImageScaled(solid_, 180, 210, 384, 0, EffectBlend);  // sharp, half as big again
        kit.SetSmoothing(true);
        kit.DrawImageRotated(shaded_, 300, 200, k < 6 ? 10 : 25, 300, 0, EffectBlend);
        kit.SetSmoothing(false);
        kit.SetClip({0, 400, 512, 768});
        kit.DrawImage(solid_, 400 + 10 * (k / 2 % 4), 380, 0, EffectNone);
        kit.ResetClip();
        kit.DrawLayer(k < 9 ? "veil A" : "veil B", {600, 500, 1000, 700}, [&] {
            kit.FillArea(600, 500, 400, 200, MakeColour(248, 248, 248, 160), EffectBlend);
            kit.DrawString(k < 9 ? "HELP A" : "HELP B", 620, 520, MakeColour(0, 0, 255),
                           EffectBlend);
        });
        kit.DrawImage(shaded_, 900, 100 + (k == 6 || k == 7 ? 40 : 0), 0, EffectAdd);
        if (k == 10) {
            // Read back in the middle: this frame is then drawn whole.
            const std::string png =
                ::testing::TempDir() + "changes-" + std::to_string(getpid()) + ".png";
            EXPECT_TRUE(kit.SaveFrame(png));
            std::remove(png.c_str());
        }
        kit.EndFrame();
        kit.PresentFrame();
    }

  private:
    TKitImage Picture(std::int32_t w, std::int32_t h, bool opaque) {
        TArchiveImage pixels{"shaded", w, h, 1, w, h, {}};
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x)
                pixels.Pixels.push_back(
                    MakeColour(static_cast<std::uint32_t>(x * 5 % 256),
                               static_cast<std::uint32_t>(y * 6 % 256), 120,
                               opaque ? 255u : static_cast<std::uint32_t>((x * 11 + y * 7) % 256)));
        const TKitImage image = kit_.NewImage();
        kit_.SetImagePixels(image, pixels);
        return image;
    }
    TSdlKit& kit_;
    TKitImage shaded_, solid_, big_, wide_;
};

std::unique_ptr<TSdlKit> WindowKit(bool drawWhole, bool swapWhole) {
    TSdlKitOptions options;
    options.Fullscreen = false;
    options.VSync = false;
    options.DrawFramesWhole = drawWhole;
    options.SwapWholeFrames = swapWhole;
    auto kit = std::make_unique<TSdlKit>(options);
    EXPECT_EQ(kit->StartDevice(), 0) << kit->LastError();
    EXPECT_EQ(kit->OpenDevice(), 0) << kit->LastError();
    return kit;
}

// The largest difference of one channel between two frames, and where.
std::string WorstDifference(const std::vector<std::uint32_t>& a,
                            const std::vector<std::uint32_t>& b, int& worst) {
    worst = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (const int d = Difference(a[i], b[i]); d > worst) worst = d, at = i;
    return std::to_string(at % SurfaceWidth) + "," + std::to_string(at / SurfaceWidth);
}

// Frames drawn only where they changed come out as frames drawn whole, on the surface texture
// and on the window's back buffer alike.
TEST(WindowFrameChanges, FramesDrawnWhereTheyChangedMatchFramesDrawnWhole) {
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    struct TRun {
        std::vector<std::vector<std::uint32_t>> Shown;
        std::vector<std::size_t> QuadsDrawn;
    };
    auto run = [](bool drawWhole, bool swapWhole) {
        TRun out;
        const std::unique_ptr<TSdlKit> kit = WindowKit(drawWhole, swapWhole);
        TChangingScene scene(*kit);
        for (int k = 0; k < TChangingScene::Frames; ++k) {
            scene.Draw(k);
            out.Shown.push_back(ReadShownFrame(*kit));
            out.QuadsDrawn.push_back(kit->QuadsDrawnLastFrame());
        }
        kit->StopDevice();
        return out;
    };
    const TRun whole = run(true, true);
    for (const bool swapWhole : {true, false}) {
        const TRun changed = run(false, swapWhole);
        ASSERT_EQ(changed.Shown.size(), whole.Shown.size());
        for (std::size_t k = 0; k < whole.Shown.size(); ++k) {
            int worst = 0;
            const std::string at = WorstDifference(whole.Shown[k], changed.Shown[k], worst);
            EXPECT_EQ(worst, 0) << "frame " << k << " at " << at
                                << (swapWhole ? " on the texture" : " on the back buffer");
        }
        EXPECT_EQ(changed.QuadsDrawn[5], 0u);
        EXPECT_EQ(changed.QuadsDrawn[11], 0u);
        // Frame 2 moves two pictures: a few of the quads are drawn, cut to their tiles.
        EXPECT_GT(changed.QuadsDrawn[2], 0u);
        EXPECT_LT(changed.QuadsDrawn[2], whole.QuadsDrawn[2]);
    }
}

// Shown a few rectangles at a time, the window still shows each frame whole.
TEST(WindowFrameChanges, TheWindowShowsEveryFrameWhenOnlyChangedPartsAreCopied) {
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    const std::unique_ptr<TSdlKit> kit = WindowKit(false, false);
    testing::KeepXWindowPixels(kit->Window());
    TChangingScene scene(*kit);
    for (int k = 0; k < TChangingScene::Frames; ++k) {
        scene.Draw(k);
        // Under Xvfb the renderer is Mesa's software rasteriser, which has the copy.
        ASSERT_TRUE(kit->ShowsChangedParts());
        const std::vector<std::uint32_t> shown = testing::ReadXWindow(kit->Window());
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight);
        int worst = 0;
        const std::string at = WorstDifference(ReadShownFrame(*kit), shown, worst);
        EXPECT_EQ(worst, 0) << "frame " << k << " at " << at;
    }
    kit->StopDevice();
}

}  // namespace
}  // namespace vorn
