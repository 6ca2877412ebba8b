#include "platform/sdl/sdl_atlas.h"

#include <algorithm>

namespace vorn {

namespace {

constexpr int WhiteSize = 4;  // the patch is sampled at its centre

}  // namespace

std::size_t TSdlAtlas::TKeyHash::operator()(const TKey& k) const noexcept {
    std::size_t h = k.ImageId;
    for (const std::int32_t v : {k.TextureIndex, k.X, k.Y, k.Width, k.Height})
        h = h * 1000003u ^ static_cast<std::size_t>(static_cast<std::uint32_t>(v));
    return h;
}

bool TSdlAtlas::Owns(const SDL_Texture* texture) const {
    return std::any_of(pages_.begin(), pages_.end(),
                       [texture](const TPage& p) { return p.Texture == texture; });
}

bool TSdlAtlas::Allocate(SDL_Renderer* renderer, int width, int height, TSlot& slot) {
    if (width > PageSize || height > PageSize) return false;
    for (std::size_t i = 0;; ++i) {
        if (i == pages_.size()) {
            if (pages_.size() == MaxPages) return false;
            SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                                     SDL_TEXTUREACCESS_STATIC, PageSize, PageSize);
            if (!texture) return false;
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
            pages_.push_back({texture});
        }
        TPage& page = pages_[i];
        if (page.ShelfX + width > PageSize) {  // next shelf
            page.ShelfY += page.ShelfHeight;
            page.ShelfX = 0;
            page.ShelfHeight = 0;
        }
        if (page.ShelfY + height > PageSize) continue;
        slot.Page = static_cast<int>(i);
        slot.X = page.ShelfX + 1;
        slot.Y = page.ShelfY + 1;
        page.ShelfX += width;
        page.ShelfHeight = std::max(page.ShelfHeight, height);
        return true;
    }
}

void TSdlAtlas::StartAfresh() {
    slots_.clear();
    for (TPage& page : pages_) page.ShelfX = page.ShelfY = page.ShelfHeight = 0;
    whiteMade_ = false;
}

bool TSdlAtlas::Upload(const TSlot& slot, const std::uint32_t* pixels, int pitch, int width,
                       int height) {
    // The pattern with a rim: its edge pixels once more all round.
    const int w = width + 2, h = height + 2;
    scratch_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - 1, 0, height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - 1, 0, width - 1);
            scratch_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(x)] =
                pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(pitch) +
                       static_cast<std::size_t>(sx)];
        }
    }
    const SDL_Rect area{slot.X - 1, slot.Y - 1, w, h};
    return SDL_UpdateTexture(pages_[static_cast<std::size_t>(slot.Page)].Texture, &area,
                             scratch_.data(), w * 4) == 0;
}

TSdlAtlas::TPlace TSdlAtlas::PlaceOf(const TSlot& slot, int width, int height) const {
    constexpr float size = PageSize;
    return {pages_[static_cast<std::size_t>(slot.Page)].Texture, static_cast<float>(slot.X) / size,
            static_cast<float>(slot.Y) / size, static_cast<float>(slot.X + width) / size,
            static_cast<float>(slot.Y + height) / size};
}

bool TSdlAtlas::Place(SDL_Renderer* renderer, const TBlit& blit, TPlace& place,
                      const std::function<void()>& beforeChange) {
    const TKitTexture& texture = *blit.Texture;
    if (blit.SourceX < 0 || blit.SourceY < 0 || blit.SourceWidth <= 0 || blit.SourceHeight <= 0 ||
        blit.SourceX + blit.SourceWidth > texture.Width ||
        blit.SourceY + blit.SourceHeight > texture.Height)
        return false;
    const std::uint32_t* first =
        texture.Pixels.data() +
        static_cast<std::size_t>(blit.SourceY) * static_cast<std::size_t>(texture.Width) +
        static_cast<std::size_t>(blit.SourceX);
    const TKey key{blit.ImageId, blit.TextureIndex, blit.SourceX, blit.SourceY, blit.SourceWidth,
                   blit.SourceHeight};
    if (auto at = slots_.find(key); at != slots_.end()) {
        if (at->second.Version != texture.Version) {
            // Draws gathered earlier keep the pixels they were drawn with.
            beforeChange();
            if (!Upload(at->second, first, texture.Width, blit.SourceWidth, blit.SourceHeight))
                return false;
            at->second.Version = texture.Version;
        }
        place = PlaceOf(at->second, blit.SourceWidth, blit.SourceHeight);
        return true;
    }
    if (!whiteMade_ && !White(renderer, place)) return false;
    TSlot slot;
    if (!Allocate(renderer, blit.SourceWidth + 2, blit.SourceHeight + 2, slot)) {
        if (blit.SourceWidth + 2 > PageSize || blit.SourceHeight + 2 > PageSize) return false;
        // Every page is full: start afresh, after the draws that use the pages now.
        beforeChange();
        StartAfresh();
        if (!White(renderer, place) ||
            !Allocate(renderer, blit.SourceWidth + 2, blit.SourceHeight + 2, slot))
            return false;
    }
    slot.Version = texture.Version;
    if (!Upload(slot, first, texture.Width, blit.SourceWidth, blit.SourceHeight)) return false;
    slots_.emplace(key, slot);
    place = PlaceOf(slot, blit.SourceWidth, blit.SourceHeight);
    return true;
}

bool TSdlAtlas::White(SDL_Renderer* renderer, TPlace& place) {
    if (!whiteMade_) {
        TSlot slot;
        if (!Allocate(renderer, WhiteSize + 2, WhiteSize + 2, slot)) return false;
        const std::vector<std::uint32_t> white(WhiteSize * WhiteSize, 0xFFFFFFFFu);
        if (!Upload(slot, white.data(), WhiteSize, WhiteSize, WhiteSize)) return false;
        white_ = slot;
        whiteMade_ = true;
    }
    constexpr float size = PageSize;
    const float u = (static_cast<float>(white_.X) + WhiteSize / 2.0f) / size;
    const float v = (static_cast<float>(white_.Y) + WhiteSize / 2.0f) / size;
    place = {pages_[static_cast<std::size_t>(white_.Page)].Texture, u, v, u, v};
    return true;
}

void TSdlAtlas::DropImage(std::uint32_t imageId) {
    std::erase_if(slots_, [imageId](const auto& entry) { return entry.first.ImageId == imageId; });
}

void TSdlAtlas::Clear() {
    for (TPage& page : pages_)
        if (page.Texture) SDL_DestroyTexture(page.Texture);
    Forget();
}

void TSdlAtlas::Forget() {
    pages_.clear();
    slots_.clear();
    whiteMade_ = false;
}

}  // namespace vorn
