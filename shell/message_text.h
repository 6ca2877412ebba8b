// Message box text, wrapped by the game: the system's simple message box sizes itself to its
// longest line, so a long path or cause would run off the screen's edge.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {

// Characters in a line of a start-up message box.
inline constexpr std::size_t MessageBoxColumns = 64;

// The text with its lines broken at spaces so that none is longer than columns characters
// (UTF-8 letters count as one). A word longer than a line (a path) is broken after a folder
// separator where it has one, otherwise where the line ends. Line breaks of the text stay.
std::string WrapMessageText(std::string_view text, std::size_t columns);

}  // namespace vorn
