/*
 * Collects quads into one vertex list and one index list and draws the whole run with a single
 * call. A quad whose texture or blending differs from the run's sends the gathered ones off first,
 * which keeps the drawing in the order of the Add calls. The clip goes to the renderer directly,
 * past the gathered quads.
 */
#include "platform/sdl/sdl_quad_batch.h"

namespace vorn {

void SetRendererClip(SDL_Renderer* renderer, const TRect& rect) {
    if (rect == TRect{0, 0, SurfaceWidth, SurfaceHeight}) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect r{rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top};
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};  // nothing passes
    SDL_RenderSetClipRect(renderer, &r);
}

void TSdlQuadBatch::Add(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
                        const SDL_Vertex (&corners)[4]) {
    if (!vertices_.empty() && (texture != texture_ || blend != blend_)) Flush(renderer);
    texture_ = texture;
    blend_ = blend;
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    // Two triangles share the diagonal 0 to 2; the second quad of a run, with first = 4, adds 4 5
    // 6 4 6 7.
    for (const int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + corner);
}

void TSdlQuadBatch::UseScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, int mode) {
    if (!texture || mode < 0) return;
    SDL_ScaleMode now = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == mode) return;
    Flush(renderer);
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, static_cast<SDL_ScaleMode>(mode));
}

void TSdlQuadBatch::Flush(SDL_Renderer* renderer) {
    if (vertices_.empty()) return;
    // SDL reads the blending when the geometry is queued, so it is set just before.
    if (texture_)
        SDL_SetTextureBlendMode(texture_, blend_);
    else
        SDL_SetRenderDrawBlendMode(renderer, blend_);
    SDL_RenderGeometry(renderer, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    Drop();
}

void TSdlQuadBatch::Drop() {
    // Clearing keeps the vectors' capacity for the next run. blend_ can stay, as Add sets it with
    // each quad.
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
}

}  // namespace vorn
