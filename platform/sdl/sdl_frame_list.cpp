/*
 * Gathers a frame's quads and draws them when the frame ends, whole or only inside the changed
 * tiles. Finish compares quads_ with shown_, sends the quads through Draw and Emit to batch_, then
 * swaps the lists. Drawing parts relies on the target still holding what shown_ drew, so Forget
 * has to follow any loss of those pixels. Before a texture changes, Uses tells whether DrawPending
 * must run first.
 */
#include "platform/sdl/sdl_frame_list.h"

#include <algorithm>

namespace vorn {

bool TSdlFrameList::Uses(const SDL_Texture* texture) const {
    return std::any_of(quads_.begin() + static_cast<std::ptrdiff_t>(drawn_), quads_.end(),
                       [texture](const TSdlQuad& q) { return q.Texture == texture; });
}

void TSdlFrameList::DrawPending(SDL_Renderer* renderer) {
    if (drawn_ == quads_.size()) return;
    Draw(renderer, drawn_, nullptr);
    drawn_ = quads_.size();
}

TSdlTiles TSdlFrameList::Finish(SDL_Renderer* renderer) {
    quadsDrawn_ = 0;
    TSdlTiles changed;
    // Drawn whole every frame, a frame counts as changed everywhere (so it is shown whole too).
    if (known_ && !alwaysWhole_)
        changed = ChangedTiles(shown_, quads_);
    else
        changed.MarkAll();
    // Quads already laid down whole cannot be mixed with parts, so the rest follows whole, from
    // drawn_ on, lest a blended quad be applied twice.
    if (drawn_ > 0 || alwaysWhole_ || changed.All()) {
        Draw(renderer, drawn_, nullptr);
    } else if (!changed.Empty()) {
        const std::vector<TRect> rects = changed.Rectangles();
        Draw(renderer, 0, &rects);
    }
    shown_.swap(quads_);
    quads_.clear();
    drawn_ = 0;
    known_ = true;
    return changed;
}

void TSdlFrameList::Forget() {
    quads_.clear();
    shown_.clear();
    drawn_ = 0;
    known_ = false;
    batch_.Drop();
}

void TSdlFrameList::Draw(SDL_Renderer* renderer, std::size_t from,
                         const std::vector<TRect>* rects) {
    clipKnown_ = false;
    TSdlQuad part;
    for (std::size_t i = from; i < quads_.size(); ++i) {
        const TSdlQuad& q = quads_[i];
        if (!rects) {
            if (q.Clear) {
                // Emit does not look at Clear, so a clear is first turned into a plain quad.
                if (CutTo(q, {0, 0, SurfaceWidth, SurfaceHeight}, part)) Emit(renderer, part);
            } else {
                Emit(renderer, q);
            }
            continue;
        }
        const TRect bounds = BoundsOf(q);
        // BoundsOf gives all zeros when empty, so one axis is enough.
        if (bounds.Right <= bounds.Left) continue;
        const bool cuttable = CuttableAlongPixels(q);
        for (const TRect& r : *rects) {
            if (bounds.Right <= r.Left || r.Right <= bounds.Left || bounds.Bottom <= r.Top ||
                r.Bottom <= bounds.Top)
                continue;
            if (!cuttable) {
                // Drawn whole under a narrower clip: the clip only leaves pixels out, so those
                // inside sample exactly as in the whole quad.
                TSdlQuad clipped = q;
                // Not empty, since bounds lies within q.Clip and overlaps r.
                clipped.Clip = {std::max(q.Clip.Left, r.Left), std::max(q.Clip.Top, r.Top),
                                std::min(q.Clip.Right, r.Right), std::min(q.Clip.Bottom, r.Bottom)};
                Emit(renderer, clipped);
                continue;
            }
            if (CutTo(q, r, part)) Emit(renderer, part);
        }
    }
    batch_.Flush(renderer);
}

void TSdlFrameList::Emit(SDL_Renderer* renderer, const TSdlQuad& q) {
    if (!clipKnown_ || !(q.Clip == clip_)) {
        // Quads still in the batch belong to the old clip and must be drawn before it changes.
        batch_.Flush(renderer);
        SetRendererClip(renderer, q.Clip);
        clip_ = q.Clip;
        clipKnown_ = true;
    }
    batch_.UseScaleMode(renderer, q.Texture, q.ScaleMode);
    batch_.Add(renderer, q.Texture, q.Blend, q.Corners);
    ++quadsDrawn_;
}

}  // namespace vorn
