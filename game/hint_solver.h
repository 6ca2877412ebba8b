// Works out a hint with the solver: the next push of a solution from the position asked about,
// or whether the position can still be solved at all. Runs on the hint worker's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "game/hint_answer.h"

namespace vorn {

struct HintLimits {
    double HintSeconds = 60;  // the search for a hint gives up after this
    int HintThreads = 3;      // 1 makes hints the same on every run (scripted runs)
    // A hint shares the machine with the running game: its positions stay well under the
    // solver's own bound.
    std::size_t HintMemoryBytes = std::size_t{256} << 20;
    // The background check: the walls-alone test, then a short proving search of at most
    // this many positions (0: the walls-alone test only).
    double CheckSeconds = 1;
    std::int64_t CheckNodes = 20'000;
};

// cancel: set by the game when the answer is no longer wanted; the search stops soon after.
HintAnswer WorkOutHint(const HintRequest& request, const std::atomic<bool>& cancel,
                       const HintLimits& limits);

// The hint worker's work in the game. A scripted run searches on one thread, so that its hints
// are the same on every run, and checks after a push with the walls alone, as it waits for
// every answer.
std::function<HintAnswer(const HintRequest&, const std::atomic<bool>&)> SolverHintWork(
    bool scripted);

}  // namespace vorn
