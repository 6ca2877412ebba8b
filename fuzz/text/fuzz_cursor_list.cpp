// Any bytes as the cursor list: every line that is not blank gives one pointer whose hot spot
// stays within bounds, so drawing it at any pointer position cannot overflow.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text_encoding.h"
#include "platform/text_files.h"
#include "shell/cursor_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = SplitLines(Cp1250ToUtf8(bytes));
    std::size_t filled = 0;
    for (std::string& line : lines) {
        line = std::string(TrimText(line));
        if (!line.empty()) ++filled;
    }
    const std::vector<TCursorLine> cursors = ParseCursorList(lines);
    if (cursors.size() != filled) std::abort();
    for (const TCursorLine& cursor : cursors) {
        if (cursor.HotX < -CursorHotLimit || cursor.HotX > CursorHotLimit) std::abort();
        if (cursor.HotY < -CursorHotLimit || cursor.HotY > CursorHotLimit) std::abort();
        if (!IsValidUtf8(cursor.Record)) std::abort();
    }
    return 0;
}
