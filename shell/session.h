#pragma once
// One run of the game: which kit, which room, real time or a script.

#include <filesystem>
#include <string>

namespace vorn {

struct TSessionOptions {
    bool Window = false;           // a window instead of the whole screen
    bool Headless = false;         // no window at all (needs a script)
    std::filesystem::path Script;  // timed input; the clock then moves 20 ms a tick
    std::filesystem::path Room;    // a compiled room or a custom room script to open
    std::filesystem::path Data;    // the DATA folder (default: beside the executable)
};

// Runs until the room is left, the window is closed or the script ends. Returns the exit status:
// 0 done, 1 something failed on the way (message on standard error), 2 unusable input.
int RunSession(const TSessionOptions& options);

}  // namespace vorn
