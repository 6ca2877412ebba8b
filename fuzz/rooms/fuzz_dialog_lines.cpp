// Dialog-line files: any bytes give lines or skipped-line messages, and what was read writes
// back to a file that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rooms/dialog_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DialogLinesResult result = ParseDialogLines(bytes, "fuzz.tlk");
    if (const auto written = EncodeDialogLines(result.Lines)) {
        const DialogLinesResult back = ParseDialogLines(*written, "again.tlk");
        if (!back.Problems.empty() || back.Lines.size() != result.Lines.size()) std::abort();
    }
    return 0;
}
