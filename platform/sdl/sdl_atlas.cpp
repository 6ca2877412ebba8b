/*
 * Packs small picture rectangles into a few large page textures, so that draws can share a
 * texture. Place looks a rectangle up in slots_ and, on a miss, takes room on a page, uploads the
 * pixels and remembers the slot. Rectangles are laid left to right on shelves, and room is not
 * given back singly: when all pages are full, the caller's beforeChange runs, every slot is
 * forgotten and filling restarts on the same textures. Each such restart raises generation_, since
 * places handed out earlier no longer hold.
 */
#include "platform/sdl/sdl_atlas.h"

#include <algorithm>

namespace vorn {

namespace {

constexpr int WhiteSize = 4;  // the patch is sampled at its centre

bool Opaque(const std::uint32_t* pixels, int pitch, int width, int height);

// Red, green and blue times alpha, rounded; alpha kept.
std::uint32_t Premultiply(std::uint32_t p) {
    // Adding 127 before dividing by 255 rounds to nearest: a channel of 200 at alpha 128 becomes
    // 25727 / 255 = 100.
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return times(p & 0xFFu) | times((p >> 8) & 0xFFu) << 8 | times((p >> 16) & 0xFFu) << 16 |
           a << 24;
}

}  // namespace

std::size_t TSdlAtlas::TKeyHash::operator()(const TKey& k) const noexcept {
    std::size_t h = k.ImageId;
    // Multiplying before each xor makes the order of the fields count, so rectangles with X and Y
    // swapped normally hash apart.
    for (const std::int32_t v : {k.TextureIndex, k.X, k.Y, k.Width, k.Height})
        h = h * 1000003u ^ static_cast<std::size_t>(static_cast<std::uint32_t>(v));
    return h;
}

bool TSdlAtlas::Allocate(SDL_Renderer* renderer, int width, int height, TSlot& slot,
                         const std::function<void()>& beforeChange) {
    // Width and height include the rim here. A rectangle larger than an empty page would not fit
    // after a restart either, so it is refused before anything is discarded.
    if (width > PageWidth || height > PageHeight) return false;
    if (AllocateOnce(renderer, width, height, slot)) return true;
    // Every page is full: start afresh, after the draws that use the pages now.
    beforeChange();
    // This must follow beforeChange, because later uploads overwrite areas that gathered draws
    // still point to. The restart also drops the white patch, so it is made again first, while the
    // pages are empty and it is sure to find room.
    StartAfresh();
    TPlace white;
    return White(renderer, white) && AllocateOnce(renderer, width, height, slot);
}

bool TSdlAtlas::AllocateOnce(SDL_Renderer* renderer, int width, int height, TSlot& slot) {
    for (std::size_t i = 0;; ++i) {
        // Existing pages are tried from the first on; a new one is created only when none has
        // room, up to MaxPages.
        if (i == pages_.size()) {
            if (pages_.size() == MaxPages) return false;
            SDL_Texture* texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                  PageWidth, PageHeight);
            if (!texture) return false;
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
            pages_.push_back({texture});
        }
        TPage& page = pages_[i];
        if (page.ShelfX + width > PageWidth) {  // next shelf
            page.ShelfY += page.ShelfHeight;
            page.ShelfX = 0;
            page.ShelfHeight = 0;
        }
        // The shelf's height is not fixed until the next shelf begins, so a taller rectangle may
        // still join it as long as the page has room below.
        if (page.ShelfY + height > PageHeight) continue;
        slot.Page = static_cast<int>(i);
        // The slot describes the inside without the rim. A 10 by 6 pattern is requested as 12 by
        // 8; on a shelf filled up to 20 it gets X 21 and Width 10, and the next one starts at 32.
        slot.X = page.ShelfX + 1;
        slot.Y = page.ShelfY + 1;
        slot.Width = width - 2;
        slot.Height = height - 2;
        page.ShelfX += width;
        page.ShelfHeight = std::max(page.ShelfHeight, height);
        return true;
    }
}

void TSdlAtlas::StartAfresh() {
    slots_.clear();
    for (TPage& page : pages_) page.ShelfX = page.ShelfY = page.ShelfHeight = 0;
    whiteMade_ = false;
    ++generation_;
}

bool TSdlAtlas::Upload(const TSlot& slot, const std::uint32_t* pixels, int pitch, int width,
                       int height) {
    // The pattern with a rim: its edge pixels once more all round.
    const int w = width + 2, h = height + 2;
    scratch_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the border: for a width of 2 the columns read are 0, 0, 1, 1. A sample
        // falling just outside the pattern then still finds its own edge colour, not a
        // neighbour's. The source pitch counts pixels, while SDL_UpdateTexture below takes bytes,
        // hence w * 4.
        const int sy = std::clamp(y - 1, 0, height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - 1, 0, width - 1);
            std::uint32_t p =
                pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(pitch) +
                       static_cast<std::size_t>(sx)];
            if (premultiplied_) p = Premultiply(p);
            scratch_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(x)] = p;
        }
    }
    const SDL_Rect area{slot.X - 1, slot.Y - 1, w, h};
    return SDL_UpdateTexture(pages_[static_cast<std::size_t>(slot.Page)].Texture, &area,
                             scratch_.data(), w * 4) == 0;
}

TSdlAtlas::TPlace TSdlAtlas::PlaceOf(const TSlot& slot) const {
    constexpr float width = PageWidth, height = PageHeight;
    return {pages_[static_cast<std::size_t>(slot.Page)].Texture,
            static_cast<float>(slot.X) / width,
            static_cast<float>(slot.Y) / height,
            static_cast<float>(slot.X + slot.Width) / width,
            static_cast<float>(slot.Y + slot.Height) / height,
            slot.Opaque};
}

namespace {

bool Opaque(const std::uint32_t* pixels, int pitch, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) +
                        static_cast<std::size_t>(x)] >>
                 24) != 0xFFu)
                return false;
    return true;
}

}  // namespace

bool TSdlAtlas::Place(SDL_Renderer* renderer, const TBlit& blit, TPlace& place,
                      const std::function<void()>& beforeChange) {
    const TKitTexture& texture = *blit.Texture;
    // A big picture is one draw call wherever it lies, and would take a page of its own.
    if (blit.SourceWidth * blit.SourceHeight > MaxPatternPixels) return false;
    // Opaque and Upload read through a bare pointer without checks of their own, so the rectangle
    // must lie wholly inside the texture.
    if (blit.SourceX < 0 || blit.SourceY < 0 || blit.SourceWidth <= 0 || blit.SourceHeight <= 0 ||
        blit.SourceX + blit.SourceWidth > texture.Width ||
        blit.SourceY + blit.SourceHeight > texture.Height)
        return false;
    const std::uint32_t* first =
        texture.Pixels.data() +
        static_cast<std::size_t>(blit.SourceY) * static_cast<std::size_t>(texture.Width) +
        static_cast<std::size_t>(blit.SourceX);
    const TKey key{blit.ImageId, blit.TextureIndex, blit.SourceX,
                   blit.SourceY, blit.SourceWidth,  blit.SourceHeight};
    if (auto at = slots_.find(key); at != slots_.end()) {
        if (at->second.Version == texture.Version) {
            place = PlaceOf(at->second);
            return true;
        }
        // New pixels take a new slot: what a page once held at a place stays there until the
        // pages start afresh, so draws gathered earlier (and the window's memory of the last
        // frame) keep the pixels they were drawn with.
        slots_.erase(at);
    }
    // The white patch is secured before the pattern although its place is not used here. White
    // does not restart full pages itself, so asking for it only later could fail for lack of room.
    TPlace white;
    TSlot slot;
    if (!White(renderer, white) ||
        !Allocate(renderer, blit.SourceWidth + 2, blit.SourceHeight + 2, slot, beforeChange))
        return false;
    slot.Version = texture.Version;
    slot.Opaque = Opaque(first, texture.Width, blit.SourceWidth, blit.SourceHeight);
    if (!Upload(slot, first, texture.Width, blit.SourceWidth, blit.SourceHeight)) return false;
    // The slot is recorded only once its pixels are uploaded, so a failed upload is tried again at
    // the next request.
    slots_.emplace(key, slot);
    place = PlaceOf(slot);
    return true;
}

// Hands out bare page space for the caller to fill. It is not entered in slots_, so no lookup
// finds it again, and after a restart other pictures may be put over it.
bool TSdlAtlas::Reserve(SDL_Renderer* renderer, int width, int height, TArea& area,
                        const std::function<void()>& beforeChange) {
    TPlace white;
    TSlot slot;
    if (!White(renderer, white) || !Allocate(renderer, width + 2, height + 2, slot, beforeChange))
        return false;
    area = {pages_[static_cast<std::size_t>(slot.Page)].Texture, {slot.X, slot.Y, width, height}};
    return true;
}

bool TSdlAtlas::White(SDL_Renderer* renderer, TPlace& place) {
    if (!whiteMade_) {
        TSlot slot;
        if (!AllocateOnce(renderer, WhiteSize + 2, WhiteSize + 2, slot)) return false;
        const std::vector<std::uint32_t> white(WhiteSize * WhiteSize, 0xFFFFFFFFu);
        if (!Upload(slot, white.data(), WhiteSize, WhiteSize, WhiteSize)) return false;
        white_ = slot;
        whiteMade_ = true;
    }
    // Both corners get the same point, the middle of the patch, so a shape of whatever size
    // samples pure white. With the patch at X 1, u is 3 / PageWidth.
    const float u = (static_cast<float>(white_.X) + WhiteSize / 2.0f) / PageWidth;
    const float v = (static_cast<float>(white_.Y) + WhiteSize / 2.0f) / PageHeight;
    place = {pages_[static_cast<std::size_t>(white_.Page)].Texture, u, v, u, v, true};
    return true;
}

void TSdlAtlas::DropImage(std::uint32_t imageId) {
    // Only the lookup entries go; the space on the pages stays taken until the next restart.
    std::erase_if(slots_, [imageId](const auto& entry) { return entry.first.ImageId == imageId; });
}

// Unlike StartAfresh this destroys the textures too, so texture pointers given out earlier become
// invalid and the next request creates a page anew.
void TSdlAtlas::Clear() {
    for (TPage& page : pages_)
        if (page.Texture) SDL_DestroyTexture(page.Texture);
    pages_.clear();
    slots_.clear();
    whiteMade_ = false;
    ++generation_;
}

}  // namespace vorn
