// Custom rooms: ".usr" scripts written by players, their pictures and dialogs, the check a
// freshly opened script must pass, and the message that refuses it.
//
// A script is read as UTF-8 (or Windows-1250 when it is not valid UTF-8) and worked on one
// byte per character in Windows-1250: a map row of 24 characters is 24 squares, and an object's
// Letter is the Windows-1250 code of its character. A character the code page lacks is a blank.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit.h"
#include "platform/paths.h"
#include "rooms/random_source.h"
#include "rooms/room_events.h"
#include "rooms/room_model.h"

namespace vorn {

// Where the pictures and dialogs of custom rooms are.
struct TUserRoomFolders {
    std::filesystem::path Graphics;  // name + letter + ".tga"/".bmp", name + "Background..."
    std::filesystem::path Dialogs;   // name + ".dlg"
};

// The folders beside a script: its folder + "UserGraphics" and + "UserDialogs" (the same
// folders for a script in "DATA\UserLevels\"; tools use these for scripts anywhere).
TUserRoomFolders UserRoomFoldersBeside(const std::filesystem::path& script);

// Maps of more than this many columns or rows do not fit the grid.
inline constexpr int MaxMapSize = 255;

struct UserRoomLoad {
    bool Loaded = false;         // the script exists and its map fits; false also for ragged rows
    bool Exists = false;         // the script file exists
    std::int32_t MapWidth = 0;   // length of the first map row (also when it does not fit)
    std::int32_t MapHeight = 0;  // number of map rows
};

// Fills the room model from the script at path. The caller has made the user room entry current
// and set its Code to the script's path. Pictures are loaded through the kit when one is given.
//
// When the map rows differ in length, or the map is wider or taller than MaxMapSize, the load
// stops with Loaded false and an empty room (no squares, ants or objects), so the check that
// follows sees the same whatever room was loaded before. A missing script changes nothing.
UserRoomLoad LoadUserRoom(RoomState& state, const std::filesystem::path& path,
                          const TUserRoomFolders& folders, TKit* kit, IRandom& random,
                          IRoomLoadEvents& events);

// The same from the script's lines (UTF-8) and its name (the file name without folder and
// extension), for tools and tests.
UserRoomLoad LoadUserRoomLines(RoomState& state, const std::vector<std::string>& lines,
                               const std::string& name, const TUserRoomFolders& folders, TKit* kit,
                               IRandom& random, IRoomLoadEvents& events);

// The parts of the script language that the room compiler (tools/vorn-roomc) shares with
// LoadUserRoom, so a built-in room's source means what the same lines mean in a script.

// A script line made ready for the rules (already in Windows-1250): the comment from ";" on
// removed, then trimmed.
std::string PrepareScriptLine(std::string_view line);
// A prepared line longer than one character that begins with "*".
bool IsScriptMapRow(std::string_view line);
// Fills the grid, the ants (ordered by hero) and the objects from map rows of equal length
// (at most MaxMapSize each way), as a script's map makes them: custom letters get Kind -1 and
// their Letter. Every square of a letter in ownObjects is an object of its own instead of a cell
// of the letter's one object. The old objects and ants must have been cleared.
void BuildRoomFromMap(RoomState& state, const std::vector<std::string>& map, IRandom& random,
                      std::string_view ownObjects = {});
// The hero keywords of the prepared lines ("pirk: >" ...) turn the heroes' ants.
void ApplyHeroKeywords(RoomState& state, const std::vector<std::string>& lines);

// Frees the pictures of the custom room (also done by the next LoadUserRoom).
void ReleaseUserGraphics(RoomState& state, TKit& kit);

// The tests of the room check, in the order their lines appear in the refusal message.
enum class RoomCheckFailure {
    NotEnoughDrops,
    NoAnts,
    NoObjects,
    TooWide,
    TooHigh,
    NotWalled,
    RaggedRows,
};

struct RoomCheck {
    std::vector<RoomCheckFailure> Failures;
    std::int32_t SpareDrops = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    bool Refused() const { return !Failures.empty(); }
};

// Every custom room is checked once after it is opened.
RoomCheck CheckUserRoom(const RoomState& state, const UserRoomLoad& load);

// The warning text that refuses a room, for Language 1 (English) or 2 (Czech); lines end in
// CR LF. scriptName is the script's file name without its folder.
std::string RefusalMessage(const RoomCheck& check, std::string_view scriptName,
                           std::int32_t language);

// The line of one failed test, for the language (without the "- " in front).
std::string RefusalLine(RoomCheckFailure failure, const RoomCheck& check, std::int32_t language);

}  // namespace vorn
