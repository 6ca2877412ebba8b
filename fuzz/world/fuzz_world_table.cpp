// Any bytes as a world table: refused with an error, or rooms whose listed lines read back the
// same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rooms/world_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vorn::WorldTable table = vorn::ParseWorldTable(text, "table");
    if (table.Error) {
        if (!table.Rooms.empty()) std::abort();
        return 0;
    }
    std::string listed;
    for (std::size_t i = 0; i < table.Rooms.size(); ++i) {
        listed += vorn::WorldTableLine(table.Rooms[i], i) + "\n";
    }
    vorn::WorldTable again = vorn::ParseWorldTable(listed, "listed");
    if (again.Error || again.Rooms != table.Rooms) std::abort();
    return 0;
}
