// vorn-replay: plays a move text in a room through the real tick, headless, and reports the
// outcome as one JSON object.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

struct ReplayToolInput {
    std::filesystem::path Room;                      // compiled room file or ".usr" script
    std::optional<std::filesystem::path> MovesFile;  // ".sol" or ".sav"
    std::optional<std::string> Moves;                // or the move text itself
    std::optional<std::filesystem::path> Intro;      // the intro text that steers the walkers
};

struct ReplayToolOutput {
    int ExitCode = 2;     // 0 solved, 1 not solved, 2 unusable input
    std::string Json;     // the outcome (empty when the input was unusable)
    std::string Error;    // why the input was unusable
    long long Ticks = 0;  // ticks the replay took
};

ReplayToolOutput RunReplayTool(const ReplayToolInput& input);

// Command line: vorn-replay ROOM (MOVES | --moves TEXT) [--intro FILE].
int ReplayToolMain(int argc, char** argv);

}  // namespace vorn
