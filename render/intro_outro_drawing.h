// The intro (the title fading in and assembling itself, then the rising text), the closing
// screen after the last story room, and the boss screen that hides the game behind the desktop.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "platform/kit.h"

namespace vorn {

// The intro up to the volume bars. The drawing stamps two moments itself: when the last title
// piece is revealed (IntroRevealDone) and when the white veil is complete (IntroTextStart).
void DrawIntro(TKit& kit, GameState& game, std::uint32_t now);

// The closing screen up to the volume bars.
void DrawOutro(TKit& kit, const GameState& game, std::uint32_t now);

// What the boss screen shows: the desktop picture taken at start (possibly kept at a smaller
// size), the desktop's width, the pointer's shape and its hot spot.
struct TBossPicture {
    TKitImage Desktop;
    std::int32_t DesktopWidth = SurfaceWidth;
    TKitImage Cursor;
    std::int32_t HotX = 0;
    std::int32_t HotY = 0;
};

// The scale (1/256) at which the desktop picture spans the surface width.
std::int32_t BossScale(std::int32_t desktopWidth, std::int32_t surfaceWidth);

// The boss screen, drawn last over whatever screen is shown.
void DrawBossScreen(TKit& kit, const GameState& game, const TBossPicture& boss);

}  // namespace vorn
