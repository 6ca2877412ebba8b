#pragma once
// One test scene drawn through any kit: blended, tinted, darkened and turned images, a clipped
// fill, a two-colour line and text in a font written by the archive writer. The probes say
// which colour each kind of call must leave at a known pixel, computed from the blending
// formulas here, independently of the kit's own arithmetic.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/kit.h"

namespace vorn::testing {

struct TRgb {
    double R, G, B;
};

constexpr TRgb Background{100, 100, 100};

// The scene's pictures.
constexpr TColour TileColour = 0xA050C828u;  // red 40, green 200, blue 80, alpha 160

inline TArchiveImage SolidImage(const std::string& name, std::int32_t w, std::int32_t h,
                                std::int32_t count, TColour colour) {
    TArchiveImage image{name, w, h, count, w * count, h, {}};
    image.Pixels.assign(static_cast<std::size_t>(w * count * h), colour);
    return image;
}

// 32 x 16, left half red, right half blue, opaque.
inline TArchiveImage TwoHalves() {
    TArchiveImage image = SolidImage("halves", 32, 16, 1, MakeColour(255, 0, 0));
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 16; x < 32; ++x)
            image.Pixels[static_cast<std::size_t>(y * 32 + x)] = MakeColour(0, 0, 255);
    return image;
}

inline TFontGlyph SolidGlyph(char32_t code, std::int32_t w, std::int32_t h) {
    TFontGlyph g{code, w, h, {}};
    g.Pixels.assign(static_cast<std::size_t>(w * h), ColourWhite);
    return g;
}

// Space 4 wide (empty), "A" 8 x 12 and "B" 6 x 12 solid, "Č" 8 x 14 solid.
inline TArchiveFont SceneFont() {
    TArchiveFont font;
    font.Name = "MUFFERAWFONT";
    TFontGlyph space{U' ', 4, 12, std::vector<std::uint32_t>(48, 0)};
    font.Glyphs = {space, SolidGlyph(U'A', 8, 12), SolidGlyph(U'B', 6, 12),
                   SolidGlyph(U'Č', 8, 14)};
    return font;
}

inline TArchive SceneArchive() {
    TArchive archive;
    archive.Images.push_back(SolidImage("tile", 32, 32, 2, TileColour));
    archive.Images.push_back(TwoHalves());
    archive.Fonts.push_back(SceneFont());
    return archive;
}

inline void DrawScene(TKit& kit) {
    const TKitImage tile = kit.ImageAt(TerrainList, 0);
    const TKitImage halves = kit.ImageAt(TerrainList, 1);
    kit.BeginFrame();
    kit.ClearScreen(MakeColour(100, 100, 100));
    kit.FillArea(0, 0, 100, 100, MakeColour(200, 50, 0, 128), EffectBlend);
    kit.DrawImage(tile, 200, 20, 0, EffectBlend);
    kit.DrawImageTinted(tile, 240, 20, MakeColour(255, 0, 0, 100), 0, EffectBlendColour);
    kit.DrawImageTinted(tile, 280, 20, MakeColour(255, 255, 255, 128), 0, EffectAdd);
    kit.DrawImageTinted(tile, 320, 20, MakeColour(255, 255, 255, 200), 1, EffectDarken);
    kit.DrawImage(tile, 360, 20, 1, EffectNone);
    kit.DrawImageScaled(tile, 400, 20, 128, 0, EffectNone);
    kit.DrawImageRotated(halves, 500, 100, 64, 256, 0, EffectBlend);
    kit.SetSmoothing(true);
    kit.DrawImageScaled(halves, 560, 150, 512, 0, EffectNone);
    kit.SetSmoothing(false);
    kit.DrawImageScaled(halves, 560, 200, 512, 0, EffectNone);
    kit.SetClip({600, 0, 650, 50});
    kit.FillArea(580, 0, 100, 100, MakeColour(255, 255, 0), EffectNone);
    kit.ResetClip();
    kit.DrawLine(100, 300, 300, 300, MakeColour(255, 0, 0), MakeColour(0, 0, 255), EffectNone);
    kit.DrawFrame(450, 200, 20, 10, MakeColour(255, 0, 0, 128), EffectBlend);
    kit.DrawString("AB#$FF00FF00A", 700, 300, ColourWhite, EffectBlend);
    kit.Font().Scale = 512;
    kit.DrawString("A", 700, 400, MakeColour(0, 0, 255), EffectBlend);
    kit.Font().Scale = 256;
    kit.DrawImage(TKitImage{9999}, 10, 10, 0, EffectBlend);  // no such picture: nothing drawn
    kit.DrawImage(tile, 10, 10, 7, EffectBlend);             // no such pattern: nothing drawn
    kit.EndFrame();
}

inline double Over(double src, double a, double dst) {
    return src * a + dst * (1 - a);
}

struct TProbe {
    const char* What;
    std::int32_t X, Y;
    TRgb Expected;
};

inline std::vector<TProbe> SceneProbes() {
    const TRgb bg = Background;
    const double tileA = 160.0 / 255;
    const TRgb tile{40, 200, 80};
    std::vector<TProbe> p;
    // Effect 4 on a fill: the colour's alpha.
    p.push_back(
        {"fill blend",
         50,
         50,
         {Over(200, 128 / 255.0, bg.R), Over(50, 128 / 255.0, bg.G), Over(0, 128 / 255.0, bg.B)}});
    // Effect 4 on an image: its own alpha.
    p.push_back(
        {"image blend",
         216,
         36,
         {Over(tile.R, tileA, bg.R), Over(tile.G, tileA, bg.G), Over(tile.B, tileA, bg.B)}});
    // Effect 5: tinted colour, image alpha x colour alpha.
    const double a5 = tileA * 100 / 255;
    p.push_back(
        {"tinted blend", 256, 36, {Over(tile.R, a5, bg.R), Over(0, a5, bg.G), Over(0, a5, bg.B)}});
    // Effect 2: destination + source x alpha.
    const double a2 = tileA * 128 / 255;
    p.push_back({"additive",
                 296,
                 36,
                 {std::min(255.0, bg.R + tile.R * a2), std::min(255.0, bg.G + tile.G * a2),
                  std::min(255.0, bg.B + tile.B * a2)}});
    // Effect 37: destination x (1 - image alpha x colour alpha).
    const double a37 = tileA * 200 / 255;
    p.push_back({"darken", 336, 36, {bg.R * (1 - a37), bg.G * (1 - a37), bg.B * (1 - a37)}});
    // Effect 0: the source replaces.
    p.push_back({"replace", 376, 36, {tile.R, tile.G, tile.B}});
    // Half scale: 16 x 16 from (400, 20).
    p.push_back({"scaled inside", 410, 30, {tile.R, tile.G, tile.B}});
    p.push_back({"scaled outside", 420, 40, bg});
    // A quarter turn clockwise around (500, 100): the left (red) half ends up on top.
    p.push_back({"rotated top", 500, 88, {255, 0, 0}});
    p.push_back({"rotated bottom", 500, 112, {0, 0, 255}});
    p.push_back({"rotated beside", 512, 100, bg});
    // Twice the size, smooth: a quarter pixel of source left of the red/blue edge mixes both
    // (75 % red); without smoothing the same pixel is plain red.
    p.push_back({"smooth edge", 591, 160, {191.25, 0, 63.75}});
    p.push_back({"smooth inside", 570, 160, {255, 0, 0}});
    p.push_back({"sharp edge", 591, 210, {255, 0, 0}});
    p.push_back({"sharp beyond edge", 592, 210, {0, 0, 255}});
    // Clipped fill.
    p.push_back({"clip inside", 620, 20, {255, 255, 0}});
    p.push_back({"clip left", 590, 20, bg});
    p.push_back({"clip below", 620, 60, bg});
    // Two-colour line.
    p.push_back({"line start", 101, 300, {254, 0, 1}});
    p.push_back({"line middle", 200, 300, {127.5, 0, 127.5}});
    p.push_back({"line end", 299, 300, {1, 0, 254}});
    p.push_back({"line off", 200, 303, bg});
    // A half-transparent outline: every edge pixel blended exactly once, corners included.
    const double a = 128 / 255.0;
    const TRgb edge{Over(255, a, bg.R), Over(0, a, bg.G), Over(0, a, bg.B)};
    p.push_back({"frame top left", 450, 200, edge});
    p.push_back({"frame top", 460, 200, edge});
    p.push_back({"frame bottom right", 469, 209, edge});
    p.push_back({"frame left", 450, 205, edge});
    p.push_back({"frame inside", 460, 205, bg});
    p.push_back({"frame outside", 470, 205, bg});
    // Text: "A" 8 wide, "B" 6 wide, then the tag turns the rest green.
    p.push_back({"text A", 703, 305, {255, 255, 255}});
    p.push_back({"text B", 711, 305, {255, 255, 255}});
    p.push_back({"text after tag", 718, 305, {0, 255, 0}});
    p.push_back({"text end", 723, 305, bg});
    // Scale 512: "A" covers 16 x 24.
    p.push_back({"scaled text", 714, 420, {0, 0, 255}});
    p.push_back({"scaled text end", 717, 420, bg});
    return p;
}

// Expected colour at a probe vs. a pixel value, largest channel difference.
inline double Difference(const TRgb& expected, std::uint32_t pixel) {
    const double r = pixel & 0xFFu, g = (pixel >> 8) & 0xFFu, b = (pixel >> 16) & 0xFFu;
    return std::max({std::abs(expected.R - r), std::abs(expected.G - g), std::abs(expected.B - b)});
}

inline std::string Show(std::uint32_t pixel) {
    return "(" + std::to_string(pixel & 0xFFu) + ", " + std::to_string((pixel >> 8) & 0xFFu) +
           ", " + std::to_string((pixel >> 16) & 0xFFu) + ")";
}

}  // namespace vorn::testing
