// Compiled room files: any bytes either load into a room that keeps the model's promises or are
// refused; what loads writes back to the same bytes' meaning.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rooms/room_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto room = ParseCompiledRoom(bytes, "fuzz.vpk");
    if (!room) {
        if (room.Error().Message.empty()) std::abort();
        return 0;
    }
    for (const TAnt& a : room->Ants)
        if (a.X < 0 || a.Y < 0 || a.X >= room->Width || a.Y >= room->Height) std::abort();
    for (const TObjekt& o : room->Objects)
        for (const TObjektCell& c : o.Cells) {
            const int x = o.X + c.DX, y = o.Y + c.DY;
            if (x < 0 || y < 0 || x >= room->Width || y >= room->Height) std::abort();
        }
    const auto again = EncodeCompiledRoom(*room);
    if (!again) std::abort();
    const auto back = ParseCompiledRoom(*again, "again.vpk");
    if (!back || !(*back == *room)) std::abort();
    return 0;
}
