// The world map's room list on disk: the world file "DATA\LEVELS\World.vdt" (names, codes, map
// positions, requirements and unlock flags, every line scrambled) and the progress file
// "DATA\LEVELS\World.sol" (the best step count of every built-in room), and the rules that say
// which rooms may be played or unlocked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/result.h"
#include "rooms/room_model.h"

namespace vorn {

inline constexpr std::string_view WorldFileName = "DATA\\LEVELS\\World.vdt";
inline constexpr std::string_view ProgressFileName = "DATA\\LEVELS\\World.sol";
inline constexpr std::string_view UserRoomName = "User created room";

// A world file's fault names the file and the line (from 1; 0 for the whole file):
// Describe() reads "World.vdt:12: ...".
struct WorldParse {
    std::vector<TMistnost> Rooms;  // built-in rooms only; BestSteps 0
    std::optional<vorn::Error> Error;
};

// Reads the bytes of a world file. Empty lines before a record are skipped; a record that ends
// early, a map position or a requirement that is not a decimal integer refuses the whole file.
WorldParse ParseWorldFile(std::string_view bytes, std::string_view fileName);

// The world file for these rooms (every entry is written; leave the user room entry out).
// Refused when a line cannot be stored: a character outside Windows-1250, or a line whose
// scrambled form would break or be trimmed when read back.
Result<void> WorldFileBytes(const std::vector<TMistnost>& rooms, std::string& bytes);

// Best step counts from the progress file, four little-endian bytes per room in room order;
// rooms past the end of the file (or all of them, without a file) stay unsolved.
void ApplyProgress(std::vector<TMistnost>& rooms, std::optional<std::string_view> progress);

// The progress file for these rooms (every entry is written; leave the user room entry out).
std::string ProgressBytes(const std::vector<TMistnost>& rooms);

// Builds state.Rooms from the world and progress files and appends the user room entry.
// On an error state.Rooms is left as it was.
Result<void> LoadWorld(const TGameFolder& folder, RoomState& state);

// Rewrites the world file from state.Rooms (after the player unlocked a room).
Result<void> SaveWorld(const TGameFolder& folder, const RoomState& state);

// What the game does once every built-in room is solved: offer the score to the online table.
class IScoreSubmission {
  public:
    virtual ~IScoreSubmission() = default;
    virtual void SubmitScore(const RoomState& state) = 0;
};

class NoScoreSubmission final : public IScoreSubmission {
  public:
    void SubmitScore(const RoomState&) override {}
};

// Stores the records after a room was solved with a new record. A custom room keeps its record
// in its script's "solution" line; a built-in room rewrites the progress file and, when every
// built-in room is solved, submits the score.
Result<void> SaveProgress(const TGameFolder& folder, const RoomState& state,
                          IScoreSubmission& score);

// The room may be played: unlocked by hand, or every room it requires is solved.
bool RoomAccessible(const std::vector<TMistnost>& rooms, std::int32_t index);

// The player may unlock the room: every room it requires may be played. The final room "LBB"
// and the farewell room "Goodbye" never open by hand.
bool RoomUnlockable(const std::vector<TMistnost>& rooms, std::int32_t index);

// Sum of the best step counts of the built-in rooms, the farewell room left out.
std::int32_t TotalBestSteps(const std::vector<TMistnost>& rooms);

// The custom room script with its "solution" line set to the record: the first line that,
// trimmed and in lower case, begins with "solution" is replaced; without one, an empty line and
// the solution line are appended.
std::vector<std::string> WithSolutionLine(std::vector<std::string> lines, std::int32_t bestSteps);

}  // namespace vorn
