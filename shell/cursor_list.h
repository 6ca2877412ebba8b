// The cursor list "DATA\Cursors.dat": one pointer shape a line, "record|hotX|hotY", the
// record named in the interface archive. Blank lines are skipped and shift no cursor number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct TCursorLine {
    std::string Record;
    std::int32_t HotX = 0;
    std::int32_t HotY = 0;
};

// A hot spot further off the shape than this is taken as this: the pointer is drawn at the
// pointer's position minus the hot spot, which must stay a sum that cannot overflow.
inline constexpr std::int32_t CursorHotLimit = 4096;

// The lines as read (trimmed, UTF-8). A hot spot that is not a number counts as 0; leading
// digits count as the number ("12px" is 12), as they always have.
std::vector<TCursorLine> ParseCursorList(const std::vector<std::string>& lines);

// One hot-spot field as above.
std::int32_t CursorHotSpot(std::string_view field);

}  // namespace vorn
