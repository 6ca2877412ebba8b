// How a spoken line starts and ends: the current line, its clip, its timing by text length, the
// reaction entry at the end of DialogLines and the line that replaces all others.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/tick_context.h"

namespace vorn {

inline constexpr std::int32_t TriggerReaction = -128;
inline constexpr std::int32_t TriggerReplacing = -99;

// The half of a bilingual text in the current language.
std::string PickedText(const GameState& game, std::string_view text);
// Characters (not bytes) of a UTF-8 text.
std::size_t CharacterCount(std::string_view utf8);

// "DATA\SPEECH\" + name + hero + "_" + language + ".mp3".
std::string HeroClip(const GameState& game, std::string_view folder, std::string_view name,
                     Hero hero);
// "DATA\SPEECH\" + trigger + "_" + language + ".mp3".
std::string TriggerClip(const GameState& game, std::int32_t trigger);

// Makes line index of DialogLines (or of UserSentences) current; plays the clip when its file
// exists.
void StartLine(GameState& game, TickContext& context, std::int32_t index, bool user,
               const std::string& clip);
// Ends the current line now.
void EndLine(GameState& game, TickContext& context);
// Ends the current line once its clip has stopped, or, without a clip, once its text has been
// shown long enough.
void EndLineWhenDone(GameState& game, TickContext& context);
// How long a line without a clip is shown, in ms (a number word a tenth of it).
std::uint32_t SilentLineTime(const GameState& game, std::string_view bilingualText,
                             bool numberWord);

// The reaction entry (reused when it is the last one, else appended with newParam) gets the
// speaker and the text (upper-cased) and is started with its clip. Returns its index.
std::int32_t SayReaction(GameState& game, TickContext& context, std::int32_t speaker,
                         std::string_view text, std::int32_t newParam, const std::string& clip);
// DialogLines is cut to its first entry, which says the text; no story line follows.
void SayReplacing(GameState& game, TickContext& context, std::int32_t speaker,
                  std::string_view text, const std::string& clip);

// What stopping the speech does to the line state: a line with a clip ends (unless the walk of a
// found route keeps it once). Called by the speech seam after it has stopped the clip.
void EndLineOnSpeechStop(GameState& game, std::uint32_t now);

}  // namespace vorn
