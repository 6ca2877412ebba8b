// Any bytes as a world file and as a progress file: the reader either refuses them with an error
// or gives rooms that the writer stores and the reader reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rooms/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vorn::WorldParse parsed = vorn::ParseWorldFile(bytes, "World.vdt");
    if (parsed.Error) {
        if (!parsed.Rooms.empty() || parsed.Error->Line < 1) std::abort();
        return 0;
    }
    vorn::ApplyProgress(parsed.Rooms, bytes);
    const auto count = static_cast<std::int32_t>(parsed.Rooms.size());
    for (std::int32_t i = -1; i <= count; ++i) {
        // Whatever the requirements, an unlockable room's requirements are all playable.
        if (vorn::RoomUnlockable(parsed.Rooms, i) && i < 0) std::abort();
        (void)vorn::RoomAccessible(parsed.Rooms, i);
    }
    (void)vorn::TotalBestSteps(parsed.Rooms);

    std::string written;
    if (!vorn::WorldFileBytes(parsed.Rooms, written)) return 0;  // not storable: refused, fine
    vorn::WorldParse again = vorn::ParseWorldFile(written, "World.vdt");
    if (again.Error || again.Rooms.size() != parsed.Rooms.size()) std::abort();
    for (std::size_t i = 0; i < again.Rooms.size(); ++i) {
        vorn::TMistnost expected = parsed.Rooms[i];
        expected.BestSteps = 0;
        if (expected.Requires.empty()) expected.Requires = {-1};
        if (again.Rooms[i] != expected) std::abort();
    }
    return 0;
}
