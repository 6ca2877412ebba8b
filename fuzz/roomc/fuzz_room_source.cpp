// The room compiler: any source text compiles or is refused with messages, never crashes; a
// compiled room always writes bytes that read back as the same room. The first byte picks the
// room code, so the rooms with needs of their own are reached too; the rest is the source, and
// is also fed to the dialog-line compiler.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rooms/room_file.h"
#include "tools/vorn-roomc/room_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorn;
    if (size == 0) return 0;
    static const std::string_view codes[] = {
        "Test", "Dama", "Noty", "LBB", "SK", "Chambre de la musique", "Ranni rosa"};
    const std::string_view code = codes[data[0] % (sizeof(codes) / sizeof(codes[0]))];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    static const TPictureList objects = [] {
        TPictureList list;
        for (std::int32_t kind = 0; kind < 160; ++kind) list.Pictures[kind] = {32, 32, 1};
        list.Pictures[4] = {64, 64, 1};
        list.Pictures[11] = {32, 32, 8};
        list.Pictures[93] = {64, 64, 1};
        list.Pictures[107] = {64, 96, 1};
        list.Pictures[121] = {384, 28, 1};
        list.Pictures[134] = {64, 64, 1};
        return list;
    }();
    RoomSourceInput input;
    input.Text = text;
    input.FileName = "fuzz.room";
    input.Code = code;
    input.Objects = &objects;
    const auto room = CompileRoomSource(input);
    if (!room && room.Error().empty()) std::abort();
    if (room) {
        const auto bytes = EncodeCompiledRoom(room->Room);
        if (!bytes) std::abort();
        const auto back = ParseCompiledRoom(*bytes, "fuzz.vpk");
        if (!back || !(*back == room->Room)) std::abort();
    }
    const auto lines = CompileLinesSource(text, "fuzz.lines", code);
    if (!lines && lines.Error().empty()) std::abort();
    return 0;
}
