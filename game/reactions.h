// The lines the ants make up on the spot: answering when selected, cheering, regretting, crying
// out, praising the finger chord, getting bored, and the follow-up about the bunkers.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/game_state.h"
#include "game/tick_context.h"

namespace vorn {

// The texts of the reactions, hero by hero (index hero - 1).
struct TReactionGroup {
    std::string_view Clip;
    std::string_view Texts[4];
};

extern const TReactionGroup AnswerGroups[6];
extern const TReactionGroup CheerGroups[4];
extern const TReactionGroup RecordCheer;
extern const TReactionGroup RegretLine;
extern const TReactionGroup ChordPraise;
extern const TReactionGroup ReminderGroups[6];
inline constexpr std::string_view BunkersText = "They're building bunkers...|Staví bunkry...";

// The ant at antIndex answers (one of six answers at random).
void SayAnswer(GameState& game, TickContext& context, std::int32_t antIndex);
// The current ant cheers the solved room; record: fewer steps than the stored best.
void SayCheer(GameState& game, TickContext& context, bool record);
// The current ant regrets the lost room.
void SayRegret(GameState& game, TickContext& context);
// The caught ant cries out.
void SayCry(GameState& game, TickContext& context, std::int32_t antIndex);

// The seven keys of the finger chord by default (grave accent, numeric-pad point, Space, H, L,
// Insert, F6); the input map's Chord keys are the ones in force.
inline constexpr std::int32_t ChordKeys[7] = {41, 83, 57, 35, 38, 210, 64};
// Follows the chord's keys (the input map's Chord) and answers it once per holding.
void FingerChordStep(GameState& game, TickContext& context);
// Any key of the chord but a volume key is held (the volume keys then do nothing).
bool ChordKeyHeld(const GameState& game);

// After long silence a random ant reminds the player (never in the four hero rooms).
void IdleReminderStep(GameState& game, TickContext& context);
// Hero 1 answers the "anthill" reminder of hero 2.
void BunkersStep(GameState& game, TickContext& context);

}  // namespace vorn
