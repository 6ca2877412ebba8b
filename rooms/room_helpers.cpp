#include "rooms/room_loader.h"

namespace vorn {

void ClearObjects(RoomState& state) {
    for (TObjekt& o : state.Objects) o.Cells.clear();
    state.Objects.clear();
}

std::string StripExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::string(name);
    return std::string(name.substr(0, dot));
}

std::int32_t NextPowerOfTwo(std::int32_t n) {
    std::int32_t p = 1;
    // Stops at the largest power of two an int32 holds.
    while (p < n && p < (1 << 30)) p *= 2;
    return p;
}

}  // namespace vorn
