// Any bytes through the Windows-1250 / UTF-8 boundary and the upper-casing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "platform/text_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Every byte string is some Windows-1250 text, and its UTF-8 form is valid.
    const std::string utf8 = vorn::Cp1250ToUtf8(bytes);
    if (!vorn::IsValidUtf8(utf8)) std::abort();
    bool lossless = false;
    const std::string back = vorn::Utf8ToCp1250(utf8, &lossless);
    if (lossless && back != bytes) std::abort();
    // Upper- and lower-casing keep valid text valid.
    const std::string upper = vorn::UpperCaseCzech(utf8);
    if (!vorn::IsValidUtf8(upper) || !vorn::IsValidUtf8(vorn::LowerCaseCzech(utf8))) std::abort();
    if (vorn::UpperCaseCzech(upper) != upper) std::abort();
    // The same bytes taken as UTF-8 (the player's files).
    if (vorn::IsValidUtf8(bytes)) {
        const std::string ansi = vorn::Utf8ToCp1250(bytes, &lossless);
        if (lossless && vorn::Cp1250ToUtf8(ansi) != bytes) std::abort();
    } else {
        (void)vorn::UpperCaseCzech(bytes);
        (void)vorn::Utf8ToCp1250(bytes);
    }
    for (std::int32_t field = 0; field < 4; ++field) {
        if (vorn::PickField(bytes, '|', field).size() > bytes.size()) std::abort();
    }
    (void)vorn::TrimText(bytes);
    return 0;
}
