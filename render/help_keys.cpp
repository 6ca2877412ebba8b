/*
 * Rewrites the help texts so that they name the keys of the current input map and, when a pad is
 * there, its buttons. Lines are bilingual, with English before the "|" and Czech after it, and a
 * lone "|" is a blank line. For a room's help, the list of keys is made anew and put in place of
 * the one in the given text; for a legend, key names are replaced inside the given lines. Default
 * keys leave a legend as it is, and a room's help too unless a pad is connected.
 */
#include "render/help_keys.h"

#include <algorithm>
#include <cctype>

#include "game/key_names.h"
#include "platform/key_codes.h"
#include "rooms/room_model.h"

namespace vorn {

namespace {

// An empty name for the A button is taken to mean that there is no pad.
bool PadConnected(const TKit& kit) {
    return !kit.PadButtonName(TPadButton::A).empty();
}

// "English|Czech" with each "%" taken in turn from the arguments (the same in both languages).
std::string Fill(std::string_view text, const std::vector<std::string>& words) {
    std::string out;
    std::size_t next = 0;
    for (const char c : text) {
        // The bar starts the arguments over, so "% undo|% zpět" with the one word "X" becomes "X
        // undo|X zpět". A "%" with no word left stays in the text, and inserted words are not
        // searched for further "%".
        if (c == '|') next = 0;
        if (c == '%' && next < words.size()) {
            out += words[next++];
            continue;
        }
        out += c;
    }
    return out;
}

// The chord of the held action's first key and the action's keys: "Shift+Tab".
std::string With(const InputMap& map, Action held, Action action) {
    const std::vector<std::int32_t>& keys = map.KeysOf(held);
    // Only the first key of the held action is shown, to keep the chord short, while the keys of
    // the other action are joined with "/".
    const std::string first = keys.empty() ? std::string() : HelpKeyName(keys.front()) + "+";
    std::string out;
    for (const std::int32_t key : map.KeysOf(action)) {
        const std::string name = first + HelpKeyName(key);
        if (out.find(name) != std::string::npos) continue;
        out += (out.empty() ? "" : "/") + name;
    }
    return out;
}

std::string Pad(const TKit& kit, TPadButton button) {
    return kit.PadButtonName(button);
}

}  // namespace

// The left and right variants of a modifier share one name here, which lets HelpKeysOf show the
// pair as a single key.
std::string HelpKeyName(std::int32_t key) {
    switch (key) {
        case DIK_LSHIFT:
        case DIK_RSHIFT:
            return "Shift";
        case DIK_LCONTROL:
        case DIK_RCONTROL:
            return "Ctrl";
        case DIK_LMENU:
        case DIK_RMENU:
            return "Alt";
        case DIK_ESCAPE:
            return "Esc";
        default:
            return KeyName(key);
    }
}

std::string HelpKeysOf(const InputMap& map, Action action, std::string_view orWord) {
    std::vector<std::string> names;
    for (const std::int32_t key : map.KeysOf(action)) {
        const std::string name = HelpKeyName(key);
        // Compared by name and not by code: an action on both Shift keys reads "Shift", not "Shift
        // or Shift".
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : std::string(" ") + std::string(orWord) + " ") + names[i];
    return out;
}

// Makes the whole list, from the steps to the line on closing the help. The hero's number decides
// on the pull, eat and click lines; a number that is no hero's leaves them out.
std::vector<std::string> HelpKeyLines(const InputMap& map, const TKit& kit, std::int32_t hero) {
    auto keys = [&map](Action action) {
        return HelpKeysOf(map, action, "or") + "|" + HelpKeysOf(map, action, "nebo");
    };
    // Each language takes its own "or": fill the two halves apart.
    auto line = [](std::string_view text, const std::vector<std::string>& bilingual) {
        // The text must contain a bar. With "%: the next ant|%: další mravenec" and the words "Tab
        // or N|Tab nebo N", the English half takes "Tab or N" and the Czech half "Tab nebo N".
        const std::size_t bar = text.find('|');
        std::vector<std::string> english, czech;
        for (const std::string& words : bilingual) {
            const std::size_t cut = words.find('|');
            english.push_back(words.substr(0, cut));
            // Words without a bar, such as a hero's name or a chord from With, serve both
            // languages.
            czech.push_back(cut == std::string::npos ? words : words.substr(cut + 1));
        }
        return Fill(text.substr(0, bar), english) + "|" + Fill(text.substr(bar + 1), czech);
    };
    std::vector<std::string> lines;
    lines.push_back(
        line("Steps up, left, down, right: %, %, %, %|Kroky nahoru, doleva, dolů, "
             "doprava: %, %, %, %",
             {keys(Action::Up), keys(Action::Left), keys(Action::Down), keys(Action::Right)}));
    if (hero == HeroNumber(Hero::Pirk) || hero == HeroNumber(Hero::Gorandic))
        lines.push_back(
            line("% held with a step: pull|% držený s krokem: tahání", {keys(Action::Hold)}));
    if (hero == HeroNumber(Hero::Harro))
        lines.push_back(
            line("% held with a step: eat|% držený s krokem: jídlo", {keys(Action::Hold)}));
    // The check comes before HeroOfNumber so that only a valid number is turned into a hero.
    if (IsHeroNumber(hero))
        lines.push_back(
            line("Click a square: % walks there by himself|Klik na políčko: % tam "
                 "dojde sám",
                 {std::string(HeroName(HeroOfNumber(hero)))}));
    const std::string previous = With(map, Action::Modifier, Action::NextAnt);
    lines.push_back(line("%: the next ant, %: the one before|%: další mravenec, %: předchozí",
                         {keys(Action::NextAnt), previous}));
    lines.push_back(line("% save, % load, % start again|% uložit, % nahrát, % znovu",
                         {keys(Action::Save), keys(Action::Load), keys(Action::Restart)}));
    const std::string controlUndo = With(map, Action::Control, Action::ControlUndo);
    const std::string controlRedo = With(map, Action::Control, Action::ControlRedo);
    // Redo is the modifier held with the undo keys, so its chord follows when undo is moved to
    // another key.
    const std::string redo = With(map, Action::Modifier, Action::Undo);
    lines.push_back(line("% or %: undo the last step|% nebo %: vrátit poslední krok",
                         {keys(Action::Undo), controlUndo}));
    lines.push_back(line("% or %: redo it|% nebo %: krok zopakovat", {redo, controlRedo}));
    lines.push_back(
        line("%: a hint; again: the way; again: the step played|%: nápověda; znovu: "
             "cesta; znovu: zahraje tah",
             {keys(Action::Hint)}));
    lines.push_back(
        line("% replay the best solution, % back to the map|% přehrát nejlepší "
             "řešení, % zpět na mapu",
             {keys(Action::ReplayBest), keys(Action::Back)}));
    lines.push_back(line("% music, % language|% hudba, % jazyk",
                         {keys(Action::NextMusic), keys(Action::Language)}));
    // Button names are the same in both languages, so these lines go straight to Fill. Its words
    // are taken by position: their order must match that of the "%" signs in each half.
    if (PadConnected(kit)) {
        lines.push_back("|");
        lines.push_back(
            Fill("D-pad or left stick: steps, % held: Space|D-pad nebo levá páčka: "
                 "kroky, % držené: mezerník",
                 {Pad(kit, TPadButton::A)}));
        lines.push_back(
            Fill("% / %: the next / previous ant|% / %: další / předchozí mravenec",
                 {Pad(kit, TPadButton::RightShoulder), Pad(kit, TPadButton::LeftShoulder)}));
        lines.push_back(Fill("% undo, % redo, % or % back|% zpět, % znovu, % nebo % na mapu",
                             {Pad(kit, TPadButton::X), Pad(kit, TPadButton::Y),
                              Pad(kit, TPadButton::B), Pad(kit, TPadButton::Start)}));
        lines.push_back(Fill("% help, % a hint|% nápověda, % rada",
                             {Pad(kit, TPadButton::Back), Pad(kit, TPadButton::RightStick)}));
    }
    lines.push_back("|");
    lines.push_back(line("% or % closes this help.|% nebo % tuhle nápovědu zavře.",
                         {keys(Action::Help), keys(Action::Back)}));
    return lines;
}

std::vector<std::string> RoomHelpLines(const std::vector<std::string>& text, const InputMap& map,
                                       const TKit& kit, std::int32_t hero) {
    // A connected pad calls for a new list even with the default keys, as the lines on its buttons
    // come from HelpKeyLines.
    if (map.Keys == InputMap::DefaultKeys() && !PadConnected(kit)) return text;
    // The list of keys follows the last blank line but one.
    std::vector<std::size_t> blanks;
    for (std::size_t n = 0; n < text.size(); ++n)
        if (text[n] == "|" || text[n].empty()) blanks.push_back(n);
    const std::size_t from = blanks.size() >= 2 ? blanks[blanks.size() - 2] + 1 : text.size();
    std::vector<std::string> lines(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(from));
    for (std::string& made : HelpKeyLines(map, kit, hero)) lines.push_back(std::move(made));
    return lines;
}

namespace {

bool WordCharacter(char c) {
    // The cast matters: the bytes of Czech letters may be negative as plain char, which isalnum
    // does not accept.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Replaces every whole-word occurrence of word (so "F1" leaves "F11" alone).
void ReplaceWord(std::string& line, std::string_view word, const std::string& by) {
    for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at)) {
        const std::size_t end = at + word.size();
        const bool whole = (at == 0 || !WordCharacter(line[at - 1])) &&
                           (end == line.size() || !WordCharacter(line[end]));
        if (!whole) {
            at = end;
            continue;
        }
        line.replace(at, word.size(), by);
        // The search goes on behind the inserted text. Otherwise a replacement that contains the
        // word, such as "F1 / H" for "F1", would be found again without end.
        at += by.size();
    }
}

}  // namespace

std::vector<std::string> LegendLines(const std::vector<std::string>& text, const InputMap& map) {
    if (map.Keys == InputMap::DefaultKeys()) return text;
    const InputMap defaults;
    // The keys the legend names, by the name it gives them.
    const std::pair<std::string_view, Action> named[] = {
        {"F1", Action::Help},        {"F2", Action::Save},    {"F3", Action::Load},
        {"F4", Action::NextMusic},   {"F9", Action::Restart}, {"F10", Action::Language},
        {"F11", Action::ReplayBest}, {"F12", Action::Boss},   {"Esc", Action::Back},
        {"Tab", Action::NextAnt},
    };
    const Action steps[] = {Action::Up, Action::Left, Action::Down, Action::Right};
    bool stepsMoved = false;
    std::string stepKeys;
    for (const Action step : steps) {
        // One moved direction is enough, because the legend's phrase covers all four at once. The
        // names are gathered in the order up, left, down, right, for example "W, A, S, D".
        stepsMoved = stepsMoved || map.KeysOf(step) != defaults.KeysOf(step);
        stepKeys += (stepKeys.empty() ? "" : ", ") + HelpKeysOf(map, step, "/");
    }
    std::vector<std::string> lines = text;
    for (std::string& line : lines) {
        // Words whose action still has its default keys are left alone; a key merely added to an
        // action counts as a change.
        for (const auto& [word, action] : named)
            if (map.KeysOf(action) != defaults.KeysOf(action))
                ReplaceWord(line, word, HelpKeysOf(map, action, "/"));
        if (stepsMoved) {
            ReplaceWord(line, "the arrow keys", "the keys " + stepKeys);
            ReplaceWord(line, "šipkami", "klávesami " + stepKeys);
        }
    }
    return lines;
}

}  // namespace vorn
