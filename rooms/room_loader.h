// Loading a built-in room from its compiled room file and its ".tlk" dialog lines, and the
// small helpers of the room model.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/paths.h"
#include "rooms/random_source.h"
#include "rooms/room_events.h"
#include "rooms/room_model.h"

namespace vorn {

enum class LoadStatus {
    Loaded,   // the model holds the new room
    Missing,  // no such file: the previous model stays
    Refused,  // the file is damaged: the previous model stays, Error says why
};

struct LoadOutcome {
    LoadStatus Status = LoadStatus::Missing;
    std::string Error;  // file, record and what is wrong (Refused only)
};

// Loads the compiled room at path (a real path) and its dialog lines (same path, extension
// ".tlk"). A damaged room file is refused with a message on standard error; the model is then
// unchanged. Bad ".tlk" lines are skipped with a message on standard error.
LoadOutcome LoadRoom(RoomState& state, const std::filesystem::path& path, IRandom& random,
                     IRoomLoadEvents& events);

// The compiled room file of a built-in room: "DATA\LEVELS\" + code + ".vpk" below the game
// folder; nullopt for a code that would leave it.
std::optional<std::filesystem::path> RoomFilePath(const TGameFolder& game, std::string_view code);

// Empties every object's Cells, then Objects.
void ClearObjects(RoomState& state);

// name without its last "." and all that follows; unchanged when it holds no ".".
std::string StripExtension(std::string_view name);

// 1, doubled while below n.
std::int32_t NextPowerOfTwo(std::int32_t n);

}  // namespace vorn
