// The SDL blend modes the window draws with.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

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

// Premultiplied pixels added to the destination (what SDL's additive mode does to straight
// ones); destination alpha kept.
inline SDL_BlendMode PremultipliedAddMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

// a x b / 255, rounded: a colour channel times an alpha.
inline std::uint8_t TimesAlpha(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

}  // namespace vorn
