/*
 * Passes each effect the game asks for to the wave routine of the same name on the held device,
 * adding the replay state and the crunch flag where the routine takes them. The effects state is
 * built anew from the game for each call, so nothing is remembered here between sounds.
 */
#include "sound/effects_seam.h"

#include "game/game_state.h"
#include "game/moves.h"
#include "sound/wave_effects.h"

namespace vorn {

namespace {

// The rules keep the crunch of the current chain (cleared once nothing is busy).
TEffectsState ChainOf(const GameState& game) {
    TEffectsState effects;
    effects.CrunchActive = game.moves.AteThisStep;
    return effects;
}

}  // namespace

void DeviceEffects::PlayClick(GameState&) {
    // The qualifier is needed: a bare PlayClick would find the member, which hides the free
    // function.
    vorn::PlayClick(device_);
}

void DeviceEffects::PlayCrunch(GameState& game) {
    TEffectsState effects = ChainOf(game);
    vorn::PlayCrunch(device_, effects, ReplayRunning(game), game.moves.ReplayFinished);
}

void DeviceEffects::PlayPlop(GameState& game) {
    vorn::PlayPlop(device_, ReplayRunning(game), game.moves.ReplayFinished);
}

void DeviceEffects::PlayStep(GameState& game) {
    vorn::PlayStep(device_, ChainOf(game), ReplayRunning(game), game.moves.ReplayFinished);
}

void DeviceEffects::PlayMove(GameState& game) {
    vorn::PlayMove(device_, ChainOf(game), ReplayRunning(game), game.moves.ReplayFinished);
}

void DeviceEffects::PlayNote(GameState&, std::int32_t row) {
    vorn::PlayNote(device_, row);
}

void DeviceEffects::PlayNamedWave(GameState&, std::string_view name) {
    vorn::PlayNamedWave(device_, name);
}

}  // namespace vorn
