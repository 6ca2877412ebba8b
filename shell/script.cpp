/*
 * Turns the text of an input script into a list of events sorted by tick. ParseScript takes one
 * line at a time, cuts off its comment, splits the rest with Words, reads the tick with Number and
 * then lets the verb decide how the remaining words are checked and stored. The first bad line
 * ends the parse with an error, so a caller gets a whole script or none. Values are range-checked
 * here, before the events are handed on for playback.
 */
#include "shell/script.h"

#include <algorithm>
#include <charconv>

namespace vorn {

namespace {

// Splits at runs of blanks and tabs, so no word is ever empty. The words are views into the line
// rather than copies; the text verb relies on this to find its column.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts a word only if all of it is a number that fits T, so "12a" and an overflowing value both
// fail. The prefix 0x switches to base 16, since from_chars doesn't read it by itself: "0xCD"
// gives 205. A bare "0x" is too short for that, is read as decimal and fails at the x.
template <class T>
bool Number(std::string_view word, T& value) {
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    return error == std::errc{} && end == word.data() + word.size();
}

}  // namespace

Result<TScript> ParseScript(std::string_view text, std::string_view source) {
    TScript script;
    std::int32_t lineNumber = 0;
    std::size_t pos = 0;
    // Captures lineNumber by reference, so each error names the line being read at that moment,
    // counted from 1.
    auto fail = [&](std::string what) {
        return Error::At(std::string(source), lineNumber, std::move(what));
    };
    while (pos <= text.size()) {
        // A last line without a newline ends at text.size(), because min turns the npos from find
        // into that.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // The comment goes first, and a carriage return after it goes with it; the next step
        // handles one left at the end of a line without a comment. A # also cuts off the words of
        // a text event.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto words = Words(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        TScriptEvent event;
        event.Line = lineNumber;
        if (!Number(words[0], event.Tick) || event.Tick < 0 || event.Tick > MaxScriptTick)
            return fail("expected a tick from 0 to " + std::to_string(MaxScriptTick) +
                        " first, found '" + std::string(words[0]) + "'");
        const std::string_view verb = words.size() > 1 ? words[1] : std::string_view{};
        // With a tick alone on the line this unsigned difference wraps round, but the verb is then
        // empty and falls through to the unknown event error without args being used. In the
        // branches below, the test of args must come before any use of words[2] and beyond.
        const std::size_t args = words.size() - 2;
        if (verb == "key") {
            if (args != 2 || (words[2] != "down" && words[2] != "up"))
                return fail("expected 'key down CODE' or 'key up CODE'");
            // Number has to run first, as it fills event.Key for the range tests after it.
            if (!Number(words[3], event.Key) || event.Key < 0 || event.Key > 255)
                return fail("key code '" + std::string(words[3]) + "' is not 0..255");
            event.Action = words[2] == "down" ? TScriptAction::KeyDown : TScriptAction::KeyUp;
        } else if (verb == "mouse") {
            if (args != 2 || !Number(words[2], event.X) || !Number(words[3], event.Y) ||
                event.X < 0 || event.X > 1023 || event.Y < 0 || event.Y > 767)
                return fail("expected 'mouse X Y' with X 0..1023 and Y 0..767");
            event.Action = TScriptAction::Mouse;
        } else if (verb == "click") {
            if (args != 1 || (words[2] != "left" && words[2] != "right"))
                return fail("expected 'click left' or 'click right'");
            event.Action =
                words[2] == "left" ? TScriptAction::ClickLeft : TScriptAction::ClickRight;
        } else if (verb == "screenshot") {
            if (args != 1) return fail("expected 'screenshot FILE.png' (no spaces in the name)");
            event.Action = TScriptAction::Screenshot;
            event.File = std::string(words[2]);
        } else if (verb == "text") {
            // The text is the rest of the line as written, so blanks inside a name survive.
            const std::size_t from = static_cast<std::size_t>(words[1].data() - line.data()) + 4;
            // The distance from the line's start to the verb, plus the 4 letters of "text", gives
            // the start of the typed part. In "50 text A  B" the verb is at 3, so the rest starts
            // at 7; trimming its ends leaves "A  B" with both inner blanks.
            std::string_view typed = line.substr(from);
            while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t'))
                typed.remove_prefix(1);
            while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t'))
                typed.remove_suffix(1);
            if (typed.empty()) return fail("expected 'text WORDS' with something to type");
            event.Action = TScriptAction::Text;
            event.Text = std::string(typed);
        } else if (verb == "pad") {
            // A name's place in this table becomes the button number in event.Key: "a" is 0,
            // "start" is 6, "dpright" is 14. Reordering the table would make scripts press other
            // buttons.
            static constexpr std::string_view Buttons[] = {"a",
                                                           "b",
                                                           "x",
                                                           "y",
                                                           "back",
                                                           "guide",
                                                           "start",
                                                           "leftstick",
                                                           "rightstick",
                                                           "leftshoulder",
                                                           "rightshoulder",
                                                           "dpup",
                                                           "dpdown",
                                                           "dpleft",
                                                           "dpright"};
            // Stays empty when nothing follows "pad", so that line reaches the usage error below
            // instead of reading a missing word.
            const std::string_view what = args >= 1 ? words[2] : std::string_view{};
            if (what == "attach" && args == 1) {
                event.Action = TScriptAction::PadAttach;
            } else if (what == "button" && args == 3 && (words[4] == "down" || words[4] == "up")) {
                const auto* found = std::find(std::begin(Buttons), std::end(Buttons), words[3]);
                if (found == std::end(Buttons))
                    return fail("no pad button is called '" + std::string(words[3]) + "'");
                event.Key = static_cast<std::int32_t>(found - std::begin(Buttons));
                event.Action =
                    words[4] == "down" ? TScriptAction::PadButtonDown : TScriptAction::PadButtonUp;
            } else if (what == "stick" && args == 3 && Number(words[3], event.X) &&
                       Number(words[4], event.Y) && event.X >= -32768 && event.X <= 32767 &&
                       event.Y >= -32768 && event.Y <= 32767) {
                event.Action = TScriptAction::PadStick;
            } else {
                return fail(
                    "expected 'pad attach', 'pad button NAME down|up' or 'pad stick X Y' "
                    "(-32768..32767)");
            }
        } else if (verb == "quit") {
            if (args != 0) return fail("'quit' takes nothing after it");
            event.Action = TScriptAction::Quit;
        } else {
            return fail("unknown event '" + std::string(verb) +
                        "' (key, mouse, click, text, pad, screenshot or quit)");
        }
        script.push_back(std::move(event));
        if (end == text.size()) break;
    }
    // Lines may be written in any tick order, but TScriptFeed moves through the list only forwards
    // and needs it sorted. A stable sort keeps a pointer move ahead of the click written after it
    // in the same tick.
    std::stable_sort(script.begin(), script.end(),
                     [](const TScriptEvent& a, const TScriptEvent& b) { return a.Tick < b.Tick; });
    return script;
}

}  // namespace vorn
