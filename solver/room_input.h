// A room for the solver, read as the game reads it: a compiled room file (with its dialog lines
// beside it) or a custom-room script, which must pass the game's own room check.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "rooms/room_model.h"

namespace vorn {

struct SolverRoom {
    std::unique_ptr<RoomState> Room;  // the loaded room; null when it could not be used
    std::string Error;                // why not
};

// code: the room code the rules see; empty for the file's base name.
SolverRoom LoadSolverRoom(const std::filesystem::path& path, const std::string& code = {});

}  // namespace vorn
