#pragma once
// The game's wave effects on a sound device: the rules name the effect, the routines of
// wave_effects choose its rate from the replay and the crunch of the current chain.

#include "game/tick_context.h"
#include "platform/sound_device.h"

namespace vorn {

class DeviceEffects final : public SoundSeam {
  public:
    explicit DeviceEffects(SoundDevice& device) : device_(device) {}

    void PlayClick(GameState&) override;
    void PlayCrunch(GameState& game) override;
    void PlayPlop(GameState& game) override;
    void PlayStep(GameState& game) override;
    void PlayMove(GameState& game) override;
    void PlayNote(GameState&, std::int32_t row) override;
    void PlayNamedWave(GameState&, std::string_view name) override;

  private:
    SoundDevice& device_;
};

}  // namespace vorn
