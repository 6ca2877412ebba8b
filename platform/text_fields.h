#pragma once
// Fields of a line: "Quit|Konec", "Ants.png|12|30", "1^2^Hello|Ahoj^4^500".

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// Field `field` (1 based) of `text` split at `separator`. Field numbers below 2 give the first
// field, numbers past the end give the last one; nothing is trimmed and an empty field stays
// empty.
std::string PickField(std::string_view text, char separator, std::int32_t field);

}  // namespace vorn
