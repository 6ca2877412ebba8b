/*
 * Turns a path into a RoomState the solver can search, or into a message saying why it can't. The
 * extension picks the script or the compiled-room route, and each fills the room list before
 * calling its loader. Both meet at one size check, and ownership passes to the result only after
 * it, so an early return leaves Room null.
 */
#include "solver/room_input.h"

#include <cctype>
#include <system_error>

#include "rooms/random_source.h"
#include "rooms/room_events.h"
#include "rooms/room_loader.h"
#include "rooms/user_room.h"

namespace vorn {

namespace {

bool IsScript(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // A plain char may be negative, for which tolower is undefined, hence the unsigned char. A
    // file ending in .USR counts as a script too.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".usr";
}

}  // namespace

SolverRoom LoadSolverRoom(const std::filesystem::path& file, const std::string& code) {
    SolverRoom out;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        out.Error = "no room file " + file.string();
        return out;
    }
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    auto loaded = std::make_unique<RoomState>();
    RoomState& room = *loaded;
    // The fixed seed makes any draws during loading repeat from run to run.
    SeededRandom random(1);
    NoRoomLoadEvents events;
    TMistnost userEntry;
    userEntry.Name = "User created room";
    if (IsScript(path)) {
        userEntry.Code = path.string();
        room.Rooms = {userEntry};
        room.CurrentRoom = 0;
        const UserRoomLoad load =
            LoadUserRoom(room, path, UserRoomFoldersBeside(path), nullptr, random, events);
        if (!load.Loaded) {
            out.Error = "the script " + path.string() + " does not load";
            return out;
        }
        const RoomCheck check = CheckUserRoom(room, load);
        if (check.Refused()) {
            out.Error = RefusalMessage(check, path.filename().string(), 1);
            return out;
        }
        room.IsUserRoom = true;
    } else {
        TMistnost entry;
        // With no code given, a/b12.dat gets the code b12.
        entry.Code = code.empty() ? path.stem().string() : code;
        entry.Name = entry.Code;
        room.Rooms = {entry, userEntry};
        room.CurrentRoom = 0;
        const LoadOutcome load = LoadRoom(room, path, random, events);
        if (load.Status != LoadStatus::Loaded) {
            out.Error = "the room " + path.string() + " does not load" +
                        (load.Error.empty() ? std::string() : ": " + load.Error);
            return out;
        }
    }
    // The search marks an object's squares in a 64-bit mask, so a 65th would have no bit.
    for (const TObjekt& o : room.Objects) {
        if (o.Cells.size() > 64) {
            out.Error = "an object of more than 64 squares";
            return out;
        }
    }
    out.Room = std::move(loaded);
    return out;
}

}  // namespace vorn
