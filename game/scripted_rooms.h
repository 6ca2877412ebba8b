// Rooms with behaviour of their own keyed to their code: the speaking objects of "Dama",
// "Chambre de la musique" and "Neporadek", and the melody of the note objects of "Noty".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/game_state.h"
#include "game/tick_context.h"

namespace vorn {

// The speaking objects' mouths move on this irregular beat.
bool TalkFlicker(std::uint32_t t);

void TalkingPicturesStep(GameState& game, TickContext& context);

// The duration of the note at melody position NoteIndex, in ms.
std::uint32_t NoteDuration(const GameState& game, std::size_t object, bool replaying);
// The note objects ordered by column (ties keep their order).
std::array<std::size_t, 5> MelodyOrder(const GameState& game);
void NotyMelodyStep(GameState& game, TickContext& context);

class TScripts final : public ScriptSeam {
  public:
    void NotyMelody(GameState& game, TickContext& context) override {
        NotyMelodyStep(game, context);
    }
    void TalkingPictures(GameState& game, TickContext& context) override {
        TalkingPicturesStep(game, context);
    }
};

}  // namespace vorn
