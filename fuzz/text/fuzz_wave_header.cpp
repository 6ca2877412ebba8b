// Any bytes as the header of a wave effect: refused, or a PCM format the mixer can take.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto format = vorn::ParseWaveFormat(bytes);
    if (!format) return 0;
    if (format->Channels < 1 || format->SampleRate < 1) std::abort();
    if (format->BitsPerSample != 8 && format->BitsPerSample != 16) std::abort();
    return 0;
}
