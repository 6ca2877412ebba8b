// The room compiler: a built-in room's source (docs/room-authoring.md) becomes the compiled room
// file, and its dialog-line source becomes the ".tlk" file. Both refuse a source with every
// fault found, each naming the file and the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "rooms/room_file.h"
#include "rooms/room_model.h"
#include "tools/vorn-roomc/picture_list.h"

namespace vorn {

// Not an Error: a refusal lists every fault, and the texts write :0 for a fault of no line.
struct SourceError {
    std::string File;
    std::int32_t Line = 0;  // 1-based; 0 when the fault belongs to no line
    std::string Message;

    // "FILE:LINE: MESSAGE"
    std::string Text() const;
};

// What the source said about one object of the compiled room, for the listing.
struct TSourceObject {
    std::string Letter;     // the map character, UTF-8 ("b" for a drop, ">" for a lone arrow ...)
    std::int32_t Line = 0;  // source line of its origin row
};

struct CompiledRoomSource {
    TCompiledRoom Room;
    std::vector<TSourceObject> Objects;  // one per Room.Objects entry, same order
};

struct RoomSourceInput {
    std::string_view Text;                  // the source, UTF-8
    std::string_view FileName;              // for the messages
    std::string_view Code;                  // the room's code: its file's base name ("Prvni kroky")
    const TPictureList* Objects = nullptr;  // the object list; kinds must have a picture in it
    const TPictureList* Terrain = nullptr;  // the terrain list; none: backgrounds not checked
};

// Compiles a room source. On any fault: every fault found, in source order.
Result<CompiledRoomSource, std::vector<SourceError>> CompileRoomSource(
    const RoomSourceInput& input);

// Compiles a dialog-line source into the lines of a ".tlk" file (in their file order). code is
// the room's code: a line whose trigger the room never plays is refused.
Result<std::vector<TReplika>, std::vector<SourceError>> CompileLinesSource(
    std::string_view text, std::string_view fileName, std::string_view code);

}  // namespace vorn
