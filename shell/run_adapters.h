// Small adapters that both ways of running the game (the whole game and a single room) share.
#pragma once

#include <cstdint>
#include <string_view>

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

}  // namespace vorn
