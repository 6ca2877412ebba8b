// Pack files: any bytes unpack or stop with an error, and nothing is ever written outside the
// pack's folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "shell/packs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    static const fs::path root =
        fs::temp_directory_path() / ("vorn_fuzz_pack_" + std::to_string(getpid()));
    const fs::path folder = root / "pack";
    // The file system may refuse at any step (a full disk, a read-only folder): that input then
    // tells nothing about the packs and is passed over, never taken for a fault.
    std::error_code ec;
    fs::remove_all(root, ec);
    if (!fs::create_directories(folder, ec) || ec) return 0;
    {
        std::ofstream out(folder / "p.vpk", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        if (!out) {
            fs::remove_all(root, ec);
            return 0;
        }
    }
    const auto unpacked = UnpackPack(folder.string(), "p.vpk");
    if (!unpacked && unpacked.Error().Text().find("p.vpk") == std::string::npos) std::abort();
    // Listing reads the same heads: a pack that unpacked also lists.
    std::vector<PackEntryInfo> entries;
    const auto listed = ListPack(folder / "p.vpk", entries);
    if (unpacked && !listed) std::abort();
    // Only the folder itself may sit in the root; everything written is a plain file in it.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->path() != folder) std::abort();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (!it->is_regular_file(statError) && !statError) std::abort();
    }
    fs::remove_all(root, ec);
    return 0;
}
