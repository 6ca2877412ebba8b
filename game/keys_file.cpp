#include "game/keys_file.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "game/key_names.h"
#include "platform/key_codes.h"

namespace vorn {

namespace {

constexpr std::array<std::string_view, ActionCount> ActionNames = {
    "Help", "Back", "Save", "Load", "NextMusic", "Restart", "Language", "ReplayBest", "Boss", "Up",
    "Right", "Down", "Left", "Hold", "NextAnt", "Modifier", "Control", "Undo", "ControlUndo",
    "ControlRedo",
    // the world map
    "CustomRooms", "CreditsUp", "CreditsDown",
    // the chooser of custom rooms
    "ChooserUp", "ChooserDown", "PageUp", "PageDown", "FirstLine", "LastLine", "ParentFolder",
    "Confirm",
    // the finger chord
    "Chord",
    // a hint in a room
    "Hint"};

// The volume keys are the shell's own in every screen; no action may take them.
bool VolumeKey(std::int32_t key) {
    return key >= DIK_F5 && key <= DIK_F8;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// One line the file binds: the action, its keys, where it stands.
struct Binding {
    Action Act;
    std::vector<std::int32_t> Keys;
    int Line;
};

// Reads one line (comment and blanks already gone) into a binding, or says what is wrong.
std::optional<Binding> ParseLine(std::string_view line, int number, std::string& problem) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        problem = "\"" + std::string(line) + "\" is not \"action = key\"";
        return std::nullopt;
    }
    const std::string_view name = Trimmed(line.substr(0, equals));
    const std::optional<Action> action = ActionNamed(name);
    if (!action) {
        problem = "no action is called \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    Binding binding{*action, {}, number};
    std::string_view rest = line.substr(equals + 1);
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view keyName = Trimmed(rest.substr(0, comma));
        if (keyName.empty()) {
            problem = "a key is missing after \"" + std::string(ActionName(*action)) + " =\"";
            return std::nullopt;
        }
        const std::optional<std::int32_t> key = KeyCodeNamed(keyName);
        if (!key) {
            problem = "no key is called \"" + std::string(keyName) + "\"";
            return std::nullopt;
        }
        // The chord only asks whether its keys are held, so a volume key may be one of them.
        if (VolumeKey(*key) && *action != Action::Chord) {
            problem = KeyName(*key) + " is a volume key and cannot be given to an action";
            return std::nullopt;
        }
        if (std::find(binding.Keys.begin(), binding.Keys.end(), *key) == binding.Keys.end())
            binding.Keys.push_back(*key);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (binding.Keys.size() > MostChordKeys) {
        problem = "more than " + std::to_string(MostChordKeys) + " keys for " +
                  std::string(ActionName(*action));
        return std::nullopt;
    }
    return binding;
}

// The action other than `action` that holds the key in the map where both act, if any.
std::optional<Action> OtherHolder(const InputMap& map, Action action, std::int32_t key) {
    for (std::size_t other = 0; other < ActionCount; ++other)
        if (other != static_cast<std::size_t>(action) &&
            ScopesMeet(action, static_cast<Action>(other)) &&
            Bound(map, static_cast<Action>(other), key))
            return static_cast<Action>(other);
    return std::nullopt;
}

}  // namespace

std::string_view ActionName(Action action) {
    return ActionNames[static_cast<std::size_t>(action)];
}

std::optional<Action> ActionNamed(std::string_view name) {
    for (std::size_t action = 0; action < ActionCount; ++action)
        if (SameLetters(ActionNames[action], name)) return static_cast<Action>(action);
    return std::nullopt;
}

KeysFileResult ReadKeysText(std::string_view text) {
    KeysFileResult result;
    std::vector<Binding> bindings;
    std::array<int, ActionCount> setOn{};  // the line that set each action, 0: none
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        std::string problem;
        std::optional<Binding> binding = ParseLine(line, number, problem);
        if (binding) {
            int& first = setOn[static_cast<std::size_t>(binding->Act)];
            if (first != 0) {
                problem = std::string(ActionName(binding->Act)) + " is set on line " +
                          std::to_string(first) + " already";
                binding.reset();
            } else {
                first = number;
            }
        }
        if (!binding) {
            result.Problems.push_back({number, problem + "; the default kept"});
            continue;
        }
        bindings.push_back(std::move(*binding));
    }

    // Every line that can stand is applied; then, while a key has two actions, the later line
    // of the two (or the line against a default) gives way and its action keeps its default
    // keys. Giving way can bring a default back that another line clashes with, so it repeats.
    const std::array<std::vector<std::int32_t>, ActionCount> defaults = InputMap::DefaultKeys();
    for (const Binding& binding : bindings)
        result.Map.Keys[static_cast<std::size_t>(binding.Act)] = binding.Keys;
    std::vector<bool> standing(bindings.size(), true);
    std::array<int, ActionCount> bindingOf;  // the index in bindings of each action's line
    bindingOf.fill(-1);
    for (std::size_t i = 0; i < bindings.size(); ++i)
        bindingOf[static_cast<std::size_t>(bindings[i].Act)] = static_cast<int>(i);
    std::vector<KeysFileProblem> conflicts;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = bindings.size(); i-- > 0 && !changed;) {
            if (!standing[i]) continue;
            const Binding& binding = bindings[i];
            for (const std::int32_t key : binding.Keys) {
                const std::optional<Action> other = OtherHolder(result.Map, binding.Act, key);
                if (!other) continue;
                const int otherLine = setOn[static_cast<std::size_t>(*other)];
                const int otherIndex = bindingOf[static_cast<std::size_t>(*other)];
                // A default holds its key as firmly as a line that stands.
                const bool otherStands =
                    otherIndex < 0 || standing[static_cast<std::size_t>(otherIndex)];
                // Of two lines the later one gives way; this is the later unless the other's
                // line comes after it.
                if (otherStands && otherLine > binding.Line) continue;
                const std::string where = otherIndex < 0 || !otherStands
                                              ? " by default"
                                              : " on line " + std::to_string(otherLine);
                conflicts.push_back({binding.Line, KeyName(key) + " is " +
                                                       std::string(ActionName(*other)) + "'s key" +
                                                       where + "; the default kept"});
                standing[i] = false;
                result.Map.Keys[static_cast<std::size_t>(binding.Act)] =
                    defaults[static_cast<std::size_t>(binding.Act)];
                changed = true;
                break;
            }
        }
    }
    result.Problems.insert(result.Problems.end(), conflicts.begin(), conflicts.end());
    std::stable_sort(
        result.Problems.begin(), result.Problems.end(),
        [](const KeysFileProblem& a, const KeysFileProblem& b) { return a.Line < b.Line; });
    return result;
}

std::string DescribeProblem(const std::filesystem::path& file, const KeysFileProblem& problem) {
    std::string text = file.string();
    if (problem.Line > 0) text += ":" + std::to_string(problem.Line);
    return text + ": " + problem.Text;
}

}  // namespace vorn
