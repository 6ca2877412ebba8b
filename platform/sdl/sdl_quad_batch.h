// Quads gathered for one SDL_RenderGeometry call.
//
// SDL's OpenGL renderer turns every copy, fill and geometry call into a draw call of its own,
// and Mesa's software rasteriser pays dearly for each one. The kit therefore hands SDL a run of
// quads that share a texture (or none) and a blending as one geometry call. Whatever else
// touches the renderer (a clip, a clear, an upload, a target change, a read-back) must Flush
// first, so the drawing keeps its order.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "platform/kit.h"

namespace vorn {

// The renderer's clip for the target drawn on; the whole surface clips nothing.
void SetRendererClip(SDL_Renderer* renderer, const TRect& rect);

class TSdlQuadBatch {
  public:
    // Corners clockwise from the top left; the vertex colours carry the tint.
    void Add(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
             const SDL_Vertex (&corners)[4]);
    // Sets a texture's filtering (an SDL_ScaleMode; below 0 or no texture: leaves it). SDL reads
    // it when it runs its queued commands, not per command, so a change first hands SDL the
    // gathered quads and has it run everything queued.
    void UseScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, int mode);
    // Hands the gathered quads to SDL (which may still queue them) and starts a new run.
    void Flush(SDL_Renderer* renderer);
    // Forgets the gathered quads (their renderer or texture is gone).
    void Drop();

  private:
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace vorn
