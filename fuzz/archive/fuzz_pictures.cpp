// Any bytes as a player's BMP or TGA picture: a picture of the stated size or an error value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/picture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto picture = DecodeBmpOrTga(bytes, "fuzz.bmp");
    if (picture &&
        picture.Value().Pixels.size() != static_cast<std::size_t>(picture.Value().Width) *
                                             static_cast<std::size_t>(picture.Value().Height))
        std::abort();
    return 0;
}
