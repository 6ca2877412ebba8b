// The player's keys file (keys.txt beside Options.dat): "action = key", one a line, "#" starts a
// comment. A line may name several keys ("Modifier = LeftShift, RightShift"); they replace the
// action's default keys. A line that cannot be read, or that would give one key to two actions,
// is reported with its line number and the action keeps its default keys.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/input_map.h"

namespace vorn {

struct KeysFileProblem {
    int Line = 0;  // from 1
    std::string Text;
};

struct KeysFileResult {
    InputMap Map;
    std::vector<KeysFileProblem> Problems;
};

// The name a keys file gives the action ("NextAnt"), and the action of a name in any case.
std::string_view ActionName(Action action);
std::optional<Action> ActionNamed(std::string_view name);

// The keys of the text over the default map.
KeysFileResult ReadKeysText(std::string_view text);

// One problem as the game reports it: "keys.txt:3: ...".
std::string DescribeProblem(const std::filesystem::path& file, const KeysFileProblem& problem);

}  // namespace vorn
