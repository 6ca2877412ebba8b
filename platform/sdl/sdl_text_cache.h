// Texts the window has drawn lately, each kept whole on one shared texture.
//
// A line of text is some forty glyph quads, and the software rasteriser's cost goes by the
// quad: the help overlay alone is close to two thousand. A text drawn in two frames running is
// therefore drawn once onto the cache's page (premultiplied, transparent around the glyphs) and
// from then on copied as one quad; all texts share the page, so a run of them is one draw call.
// Texts unused for a while are forgotten, and when the page is full it starts afresh.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace vorn {

class TSdlTextCache {
  public:
    static constexpr int PageSize = 1024;
    // Frames a text may go unused before it is forgotten.
    static constexpr std::uint64_t KeepFrames = 120;

    struct TEntry {
        bool Drawn = false;
        std::int32_t OffsetX = 0;  // of the area's top-left corner from the text's origin
        std::int32_t OffsetY = 0;
        SDL_Rect Area{};            // on the page
        std::uint64_t FirstFrame = 0;
        std::uint64_t LastFrame = 0;
    };

    ~TSdlTextCache() { Clear(); }

    // The entry of a text (new ones not drawn yet), marked as used in this frame.
    TEntry& Use(const std::string& key, std::uint64_t frame);
    // Finds room for a text of width x height. When the page is full it starts afresh: every
    // other entry is forgotten, so the entry must be looked up again by key afterwards, and
    // draws that still use the page must reach SDL before anything is drawn onto it. False
    // when the text cannot have room.
    bool Reserve(SDL_Renderer* renderer, const std::string& key, int width, int height);
    SDL_Texture* Page() const { return page_; }
    // After a frame: forgets what has gone unused.
    void EndFrame(std::uint64_t frame);
    // Destroys the page (the renderer is going, or its targets lost their pixels).
    void Clear();
    // Forgets the page without destroying it (the renderer already did).
    void Forget();

  private:
    std::unordered_map<std::string, TEntry> entries_;
    SDL_Texture* page_ = nullptr;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace vorn
