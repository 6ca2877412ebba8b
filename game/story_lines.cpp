/*
 * Picks the next spoken line of a built-in room and starts at most one per call. StoryLines checks
 * that the story may run, then walks DialogLines in order and asks TriggerHolds, which finds the
 * table row for the room and the line's Trigger and tests its terms through Facts. The chosen line
 * is marked said unless it repeats, OnStoryLineStart runs its side effect, and StartLine gets it
 * last. Spoken totals are appended to DialogLines word by word, and later calls find them by the
 * same scan. Since that list can grow, lines are addressed by index, not by a kept reference.
 */
#include "game/story_lines.h"

#include <array>
#include <cmath>

#include "game/dialog_lines.h"
#include "game/moves.h"
#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "rooms/story_triggers.h"
#include "rooms/world.h"

namespace vorn {

namespace {

// The facts about the room that the codes' conditions are made of.
class Facts {
  public:
    // j must be a valid index, which TriggerHolds checks first. The object keeps references to the
    // game and to the line, so it may live only as long as DialogLines does not grow.
    Facts(const GameState& game, std::size_t j, std::uint32_t now)
        : game_(game), j_(j), now_(now), line_(game.room.DialogLines[j]) {}

    // The first line has no predecessor: Chain lets it pass, while Prev refuses it.
    bool Chain() const { return j_ == 0 || Line(j_ - 1); }
    bool Prev() const { return j_ > 0 && Line(j_ - 1); }
    bool D() const {
        // A negative delay means no wait. Otherwise the silence since LineEndTime must reach the
        // delay: with an end at 5000 and a delay of 12000 the fact holds from 17000 on.
        return line_.Delay < 0 ||
               static_cast<std::int64_t>(now_ - game_.lines.LineEndTime) >= line_.Delay;
    }
    bool F() const { return game_.moves.FreshStart; }
    bool Line(std::size_t n) const { return LineSaid(game_.room, n); }
    std::uint32_t T() const { return now_ - game_.moves.RoomStartTime; }
    std::int32_t Steps() const { return game_.room.StepCount; }

    // Null stands for an index past the end, and the tests built on it then give false, so a row
    // may name an object that the room lacks.
    const TObjekt* Object(std::size_t n) const {
        return n < game_.room.Objects.size() ? &game_.room.Objects[n] : nullptr;
    }
    const TAnt* Ant(std::size_t n) const {
        return n < game_.room.Ants.size() ? &game_.room.Ants[n] : nullptr;
    }
    bool ObjectAt(std::size_t n, int x, int y) const {
        const TObjekt* o = Object(n);
        return o && o->X == x && o->Y == y;
    }
    bool AntAt(std::size_t n, int x, int y) const {
        const TAnt* a = Ant(n);
        return a && a->X == x && a->Y == y;
    }
    // The object's X / Y passes the test; false when there is no such object.
    template <class Test>
    bool ObjectX(std::size_t n, Test test) const {
        const TObjekt* o = Object(n);
        return o && test(o->X);
    }
    template <class Test>
    bool ObjectY(std::size_t n, Test test) const {
        const TObjekt* o = Object(n);
        return o && test(o->Y);
    }
    template <class Test>
    bool AntX(std::size_t n, Test test) const {
        const TAnt* a = Ant(n);
        return a && test(a->X);
    }
    template <class Test>
    bool AntY(std::size_t n, Test test) const {
        const TAnt* a = Ant(n);
        return a && test(a->Y);
    }

    std::size_t J() const { return j_; }
    const TReplika& Self() const { return line_; }
    const GameState& Game() const { return game_; }

  private:
    const GameState& game_;
    std::size_t j_;
    std::uint32_t now_;
    const TReplika& line_;
};

bool Compares(std::int32_t value, StoryCompare compare, std::int32_t v) {
    switch (compare) {
        case StoryCompare::Eq:
            return value == v;
        case StoryCompare::Lt:
            return value < v;
        case StoryCompare::Le:
            return value <= v;
        case StoryCompare::Gt:
            return value > v;
        case StoryCompare::Ge:
            return value >= v;
    }
    return false;
}

// One term of a row's condition, before its negation.
bool FactHolds(const TStoryTerm& t, const Facts& f) {
    const auto n = static_cast<std::size_t>(t.N);
    auto cmp = [&t](int x) { return Compares(x, t.Compare, t.V); };
    switch (t.Fact) {
        case StoryFact::None:
            return true;
        case StoryFact::Chain:
            return f.Chain();
        case StoryFact::Prev:
            return f.Prev();
        case StoryFact::Delay:
            return f.D();
        case StoryFact::Fresh:
            return f.F();
        case StoryFact::Line:
            return f.Line(n);
        case StoryFact::LineIndex:
            return f.J() == n;
        case StoryFact::ObjectAt:
            return f.ObjectAt(n, t.X, t.Y);
        case StoryFact::ObjectLeft:
            // This is also true when the object does not exist, unlike the other object tests.
            return !f.ObjectAt(n, t.X, t.Y);
        case StoryFact::ObjectX:
            return f.ObjectX(n, cmp);
        case StoryFact::ObjectY:
            return f.ObjectY(n, cmp);
        case StoryFact::AntAt:
            return f.AntAt(n, t.X, t.Y);
        case StoryFact::AntX:
            return f.AntX(n, cmp);
        case StoryFact::AntY:
            return f.AntY(n, cmp);
        case StoryFact::AnyAntAt: {
            bool there = false;
            // Ants missing from the room simply do not match, so the fixed count of four needs no
            // size check.
            for (std::size_t a = 0; a < 4; ++a) there = there || f.AntAt(a, t.X, t.Y);
            return there;
        }
        case StoryFact::TimeOver:
            return f.T() > static_cast<std::uint32_t>(t.V);
        case StoryFact::StepsOver:
            return f.Steps() > t.V;
        case StoryFact::AntMoved:
            return f.Game().moves.AntMoved;
        case StoryFact::WalkerPushed:
            return f.Game().moves.WalkerPushed;
        case StoryFact::CurrentAntIs:
            return f.Game().room.CurrentAnt == t.N;
        case StoryFact::LeavesEatenOver:
            return f.Game().moves.LeavesEaten > t.V;
        case StoryFact::LbbEnded:
            return f.Game().lbb.LbbEndingCount >= 6;
        case StoryFact::Busy:
            return f.Game().moves.Busy;
        case StoryFact::HasText:
            return !f.Self().Text.empty();
        case StoryFact::ObjectOffRemembered: {
            const LineState& lines = f.Game().lines;
            // RemembersSquare stores -1, -1 for a missing object. Such an object also counts as
            // being off its square, because ObjectAt is false for it.
            return !f.ObjectAt(n, lines.RememberedX, lines.RememberedY);
        }
    }
    return false;
}

// The row's condition: every term holds, a term marked OrNext or the one after it.
bool RowHolds(const TStoryTrigger& row, const Facts& f) {
    bool any = false;  // some term of the current "or" group holds
    // The terms form groups joined by "and", with "or" inside a group. Terms A (OrNext), B, C read
    // as (A or B) and C: A leaves the group open, B closes it, and C is a group of its own. A row
    // without terms holds at once.
    for (const TStoryTerm& t : row.Terms) {
        // None ends the list, so terms placed after it are not looked at.
        if (t.Fact == StoryFact::None) break;
        any = any || (FactHolds(t, f) != t.Negated);
        if (t.OrNext) continue;
        if (!any) return false;
        any = false;
    }
    return true;
}

struct WordCode {
    std::string_view Word;  // bilingual, or one word of one language
    std::int32_t Offset;
};

// Codes of the spoken number words, added to the base.
constexpr std::array<WordCode, 34> NumberWords = {{
    {"one|jedna", 1},
    {"two|dva", 2},
    {"three|tři", 3},
    {"four|čtyři", 4},
    {"five|pět", 5},
    {"six|šest", 6},
    {"seven|sedm", 7},
    {"eight|osm", 8},
    {"nine|devět", 9},
    {"ten|deset", 10},
    {"eleven|jedenáct", 11},
    {"twelve|dvanáct", 12},
    {"thirteen|třináct", 13},
    {"fourteen|čtrnáct", 14},
    {"fifteen|patnáct", 15},
    {"sixteen|šestnáct", 16},
    {"seventeen|sedmnáct", 17},
    {"eighteen|osmnáct", 18},
    {"nineteen|devatenáct", 19},
    {"twenty|dvacet", 20},
    {"thirty|třicet", 30},
    {"forty|čtyřicet", 40},
    {"fifty|padesát", 50},
    {"sixty|šedesát", 60},
    {"seventy|sedmdesát", 70},
    {"eighty|osmdesát", 80},
    {"ninety|devadesát", 90},
    {"thousand|tisíc", 1000},
    {"tisíce", 2000},
    {"hundred|sto", 100},
    {"dvě", 200},
    {"stě", 201},
    {"sta", 300},
    {"set", 500},
}};

// Words of the spoken time only. English has one plural where Czech has two: "hours" takes the
// code of "hodiny", and the codes of "hodin", "minut" and "sekund" have no English clip.
constexpr std::array<WordCode, 12> TimeWords = {{
    {"and|a", 1111},
    {"jednu", 9111},
    {"hour|hodinu", 9100},
    {"hours|hodiny", 9300},
    {"hodin", 9500},
    {"minute|minutu", 9010},
    {"minutes|minuty", 9030},
    {"minut", 9050},
    {"second|sekundu", 9001},
    {"seconds|sekundy", 9003},
    {"sekund", 9005},
    {"", 0},
}};

// The result is base plus the word's offset, or base itself when nothing matches; no word in the
// tables has offset 0, so the two cannot be confused. "Twenty" in English with base 10000 gives
// 10020, and "hours" with base 30000 gives 39300.
std::int32_t WordCodeIn(std::string_view word, std::int32_t language, std::int32_t base) {
    const std::string lower = LowerCaseCzech(word);
    for (const WordCode& entry : NumberWords) {
        if (PickField(entry.Word, '|', language) == lower) return base + entry.Offset;
    }
    // A count of steps uses no time words except the English "and", whose code is the same base +
    // 1111 as in the time table.
    if (base == 10000) return lower == "and" ? 11111 : base;
    for (const WordCode& entry : TimeWords) {
        // The empty entry only fills the array and must not match an empty word.
        if (!entry.Word.empty() && PickField(entry.Word, '|', language) == lower)
            return base + entry.Offset;
    }
    return base;
}

// The words of a spoken number, split at blanks ("-" and "," count as blanks, several blanks
// as one). With dropLast the last word (the unit after a count of steps) is left out.
std::vector<std::string> SpokenWords(std::string text, bool dropLast) {
    for (char& c : text) {
        if (c == '-' || c == ',') c = ' ';
    }
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    // Only a word still open at the end of the text can be dropped. "twenty-one steps" with
    // dropLast gives "twenty" and "one", but with a blank after "steps" that word would already be
    // stored and would stay.
    if (!word.empty() && !dropLast) words.push_back(word);
    return words;
}

// Said = 0 leaves the line free to start, and Delay = 0 lets a delay condition hold without
// waiting. The caller passes the whole sentence as text, so each word's line carries all of it.
TReplika WordLine(std::int32_t trigger, std::int32_t speaker, const std::string& text) {
    TReplika line;
    line.Trigger = trigger;
    line.Speaker = speaker;
    line.Param = 1;
    line.Said = 0;
    line.Delay = 0;
    line.Text = text;
    return line;
}

// Line j gets the sentence in both languages, while the words to be spoken follow the language set
// at this moment. They are appended in order, closed by a line of code 20000. Without StepsToWords
// only the text changes.
void SpeakTotalSteps(GameState& game, std::size_t j, const TFarewellSources& farewell) {
    const std::int32_t total = TotalBestSteps(game.room.Rooms);
    const std::string s = std::to_string(total);
    const std::string text =
        UpperCaseCzech("Your solution has " + s + " steps.|Tvé řešení má " + s + " kroků.");
    game.room.DialogLines[j].Text = text;
    if (!farewell.StepsToWords) return;
    const std::string words = farewell.StepsToWords(total, game.language);
    for (const std::string& word : SpokenWords(words, true)) {
        game.room.DialogLines.push_back(
            WordLine(WordCodeIn(word, game.language.Language, 10000), 1, text));
    }
    game.room.DialogLines.push_back(WordLine(20000, 1, text));
}

void SpeakTimePlayed(GameState& game, std::uint32_t now, const TFarewellSources& farewell) {
    if (!farewell.DurationToWords) return;
    // The time since StartTick is rounded to whole seconds, with halves going to the even number
    // (2500 ms gives 2), before the seconds of earlier runs are added.
    const auto played =
        static_cast<std::int32_t>(std::nearbyint((now - farewell.StartTick) / 1000.0)) +
        static_cast<std::int32_t>(farewell.StoredPlayTime);
    TLanguageState english{LanguageEnglish};
    TLanguageState czech{LanguageCzech};
    const std::string text =
        UpperCaseCzech("..." + farewell.DurationToWords(played, english) + ".|..." +
                       farewell.DurationToWords(played, czech) + ".");
    // The blank at the end closes the last word inside the loop of SpokenWords; here the unit is
    // spoken too.
    const std::string words = farewell.DurationToWords(played, game.language) + " ";
    for (const std::string& word : SpokenWords(words, false)) {
        game.room.DialogLines.push_back(
            WordLine(WordCodeIn(word, game.language.Language, 30000), 2, text));
    }
}

// What line j does when it starts, by its row of the trigger table.
StoryAction ActionOf(const GameState& game, std::size_t j) {
    if (j >= game.room.DialogLines.size()) return StoryAction::None;
    const TStoryTrigger* row =
        StoryTriggerOf(CurrentCode(game.room), game.room.DialogLines[j].Trigger);
    return row ? row->Action : StoryAction::None;
}

}  // namespace

std::int32_t NumberWordCode(std::string_view word, std::int32_t base) {
    // Either language's word: the clips are named by the code alone.
    const std::int32_t english = WordCodeIn(word, LanguageEnglish, base);
    // A result equal to base means that English does not know the word, so Czech is tried: "tři"
    // with base 30000 gives 30003. If both fail, the caller gets base.
    return english != base ? english : WordCodeIn(word, LanguageCzech, base);
}

bool TriggerHolds(const GameState& game, std::size_t j, std::uint32_t now) {
    if (j >= game.room.DialogLines.size()) return false;
    // Only the lowest bit marks a line as said; other bits do not hold it back.
    if (game.room.DialogLines[j].Said & 1) return false;
    // A line plays only in the room that the trigger table gives its code to, when that row's
    // condition holds; the room compiler refuses any other line by the same table.
    const TStoryTrigger* row =
        StoryTriggerOf(CurrentCode(game.room), game.room.DialogLines[j].Trigger);
    return row && RowHolds(*row, Facts(game, j, now));
}

void OnStoryLineStart(GameState& game, TickContext& context, std::size_t j,
                      const TFarewellSources& farewell) {
    const StoryAction action = ActionOf(game, j);
    if (action == StoryAction::Repeats) {
        // It comes back after 12 to 24 seconds of silence.
        game.room.DialogLines[j].Delay = 12000 + 1000 * context.random.Random(13);
    } else if (action == StoryAction::RemembersSquare) {
        // The lookup cannot give null here: ActionOf found this action through the same row, and
        // nothing has changed the room or the line since.
        const auto n = static_cast<std::size_t>(
            StoryTriggerOf(CurrentCode(game.room), game.room.DialogLines[j].Trigger)->ActionObject);
        const bool there = game.room.Objects.size() > n;
        // The square is copied now, so that ObjectOffRemembered can later tell whether the object
        // has left it.
        game.lines.RememberedX = there ? game.room.Objects[n].X : -1;
        game.lines.RememberedY = there ? game.room.Objects[n].Y : -1;
    } else if (action == StoryAction::SpeaksSteps) {
        SpeakTotalSteps(game, j, farewell);
    } else if (action == StoryAction::SpeaksTime) {
        SpeakTimePlayed(game, context.Now(), farewell);
    } else if (action == StoryAction::StartsFade) {
        game.presentation.GoodbyeFadeStart = context.Now();
    }
}

void StoryLines(GameState& game, TickContext& context, const TFarewellSources& farewell) {
    if (game.room.IsUserRoom || game.lines.CurrentLine >= 0) return;
    const bool lbbEnding = RoomIs(game, CodeLbb) && game.lbb.LbbEndingCount >= 6;
    const bool replay = ReplayRunning(game) || game.moves.ReplayFinished || game.screen.ReplayMode;
    // A replay keeps the story silent, except in the room of CodeTelocvicna and during the ending
    // that starts at a count of 6.
    if (replay && !RoomIs(game, CodeTelocvicna) && !lbbEnding) return;
    const bool over = game.moves.SolvedTime != 0 || game.moves.LostTime != 0;
    if (over && !lbbEnding) return;
    if (!NoAntCaught(game.room) && !(RoomIs(game, CodeLbb) && LineSaid(game.room, 33))) return;

    const std::uint32_t now = context.Now();
    // The order of DialogLines is the priority: when several lines could start, the lowest index
    // wins and the others wait for a later call.
    for (std::size_t j = 0; j < game.room.DialogLines.size(); ++j) {
        if (!TriggerHolds(game, j, now)) continue;
        const std::int32_t code = game.room.DialogLines[j].Trigger;
        // A repeating line stays unsaid so that it can be chosen again; its new Delay spaces the
        // repeats.
        if (ActionOf(game, j) != StoryAction::Repeats) game.room.DialogLines[j].Said |= 1;
        // This runs before StartLine, so a text written into line j is already in place when the
        // line starts.
        OnStoryLineStart(game, context, j, farewell);
        StartLine(game, context, static_cast<std::int32_t>(j), false, TriggerClip(game, code));
        return;
    }
    // The flag is cleared only when the whole scan finds no line to start; the early returns above
    // leave it as it was.
    game.lines.SpeechStarted = false;
}

}  // namespace vorn
