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
    // The intro text steers the walkers, as in the game. By default it is the game's own, read
    // from the DATA folder (Data.vdt): Data, or else the DATA beside the program. Intro names a
    // text file of the player's kind instead; NoIntro plays without any.
    std::optional<std::filesystem::path> Intro;
    std::optional<std::filesystem::path> Data;
    bool NoIntro = false;
};

struct ReplayToolOutput {
    int ExitCode = 2;     // 0 solved, 1 not solved, 2 unusable input
    std::string Json;     // the outcome (empty when the input was unusable)
    std::string Error;    // why the input was unusable
    std::string Warning;  // something the outcome may suffer from (no intro text found)
    long long Ticks = 0;  // ticks the replay took
};

ReplayToolOutput RunReplayTool(const ReplayToolInput& input);

// The game's intro text from a DATA folder's Data.vdt, as the game reads it (UTF-8 lines);
// nothing when the folder holds none.
std::optional<std::vector<std::string>> ReadBuiltIntro(const std::filesystem::path& dataFolder);

// Command line: vorn-replay ROOM (MOVES | --moves TEXT) [--intro FILE | --no-intro] [--data DIR].
int ReplayToolMain(int argc, char** argv);

}  // namespace vorn
