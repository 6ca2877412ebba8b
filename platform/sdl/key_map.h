// The one table from the keyboard's scancodes (by position, whatever the layout) to the
// DirectInput key codes the game uses.
#pragma once

#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <span>

namespace vorn {

struct TKeyMapEntry {
    SDL_Scancode Scancode;
    std::int32_t Code;  // DirectInput key code
};

std::span<const TKeyMapEntry> KeyMapTable();
// 0 when the scancode has no DirectInput code.
std::int32_t DirectInputCode(SDL_Scancode scancode);

}  // namespace vorn
