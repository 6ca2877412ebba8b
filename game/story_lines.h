// The story lines of the built-in rooms: which line may start, by its code and the room it
// belongs to, and what some lines do when they start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "game/game_state.h"
#include "game/tick_context.h"

namespace vorn {

// Numbers and durations in words (from the sound side) and the time played, which the farewell
// room speaks.
struct TFarewellSources {
    std::function<std::string(std::int32_t, const TLanguageState&)> StepsToWords;
    std::function<std::string(std::int32_t, const TLanguageState&)> DurationToWords;
    std::uint32_t StartTick = 0;       // when the game started
    std::uint32_t StoredPlayTime = 0;  // seconds played in earlier runs
};

// Line j of DialogLines may start now: it is unsaid, its code belongs to the current room and
// the condition of that code holds.
bool TriggerHolds(const GameState& game, std::size_t j, std::uint32_t now);

// Starts the first line that may start, when the room allows its story to run at all.
void StoryLines(GameState& game, TickContext& context, const TFarewellSources& farewell);

// What starting line j does besides being spoken (the repeating line of "SK", the remembered
// square of "Neporadek", the spoken totals of "Goodbye").
void OnStoryLineStart(GameState& game, TickContext& context, std::size_t j,
                      const TFarewellSources& farewell);

// The word's code of the spoken numbers of "Goodbye" (base 10000 for the steps, 30000 for the
// time); base when the word has no clip of its own.
std::int32_t NumberWordCode(std::string_view word, std::int32_t base);

}  // namespace vorn
