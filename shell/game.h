// The whole game as a player meets it: start-up in its fixed order (single copy, desktop picture,
// window with the splash, platform check, data check, speech switch, unpacking, settings, sound,
// kit, pictures, font, pointers, the world, the texts), the frame timer, and the close that
// undoes it all and deletes every unpacked file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vorn {

struct TGameOptions {
    bool Window = false;           // a window instead of the whole screen
    bool Headless = false;         // no window (needs a script)
    std::filesystem::path Script;  // timed input; the clock then moves 20 ms a tick
    std::filesystem::path Data;    // the DATA folder (default: beside the executable)
    // The first parameter that is not an option of ours (the speech switch).
    std::optional<std::string> FirstParameter;
    // Writes "first frame" to standard error once the first frame of the game is presented
    // (for the start-up benchmark).
    bool ReportFirstFrame = false;
    // Scale the picture by whole numbers only, for sharp pixels.
    bool IntegerScale = false;
};

// Runs the game until its window closes. Returns 0 after a normal close or when another copy
// was asked to show itself, 1 when start-up failed (the message box said why), 2 for unusable
// options.
int RunGame(const TGameOptions& options);

// Failure messages of start-up, shown in a message box by the close.
inline constexpr const char* DirectXErrorCaption = "DirectX Error";
inline constexpr const char* DirectXErrorText =
    "Please, update to DirectX 9.0 or higher and restart the game.";
inline constexpr const char* DataMissingCaption = "Data Files Missing";
inline constexpr const char* DataMissingText = "Please, reinstall the game and restart the game.";
inline constexpr const char* DataNotWritableCaption = "Data Folder Not Writable";

}  // namespace vorn
