// Codes of the built-in rooms that have behaviour of their own, written once for the rules, the
// game, the drawing, the sound and the room compiler.
#pragma once

#include <string_view>

namespace vorn {

inline constexpr std::string_view CodeLbb = "LBB";  // the final room: the creature's tongue
inline constexpr std::string_view CodeTelocvicna = "Telocvicna";  // plays itself
inline constexpr std::string_view CodeGoodbye = "Goodbye";        // the farewell, after the outro
inline constexpr std::string_view CodeSk = "SK";                  // a room inside a window
inline constexpr std::string_view CodeNoty = "Noty";              // its notes play a melody

// Room "LBB": the tongue reaches along this row up to this column.
inline constexpr int LbbTongueRow = 6;
inline constexpr int LbbTongueLastColumn = 10;

}  // namespace vorn
