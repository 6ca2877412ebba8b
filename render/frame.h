#pragma once
// The frame: one complete picture of the current screen, drawn from the state the tick left,
// once per pass of the frame timer's loop.

#include <cstdint>

#include "game/game_state.h"
#include "game/tick_context.h"

namespace vorn {

// What the frame draws through others: the screens outside a room and the volume bars. Each
// does nothing until its screen is wired in.
class ScreenPainters {
  public:
    virtual ~ScreenPainters() = default;
    virtual void DrawIntro(GameState&, TickContext&) {}
    virtual void DrawOutro(GameState&, TickContext&) {}
    virtual void DrawWorldMap(GameState&, TickContext&) {}
    // Drawn over everything while the boss screen is up.
    virtual void DrawBossScreen(GameState&, TickContext&) {}
    // The volume bar overlay, centred on centreX; every screen ends with it.
    virtual void DrawVolumeBars(GameState&, TickContext&, std::int32_t /*centreX*/) {}
};

// One frame of the current screen: BeginFrame, the screen, the boss screen over it while it is
// up, EndFrame and PresentFrame.
void PowerTimerRender(GameState& game, TickContext& context, ScreenPainters& painters);

// The room screen alone (without BeginFrame and the rest). The tongue of room "LBB" may end its
// meal here, the one change of game state a frame makes.
void DrawRoomScreen(GameState& game, TickContext& context, ScreenPainters& painters);

// The game's own pointer at (PointerX, PointerY) in the current cursor shape, at a scale.
void DrawPointer(TKit& kit, const GameState& game, std::int32_t scale = 256);

// The drawing seam of the tick: every frame, including those drawn while fire spreads, is the
// frame above.
class FrameDrawer final : public DrawSeam {
  public:
    explicit FrameDrawer(ScreenPainters& painters) : painters_(painters) {}
    void DrawFrame(GameState& game, TickContext& context) override {
        PowerTimerRender(game, context, painters_);
    }

  private:
    ScreenPainters& painters_;
};

}  // namespace vorn
