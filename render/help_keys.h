// The keys a room's help overlay names: the hero's own help text lists the game's default keys;
// when the player's keys file changed any of them, or a pad is connected, its list of keys gives
// way to lines made from the keys in force (and the pad's buttons, by the names the pad gives).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/input_map.h"
#include "platform/kit.h"

namespace vorn {

// The name the help gives a key ("Shift" for either Shift, "Esc").
std::string HelpKeyName(std::int32_t key);
// The action's keys for the help: "W", "Backspace or Ctrl+Z" style joins are the caller's.
std::string HelpKeysOf(const InputMap& map, Action action, std::string_view orWord);

// The bilingual lines of the keys in force for a hero (1..4), the pad's buttons last when a pad
// is connected; the closing line ("F1 or Esc closes this help.") last of all.
std::vector<std::string> HelpKeyLines(const InputMap& map, const TKit& kit, std::int32_t hero);

// The hero's help text as the overlay shows it: unchanged while the default keys are in force
// and no pad is connected; else its list of keys (from the last blank line but one on) replaced
// by HelpKeyLines.
std::vector<std::string> RoomHelpLines(const std::vector<std::string>& text, const InputMap& map,
                                       const TKit& kit, std::int32_t hero);

// The map's legend as it is shown: each key it names (F1, Tab, Esc, the arrow keys, ...) under
// the name of the key in force, where the player's keys file moved it.
std::vector<std::string> LegendLines(const std::vector<std::string>& text, const InputMap& map);

}  // namespace vorn
