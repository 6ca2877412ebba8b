// Texts the window has drawn lately, each kept whole on an atlas page (and pictures drawn
// smoothly at another size or angle, which the pages' nearest sampling cannot draw).
//
// A line of text is some forty glyph quads, and the software rasteriser's cost goes by the
// quad: the help overlay alone is close to two thousand. A text drawn in two frames running is
// therefore drawn once onto an area of an atlas page (premultiplied, transparent around the
// glyphs) and from then on copied as one quad, in the same draw calls as the pictures around
// it. An entry is good while the atlas keeps its generation; texts unused for a while are
// forgotten.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace vorn {

class TSdlTextCache {
  public:
    // Frames a text may go unused before it is forgotten.
    static constexpr std::uint64_t KeepFrames = 120;

    struct TEntry {
        bool Drawn = false;
        bool Refused = false;  // cannot be cached (a copy of pixels that are not all opaque)
        std::uint64_t Generation = 0;  // of the atlas it was drawn on
        SDL_Texture* Page = nullptr;
        SDL_Rect Area{};
        std::int32_t OffsetX = 0;  // of the area's top-left corner from the text's origin
        std::int32_t OffsetY = 0;
        std::uint64_t FirstFrame = 0;
        std::uint64_t LastFrame = 0;
    };

    // The entry of a text (new ones not drawn yet), marked as used in this frame.
    TEntry& Use(const std::string& key, std::uint64_t frame);
    // After a frame: forgets what has gone unused.
    void EndFrame(std::uint64_t frame);
    void Clear() { entries_.clear(); }

  private:
    std::unordered_map<std::string, TEntry> entries_;
};

}  // namespace vorn
