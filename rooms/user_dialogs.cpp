/*
 * Turns the lines of a dialog file into sentences that carry conditions, a speaker, a text and
 * options. LoadUserDialogs fetches the lines and ParseUserDialogs sorts them: a line that begins
 * with an arrow fills the newest sentence, any other non-blank line appends one and passes its
 * comma-separated parts through ReadCondition to ParseTerm. The scanners share a position passed
 * by reference and leave it behind what they consumed, so the order of calls decides what is read
 * next. Unknown characters are stepped over, and malformed input yields defaults or a dropped
 * condition, not an error.
 */
#include "rooms/user_dialogs.h"

#include <algorithm>
#include <optional>

#include "platform/text_encoding.h"
#include "platform/text_files.h"

namespace vorn {

namespace {

constexpr std::int64_t Int32Max = 2147483647;

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when text at pos begins with word (lower-case), letters compared without regard to case.
// "harík" is the one word with a letter beyond ASCII; its "í" and "Í" are both two bytes.
bool WordAt(std::string_view text, std::size_t pos, std::string_view word) {
    // pos must not exceed the size of text: the subtraction is unsigned and would wrap to a huge
    // number.
    if (text.size() - pos < word.size()) return false;
    const std::string_view piece = text.substr(pos, word.size());
    bool ascii = true;
    for (char c : word)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    if (!ascii) return LowerCaseCzech(piece) == word;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (LowerAscii(piece[i]) != word[i]) return false;
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a run of digits at pos (which must hold a digit), saturating at the largest int32.
std::int32_t ReadDigits(std::string_view text, std::size_t& pos) {
    std::int64_t n = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // Clamping after each digit keeps n * 10 + 9 far inside 64 bits, however long the run:
        // "99999999999" ends as 2147483647.
        n = std::min<std::int64_t>(n * 10 + (text[pos] - '0'), Int32Max);
        ++pos;
    }
    return static_cast<std::int32_t>(n);
}

// Skips to the first digit at or after pos and reads the number there; 0 when there is none.
std::int32_t NextNumber(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && !IsDigit(text[pos])) ++pos;
    // A result of 0 can mean a written 0 or no number; in the second case pos has reached the end
    // of the text.
    return pos < text.size() ? ReadDigits(text, pos) : 0;
}

struct DialogHeroWord {
    std::string_view word;
    Hero hero;
};
// The words must be lower-case, since WordAt and SpeakerFrom compare them with lowered text. No
// word is the beginning of another, so their order does not matter.
constexpr DialogHeroWord HeroNamesInDialogs[] = {
    {"pirk", Hero::Pirk},         {"zob", Hero::Zob},     {"gorandic", Hero::Gorandic},
    {"gorandik", Hero::Gorandic}, {"harro", Hero::Harro}, {"har\xC3\xADk", Hero::Harro},
    {"harik", Hero::Harro}};

// The whole trimmed name has to match, where ParseTerm is content with a matching beginning: "Pirk
// " is found, "pirkk" gives SpeakerNotAHero.
std::int32_t SpeakerFrom(std::string_view name) {
    const std::string lower = LowerCaseCzech(TrimText(name));
    for (const DialogHeroWord& h : HeroNamesInDialogs)
        if (lower == h.word) return HeroNumber(h.hero);
    return SpeakerNotAHero;
}

// Skips to the next "x" or "y" (either case) and consumes it: 0 for x, 1 for y, nullopt when
// the term ends first.
std::optional<std::uint8_t> CloseWithAxis(std::string_view text, std::size_t& pos) {
    // Whatever stands before the axis letter is dropped, digits and signs included, and a term
    // without an axis letter is consumed to its end.
    while (pos < text.size()) {
        const char c = LowerAscii(text[pos++]);
        if (c == 'x') return 0;
        if (c == 'y') return 1;
    }
    return std::nullopt;
}

// The Windows-1250 code of the character at pos (UTF-8), which is consumed.
std::int32_t CharacterCode(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // The lead byte tells how many bytes the character takes; a stray continuation byte counts as
    // one. The min below keeps a character cut off at the end of the text from reaching past it.
    std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    len = std::min(len, text.size() - pos);
    bool ok = false;
    const std::string ansi = Utf8ToCp1250(text.substr(pos, len), &ok);
    pos += len;
    // A character that does not convert to exactly one byte becomes '?'. The cast keeps codes
    // above 127 positive.
    return ok && ansi.size() == 1 ? static_cast<unsigned char>(ansi[0]) : '?';
}

// The options of a text line: "face", "delay" and "id", each followed (after the next ":", if
// any) by a number.
void ReadOptions(std::string_view rest, TUserSentence& s) {
    std::string text = LowerCaseCzech(TrimText(rest));
    text += ' ';
    std::size_t pos = 0;
    // Reads an option's number and moves pos behind it, where the main loop goes on. In "face: 3
    // delay: 1500" the face number ends at the blank before "delay", so that word is still found.
    auto number = [&](std::size_t after) {
        const std::size_t colon = text.find(':', after);
        pos = colon == std::string::npos ? after : colon + 1;
        return NextNumber(text, pos);
    };
    while (pos < text.size()) {
        if (text.compare(pos, 4, "face") == 0) {
            // Faces count from 1 in the file and from 0 in the sentence: "face: 3" stores 2,
            // "face: 0" stores 0 and "face: 9" stores 6.
            s.Face = std::clamp(number(pos + 4) - 1, 0, 6);
        } else if (text.compare(pos, 5, "delay") == 0) {
            s.Delay = std::max(number(pos + 5), 0);
        } else if (text.compare(pos, 2, "id") == 0) {
            // A written id is at least 1, which keeps it apart from the 0 that ReadTextLine sets
            // when the option is absent.
            s.Id = std::max(number(pos + 2), 1);
        } else {
            ++pos;
        }
    }
}

void ReadTextLine(std::string_view line, TUserSentence& s) {
    // The speaker: from the third character up to the first ":".
    const std::size_t colon = line.find(':');
    // The two characters skipped are the arrow. With no ":" in the line the name is empty, which
    // gives SpeakerNotAHero.
    s.Speaker =
        SpeakerFrom(colon == std::string_view::npos || colon < 2 ? std::string_view()
                                                                 : line.substr(2, colon - 2));
    // The defaults go in before ReadOptions can override them. Since speaker and text are replaced
    // too, a second text line under the same conditions overwrites the first instead of adding to
    // it.
    s.Id = 0;
    s.Delay = 1000;
    s.Face = 1;
    const std::size_t first = line.find('^');
    if (first == std::string_view::npos) {
        s.Text.clear();  // no text at all, and no options
        return;
    }
    const std::size_t second = line.find('^', first + 1);
    if (second == std::string_view::npos) {
        s.Text = UpperCaseCzech(line.substr(first + 1));  // the text runs to the end
        return;
    }
    s.Text = UpperCaseCzech(line.substr(first + 1, second - first - 1));
    ReadOptions(line.substr(second + 1), s);
}

// The parts are views into line, which must outlive them. Empty parts are kept ("a,,b" gives
// three), and the caller skips the blank ones.
std::vector<std::string_view> SplitAtCommas(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        parts.push_back(line.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

std::optional<TCondition> ReadCondition(std::string_view part) {
    struct Operator {
        std::string_view text;
        std::uint8_t op;
    };
    // The two-character operators must come first: otherwise "steps <= 20" would be split at "<"
    // and leave "= 20" as the right side.
    static constexpr Operator operators[] = {{"<>", OpNotEqual},     {"<=", OpLessEqual},
                                             {">=", OpGreaterEqual}, {"<", OpLess},
                                             {">", OpGreater},       {"=", OpEqual}};
    for (const Operator& o : operators) {
        const std::size_t at = part.find(o.text);
        if (at == std::string_view::npos) continue;
        const TTerm left = ParseTerm(part.substr(0, at));
        const TTerm right = ParseTerm(part.substr(at + o.text.size()));
        TCondition c;
        c.Op = o.op;
        c.LeftKind = left.Kind;
        c.LeftRef = left.Ref;
        c.LeftAdd = left.Add;
        c.RightKind = right.Kind;
        c.RightRef = right.Ref;
        c.RightAdd = right.Add;
        return c;
    }
    // A part without an operator is no condition; ParseUserDialogs drops it and keeps the
    // sentence.
    return std::nullopt;
}

}  // namespace

// Words set the kind and reference, and loose numbers are summed into Add, in whatever order they
// come. In "-2 + steps" the minus marks the 2, Add becomes -2, the "+" is skipped and "steps" sets
// the kind. A term of numbers alone keeps the default TermNumber; if several words occur, the last
// kind set wins.
TTerm ParseTerm(std::string_view raw) {
    std::string text(TrimText(raw));
    text += ' ';
    TTerm term;
    bool negative = false;
    std::size_t pos = 0;
    // Relies on each Y kind having the value right after its X kind. Without an axis letter the
    // kind stays as it was.
    auto closeAxis = [&](std::uint8_t xKind) {
        if (const auto axis = CloseWithAxis(text, pos))
            term.Kind = static_cast<std::uint8_t>(xKind + *axis);
    };
    while (pos < text.size()) {
        if (WordAt(text, pos, "time")) {
            term.Kind = TermTime;
            pos += 4;
            continue;
        }
        if (WordAt(text, pos, "steps")) {
            term.Kind = TermSteps;
            pos += 5;
            continue;
        }
        if (WordAt(text, pos, "leaveseaten")) {
            term.Kind = TermLeavesEaten;
            pos += 11;
            continue;
        }
        bool hero = false;
        for (const DialogHeroWord& h : HeroNamesInDialogs) {
            if (!WordAt(text, pos, h.word)) continue;
            term.Ref = HeroNumber(h.hero);
            pos += h.word.size();
            closeAxis(TermHeroX);
            hero = true;
            break;
        }
        if (hero) continue;
        if (WordAt(text, pos, "objectbychar")) {
            pos += 12;
            while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
            // The character is taken before the axis is sought, so an object named "x" is not
            // mistaken for the axis: "objectbychar x y" gives the code of "x" and the Y kind.
            if (pos < text.size()) term.Ref = CharacterCode(text, pos);
            closeAxis(TermObjectCharX);
            continue;
        }
        if (WordAt(text, pos, "objectbyindex")) {
            pos += 13;
            // NextNumber leaves pos behind the digits, where closeAxis goes on: "objectbyindex 3
            // y" gives Ref 3 and the Y kind.
            term.Ref = std::max(NextNumber(text, pos), 1);
            closeAxis(TermObjectIndexX);
            continue;
        }
        if (WordAt(text, pos, "alreadysaid")) {
            pos += 11;
            term.Kind = TermAlreadySaid;
            term.Ref = NextNumber(text, pos);
            continue;
        }
        const char c = text[pos];
        if (c == '-') {
            // The sign waits for the next loose number and is then reset; two minus signs cancel
            // out, so "--5" adds 5.
            negative = !negative;
            ++pos;
        } else if (IsDigit(c)) {
            const std::int64_t n = ReadDigits(text, pos);
            // Summed in 64 bits and then clamped, so that 2147483647 + 1 stays at 2147483647
            // instead of overflowing.
            const std::int64_t sum = std::int64_t{term.Add} + (negative ? -n : n);
            term.Add =
                static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, -Int32Max - 1, Int32Max));
            negative = false;
        } else {
            ++pos;  // "+" and everything else
        }
    }
    return term;
}

void ParseUserDialogs(const std::vector<std::string>& lines,
                      std::vector<TUserSentence>& sentences) {
    for (const std::string& raw : lines) {
        const std::string_view line = TrimText(raw);
        if (line.empty()) continue;
        if (line.substr(0, 2) == "->" || line.substr(0, 2) == "=>") {
            // A text line ahead of any condition line gets a sentence without conditions, so that
            // back() has something to refer to.
            if (sentences.empty()) sentences.emplace_back();
            ReadTextLine(line, sentences.back());
            continue;
        }
        // Each condition line opens a new sentence, even when no text line follows it.
        TUserSentence sentence;
        for (std::string_view part : SplitAtCommas(line)) {
            if (TrimText(part).empty()) continue;
            if (auto condition = ReadCondition(part)) sentence.Conditions.push_back(*condition);
        }
        sentences.push_back(std::move(sentence));
    }
}

void LoadUserDialogs(const std::filesystem::path& path, std::vector<TUserSentence>& sentences) {
    const auto lines = ReadPlayerLines(path, LineTrim::Trim);
    if (lines) ParseUserDialogs(*lines, sentences);
}

}  // namespace vorn
