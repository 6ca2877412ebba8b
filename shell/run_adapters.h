// Small adapters that both ways of running the game (the whole game and a single room) share.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "game/tick_context.h"
#include "platform/headless_kit.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sound_device.h"
#include "sound/effects_seam.h"

namespace vorn {

// The window kit on a clock only the script moves, so a scripted run in a window is the same run
// every time.
class ScriptedSdlKit final : public TSdlKit {
  public:
    using TSdlKit::TSdlKit;
    const TClock& Clock() const override { return clock_; }
    THeadlessClock& ScriptClock() { return clock_; }

  private:
    THeadlessClock clock_;
};

// The rules play their waves on the sound device.
using DeviceSound = DeviceEffects;

// Frames on a scripted clock: a frame drawn while the tick itself waits (fire spreading wave by
// wave) lets a frame's time pass, as it would on the real clock; otherwise the wait never ends
// by its time and only its frame limit stops it.
class ScriptedPauseDrawing final : public DrawSeam {
  public:
    ScriptedPauseDrawing(DrawSeam& frames, std::function<void()> frameTime)
        : frames_(frames), frameTime_(std::move(frameTime)) {}
    void DrawFrame(GameState& game, TickContext& context) override {
        frames_.DrawFrame(game, context);
    }
    void DrawPauseFrame(GameState& game, TickContext& context) override {
        frames_.DrawPauseFrame(game, context);
        frameTime_();
    }

  private:
    DrawSeam& frames_;
    std::function<void()> frameTime_;
};

}  // namespace vorn
