#include "game/story_lines.h"

#include <array>
#include <cmath>

#include "game/dialog_lines.h"
#include "game/moves.h"
#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "rooms/room_needs.h"
#include "rooms/world.h"

namespace vorn {

namespace {

// The facts about the room that the codes' conditions are made of.
class Facts {
  public:
    Facts(const GameState& game, std::size_t j, std::uint32_t now)
        : game_(game), j_(j), now_(now), line_(game.room.DialogLines[j]) {}

    bool Chain() const { return j_ == 0 || Line(j_ - 1); }
    bool Prev() const { return j_ > 0 && Line(j_ - 1); }
    bool D() const {
        return line_.Delay < 0 ||
               static_cast<std::int64_t>(now_ - game_.lines.LineEndTime) >= line_.Delay;
    }
    bool F() const { return game_.moves.FreshStart; }
    bool Line(std::size_t n) const { return LineSaid(game_.room, n); }
    std::uint32_t T() const { return now_ - game_.moves.RoomStartTime; }
    std::int32_t Steps() const { return game_.room.StepCount; }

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

// The room a code belongs to and its condition; "" when the code belongs to no room.
bool CodeHolds(std::string_view room, const Facts& f) {
    const std::int32_t c = f.Self().Trigger;
    auto in = [c](std::int32_t lo, std::int32_t hi) { return c >= lo && c <= hi; };
    auto is = [room](std::string_view name) { return room == name; };
    auto gt = [](int v) { return [v](int x) { return x > v; }; };
    auto lt = [](int v) { return [v](int x) { return x < v; }; };
    auto ge = [](int v) { return [v](int x) { return x >= v; }; };
    auto le = [](int v) { return [v](int x) { return x <= v; }; };
    auto eq = [](int v) { return [v](int x) { return x == v; }; };
    const bool cdf = f.Chain() && f.D() && f.F();

    if (in(1, 7)) return is("Znicit krtka") && cdf;
    if (in(10, 19)) return is("SK") && cdf;
    if (in(20, 47)) return is("Dama") && cdf;
    if (in(50, 52)) return is("Ranni rosa") && cdf;
    if (in(60, 65)) return is("Klicka") && cdf;
    if (in(70, 95)) return is("Errare") && cdf;
    if (c == 200 || c == 204) return is("SK") && f.ObjectAt(7, 12, 12) && f.ObjectAt(1, 13, 13);
    if (c == 201) return is("SK") && (f.Line(7) || !f.F()) && f.Game().moves.AntMoved;
    if (c == 202) return is("SK") && (f.Line(9) || !f.F()) && f.Game().moves.WalkerPushed;
    if (c == 203)
        return is("SK") && f.D() && !(!f.Line(7) && f.F()) &&
               !(f.ObjectAt(7, 12, 12) && f.ObjectAt(1, 13, 13));
    if (c == 300) return is("Dama") && !f.ObjectAt(1, 19, 7) && f.AntAt(1, 20, 8);
    if (c == 310) return is("Dama") && (!f.Line(0) || f.Line(27)) && f.ObjectAt(2, 18, 7);
    if (c == 311) return is("Dama") && f.Prev();
    if (c == 315) return is("Dama") && f.Prev() && (f.ObjectX(2, lt(18)) || f.ObjectY(2, lt(7)));
    if (c == 400)
        return is("Ranni rosa") && f.AntAt(1, 9, 2) && !f.ObjectAt(37, 9, 2) && f.AntAt(0, 9, 3);
    if (c == 401) return is("Ranni rosa") && f.Line(3) && f.D();
    if (c == 500) return is("Chambre de la musique") && !f.ObjectAt(11, 3, 10);
    if (c == 501 || c == 502 || c == 504 || c == 505 || in(511, 514))
        return is("Chambre de la musique") && f.Prev() && f.D();
    if (c == 503) return is("Chambre de la musique") && f.Prev() && f.D() && f.T() > 75000;
    if (c == 510) return is("Chambre de la musique") && !f.ObjectAt(9, 9, 4);
    if (c == 600) return is("Klicka") && (f.Line(5) || !f.F()) && f.ObjectX(4, ge(9)) && f.D();
    if (in(601, 603)) return is("Klicka") && f.Prev() && f.D();
    if (c == 604) return is("Klicka") && (f.Line(8) || !f.F()) && f.AntX(2, ge(16)) && f.D();
    if (c == 605) return is("Klicka") && (f.Line(5) || !f.F()) && f.AntX(2, eq(10)) && f.D();
    // Gorandic stands above the drop, one pull before it is home (home is the room solved, and
    // a solved room says nothing more).
    if (c == 998)
        return is("Telegraf") && f.D() && f.ObjectX(0, gt(18)) && f.ObjectY(0, eq(4)) &&
               f.AntAt(2, 20, 2) && f.ObjectX(6, eq(20)) && f.ObjectY(6, lt(4));
    if (in(999, 1009)) return is("Telegraf") && cdf;
    if (in(1010, 1016)) return is("Kapka") && cdf;
    if (c == 1020 || c == 1021) return is("Puzzle") && f.Chain() && f.D();
    if (c == 1022) return is("Puzzle") && f.D() && f.Steps() > 202;
    if (c == 1023)
        return is("Telegraf") && f.Prev() && f.D() && f.ObjectAt(6, 20, 3) && f.AntAt(2, 20, 2);
    if (c == 1024) return is("Puzzle") && f.D() && f.Steps() > 321;
    if (c == 1025) return is("Puzzle") && f.D() && f.ObjectAt(0, 13, 15) && !f.ObjectAt(16, 13, 10);
    if (c == 1026) return is("Puzzle") && f.Prev() && f.D() && !f.ObjectAt(0, 13, 15);
    if (in(1030, 1033)) return is("Los") && cdf;
    // The closing lines of these rooms wait on the square before the last one: the last step
    // solves the room, and the cheer then takes the floor.
    if (c == 1034) return is("Los") && f.Chain() && f.D() && f.ObjectAt(6, 9, 8);
    if (c == 1040) return is("Tech") && cdf;
    if (c == 1041) return is("Tech") && cdf && (f.AntAt(0, 8, 21) || !f.ObjectAt(1, 1, 12));
    if (in(1042, 1046)) return is("Tech") && f.Prev() && f.D() && f.F();
    if (c == 1047) return is("Tech") && f.Prev() && f.D() && f.ObjectAt(1, 4, 7);
    if (c == 1048 || c == 1049) return is("Tech") && f.Prev() && f.D();
    if (in(1050, 1054)) return is("Rada") && cdf;
    if (c == 1059) return is("Rada") && f.D() && f.ObjectAt(5, 10, 4) && f.Line(4);
    if (in(1060, 1062)) return is("Merkur") && cdf;
    if (in(1070, 1090)) return is("Setkani3") && cdf;
    if (c == 1091) return is("Setkani3") && f.D() && f.AntX(3, eq(10)) && f.AntY(3, gt(2));
    if (c == 1092)
        return is("Setkani3") && f.Game().room.CurrentAnt == 3 && f.D() &&
               f.Game().moves.LeavesEaten > 0;
    if (in(1100, 1124)) return is("Telocvicna") && f.Chain() && f.D();
    if (in(1125, 1127))
        return is("Telocvicna") && f.Prev() && f.ObjectAt(9, 9, 7) && f.AntAt(0, 5, 8) && f.D();
    if (c == 1128 || c == 1129)
        return is("Telocvicna") && f.Prev() && f.ObjectAt(6, 2, 1) && f.ObjectAt(8, 2, 4) && f.D();
    if (in(1130, 1136)) return is("Telocvicna") && f.Prev() && f.AntAt(3, 9, 8) && f.D();
    if (c == 1137 || c == 1138) return is("Telocvicna") && f.Prev() && f.AntAt(2, 10, 4) && f.D();
    if (in(1150, 1156)) return is("Noty") && cdf;
    if (in(1160, 1164)) return is("Noty") && f.Chain() && f.D() && f.T() > 50000;
    if (in(1200, 1206)) return is("Koupel") && (f.J() == 2 || f.Prev()) && f.D() && f.Steps() > 96;
    if (c == 1207 || c == 1208) return is("Koupel") && cdf;
    if (in(1209, 1217)) return is("Koupel") && f.Chain() && f.D() && f.Steps() > 167;
    if (in(1220, 1226)) return is("Policejni stanice") && cdf;
    if (c == 1230) return is("Policejni stanice") && f.ObjectAt(13, 15, 5) && f.D();
    if (c == 1231)
        return is("Policejni stanice") && (f.ObjectAt(15, 14, 9) || f.ObjectAt(16, 14, 9)) &&
               f.AntAt(2, 17, 9) && f.D();
    if (c == 1232)
        return is("Policejni stanice") && f.ObjectAt(2, 13, 5) && f.ObjectAt(13, 15, 6) &&
               f.ObjectAt(11, 14, 2) && f.D();
    if (c == 1233)
        return is("Policejni stanice") && f.Prev() && f.ObjectAt(11, 14, 2) && f.AntAt(0, 14, 3) &&
               f.D();
    if (in(1250, 1262)) return is("Gravitace") && cdf;
    if (c == 1300) return is("Prihoriva") && f.Chain() && f.D() && f.T() > 22000;
    if (in(1301, 1310)) return is("Prihoriva") && f.Prev() && f.D();
    if (in(1400, 1403)) return is("Kratka chvile") && cdf;
    if (in(1410, 1412)) return is("Dlouha chvile") && f.Chain() && f.D();
    if (c == 1413) return is("Dlouha chvile") && f.Prev() && f.D() && f.T() > 123000;
    if (c == 1414) return is("Dlouha chvile") && f.Prev() && f.D();
    if (c == 1420)
        return is("Zahradnikova katastrofa") && f.Chain() && f.D() && !f.ObjectAt(4, 6, 3);
    if (c == 1430) return is("Vanoce") && f.Chain() && f.D() && f.ObjectAt(6, 2, 4);
    if (in(1440, 1443)) return is("Neporadek") && cdf;
    if (c == 1444) return is("Neporadek") && f.Chain() && f.D() && f.AntY(0, gt(6));
    if (in(1445, 1448)) return is("Neporadek") && f.Chain() && f.D();
    if (c == 1449) {
        const LineState& lines = f.Game().lines;
        return is("Neporadek") && f.Chain() &&
               !f.ObjectAt(6, lines.RememberedX, lines.RememberedY) && f.D();
    }
    if (c == 1500) return is("Lev1") && f.ObjectAt(1, 11, 3) && f.D();
    if (c == 1501) return is("Lev1") && f.Chain() && f.D();
    if (c == 1520) return is("Psaci stul") && f.AntAt(1, 11, 6) && f.D();
    if (in(1521, 1526)) return is("Psaci stul") && f.Chain() && f.D();
    // "More than seventy steps": said while the messenger is still on his way.
    if (in(1530, 1532)) return is("Merkur") && f.Chain() && f.D() && f.Steps() > 70;
    if (in(1540, 1542)) return is("Prvni kroky") && cdf;
    if (c == 1550)
        return is("Klicka") && f.Line(5) && f.ObjectY(6, le(16)) && f.T() > 53000 && f.D();
    if (c == 1551) return is("Klicka") && f.Prev() && f.D();
    if (in(8000, 8016)) return is("LBB") && cdf && f.Steps() > 0 && !f.Game().moves.Busy;
    if (in(8108, 8112)) return is("LBB") && !f.Self().Text.empty() && f.D();
    if (in(8200, 8212)) return is("LBB") && f.Game().lbb.LbbEndingCount >= 6 && f.Prev() && f.D();
    if (c == 8300) {
        bool antThere = false;
        for (std::size_t n = 0; n < 4; ++n) antThere = antThere || f.AntAt(n, 20, 7);
        return is("LBB") && f.Line(16) && f.D() && antThere;
    }
    if (in(8301, 8307)) return is("LBB") && f.Chain() && f.D();
    if (c == 8308) return is("LBB") && f.Line(16) && f.D() && f.Game().moves.LeavesEaten > 9;
    if (in(9000, 9008)) return is("Goodbye") && cdf;
    if (in(10000, 20000)) return is("Goodbye") && f.D() && f.Line(3);
    if (in(30000, 40000)) return is("Goodbye") && f.D() && f.Line(4);
    return false;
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

std::int32_t WordCodeIn(std::string_view word, std::int32_t language, std::int32_t base) {
    const std::string lower = LowerCaseCzech(word);
    for (const WordCode& entry : NumberWords) {
        if (PickField(entry.Word, '|', language) == lower) return base + entry.Offset;
    }
    if (base == 10000) return lower == "and" ? 11111 : base;
    for (const WordCode& entry : TimeWords) {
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
    if (!word.empty() && !dropLast) words.push_back(word);
    return words;
}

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
    const auto played =
        static_cast<std::int32_t>(std::nearbyint((now - farewell.StartTick) / 1000.0)) +
        static_cast<std::int32_t>(farewell.StoredPlayTime);
    TLanguageState english{LanguageEnglish};
    TLanguageState czech{LanguageCzech};
    const std::string text =
        UpperCaseCzech("..." + farewell.DurationToWords(played, english) + ".|..." +
                       farewell.DurationToWords(played, czech) + ".");
    const std::string words = farewell.DurationToWords(played, game.language) + " ";
    for (const std::string& word : SpokenWords(words, false)) {
        game.room.DialogLines.push_back(
            WordLine(WordCodeIn(word, game.language.Language, 30000), 2, text));
    }
}

}  // namespace

std::int32_t NumberWordCode(std::string_view word, std::int32_t base) {
    // Either language's word: the clips are named by the code alone.
    const std::int32_t english = WordCodeIn(word, LanguageEnglish, base);
    return english != base ? english : WordCodeIn(word, LanguageCzech, base);
}

bool TriggerHolds(const GameState& game, std::size_t j, std::uint32_t now) {
    if (j >= game.room.DialogLines.size()) return false;
    if (game.room.DialogLines[j].Said & 1) return false;
    // A line plays only in the room that the room table gives its trigger to; the room
    // compiler warns of any other line by the same table.
    if (!TriggerBelongsTo(CurrentCode(game.room), game.room.DialogLines[j].Trigger)) return false;
    return CodeHolds(CurrentCode(game.room), Facts(game, j, now));
}

void OnStoryLineStart(GameState& game, TickContext& context, std::size_t j,
                      const TFarewellSources& farewell) {
    const std::int32_t code = game.room.DialogLines[j].Trigger;
    const std::string_view room = CurrentCode(game.room);
    if (room == CodeSk && code == 203) {
        // It comes back after 12 to 24 seconds of silence.
        game.room.DialogLines[j].Delay = 12000 + 1000 * context.random.Random(13);
    } else if (room == "Neporadek" && code == 1448) {
        const bool there = game.room.Objects.size() > 6;
        game.lines.RememberedX = there ? game.room.Objects[6].X : -1;
        game.lines.RememberedY = there ? game.room.Objects[6].Y : -1;
    } else if (room == CodeGoodbye && code == 9003) {
        SpeakTotalSteps(game, j, farewell);
    } else if (room == CodeGoodbye && code == 9005) {
        SpeakTimePlayed(game, context.Now(), farewell);
    } else if (room == CodeGoodbye && code == 9007) {
        game.presentation.GoodbyeFadeStart = context.Now();
    }
}

void StoryLines(GameState& game, TickContext& context, const TFarewellSources& farewell) {
    if (game.room.IsUserRoom || game.lines.CurrentLine >= 0) return;
    const bool lbbEnding = RoomIs(game, CodeLbb) && game.lbb.LbbEndingCount >= 6;
    const bool replay = ReplayRunning(game) || game.moves.ReplayFinished || game.screen.ReplayMode;
    if (replay && !RoomIs(game, CodeTelocvicna) && !lbbEnding) return;
    const bool over = game.moves.SolvedTime != 0 || game.moves.LostTime != 0;
    if (over && !lbbEnding) return;
    if (!NoAntCaught(game.room) && !(RoomIs(game, CodeLbb) && LineSaid(game.room, 33))) return;

    const std::uint32_t now = context.Now();
    for (std::size_t j = 0; j < game.room.DialogLines.size(); ++j) {
        if (!TriggerHolds(game, j, now)) continue;
        const std::int32_t code = game.room.DialogLines[j].Trigger;
        if (!(code == 203 && RoomIs(game, CodeSk))) game.room.DialogLines[j].Said |= 1;
        OnStoryLineStart(game, context, j, farewell);
        StartLine(game, context, static_cast<std::int32_t>(j), false, TriggerClip(game, code));
        return;
    }
    game.lines.SpeechStarted = false;
}

}  // namespace vorn
