// Any game path: refused, or a path that stays below the base folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view gamePath(reinterpret_cast<const char*>(data), size);
    // A base that does not exist: nothing is read from disk, every part is kept as written.
    const vorn::TGameFolder folder{"/nonexistent-vorn-fuzz-base"};
    const auto resolved = vorn::ResolveGamePath(folder, gamePath);
    if (!resolved) return 0;
    const std::filesystem::path inside = resolved->lexically_relative(folder.Base);
    if (inside.empty() || inside.is_absolute()) std::abort();
    for (const auto& part : inside) {
        if (part == ".." || part == ".") std::abort();
    }
    if (resolved->lexically_normal() != *resolved) std::abort();
    return 0;
}
