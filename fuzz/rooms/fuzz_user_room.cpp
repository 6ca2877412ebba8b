// Custom-room scripts: any text loads or is refused without touching squares outside the grid,
// and the check and both refusal messages can always be built.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/text_files.h"
#include "rooms/user_room.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static RoomState state;  // reused between inputs, as the game reuses its model
    if (state.Rooms.empty()) {
        state.Rooms.resize(2);
        state.CurrentRoom = 1;
    }
    SeededRandom random(size);
    NoRoomLoadEvents events;
    const TUserRoomFolders nowhere{"/nonexistent/UserGraphics", "/nonexistent/UserDialogs"};
    const UserRoomLoad load =
        LoadUserRoomLines(state, SplitLines(bytes), "fuzz", nowhere, nullptr, random, events);
    for (const TAnt& a : state.Ants)
        if (!InsideRoom(state, a.X, a.Y)) std::abort();
    for (const TObjekt& o : state.Objects)
        for (const TObjektCell& c : o.Cells)
            if (!InsideRoom(state, o.X + c.DX, o.Y + c.DY)) std::abort();
    // Nothing outside the room's own part of the grid is ever set (memcmp keeps this fast).
    static const Square floor[GridSize] = {};
    for (int x = 0; x < GridSize; ++x) {
        const int from = x < state.RoomWidth ? state.RoomHeight : 0;
        const Square* column = state.Squares[static_cast<std::size_t>(x)].data();
        if (std::memcmp(column + from, floor,
                        sizeof(Square) * static_cast<std::size_t>(GridSize - from)) != 0)
            std::abort();
    }
    const RoomCheck check = CheckUserRoom(state, load);
    if (RefusalMessage(check, "fuzz.usr", 1).empty() ||
        RefusalMessage(check, "fuzz.usr", 2).empty())
        std::abort();
    return 0;
}
