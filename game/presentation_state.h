#pragma once
// What the drawing reads besides the rules' own state: the pointer shapes and the room help
// texts that start-up loads, and the stamp from which the farewell room fades out.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace vorn {

// One pointer shape: its image and the point of it that sits on the pointer position.
struct TCursorEntry {
    TKitImage Image;
    std::int32_t HotX = 0;
    std::int32_t HotY = 0;
};

struct PresentationState {
    std::vector<TCursorEntry> CursorTable;
    std::int32_t CurrentCursor = 0;
    // Help lines of heroes 1..4 (index 0 unused), bilingual.
    std::array<std::vector<std::string>, 5> NumberedTexts;
    // Room "Goodbye": when its closing line began; the room fades out from here. 0 = not yet.
    std::uint32_t GoodbyeFadeStart = 0;
};

}  // namespace vorn
