#include "platform/sdl/sdl_text_cache.h"

#include <algorithm>

namespace vorn {

TSdlTextCache::TEntry& TSdlTextCache::Use(const std::string& key, std::uint64_t frame) {
    auto [at, added] = entries_.try_emplace(key);
    if (added) at->second.FirstFrame = frame;
    at->second.LastFrame = frame;
    return at->second;
}

bool TSdlTextCache::Reserve(SDL_Renderer* renderer, const std::string& key, int width,
                            int height) {
    // A pixel apart, so nothing of a neighbour is ever in an area.
    const int w = width + 1, h = height + 1;
    if (w > PageSize || h > PageSize / 4) return false;
    if (!page_) {
        page_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  PageSize, PageSize);
        if (!page_) return false;
        SDL_SetTextureScaleMode(page_, SDL_ScaleModeNearest);
    }
    if (shelfX_ + w > PageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > PageSize) {
        const TEntry kept = entries_[key];
        entries_.clear();
        entries_.emplace(key, kept);
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    TEntry& entry = entries_[key];
    entry.Area = {shelfX_, shelfY_, width, height};
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void TSdlTextCache::EndFrame(std::uint64_t frame) {
    std::erase_if(entries_, [frame](const auto& entry) {
        return entry.second.LastFrame + KeepFrames < frame;
    });
}

void TSdlTextCache::Clear() {
    if (page_) SDL_DestroyTexture(page_);
    Forget();
}

void TSdlTextCache::Forget() {
    page_ = nullptr;
    entries_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

}  // namespace vorn
