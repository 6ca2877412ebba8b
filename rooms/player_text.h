// Lines that a player wrote (custom-room scripts and dialogs) are read as UTF-8 text; the room
// rules work on them one byte per character, in Windows-1250 like the game's other files, so
// that a map row of 24 characters is 24 squares wide and every map letter is one byte.
#pragma once

#include <string>
#include <string_view>

namespace vorn {

// The line in Windows-1250; each character the code page lacks becomes `missing`.
std::string PlayerLineToAnsi(std::string_view utf8, char missing);

}  // namespace vorn
