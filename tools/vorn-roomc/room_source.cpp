/*
 * Turns the text of a room source into a compiled room, and the text of a dialog-line source into
 * a list of lines, gathering errors by source line as it goes. For a room, the text is first
 * sorted into map rows and per-letter settings; once these agree, a RoomState is built from them
 * and checked against pictures, overlaps and the needs of the room's code. Objects and their
 * source records travel as two parallel lists and are renumbered together. The order of the steps
 * matters, since later ones index data that earlier ones have proved. One error anywhere means no
 * result.
 */
#include "tools/vorn-roomc/room_source.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "platform/text_encoding.h"
#include "platform/text_files.h"
#include "rooms/dialog_lines.h"
#include "rooms/number_text.h"
#include "rooms/random_source.h"
#include "rooms/room_codes.h"
#include "rooms/room_needs.h"
#include "rooms/user_room.h"

namespace vorn {

std::string SourceError::Text() const {
    return File + ":" + std::to_string(Line) + ": " + Message;
}

namespace {

// Map characters with a meaning of their own; every other character is a letter.
constexpr std::string_view MapCharacters = "*? PZGH<>^v()nubwxor";

// The board shows at most this many squares each way.
constexpr int MaxBoard = 24;

// The shaped blocks leave squares of their picture empty: their squares from the origin.
struct ShapedKind {
    std::int16_t Kind;
    // Pairs are (x, y), with y counted downwards. Kind 93, for example, fills (0, 0), (0, 1) and
    // (1, 1) and leaves (1, 0) open.
    std::vector<std::pair<int, int>> Squares;
};
// The list is built on the first call and then kept. CheckPictures takes begin and end from
// separate calls, so both calls must return the same vector.
const std::vector<ShapedKind>& ShapedKinds() {
    static const std::vector<ShapedKind> kinds = {
        {93, {{0, 0}, {0, 1}, {1, 1}}},         {94, {{1, 0}, {0, 1}, {1, 1}}},
        {95, {{0, 0}, {1, 0}, {0, 1}}},         {96, {{0, 0}, {1, 0}, {1, 1}}},
        {97, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}}, {98, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
        {99, {{1, 0}, {2, 0}, {0, 1}, {1, 1}}},
    };
    return kinds;
}

// Letters are held as single Windows-1250 bytes; messages are UTF-8, so a letter is converted
// before it is quoted.
std::string Quoted(char letter) {
    return "'" + Cp1250ToUtf8(std::string(1, letter)) + "'";
}

// The lowering itself works on UTF-8, hence the trip there and back. The result is Windows-1250
// again, so that it can be compared byte by byte with the keywords.
std::string Lower(std::string_view ansi) {
    return Utf8ToCp1250(LowerCaseCzech(Cp1250ToUtf8(ansi)));
}

std::string Square(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// What the source says about one letter. The line fields double as flags: source lines count from
// 1, so 0 means that no such line was accepted. They also give later errors a place to point to.
struct LetterInfo {
    std::int32_t MapLine = 0;  // first map row holding the letter; 0 = not in the map
    std::int32_t KindLine = 0;
    std::int16_t Kind = 0;
    std::int32_t EachLine = 0;
    std::int32_t DrawLine = 0;
    // In squares, from the object's origin to the top left square of its picture; negative values
    // go left or up.
    std::int16_t DrawDX = 0, DrawDY = 0;
    std::int32_t FramesLine = 0;
    // A count, at least 1 when given; 0 lets Build choose the default for the kind.
    std::int32_t Frames = 0;
    std::int32_t IndexLine = 0;
    // The number of the letter's first object in reading order; its further objects take the
    // numbers that follow.
    std::int32_t Index = 0;
};

struct MapRow {
    // One byte is one square, so the size of the text is the width of the row.
    std::string Text;  // prepared, Windows-1250
    std::int32_t Line = 0;
};

// Compiles one source, once: the rows, letters and facings collected in the members are not reset
// between runs. It keeps references to the input and the error list, so both must outlive it.
class Compiler {
  public:
    Compiler(const RoomSourceInput& input, std::vector<SourceError>& errors)
        : in_(input), errors_(errors) {}

    std::optional<CompiledRoomSource> Run();

  private:
    // Only records the error. The caller decides whether to go on, which lets one run report many
    // faults; Run later compares the size of the list to see whether something went wrong.
    void Error(std::int32_t line, std::string message) {
        errors_.push_back(SourceError{std::string(in_.FileName), line, std::move(message)});
    }

    void ReadLines();
    void KeywordLine(const std::string& line, std::int32_t n);
    bool CheckMap();
    void CheckLetters();
    void Build(RoomState& state, std::vector<TSourceObject>& sources);
    void CheckPictures(const RoomState& state, const std::vector<TSourceObject>& sources);
    void CheckOverlaps(const RoomState& state);
    bool Order(RoomState& state, std::vector<TSourceObject>& sources);
    void CheckNeeds(const RoomState& state);
    void CheckBackground();

    // A letter value "L numbers...": the letter and exactly `count` whole numbers.
    std::optional<std::pair<char, std::vector<std::int32_t>>> LetterValue(std::string_view value,
                                                                          std::size_t count,
                                                                          std::int32_t n,
                                                                          std::string_view keyword);
    std::optional<std::int32_t> NumberValue(std::string_view value, std::int32_t n,
                                            std::string_view keyword, std::int32_t low,
                                            std::int32_t high);

    std::int32_t FirstMapLine() const { return rows_.empty() ? 0 : rows_.front().Line; }

    const RoomSourceInput& in_;
    std::vector<SourceError>& errors_;
    std::vector<MapRow> rows_;
    std::map<char, LetterInfo> letters_;
    // The whole facing lines, kept until the ants exist. heroLineNumbers_ runs parallel and holds
    // their source lines.
    std::vector<std::string> heroLines_;
    std::vector<std::int32_t> heroLineNumbers_;
    // The line numbers tell "not given" apart from an explicit value 0, which the values
    // themselves cannot.
    std::int32_t backgroundLine_ = 0, styleLine_ = 0;
    std::uint8_t background_ = 0, style_ = 0;
};

// Splits at blanks, tabs and commas, so "3, 4" and "3 4" read alike and runs of separators count
// as one. Empty text gives an empty list, not a failure; one bad word refuses the whole text.
std::optional<std::vector<std::int32_t>> Numbers(std::string_view text) {
    std::vector<std::int32_t> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == ',') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != ',')
            ++end;
        const auto number = ParseInt32(text.substr(i, end - i));
        if (!number) return std::nullopt;
        numbers.push_back(*number);
        i = end;
    }
    return numbers;
}

// Both limits are included. A missing number, a second number, a word and a value out of range get
// the same message, which names the range.
std::optional<std::int32_t> Compiler::NumberValue(std::string_view value, std::int32_t n,
                                                  std::string_view keyword, std::int32_t low,
                                                  std::int32_t high) {
    const auto numbers = Numbers(value);
    if (!numbers || numbers->size() != 1 || (*numbers)[0] < low || (*numbers)[0] > high) {
        Error(n, std::string(keyword) + " needs one whole number from " + std::to_string(low) +
                     " to " + std::to_string(high));
        return std::nullopt;
    }
    return (*numbers)[0];
}

// "A 5" with a count of 1 gives the letter A and the list {5}. The letter must stand alone: "AB 5"
// is refused, and so is "A,5", since only a blank or tab may follow it. A count of 0 demands that
// nothing but separators follows the letter.
std::optional<std::pair<char, std::vector<std::int32_t>>> Compiler::LetterValue(
    std::string_view value, std::size_t count, std::int32_t n, std::string_view keyword) {
    const std::string usage = std::string(keyword) + " needs a letter" +
                              (count == 0   ? std::string()
                               : count == 1 ? std::string(" and a number")
                                            : " and " + std::to_string(count) + " numbers");
    if (value.empty() || (value.size() > 1 && value[1] != ' ' && value[1] != '\t')) {
        Error(n, usage);
        return std::nullopt;
    }
    const char letter = value[0];
    const auto numbers = Numbers(value.substr(1));
    if (!numbers || numbers->size() != count) {
        Error(n, usage);
        return std::nullopt;
    }
    // Such a character already means something in the map, so settings attached to it would never
    // reach an object built from a letter.
    if (MapCharacters.find(letter) != std::string_view::npos) {
        Error(n, Quoted(letter) +
                     " is a map character of its own, not a letter: give the object "
                     "a letter and a kind line");
        return std::nullopt;
    }
    return std::make_pair(letter, *numbers);
}

// Handles one prepared line that is not a map row. Keywords are matched on a lowered copy, but
// values are cut from the line as written, so a letter keeps its case. Each branch either stores
// its setting or records an error, and then returns; a line that reaches the end matched no
// keyword.
void Compiler::KeywordLine(const std::string& line, std::int32_t n) {
    const std::string lower = Lower(line);
    // The keyword must end where the line ends or at a colon, blank or tab, so "kindly" is not
    // taken for "kind". The length is tested before the next character is read.
    auto is = [&](std::string_view keyword) {
        if (lower.compare(0, keyword.size(), keyword) != 0) return false;
        return lower.size() == keyword.size() || lower[keyword.size()] == ':' ||
               lower[keyword.size()] == ' ' || lower[keyword.size()] == '\t';
    };
    // The value: what follows the first ":", or the keyword and its blanks.
    auto valueAfter = [&](std::string_view keyword) {
        // A colon counts as the separator only directly after the keyword or one character later.
        // In "kind: A 5" it stands at 4 and in "kind : A 5" at 5, both within 4 + 1; a colon
        // further on belongs to the value.
        const std::size_t colon = line.find(':');
        std::string_view rest = colon != std::string::npos && colon <= keyword.size() + 1
                                    ? std::string_view(line).substr(colon + 1)
                                    : std::string_view(line).substr(keyword.size());
        return std::string(TrimText(rest));
    };

    // Known keywords of custom rooms get a message of their own, which says what to write instead,
    // rather than the general one at the end.
    for (std::string_view custom : {"object", "solution", "map size", "show lift-zones"}) {
        if (is(custom)) {
            Error(n, "\"" + std::string(custom) +
                         "\" is for custom rooms only; a built-in room uses kind, frames and "
                         "background lines");
            return;
        }
    }
    // Several spellings lead to one hero. The last one is spelled with the Windows-1250 byte of
    // the accented i, because the line is in that encoding here.
    for (std::string_view hero :
         {"pirk", "zob", "gorandic", "gorandik", "harro", "harik", "har\xEDk"}) {
        if (!is(hero)) continue;
        const std::string value = valueAfter(hero);
        // The value is not lowered, so both v and V are accepted for facing down.
        if (value.size() != 1 ||
            std::string_view("^>v<V").find(value[0]) == std::string_view::npos) {
            Error(n, "a facing is one of ^ > v <");
            return;
        }
        heroLines_.push_back(line);
        heroLineNumbers_.push_back(n);
        return;
    }
    if (is("theme")) return;  // read by the background painter, not here
    // A repeated line is an error, yet its value is still read so that a bad number in it is
    // reported too. The range 0 to 255 makes the cast to a byte lossless. Background 0 is later
    // treated as having no picture to check.
    if (is("background")) {
        if (backgroundLine_)
            Error(n, "a second background line (the first is line " +
                         std::to_string(backgroundLine_) + ")");
        if (const auto v = NumberValue(valueAfter("background"), n, "background", 0, 255)) {
            background_ = static_cast<std::uint8_t>(*v);
            backgroundLine_ = n;
        }
        return;
    }
    if (is("style")) {
        if (styleLine_)
            Error(n, "a second style line (the first is line " + std::to_string(styleLine_) + ")");
        if (const auto v = NumberValue(valueAfter("style"), n, "style", 0, 255)) {
            style_ = static_cast<std::uint8_t>(*v);
            styleLine_ = n;
        }
        return;
    }
    auto twice = [&](std::int32_t earlier, char letter, std::string_view keyword) {
        if (!earlier) return false;
        Error(n, "a second " + std::string(keyword) + " line for " + Quoted(letter) +
                     " (the first is line " + std::to_string(earlier) + ")");
        return true;
    };
    // KindLine is set only once the kind is known to have a picture. Build and CheckPictures rely
    // on that: a letter with a KindLine has a usable kind.
    if (is("kind")) {
        const auto v = LetterValue(valueAfter("kind"), 1, n, "kind");
        if (!v) return;
        LetterInfo& info = letters_[v->first];
        if (twice(info.KindLine, v->first, "kind")) return;
        const std::int32_t kind = v->second[0];
        if (!in_.Objects || !in_.Objects->Find(kind)) {
            Error(n, "kind " + std::to_string(kind) + " has no picture in the object list");
            return;
        }
        info.KindLine = n;
        info.Kind = static_cast<std::int16_t>(kind);
        return;
    }
    // Takes a bare letter, count 0. Build collects the letters marked this way and hands them to
    // the map reader.
    if (is("each")) {
        const auto v = LetterValue(valueAfter("each"), 0, n, "each");
        if (!v) return;
        LetterInfo& info = letters_[v->first];
        if (twice(info.EachLine, v->first, "each")) return;
        info.EachLine = n;
        return;
    }
    if (is("draw")) {
        const auto v = LetterValue(valueAfter("draw"), 2, n, "draw");
        if (!v) return;
        LetterInfo& info = letters_[v->first];
        if (twice(info.DrawLine, v->first, "draw")) return;
        if (std::abs(v->second[0]) > 24 || std::abs(v->second[1]) > 24) {
            Error(n, "a picture offset lies within -24..24 squares");
            return;
        }
        info.DrawLine = n;
        info.DrawDX = static_cast<std::int16_t>(v->second[0]);
        info.DrawDY = static_cast<std::int16_t>(v->second[1]);
        return;
    }
    if (is("frames")) {
        const auto v = LetterValue(valueAfter("frames"), 1, n, "frames");
        if (!v) return;
        LetterInfo& info = letters_[v->first];
        if (twice(info.FramesLine, v->first, "frames")) return;
        // Refusing 0 keeps it free to mean "no frames line", and Build may subtract 1 from a given
        // count.
        if (v->second[0] < 1) {
            Error(n, "frames needs a count of at least 1");
            return;
        }
        info.FramesLine = n;
        info.Frames = v->second[0];
        return;
    }
    if (is("index")) {
        const auto v = LetterValue(valueAfter("index"), 1, n, "index");
        if (!v) return;
        LetterInfo& info = letters_[v->first];
        if (twice(info.IndexLine, v->first, "index")) return;
        // Only the lower limit can be tested here. The upper one depends on how many objects the
        // room has, so Order checks it.
        if (v->second[0] < 0) {
            Error(n, "an object number is 0 or more");
            return;
        }
        info.IndexLine = n;
        info.Index = v->second[0];
        return;
    }
    Error(n, "neither a map row (\"*...\") nor a keyword line");
}

// Sorts the source into rows_ and settings. Lines are counted before blank ones are dropped, so
// the numbers match the file. A bad line is reported and skipped, and reading goes on.
void Compiler::ReadLines() {
    const std::vector<std::string> lines = SplitLines(in_.Text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto n = static_cast<std::int32_t>(i + 1);
        // This must come before the conversion, which expects UTF-8. The lossless test after it
        // matters for the map: a replaced character would silently become another square.
        if (!IsValidUtf8(lines[i])) {
            Error(n, "the line is not UTF-8");
            continue;
        }
        bool lossless = false;
        const std::string ansi = Utf8ToCp1250(lines[i], &lossless);
        if (!lossless) {
            Error(n, "the line holds a character that Windows-1250 lacks");
            continue;
        }
        std::string prepared = PrepareScriptLine(ansi);
        if (prepared.empty()) continue;
        if (IsScriptMapRow(prepared)) {
            rows_.push_back(MapRow{std::move(prepared), n});
        } else {
            KeywordLine(prepared, n);
        }
    }
}

// Proves the shape that later steps index by: a rectangle from 3 x 3 to 24 x 24. False stops the
// compile at once. Missing walls are recorded but still give true, so that the errors of
// CheckLetters come out in the same run.
bool Compiler::CheckMap() {
    if (rows_.empty()) {
        Error(1, "the source has no map rows");
        return false;
    }
    const std::size_t width = rows_.front().Text.size();
    // Uneven rows do not stop the loop: each of them is reported, and the size limit is tested as
    // well, before the check gives up.
    bool even = true;
    for (const MapRow& row : rows_) {
        if (row.Text.size() != width) {
            Error(row.Line, "this map row is " + std::to_string(row.Text.size()) +
                                " squares long, the first one " + std::to_string(width));
            even = false;
        }
    }
    if (width > MaxBoard || rows_.size() > MaxBoard) {
        Error(rows_.front().Line, "the map is " + std::to_string(width) + " x " +
                                      std::to_string(rows_.size()) +
                                      " squares; the board shows at most 24 x 24");
        return false;
    }
    if (!even) return false;
    const int w = static_cast<int>(width), h = static_cast<int>(rows_.size());
    if (w < 3 || h < 3) {
        Error(rows_.front().Line, "a room needs at least 3 x 3 squares");
        return false;
    }
    // The first and last row must be wall throughout, the rows between at both ends. The break
    // limits this to one error a row.
    for (int y = 0; y < h; ++y) {
        const std::string& text = rows_[static_cast<std::size_t>(y)].Text;
        for (int x = 0; x < w; ++x) {
            const bool edge = y == 0 || y == h - 1 || x == 0 || x == w - 1;
            if (edge && text[static_cast<std::size_t>(x)] != '*') {
                Error(rows_[static_cast<std::size_t>(y)].Line,
                      "missing wall at " + Square(x, y) + ": the room must be surrounded by walls");
                break;
            }
        }
    }
    return true;
}

// Compares map and settings both ways. The first pass creates an entry for a letter found in the
// map alone, and the second then finds either a letter without a kind or settings without a
// letter.
void Compiler::CheckLetters() {
    for (const MapRow& row : rows_)
        for (char c : row.Text)
            if (MapCharacters.find(c) == std::string_view::npos) {
                LetterInfo& info = letters_[c];
                if (!info.MapLine) info.MapLine = row.Line;
            }
    for (const auto& [letter, info] : letters_) {
        if (!info.MapLine) {
            // An unused letter is reported at each of its accepted lines, since they all have to
            // go or be changed.
            for (std::int32_t line :
                 {info.KindLine, info.EachLine, info.DrawLine, info.FramesLine, info.IndexLine})
                if (line) Error(line, Quoted(letter) + " is not in the map");
            continue;
        }
        if (!info.KindLine) Error(info.MapLine, "letter " + Quoted(letter) + " has no kind line");
    }
}

// Fills the state from rows and settings, and one source record per object in the same order. It
// needs a rectangular map and a kind for each letter, which Run makes sure of beforehand.
void Compiler::Build(RoomState& state, std::vector<TSourceObject>& sources) {
    std::vector<std::string> map;
    for (const MapRow& row : rows_) map.push_back(row.Text);
    std::string own;
    for (const auto& [letter, info] : letters_)
        if (info.EachLine) own += letter;
    SeededRandom random;
    // The ants must be in the state before the facings are applied and before the test below for
    // heroes who are absent.
    BuildRoomFromMap(state, map, random, own);
    ApplyHeroKeywords(state, heroLines_);
    for (std::size_t h = 0; h < heroLines_.size(); ++h) {
        // A facing for a hero that is not in the room says nothing.
        const std::string lower = Lower(heroLines_[h]);
        // A prefix is enough, because KeywordLine let only the known spellings through. "gor"
        // covers both forms of Gorandic, and what is left over is Harro.
        const Hero hero = lower.rfind("pirk", 0) == 0  ? Hero::Pirk
                          : lower.rfind("zob", 0) == 0 ? Hero::Zob
                          : lower.rfind("gor", 0) == 0 ? Hero::Gorandic
                                                       : Hero::Harro;
        const bool present = std::any_of(state.Ants.begin(), state.Ants.end(),
                                         [hero](const TAnt& a) { return a.Hero == hero; });
        if (!present) {
            Error(heroLineNumbers_[h],
                  std::string("a facing for ") + HeroLetter(hero) + ", who is not in the map");
        }
    }
    state.RoomStyle = style_;
    state.RoomBackground = background_;

    for (TObjekt& o : state.Objects) {
        TSourceObject source;
        // The line of the row in which the object's origin lies. The clamp keeps the index inside
        // rows_ even for an origin off the grid; squares out there are reported by CheckOverlaps.
        source.Line =
            rows_[static_cast<std::size_t>(std::clamp<int>(o.Y, 0, state.RoomHeight - 1))].Line;
        // KindCustom marks an object made from a letter. The map alone cannot tell its real kind,
        // so kind, frames and picture offset are filled in from the letter's settings.
        if (o.Kind == KindCustom) {
            const LetterInfo& info = letters_[o.Letter];
            source.Letter = Cp1250ToUtf8(std::string(1, o.Letter));
            o.Kind = info.Kind;
            // LastFrame is an index, so 8 frames give 7. Without a frames line, fire and catcher
            // run to frame 7 and other kinds stay on frame 0.
            o.LastFrame = info.Frames > 0                                       ? info.Frames - 1
                          : (info.Kind == KindFire || info.Kind == KindCatcher) ? 7
                                                                                : 0;
            o.Frame = 0;
            o.DrawDX = info.DrawDX;
            o.DrawDY = info.DrawDY;
        } else {
            // Objects drawn with map characters have no settings, so their character is read back
            // from the map. The first cell is used because the origin itself need not be one of
            // the object's squares.
            const TObjektCell& first = o.Cells.front();
            source.Letter = std::string(1, rows_[static_cast<std::size_t>(o.Y + first.DY)]
                                               .Text[static_cast<std::size_t>(o.X + first.DX)]);
        }
        sources.push_back(std::move(source));
    }
}

// Checks that what the player sees matches what the object occupies. It must run before Order,
// while index i means the same object in both lists as Build left them, and before Run clears the
// letters.
void Compiler::CheckPictures(const RoomState& state, const std::vector<TSourceObject>& sources) {
    // Each letter is reported once.
    std::set<char> reported;
    for (std::size_t i = 0; i < state.Objects.size(); ++i) {
        const TObjekt& o = state.Objects[i];
        if (o.Letter == 0 || o.Kind == KindPlain || reported.count(o.Letter)) continue;
        // The entry exists: CheckLetters made one for each letter of the map.
        const LetterInfo& info = letters_.at(o.Letter);
        const TPictureSize* picture = in_.Objects->Find(o.Kind);
        if (!picture) continue;  // refused at its kind line already
        // A missing frames line counts as 0 here and so passes.
        if (info.Frames > picture->Patterns) {
            Error(info.FramesLine, "kind " + std::to_string(o.Kind) + " has only " +
                                       std::to_string(picture->Patterns) + " frames");
            reported.insert(o.Letter);
            continue;
        }
        if (picture->Width % 32 != 0 || picture->Height % 32 != 0) {
            Error(info.KindLine, "the picture of kind " + std::to_string(o.Kind) +
                                     " is not drawn in whole squares; it is no room object");
            reported.insert(o.Letter);
            continue;
        }
        // A square is 32 pixels, so a picture of 64 x 32 covers 2 x 1 squares.
        const int sw = picture->Width / 32, sh = picture->Height / 32;
        std::set<std::pair<int, int>> solid;
        // Squares that carry an arrow are left out of the comparison with the picture.
        for (const TObjektCell& c : o.Cells)
            if (c.Arrow == Arrow::None) solid.insert({c.DX, c.DY});
        // Without a draw line the solid squares must equal the picture's squares exactly, neither
        // more nor fewer. For a 2 x 1 picture that is (0, 0) and (1, 0); a shaped kind uses its
        // own list instead of the full rectangle.
        if (!info.DrawLine) {
            std::set<std::pair<int, int>> expected;
            const auto shaped = std::find_if(ShapedKinds().begin(), ShapedKinds().end(),
                                             [&](const ShapedKind& k) { return k.Kind == o.Kind; });
            if (shaped != ShapedKinds().end()) {
                expected.insert(shaped->Squares.begin(), shaped->Squares.end());
            } else {
                for (int dx = 0; dx < sw; ++dx)
                    for (int dy = 0; dy < sh; ++dy) expected.insert({dx, dy});
            }
            if (solid != expected) {
                Error(sources[i].Line,
                      "the squares of " + Quoted(o.Letter) + " do not match the picture of kind " +
                          std::to_string(o.Kind) + " (" + std::to_string(sw) + " x " +
                          std::to_string(sh) + " squares from its origin " + Square(o.X, o.Y) +
                          "); give the letter exactly those squares, or a draw line");
                reported.insert(o.Letter);
            }
            continue;
        }
        // A picture drawn away from the object: the object lies inside it, and it hides no one.
        for (const auto& [dx, dy] : solid) {
            // The right and lower limits are excluded. With an offset of -1 and a picture 3
            // squares wide, dx may be -1, 0 or 1, and 2 is already outside.
            if (dx < o.DrawDX || dy < o.DrawDY || dx >= o.DrawDX + sw || dy >= o.DrawDY + sh) {
                Error(info.DrawLine, "the square " + Square(o.X + dx, o.Y + dy) + " of " +
                                         Quoted(o.Letter) + " lies outside its picture");
                reported.insert(o.Letter);
                break;
            }
        }
        // From here on the picture is placed in room squares instead of squares counted from the
        // object's origin.
        const int left = o.X + o.DrawDX, top = o.Y + o.DrawDY;
        if (left < 0 || top < 0 || left + sw > state.RoomWidth || top + sh > state.RoomHeight) {
            Error(info.DrawLine, "the picture of " + Quoted(o.Letter) +
                                     " reaches outside the grid (from " + Square(left, top) + ", " +
                                     std::to_string(sw) + " x " + std::to_string(sh) + " squares)");
            reported.insert(o.Letter);
            continue;
        }
        // Visits the picture's squares that the object does not fill itself. Something standing
        // there would be covered by the picture, so ants and the cells of other objects are looked
        // for.
        for (int px = 0; px < sw; ++px) {
            for (int py = 0; py < sh; ++py) {
                const int x = left + px, y = top + py;
                // The solid squares are stored relative to the origin, so the room square is
                // converted back before the lookup.
                if (solid.count({x - o.X, y - o.Y})) continue;
                std::string who;
                for (const TAnt& a : state.Ants)
                    if (a.X == x && a.Y == y) who = std::string("the ant ") + HeroLetter(a.Hero);
                // An ant found on the square is named first, and the search through the objects
                // then does not start. The object itself is passed over, since its own arrow
                // squares may lie under its picture.
                for (std::size_t j = 0; j < state.Objects.size() && who.empty(); ++j) {
                    if (j == i) continue;
                    for (const TObjektCell& c : state.Objects[j].Cells)
                        if (state.Objects[j].X + c.DX == x && state.Objects[j].Y + c.DY == y)
                            who = "the object " + sources[j].Letter;
                }
                if (!who.empty()) {
                    Error(info.DrawLine, "the picture of " + Quoted(o.Letter) + " overlaps " + who +
                                             " at " + Square(x, y));
                    // Marks the letter so that its further objects are passed over. The loops go
                    // on, so this object still reports its other covered squares.
                    reported.insert(o.Letter);
                }
            }
        }
    }
}

// No two things may start on one square. Unlike the picture check, this one counts the squares
// with arrows too.
void Compiler::CheckOverlaps(const RoomState& state) {
    std::map<std::pair<int, int>, std::string> taken;
    auto take = [&](int x, int y, const std::string& who, std::int32_t line) {
        if (!InsideRoom(state, x, y)) {
            Error(line, who + " lies outside the grid at " + Square(x, y));
            return;
        }
        // The map keeps the first owner of a square, as emplace does not replace an entry. If
        // three things share a square, the second and the third are each reported against the
        // first.
        const auto [it, fresh] = taken.emplace(std::make_pair(x, y), who);
        if (!fresh) Error(line, who + " and " + it->second + " share the square " + Square(x, y));
    };
    // The row is looked up before take tests the position, so it is clamped to keep the index
    // inside rows_.
    for (const TAnt& a : state.Ants)
        take(a.X, a.Y, std::string("the ant ") + HeroLetter(a.Hero),
             rows_[static_cast<std::size_t>(std::clamp<int>(a.Y, 0, state.RoomHeight - 1))].Line);
    for (const TObjekt& o : state.Objects)
        for (const TObjektCell& c : o.Cells)
            take(o.X + c.DX, o.Y + c.DY, "an object of kind " + std::to_string(o.Kind),
                 rows_[static_cast<std::size_t>(
                           std::clamp<int>(o.Y + c.DY, 0, state.RoomHeight - 1))]
                     .Line);
}

// Gives the objects their final numbers, which are their places in the list. Letters with an index
// line go first and take consecutive numbers; the rest fill the free ones in reading order. With
// five objects, two of them B, "index B 3" gives the Bs 3 and 4 and the others 0, 1 and 2. False
// means that an error was recorded and nothing was moved.
bool Compiler::Order(RoomState& state, std::vector<TSourceObject>& sources) {
    const std::size_t count = state.Objects.size();
    std::vector<std::size_t> reading(count);
    for (std::size_t i = 0; i < count; ++i) reading[i] = i;
    // Reading order is by row, then by column of the origin. Sorting indices leaves the objects
    // where they are, and the stable sort keeps ties in their built order.
    std::stable_sort(reading.begin(), reading.end(), [&](std::size_t a, std::size_t b) {
        const TObjekt& l = state.Objects[a];
        const TObjekt& r = state.Objects[b];
        return l.Y != r.Y ? l.Y < r.Y : l.X < r.X;
    });
    // 64 bits, because next may be stepped past the largest index an index line can give. -1 means
    // not numbered yet.
    std::vector<std::int64_t> number(count, -1);
    std::vector<std::int32_t> takenBy(count, 0);  // line of the index line that took a number
    bool ok = true;
    std::vector<std::pair<std::int32_t, char>> indexed;
    // Sorted by source line, so that when two letters claim the same number, the later line in the
    // file gets the error.
    for (const auto& [letter, info] : letters_)
        if (info.IndexLine && info.MapLine) indexed.push_back({info.IndexLine, letter});
    std::sort(indexed.begin(), indexed.end());
    for (const auto& [line, letter] : indexed) {
        std::int64_t next = letters_[letter].Index;
        for (std::size_t i : reading) {
            if (state.Objects[i].Letter != letter) continue;
            if (next >= static_cast<std::int64_t>(count)) {
                Error(line, "object number " + std::to_string(next) +
                                " leaves a gap: the room has " + std::to_string(count) +
                                " objects, numbered 0 to " + std::to_string(count - 1));
                ok = false;
                // Gives up on this letter only; the remaining index lines are still tried, so
                // their errors come out too.
                break;
            }
            const auto slot = static_cast<std::size_t>(next);
            if (takenBy[slot]) {
                Error(line, "object number " + std::to_string(next) + " is taken already (line " +
                                std::to_string(takenBy[slot]) + ")");
                ok = false;
                break;
            }
            takenBy[slot] = line;
            number[i] = next++;
        }
    }
    if (!ok) return false;
    // The search for a free slot cannot run off the end: there are as many unnumbered objects as
    // free slots. The -1 just marks a slot as used, since any value but 0 does.
    std::size_t free = 0;
    for (std::size_t i : reading) {
        if (number[i] >= 0) continue;
        while (takenBy[free]) ++free;
        takenBy[free] = -1;
        number[i] = static_cast<std::int64_t>(free);
    }
    std::vector<TObjekt> objects(count);
    std::vector<TSourceObject> ordered(count);
    // By now the numbers are a permutation of 0 to count - 1, so each slot is filled exactly once.
    // Objects and sources move together to stay parallel.
    for (std::size_t i = 0; i < count; ++i) {
        const auto slot = static_cast<std::size_t>(number[i]);
        objects[slot] = std::move(state.Objects[i]);
        ordered[slot] = std::move(sources[i]);
    }
    state.Objects = std::move(objects);
    sources = std::move(ordered);
    return true;
}

// Holds the finished room against what its code demands. Object numbers are compared here, so it
// must run after Order. Most faults belong to no single line and are put on the first map row.
void Compiler::CheckNeeds(const RoomState& state) {
    const std::int32_t line = FirstMapLine();
    const std::string room = "the room \"" + std::string(in_.Code) + "\"";
    const TRoomNeeds needs = NeedsOfRoom(in_.Code);
    // Numbers start at 0: a need for object 4 takes at least five objects.
    for (std::int32_t n : needs.Objects)
        if (n >= static_cast<std::int32_t>(state.Objects.size()))
            Error(line, room + " needs an object " + std::to_string(n) +
                            " (its story or behaviour names it); it has " +
                            std::to_string(state.Objects.size()) + " objects");
    for (std::int32_t n : needs.Ants)
        if (n >= static_cast<std::int32_t>(state.Ants.size()))
            Error(line, room + " needs an ant " + std::to_string(n) +
                            " (its story or behaviour names it); it has " +
                            std::to_string(state.Ants.size()) + " ants");
    // An object that does not exist has no position to compare and is passed over.
    for (const TStartSquare& s : StartSquares()) {
        if (s.Code != in_.Code || s.Object >= static_cast<std::int32_t>(state.Objects.size()))
            continue;
        const TObjekt& o = state.Objects[static_cast<std::size_t>(s.Object)];
        if (o.X != s.X || o.Y != s.Y)
            Error(line, room + " starts object " + std::to_string(s.Object) + " at " +
                            Square(s.X, s.Y) + " (a line waits for it to leave); it is at " +
                            Square(o.X, o.Y));
    }
    for (const TKindNeed& k : KindNeeds()) {
        if (k.Code != in_.Code) continue;
        // A negative number asks for the kind anywhere in the room; otherwise the one object named
        // must have it.
        if (k.Object < 0) {
            const bool found = std::any_of(state.Objects.begin(), state.Objects.end(),
                                           [&](const TObjekt& o) { return o.Kind == k.Kind; });
            if (!found)
                Error(line, room + " needs " + std::string(k.What) + " (kind " +
                                std::to_string(k.Kind) + ")");
            continue;
        }
        if (k.Object >= static_cast<std::int32_t>(state.Objects.size())) continue;
        const TObjekt& o = state.Objects[static_cast<std::size_t>(k.Object)];
        if (o.Kind != k.Kind)
            Error(line, room + ": object " + std::to_string(k.Object) + " is " +
                            std::string(k.What) + ", kind " + std::to_string(k.Kind) +
                            " (it is kind " + std::to_string(o.Kind) + ")");
    }
    if (in_.Code == CodeNoty) {
        // A note's row is its pitch: the four waves Note1 .. Note4.
        for (const std::size_t n : NotyNoteObjects) {
            if (n >= state.Objects.size()) continue;
            const TObjekt& o = state.Objects[n];
            if (o.Y < NotyFirstNoteRow || o.Y > NotyLastNoteRow)
                Error(line, room + ": the note object " + std::to_string(n) + " stands on row " +
                                std::to_string(o.Y) + "; notes sound on rows 1 to 4");
        }
    }
    // Without a background line the value is 0, which fails as well. The error then has no line of
    // its own and goes to the first map row.
    if (in_.Code == CodeSk && background_ != 6)
        Error(backgroundLine_ ? backgroundLine_ : line,
              room + " is the window room: its background is 6, the window with its buttons");
    // A negative count is the shortfall, so it is negated for the message: -2 is reported as "2
    // short". One room code is exempt.
    if (in_.Code != CodeLbb && CountSpareDrops(state) < 0)
        Error(line, "there are more lift zones than drops (" +
                        std::to_string(-CountSpareDrops(state)) + " short)");
}

// Skipped for background 0 and when no terrain list was given. It needs at least one map row, so
// it runs after CheckMap.
void Compiler::CheckBackground() {
    if (!background_ || !in_.Terrain) return;
    // Backgrounds count from 1 and pictures from 0: background 6 looks up picture 5.
    const TPictureSize* picture = in_.Terrain->Find(background_ - 1);
    if (!picture) {
        Error(backgroundLine_, "background " + std::to_string(background_) +
                                   " has no picture in the terrain list (a room's own background "
                                   "is painted by content/graphics/tools/terrain_gen.py)");
        return;
    }
    const int w = static_cast<int>(rows_.front().Text.size()), h = static_cast<int>(rows_.size());
    // Backgrounds are stored at a quarter of their size (8 pixels a square), or at full size; a
    // quarter-size picture of the whole play area paints a smaller room's surroundings too.
    const bool quarter = picture->Width == w * 8 && picture->Height == h * 8;
    const bool full = picture->Width == w * 32 && picture->Height == h * 32;
    const bool playArea = picture->Width == 24 * 8 && picture->Height == 24 * 8;
    if (!quarter && !full && !playArea)
        Error(backgroundLine_,
              "background " + std::to_string(background_) + " (" + std::to_string(picture->Width) +
                  " x " + std::to_string(picture->Height) + " pixels) does not fit a room of " +
                  std::to_string(w) + " x " + std::to_string(h) + " squares");
}

// Runs the steps with two gates, before Build and before the result. Between them, faults are
// collected as far as the data allows, so one run shows as many as possible.
std::optional<CompiledRoomSource> Compiler::Run() {
    // Compared by size, so errors already in the list when the run starts do not count against
    // this source.
    const std::size_t before = errors_.size();
    // CheckPictures uses the object list without testing it again.
    if (!in_.Objects) {
        Error(0, "no object list to check the kinds against");
        return std::nullopt;
    }
    ReadLines();
    if (!CheckMap()) return std::nullopt;
    CheckLetters();
    // Build takes the kind of each letter for granted, so an unclean source must not get past this
    // point.
    if (errors_.size() != before) return std::nullopt;
    CheckBackground();

    RoomState state;
    CompiledRoomSource result;
    Build(state, result.Objects);
    CheckPictures(state, result.Objects);
    CheckOverlaps(state);
    // Numbering comes after the checks that pair objects with sources by index, and before
    // CheckNeeds, which looks objects up by their final number.
    if (!Order(state, result.Objects)) return std::nullopt;
    CheckNeeds(state);
    if (errors_.size() != before) return std::nullopt;
    // CheckPictures and Order find objects by letter, so the letters may go only now. The source
    // records keep theirs for the listing.
    for (TObjekt& o : state.Objects) o.Letter = 0;
    result.Room = CompiledRoomFromState(state);
    return result;
}

}  // namespace

// Uses a fresh Compiler for the call. Each path on which Run gives nothing has recorded an error
// first, so a failure comes with at least one message.
Result<CompiledRoomSource, std::vector<SourceError>> CompileRoomSource(
    const RoomSourceInput& input) {
    std::vector<SourceError> errors;
    Compiler compiler(input, errors);
    std::optional<CompiledRoomSource> room = compiler.Run();
    if (!room) return errors;
    return std::move(*room);
}

// Each line is checked on its own and a bad one is skipped, so one run reports faults throughout
// the source. A single error still refuses the whole list; otherwise the lines keep their order in
// the source.
Result<std::vector<TReplika>, std::vector<SourceError>> CompileLinesSource(
    std::string_view text, std::string_view fileName, std::string_view code) {
    std::vector<SourceError> errors;
    auto error = [&](std::size_t line, std::string message) {
        errors.push_back(SourceError{std::string(fileName), static_cast<std::int32_t>(line),
                                     std::move(message)});
    };
    std::vector<TReplika> result;
    const std::vector<std::string> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t n = i + 1;
        const std::string_view line = TrimText(lines[i]);
        if (line.empty() || line.front() == '#') continue;
        if (!IsValidUtf8(line)) {
            error(n, "the line is not UTF-8");
            continue;
        }
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Splits at "^" and keeps empty fields, so three carets make four fields. For the last
        // field caret is npos; the length is then larger than what remains, and substr stops at
        // the end of the line.
        while (true) {
            const std::size_t caret = line.find('^', start);
            fields.emplace_back(TrimText(line.substr(start, caret - start)));
            if (caret == std::string_view::npos) break;
            start = caret + 1;
        }
        if (fields.size() != 4 && fields.size() != 5) {
            error(n, "a dialog line is trigger ^ speaker ^ English|Czech ^ param ^ delay");
            continue;
        }
        const auto trigger = ParseInt32(fields[0]);
        const auto speaker = ParseInt32(fields[1]);
        const auto param = ParseInt32(fields[3]);
        // The delay may be left out and is then 1000.
        const auto delay = fields.size() == 5 ? ParseInt32(fields[4]) : std::optional(1000);
        if (!trigger || !speaker || !param || !delay) {
            // Names the first field that failed, in the order of the line.
            const char* field = !trigger   ? "trigger"
                                : !speaker ? "speaker"
                                : !param   ? "param"
                                           : "delay";
            error(n, std::string("the ") + field + " is not a whole number");
            continue;
        }
        const std::string& words = fields[2];
        // An empty text is allowed and needs no separator; any other must hold exactly one.
        if (!words.empty() && std::count(words.begin(), words.end(), '|') != 1) {
            error(n, "the text needs its English and its Czech half, separated by one \"|\"");
            continue;
        }
        // Such a line would be dead weight in the room, so it is refused here, where its source
        // line is still known.
        if (!TriggerBelongsTo(code, *trigger)) {
            error(n, "the room \"" + std::string(code) + "\" never plays a line with trigger " +
                         std::to_string(*trigger));
            continue;
        }
        TReplika replika;
        replika.Trigger = *trigger;
        replika.Speaker = *speaker;
        replika.Text = words;
        replika.Param = *param;
        replika.Delay = *delay;
        // A trial run with this one line, whose bytes are thrown away. It brings up the writer's
        // own limits while the source line is at hand; the caller encodes the full list later.
        if (const auto encoded = EncodeDialogLines({replika}); !encoded) {
            // The writer names the line by its place in the list; the source line is better.
            const std::string& problem = encoded.Error().Message;
            // Drops what stands before the first ": ", the writer's own place name, and keeps the
            // problem itself. A message without that mark is used whole.
            const std::size_t colon = problem.find(": ");
            error(n, colon == std::string::npos ? problem : problem.substr(colon + 2));
            continue;
        }
        result.push_back(std::move(replika));
    }
    if (!errors.empty()) return errors;
    return result;
}

}  // namespace vorn
