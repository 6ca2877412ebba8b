// vorn-solve: finds a solution of a room with the game's own rules and prints it as JSON.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "solver/search.h"

namespace vorn {

struct SolveToolInput {
    std::filesystem::path Room;  // compiled room file or ".usr" script
    double MaxSeconds = 60;
    int Threads = 4;
    double ImproveSeconds = SolveOptions{}.ImproveSeconds;
    // The walkers steer by the intro text, as in the game (see vorn-replay).
    std::optional<std::filesystem::path> Intro;
    std::optional<std::filesystem::path> Data;
    bool NoIntro = false;
};

struct SolveToolOutput {
    int ExitCode = 2;  // 0 solved, 1 proven unsolvable or given up, 2 unusable input
    SolveResult Result;
    std::string Json;
    std::string Error;
    std::string Warning;
};

SolveToolOutput RunSolveTool(const SolveToolInput& input);

// The intro lines the walkers follow: a file, none, or the game's own from a DATA folder.
std::optional<std::vector<std::string>> IntroForRoom(const SolveToolInput& input,
                                                     std::string& error, std::string& warning);

// Command line: vorn-solve ROOM [--json] [--max-seconds S] [--improve-seconds S] [--threads N]
//                           [--intro FILE | --no-intro] [--data DIR].
int SolveToolMain(int argc, char** argv);

}  // namespace vorn
