// One tick of the game: the frame timer calls PowerTimerProcess 50 times a second.
#pragma once

#include "game/game_state.h"
#include "game/tick_context.h"

namespace vorn {

// Board geometry: the room is centred on (384, 384) of the play area.
std::int32_t BoardLeft(const RoomState& room);
std::int32_t BoardTop(const RoomState& room);

// The whole tick: input sampling, the boss screen, the screen being shown, the pointer, and the
// nested pass that lets a replayed "+" take the next character in the same tick.
void PowerTimerProcess(GameState& game, TickContext& context);

// The room screen's part of one tick.
void RoomScreenTick(GameState& game, TickContext& context);

// The room screen's move step: pacing, the replay, keys, ant selection and board clicks.
void MoveStep(GameState& game, TickContext& context);

// The room screen's animations: slide speed, objects, ants, walkers.
void UpdateSlideStep(GameState& game, TickContext& context);
void AnimateObjects(GameState& game, TickContext& context);
void AnimateAnts(GameState& game, TickContext& context);
void WalkObjects(GameState& game);

void EnterBossMode(GameState& game, TickContext& context);
void LeaveBossMode(GameState& game, TickContext& context);
void ClickSound(GameState& game, TickContext& context);
void NextMusicPiece(GameState& game, TickContext& context);
void ToggleLanguage(GameState& game, TickContext& context);

}  // namespace vorn
