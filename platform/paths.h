#pragma once
// The game names its files the way the original Windows build did: "DATA\SPEECH\Hello_1.mp3",
// relative to the executable's folder, with backslashes and folder names in any case. This is the
// one place where such a name becomes a real path on this machine.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace vorn {

// The folder every game path is relative to. The game uses the executable's folder; tests and
// tools point it anywhere they like.
//
// A game path below "DATA" goes to one of two folders, each laid out as DATA: what the player
// writes (the settings, the progress, solutions and saved games, the custom rooms, the score
// shortcut, the instance lock) to Player, everything else to Data. Either left empty stands for
// the DATA folder below Base, so a folder made of Base alone works as it always did.
struct TGameFolder {
    // A constructor rather than an aggregate, so a folder given by its base alone leaves the
    // other two empty without a warning at every call.
    TGameFolder() = default;
    explicit TGameFolder(std::filesystem::path base, std::filesystem::path data = {},
                         std::filesystem::path player = {})
        : Base(std::move(base)), Data(std::move(data)), Player(std::move(player)) {}

    std::filesystem::path Base;
    std::filesystem::path Data;    // the DATA the game reads; empty: "DATA" below Base
    std::filesystem::path Player;  // the player's folder; empty: the same as Data

    static TGameFolder FromExecutable();
    // One folder that is both the shipped data and the player's (--data DIR, a portable copy),
    // whatever its name.
    static TGameFolder OfData(const std::filesystem::path& data);
};

// The DATA folder the game reads, and the player's folder (laid out as DATA).
std::filesystem::path ShippedDataFolder(const TGameFolder& folder);
std::filesystem::path PlayerDataFolder(const TGameFolder& folder);

// True when a game path names one of the player's files: "DATA\Options.dat",
// "DATA\SendSolution.url", the instance lock, "DATA\LEVELS\*.sol" and "*.sav", anything
// below "DATA\UserLevels" (letters in any case).
bool IsPlayerGamePath(std::string_view gamePath);

// A file directly in the player's folder ("SendSolution.url", the lock): Player when set, else
// Base (where such a file lay before the player had a folder of their own).
std::filesystem::path PlayerFilePath(const TGameFolder& folder, std::string_view name);

// The player's folder of this user: $XDG_DATA_HOME/vorn, else $HOME/.local/share/vorn. Nullopt
// when neither is set (or set to a relative path, which the XDG rules say to ignore).
std::optional<std::filesystem::path> UserPlayerFolder(const char* xdgDataHome, const char* home);

// Where a run keeps its private folder of unpacked files: $XDG_RUNTIME_DIR when set to an
// absolute folder, else the system's temporary folder.
std::filesystem::path RunFolderParent(const char* xdgRuntimeDir);

// The folder that holds the running executable (falls back to the working folder when the
// system cannot tell).
std::filesystem::path ExecutableFolder();

// Turns a game path into a real path below folder.Base. Separators may be "\" or "/". Each
// part that exists on disk is matched without regard to case (the exact spelling wins when both
// exist); parts that do not exist yet (a file about to be written) are kept as given.
// Refused (nullopt): an empty path, an absolute path, a drive letter, or a ".." part - a game
// path can never reach outside the base folder.
std::optional<std::filesystem::path> ResolveGamePath(const TGameFolder& folder,
                                                     std::string_view gamePath);

// Where a write of the game path goes. The same as ResolveGamePath, except for the world file
// "DATA\LEVELS\World.vdt": shipped, but rewritten with the player's unlocks, so it is read
// from the player's folder once a copy is there, and always written there.
std::optional<std::filesystem::path> ResolveGamePathToWrite(const TGameFolder& folder,
                                                            std::string_view gamePath);

// ResolveGamePath for several game paths at once, answers in the same order. A folder whose
// names must be searched is read once for the whole call instead of once per path, so the
// look-ups of one moment (a custom room's companion folders) cost one pass over their folder.
std::vector<std::optional<std::filesystem::path>> ResolveGamePaths(
    const TGameFolder& folder, std::span<const std::string_view> gamePaths);

// True when the game path names an existing regular file (the game's FileExists).
bool GameFileExists(const TGameFolder& folder, std::string_view gamePath);

}  // namespace vorn
