// The search for a room's solution over positions of the step adapter: walking is folded into
// the pushes by a path search, positions are hashed, dead ones pruned, and A* with an admissible
// bound proves the fewest steps while bolder searches on other threads look for any solution.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "solver/step_adapter.h"

namespace vorn {

struct SolveOptions {
    double MaxSeconds = 60;
    int Threads = 4;                     // 1: the proving search alone
    std::int64_t NodeLimit = 4'000'000;  // per search thread
    // All searches together store no more positions once they hold about this much (the
    // rules' own working copies come on top).
    std::size_t MemoryBytes = std::size_t{800} << 20;
    // After each shorter solution the searches go on this long (or as long again as it took)
    // looking for a shorter one still.
    double ImproveSeconds = 1;
    // Set by another thread to end the search early, as if its time were up (a game's hint
    // that is no longer wanted); null: only the time limit ends it.
    const std::atomic<bool>* Cancel = nullptr;
};

struct SolveResult {
    bool Solved = false;
    bool Optimal = false;     // the proving search showed no shorter solution exists
    bool Unsolvable = false;  // the proving search ran out of positions without a solution
    std::int32_t Steps = 0;
    std::int32_t Pushes = 0;  // steps that moved, pulled or ate something
    std::string SolutionText;
    std::int64_t Nodes = 0;  // positions stored, all threads together
    double Seconds = 0;
};

SolveResult Solve(const StepAdapter& adapter, const SolveOptions& options);

// Plays a move text through the adapter from the start: false when a move is refused or the
// room is lost on the way; steps and pushes are counted, solved tells where it ended.
struct PlayResult {
    bool Played = false;
    bool Solved = false;
    std::int32_t Steps = 0;
    std::int32_t Pushes = 0;
};
PlayResult PlayMoves(StepAdapter& adapter, const std::string& moves);

}  // namespace vorn
