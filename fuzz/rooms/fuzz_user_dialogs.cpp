// Custom-room dialog files: any text gives sentences whose options stay in their ranges.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text_files.h"
#include "rooms/user_dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<TUserSentence> sentences;
    ParseUserDialogs(SplitLines(bytes), sentences);
    for (const TUserSentence& s : sentences) {
        // Face must lie in 0 to 6, while Delay and Id need only be non-negative.
        if (s.Face < 0 || s.Face > 6 || s.Delay < 0 || s.Id < 0) std::abort();
        // Only the upper ends are tested, so OpGreaterEqual and TermLeavesEaten must stay the
        // highest values of their kinds; a condition using a value added after them would abort
        // here.
        for (const TCondition& c : s.Conditions)
            if (c.Op > OpGreaterEqual || c.LeftKind > TermLeavesEaten ||
                c.RightKind > TermLeavesEaten)
                std::abort();
    }
    return 0;
}
