// Any bytes as a --script file: refused with an error that names a line, or events in tick
// order within the longest script accepted.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "shell/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseScript(text, "fuzz.script");
    if (!parsed) {
        const Error& error = parsed.Error();
        if (error.Line < 0 || error.Message.empty()) std::abort();
        if (error.Describe().find("fuzz.script") == std::string::npos) std::abort();
        return 0;
    }
    const TScript& script = parsed.Value();
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i].Tick < 0 || script[i].Tick > MaxScriptTick) std::abort();
        if (i > 0 && script[i].Tick < script[i - 1].Tick) std::abort();
        if (script[i].Line < 1) std::abort();
    }
    return 0;
}
