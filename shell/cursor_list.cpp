/*
 * Turns the lines of the cursor list into records: ParseCursorList picks the fields of each line
 * that is not blank and lets CursorHotSpot read the two numbers.
 */
#include "shell/cursor_list.h"

#include <algorithm>

#include "platform/text_encoding.h"
#include "platform/text_fields.h"

namespace vorn {

std::int32_t CursorHotSpot(std::string_view field) {
    field = TrimText(field);
    bool negative = false;
    if (!field.empty() && (field.front() == '-' || field.front() == '+')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    std::int64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') break;
        // Clamping at each digit keeps the next value * 10 + 9 far from overflow: "99999" goes 9,
        // 99, 999, 4096, 4096. The sign comes last, so "-99999" gives -4096.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), CursorHotLimit);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::vector<TCursorLine> ParseCursorList(const std::vector<std::string>& lines) {
    std::vector<TCursorLine> cursors;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        TCursorLine cursor;
        cursor.Record = PickField(line, '|', 1);
        cursor.HotX = CursorHotSpot(PickField(line, '|', 2));
        cursor.HotY = CursorHotSpot(PickField(line, '|', 3));
        cursors.push_back(std::move(cursor));
    }
    return cursors;
}

}  // namespace vorn
