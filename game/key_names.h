// Readable names of the key codes, as a keys file writes them ("Left", "Space", "F1", "A").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// The key code of a name, whatever its letters' case; nullopt for a name no key has.
std::optional<std::int32_t> KeyCodeNamed(std::string_view name);

// The name a keys file gives the code ("Key 123" for a code without one).
std::string KeyName(std::int32_t code);

}  // namespace vorn
