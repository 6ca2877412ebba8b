// Any bytes as a scrambled start-up text file (intro, outro, credits, legend, hero help): valid
// UTF-8 lines (a scrambled line end is just a character of a line), and lines that the texts
// tool can store read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "rooms/scramble.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = ScrambledTextLines(bytes);
    std::string written;
    bool storable = true;
    for (const std::string& line : lines) {
        if (!IsValidUtf8(line)) std::abort();
        bool lossless = false;
        const std::string ansi = Utf8ToCp1250(line, &lossless);
        storable = storable && lossless && ScrambledLineSurvives(ansi);
        written += ScrambleLine(ansi) + "\r\n";
    }
    // What the texts tool writes from those lines reads back as the same lines.
    if (storable && ScrambledTextLines(written) != lines) std::abort();
    return 0;
}
