#pragma once
// The game names its files the way the original Windows build did: "DATA\SPEECH\Hello_1.mp3",
// relative to the executable's folder, with backslashes and folder names in any case. This is the
// one place where such a name becomes a real path on this machine.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vorn {

// The folder every game path is relative to. The game uses the executable's folder; tests and
// tools point it anywhere they like.
struct TGameFolder {
    std::filesystem::path Base;

    static TGameFolder FromExecutable();
};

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

// ResolveGamePath for several game paths at once, answers in the same order. A folder whose
// names must be searched is read once for the whole call instead of once per path, so the
// look-ups of one moment (a custom room's companion folders) cost one pass over their folder.
std::vector<std::optional<std::filesystem::path>> ResolveGamePaths(
    const TGameFolder& folder, std::span<const std::string_view> gamePaths);

// True when the game path names an existing regular file (the game's FileExists).
bool GameFileExists(const TGameFolder& folder, std::string_view gamePath);

}  // namespace vorn
