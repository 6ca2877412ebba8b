// Any bytes as a picture archive: a result or an error value, never a crash; a result must
// survive a write and a read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto archive = ParseArchive(bytes, "fuzz.vtd");
    if (!archive) {
        if (archive.Error().Message.empty()) std::abort();
        return 0;
    }
    auto again = ParseArchive(SerializeArchive(archive.Value()), "again.vtd");
    if (!again || again.Value().Images.size() != archive.Value().Images.size() ||
        again.Value().Fonts.size() != archive.Value().Fonts.size())
        std::abort();
    for (std::size_t i = 0; i < archive.Value().Images.size(); ++i)
        if (again.Value().Images[i].Pixels != archive.Value().Images[i].Pixels) std::abort();
    return 0;
}
