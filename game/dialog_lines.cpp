/*
 * Keeps track of the one line being spoken or shown, held in game.lines as an index into
 * UserSentences or DialogLines, with LineIsUser telling which. StartLine sets it, EndLineWhenDone
 * polls it and calls EndLine once its sound or reading time is over. SayReaction and SayReplacing
 * first write their text into DialogLines, then start it like any other line.
 */
#include "game/dialog_lines.h"

#include <algorithm>

#include "platform/text_encoding.h"
#include "platform/text_fields.h"

namespace vorn {

std::string PickedText(const GameState& game, std::string_view text) {
    return PickField(text, '|', game.language.Language);
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    }
    return count;
}

std::string HeroClip(const GameState& game, std::string_view folder, std::string_view name,
                     Hero hero) {
    return std::string(folder) + std::string(name) + std::to_string(HeroNumber(hero)) + "_" +
           std::to_string(game.language.Language) + ".mp3";
}

// Trigger 120 in language 1 gives DATA\SPEECH\120_1.mp3.
std::string TriggerClip(const GameState& game, std::int32_t trigger) {
    return "DATA\\SPEECH\\" + std::to_string(trigger) + "_" +
           std::to_string(game.language.Language) + ".mp3";
}

// Takes over from a line still running without calling EndLine. With an empty or missing clip
// SpeechStarted stays false, and the line is timed by its text instead.
void StartLine(GameState& game, TickContext& context, std::int32_t index, bool user,
               const std::string& clip) {
    LineState& lines = game.lines;
    const std::uint32_t now = context.Now();
    lines.CurrentLine = index;
    lines.LineIsUser = user;
    lines.BunkersPending = false;
    lines.LineStartTime = now;
    game.moves.LastActivityTime = now;
    lines.LineEndTime = 0;
    lines.SpeechStarted = false;
    if (!clip.empty() && context.files.Exists(clip)) {
        context.Speech().PlaySpeechFile(game, clip);
        lines.SpeechStarted = true;
    }
}

void EndLine(GameState& game, TickContext& context) {
    LineState& lines = game.lines;
    const std::uint32_t now = context.Now();
    lines.LineEndTime = now;
    game.moves.LastActivityTime = now;
    lines.CurrentLine = -1;
    lines.LineIsUser = false;
    // Must be tested before the flag is cleared below; a silent line has no clip to stop.
    if (lines.SpeechStarted) context.Speech().StopClip(game);
    lines.SpeechStarted = false;
}

// Allows 80 per character of the picked language, at least 750: 5 characters give 750, 20 give
// 1600. The floor applies before the division, so a number word can go down to 75.
std::uint32_t SilentLineTime(const GameState& game, std::string_view bilingualText,
                             bool numberWord) {
    const auto length = static_cast<std::uint32_t>(CharacterCount(PickedText(game, bilingualText)));
    const std::uint32_t time = std::max<std::uint32_t>(80u * length, 750u);
    return numberWord ? time / 10 : time;
}

void EndLineWhenDone(GameState& game, TickContext& context) {
    LineState& lines = game.lines;
    // Also keeps a negative index from turning into a huge one in the cast below.
    if (lines.CurrentLine < 0) return;
    const auto index = static_cast<std::size_t>(lines.CurrentLine);
    if (lines.SpeechStarted) {
        if (!context.Speech().SpeechPlaying(game)) EndLine(game, context);
        return;
    }
    // Unsigned subtraction stays right even if the clock wraps past zero.
    const std::uint32_t shown = context.Now() - lines.LineStartTime;
    if (lines.LineIsUser) {
        if (index >= game.room.UserSentences.size()) {
            EndLine(game, context);
            return;
        }
        const std::string& text = game.room.UserSentences[index].Text;
        // A sentence with no text in this language ends at once instead of holding for the 750
        // minimum.
        if (PickedText(game, text).empty() || shown > SilentLineTime(game, text, false))
            EndLine(game, context);
        return;
    }
    // The list can shrink under a running line, as SayReplacing cuts it to one entry.
    if (index >= game.room.DialogLines.size()) {
        EndLine(game, context);
        return;
    }
    const TReplika& line = game.room.DialogLines[index];
    const bool numberWord = line.Trigger >= 10000 && line.Trigger <= 40000;
    if (shown > SilentLineTime(game, line.Text, numberWord)) EndLine(game, context);
}

// Reuses the last entry if it is already a reaction, so reactions in a row don't lengthen the
// list; newParam then goes unused and the old Param stays.
std::int32_t SayReaction(GameState& game, TickContext& context, std::int32_t speaker,
                         std::string_view text, std::int32_t newParam, const std::string& clip) {
    std::vector<TReplika>& lines = game.room.DialogLines;
    if (lines.empty() || lines.back().Trigger != TriggerReaction) {
        TReplika entry;
        entry.Trigger = TriggerReaction;
        entry.Param = newParam;
        lines.push_back(entry);
    }
    // Taken after push_back, which may move the entries.
    TReplika& entry = lines.back();
    entry.Speaker = speaker;
    entry.Text = UpperCaseCzech(text);
    const auto index = static_cast<std::int32_t>(lines.size() - 1);
    StartLine(game, context, index, false, clip);
    return index;
}

// Drops all entries but the first and overwrites that one, leaving its Param as it was.
void SayReplacing(GameState& game, TickContext& context, std::int32_t speaker,
                  std::string_view text, const std::string& clip) {
    std::vector<TReplika>& lines = game.room.DialogLines;
    if (lines.empty()) lines.emplace_back();
    lines.resize(1);
    TReplika& entry = lines.front();
    entry.Trigger = TriggerReplacing;
    entry.Speaker = speaker;
    entry.Text = UpperCaseCzech(text);
    StartLine(game, context, 0, false, clip);
}

void EndLineOnSpeechStop(GameState& game, std::uint32_t now) {
    LineState& lines = game.lines;
    if (lines.SpeechStarted && !lines.KeepSpeechOnce) {
        lines.CurrentLine = -1;
        lines.LineIsUser = false;
        lines.LineStartTime = 0;
        lines.LineEndTime = now;
        game.moves.LastActivityTime = now;
    }
    // Cleared even when no speech had started, so the exemption covers a single call.
    lines.KeepSpeechOnce = false;
}

}  // namespace vorn
