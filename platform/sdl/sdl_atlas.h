// The pictures the window draws, gathered on a few large textures.
//
// Mesa's software rasteriser spends about as long switching from one texture (or blending) to
// another between two draw calls as on drawing a hundred small quads, so a frame of a hundred
// objects, each a texture of its own, is slow however small they are. Each pattern a frame
// draws is therefore copied, the first time it is drawn, onto a page shared with the others,
// with a one-pixel rim of its own edge pixels around it so nearest sampling at its border
// never reaches a neighbour, and a run of draws from one page goes to SDL as one call. A page
// also holds a small white patch, so fills and lines are quads of the same page.
//
// Pages hold their pixels premultiplied where the renderer can blend them so (see
// SetPremultiplied). Pages are sampled with nearest filtering only: a pattern drawn smoothly at
// another size, at a fraction of a pixel or turned is drawn from its own texture instead. Pages are
// also render targets: the text cache draws its texts onto areas of them, so texts and pictures
// share draw calls too.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/kit_common.h"

namespace vorn {

class TSdlAtlas {
  public:
    // A page is as wide as the widest text line and a quarter as high: a screen's patterns
    // and texts mostly fit on one, and a page costs its memory whole.
    static constexpr int PageWidth = 1024;
    static constexpr int PageHeight = 256;
    // Pages at most; when they are full, every page starts afresh.
    static constexpr int MaxPages = 16;
    // Patterns larger than this stay on their own textures.
    static constexpr int MaxPatternPixels = 256 * 128;

    struct TPlace {
        SDL_Texture* Page = nullptr;
        float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
        bool Opaque = false;  // every pixel has alpha 255
    };
    // An area of a page for the text cache, valid while Generation() stays the same.
    struct TArea {
        SDL_Texture* Page = nullptr;
        SDL_Rect Rect{};
    };

    ~TSdlAtlas() { Clear(); }

    // Pages hold premultiplied pixels (for a renderer with the premultiplied blend mode), so
    // that pictures blend in the same mode as the cached texts and share their runs. Set before
    // the first page is made.
    void SetPremultiplied(bool on) { premultiplied_ = on; }
    bool Premultiplied() const { return premultiplied_; }

    // Where the blit's source lies on a page, copying it there first if needed; false when it
    // does not fit on a page (it is then drawn from its own texture). A place on a page, once
    // written, keeps its pixels until the pages start afresh; beforeChange runs before that.
    bool Place(SDL_Renderer* renderer, const TBlit& blit, TPlace& place,
               const std::function<void()>& beforeChange);
    // The white patch of the first page (made on first use); false without a page.
    bool White(SDL_Renderer* renderer, TPlace& place);
    // A free area of width x height to draw on; beforeChange as for Place.
    bool Reserve(SDL_Renderer* renderer, int width, int height, TArea& area,
                 const std::function<void()>& beforeChange);
    // Changes whenever the pages start afresh, and with them every area handed out.
    std::uint64_t Generation() const { return generation_; }
    // Forgets an image's patterns (its pixels changed or it is gone).
    void DropImage(std::uint32_t imageId);
    // Destroys every page.
    void Clear();

  private:
    struct TKey {
        std::uint32_t ImageId;
        std::int32_t TextureIndex;
        std::int32_t X, Y, Width, Height;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    struct TKeyHash {
        std::size_t operator()(const TKey& k) const noexcept;
    };
    struct TSlot {
        int Page = 0;
        int X = 0, Y = 0;  // of the pattern's first pixel (inside its rim)
        int Width = 0, Height = 0;
        std::uint64_t Version = 0;
        bool Opaque = false;
    };
    struct TPage {
        SDL_Texture* Texture = nullptr;
        int ShelfX = 0, ShelfY = 0, ShelfHeight = 0;
    };
    // A free area of width x height (rim included) on some page, a new page when none has
    // room; when every page is full they start afresh, after beforeChange.
    bool Allocate(SDL_Renderer* renderer, int width, int height, TSlot& slot,
                  const std::function<void()>& beforeChange);
    bool AllocateOnce(SDL_Renderer* renderer, int width, int height, TSlot& slot);
    // Empties every page, keeping the textures.
    void StartAfresh();
    // Copies width x height pixels (row length pitch) to the slot, with the rim.
    bool Upload(const TSlot& slot, const std::uint32_t* pixels, int pitch, int width, int height);
    TPlace PlaceOf(const TSlot& slot) const;

    std::vector<TPage> pages_;
    std::unordered_map<TKey, TSlot, TKeyHash> slots_;
    bool whiteMade_ = false;
    bool premultiplied_ = false;
    std::uint64_t generation_ = 0;
    TSlot white_;
    std::vector<std::uint32_t> scratch_;
};

}  // namespace vorn
