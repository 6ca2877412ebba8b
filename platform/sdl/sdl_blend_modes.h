// The SDL blend modes the window draws with.
#pragma once

#include <SDL2/SDL.h>

#include "platform/kit_common.h"

namespace vorn {

inline SDL_BlendMode ToSdl(TBlend blend) {
    switch (blend) {
        case TBlend::None:
            return SDL_BLENDMODE_NONE;
        case TBlend::Add:
            return SDL_BLENDMODE_ADD;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

// destination x (1 - source alpha); source colour unused; destination alpha kept.
inline SDL_BlendMode DarkenMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

// Premultiplied pixels over the destination: what a run of blended glyphs does to it.
inline SDL_BlendMode PremultipliedMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace vorn
