/*
 * Finds or makes the entry for a text and stamps it with the current frame, then drops entries
 * that have gone unused.
 */
#include "platform/sdl/sdl_text_cache.h"

namespace vorn {

TSdlTextCache::TEntry& TSdlTextCache::Use(const std::string& key, std::uint64_t frame) {
    auto [at, added] = entries_.try_emplace(key);
    if (added) at->second.FirstFrame = frame;
    at->second.LastFrame = frame;
    return at->second;
}

void TSdlTextCache::EndFrame(std::uint64_t frame) {
    std::erase_if(entries_, [frame](const auto& entry) {
        // An entry last used in frame 10 survives EndFrame(130) and goes at 131. Adding avoids the
        // unsigned wrap that frame - KeepFrames would have in early frames.
        return entry.second.LastFrame + KeepFrames < frame;
    });
}

}  // namespace vorn
