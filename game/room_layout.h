// Where things are on the room screen, shared by the drawing (render/) and the hit testing of
// clicks (game/), so a button drawn elsewhere cannot keep answering at its old place.
#pragma once

#include <cstdint>

#include "platform/kit.h"

namespace vorn {

// A point is inside when Left <= x < Right and Top <= y < Bottom.
inline constexpr bool Contains(const TRect& r, std::int32_t x, std::int32_t y) {
    return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
}

// The toolbar of the side panel, in screen pixels.
inline constexpr TRect AbortButtonRect{944, 699, 992, 747};
inline constexpr TRect SaveButtonRect{816, 635, 864, 683};
inline constexpr TRect LoadButtonRect{880, 635, 928, 683};
inline constexpr TRect RestartButtonRect{944, 639, 992, 687};

// The portraits of the ants, one below the other, PortraitPitch pixels apart. A click selects
// the ant whose portrait it hits (edges included).
inline constexpr std::int32_t PortraitPitch = 136;
inline constexpr std::int32_t PortraitHitLeft = 832;
inline constexpr std::int32_t PortraitHitRight = 978;
inline constexpr std::int32_t PortraitHitTop = 25;  // below the row's top
inline constexpr std::int32_t PortraitHitBottom = 153;

inline constexpr bool OnPortrait(std::int32_t position, std::int32_t x, std::int32_t y) {
    return PortraitHitLeft <= x && x <= PortraitHitRight &&
           position * PortraitPitch + PortraitHitTop <= y &&
           y <= position * PortraitPitch + PortraitHitBottom;
}

// Room "SK": the buttons of its window, relative to the board's corner.
inline constexpr TRect SkMinimizeRect{454, 7, 470, 21};
inline constexpr TRect SkCloseOpenRect{488, 7, 504, 21};
inline constexpr TRect SkRestoreRect{105, 525, 121, 539};
inline constexpr TRect SkCloseMinimizedRect{139, 525, 155, 539};

}  // namespace vorn
