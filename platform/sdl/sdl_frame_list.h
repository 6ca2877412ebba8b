// The quads of the frame being drawn, kept until it is shown, so that only the tiles that
// changed since the frame before are drawn again (see sdl_frame_changes.h). The target keeps
// its pixels from frame to frame; everything else about the drawing is as if each quad went
// to SDL when it was drawn.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "platform/sdl/sdl_frame_changes.h"
#include "platform/sdl/sdl_quad_batch.h"

namespace vorn {

class TSdlFrameList {
  public:
    void Add(const TSdlQuad& quad) { quads_.push_back(quad); }
    // Whether a quad not drawn yet samples the texture: its pixels must not change before.
    bool Uses(const SDL_Texture* texture) const;
    // Draws the quads not drawn yet as they are, onto the renderer's target (the frame's);
    // the rest of this frame is then drawn whole too.
    void DrawPending(SDL_Renderer* renderer);
    // Ends the frame: draws what it changed (all of it after Forget), and keeps its quads to
    // compare the next frame with. Returns the tiles whose pixels changed.
    TSdlTiles Finish(SDL_Renderer* renderer);
    // The target no longer holds what the last frame drew (or the quads' textures are gone):
    // the next frame is drawn whole, and quads not drawn yet are dropped.
    void Forget();
    // Every frame drawn whole and counted as changed everywhere, as if nothing were kept (for
    // comparisons).
    void SetAlwaysWhole(bool on) { alwaysWhole_ = on; }
    // Quads (or parts of quads) the last Finish drew.
    std::size_t QuadsDrawn() const { return quadsDrawn_; }

  private:
    // Draws quads [from, end): whole, or (with rects) only their parts inside the rectangles.
    void Draw(SDL_Renderer* renderer, std::size_t from, const std::vector<TRect>* rects);
    void Emit(SDL_Renderer* renderer, const TSdlQuad& quad);

    std::vector<TSdlQuad> quads_;  // this frame's
    std::vector<TSdlQuad> shown_;  // the last frame's, which the target holds
    std::size_t drawn_ = 0;        // quads of this frame already drawn whole
    bool known_ = false;           // the target holds what shown_ drew
    bool alwaysWhole_ = false;
    std::size_t quadsDrawn_ = 0;
    TSdlQuadBatch batch_;
    // The renderer's clip while drawing; unknown at the start of each drawing.
    TRect clip_{};
    bool clipKnown_ = false;
};

}  // namespace vorn
