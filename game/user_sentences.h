// The sentences of a custom room: their conditions and which one is spoken next.
#pragma once

#include <cstdint>
#include <string>

#include "game/game_state.h"
#include "game/tick_context.h"

namespace vorn {

// The left and the right number of a condition, and whether the comparison holds.
std::int32_t LeftNumber(const GameState& game, const TCondition& condition, std::uint32_t now);
std::int32_t RightNumber(const GameState& game, const TCondition& condition, std::uint32_t now);
bool ConditionHolds(const GameState& game, const TCondition& condition, std::uint32_t now);

// Sentence i may be spoken now: unsaid, its delay of silence over, all its conditions true.
bool SentenceFires(const GameState& game, std::size_t i, std::uint32_t now);

// "DATA\UserLevels\UserSpeech\" + the script's name without folder and extension + Id + "_" +
// language + ".mp3".
std::string SentenceClip(const GameState& game, const TUserSentence& sentence);

// Starts the first sentence that fires, when the custom room lets its sentences run.
void UserSentenceLines(GameState& game, TickContext& context);

}  // namespace vorn
