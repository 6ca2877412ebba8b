// The proof of a total: the player's solutions of the built-in rooms, each replayed through the
// game's own tick without a window. A total is proven only when every room that counts is solved
// by its solution; the proven total is the sum of the replayed step counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vorn {

// Longest move text taken for one room (a room's solution is a few hundred characters).
inline constexpr std::size_t MaxSolutionChars = 20000;
// The demonstration room plays its own moves and always counts this many.
inline constexpr std::int32_t DemonstrationSteps = 67;

struct TProofResult {
    bool Proven = false;
    std::int32_t Total = 0;
    std::string Room;    // the room that failed
    std::string Reason;  // "English|Czech"
};

// The built-in rooms of one game's DATA folder, unpacked into a private folder for the
// lifetime of this object (and removed with it).
class TProofRooms {
  public:
    // dataFolder is the game's DATA folder (LEVELS/World.vdt, LEVELS/Rooms.vrm,
    // LEVELS/Dialogs.vrm, Data.vdt). nullptr with the reason when it cannot be used.
    static std::unique_ptr<TProofRooms> Open(const std::filesystem::path& dataFolder,
                                             std::string& error);
    ~TProofRooms();
    TProofRooms(const TProofRooms&) = delete;
    TProofRooms& operator=(const TProofRooms&) = delete;

    // The codes of the rooms whose solutions count, in world order.
    const std::vector<std::string>& Codes() const { return codes_; }

    // Replays each room's solution (solutions by room code; others are ignored). One proof at a
    // time: the replays are the service's only heavy work.
    TProofResult Prove(const std::map<std::string, std::string>& solutions);

  private:
    TProofRooms() = default;
    std::filesystem::path work_;
    std::filesystem::path intro_;
    std::vector<std::string> codes_;
    std::mutex busy_;
};

// True when every character is one of the move text's ("<>^vE3M W+_0" without the blank).
bool IsMoveText(std::string_view text);

}  // namespace vorn
