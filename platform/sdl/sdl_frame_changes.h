// What changed on the surface between two frames, worked out from the quads each one drew.
//
// A frame of the game starts by clearing the surface and then lays quads over it, so each
// pixel is the result of the quads that cover it, in their order. Where two frames cover a
// pixel with the same quads in the same order, the pixel is the same, and the window need not
// draw it again: on the software rasteriser, pixels are what a frame costs.
//
// The surface is cut into tiles of 16 x 16 pixels; the changes are the tiles to draw again.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/kit.h"

namespace vorn {

// A quad as the frame draws it: corners clockwise from the top left, the tint in their colours.
struct TSdlQuad {
    SDL_Texture* Texture = nullptr;  // none: the colours alone
    // Names the texture's pixels: it changes whenever they change, and is never used twice.
    std::uint64_t Content = 0;
    std::int32_t TextureWidth = 0;
    std::int32_t TextureHeight = 0;
    SDL_BlendMode Blend = SDL_BLENDMODE_NONE;
    std::int32_t ScaleMode = -1;  // SDL_ScaleMode the texture is sampled with; -1 as it is set
    TRect Clip{0, 0, SurfaceWidth, SurfaceHeight};
    SDL_Vertex Corners[4]{};
    // Fills the whole surface with the colour of corner 0, whatever the clip (a clear).
    bool Clear = false;

    friend bool operator==(const TSdlQuad& a, const TSdlQuad& b);
};

std::uint64_t HashOf(const TSdlQuad& quad);

// The pixels the quad can touch: its corners' box rounded out, within its clip and the surface.
TRect BoundsOf(const TSdlQuad& quad);

// Whether the quad can be cut along whole pixels and still sample exactly as it does whole: an
// upright rectangle on whole pixels, one colour, and a texture drawn at its own size (or one
// texel for all). Quads that cannot are drawn whole under a clip to the tiles that changed
// (a clip leaves pixels out without changing how the others are sampled).
bool CuttableAlongPixels(const TSdlQuad& quad);

// The part of a cuttable quad inside rect (false when there is none).
bool CutTo(const TSdlQuad& quad, const TRect& rect, TSdlQuad& part);

class TSdlTiles {
  public:
    static constexpr std::int32_t Size = 16;
    static constexpr std::int32_t Columns = SurfaceWidth / Size;  // 64: one row is one word
    static constexpr std::int32_t Rows = SurfaceHeight / Size;
    static_assert(Columns == 64 && Rows * Size == SurfaceHeight);

    // Marks every tile the rectangle touches; true when some were not marked before.
    bool Mark(const TRect& rect);
    void MarkAll();
    bool Touches(const TRect& rect) const;
    bool Empty() const;
    bool All() const;
    // The tiles as a few rectangles that do not overlap: runs along each row, joined with the
    // same runs of the rows below.
    std::vector<TRect> Rectangles() const;

  private:
    // Bit x of row y: the tile from (16x, 16y).
    std::array<std::uint64_t, Rows> rows_{};
};

// The tiles whose pixels differ between the frame that drew `before` and one drawing `after`
// over it. Each quad drawn in both, in the same order relative to the others, leaves its pixels
// alone; what remains (quads only in one of them, or drawn out of turn) marks its bounds. A
// scaled or turned picture under a small change (a room's background under a blinking ant)
// takes no more tiles along than the change's own.
TSdlTiles ChangedTiles(const std::vector<TSdlQuad>& before, const std::vector<TSdlQuad>& after);

}  // namespace vorn
