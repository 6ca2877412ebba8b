// The temporary files our writers leave behind when a process is killed in the middle of a write
// (kill -9, a power cut): the atomic writer's ".NAME.tmpPID-N" and the pack writer's
// ".vorn-unpack-N.part". They are hidden, so nothing else ever removes them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vorn {

// True when the name is one of those temporaries. For the atomic writer's, `pid` (when given)
// receives the id of the process that wrote it; the pack writer's carry none (0).
bool IsOwnTemporaryName(std::string_view name, long* pid = nullptr);

// Removes every such temporary below folder (links are not followed) whose writer is gone: one
// that names another running process is left to it. The pack writer's temporaries carry no id:
// the caller holds the folder for itself (the game its instance lock). Returns how many went.
std::size_t SweepStaleTemporaries(const std::filesystem::path& folder);

// Holds back SIGINT, SIGTERM and SIGHUP on this thread for its lifetime, so that a tool stopped
// in the middle of a write first finishes or removes its temporary file and then stops.
class TDeferStopSignals {
  public:
    TDeferStopSignals();
    ~TDeferStopSignals();
    TDeferStopSignals(const TDeferStopSignals&) = delete;
    TDeferStopSignals& operator=(const TDeferStopSignals&) = delete;

  private:
    bool held_ = false;
    unsigned char saved_[256] = {};  // the thread's signal mask before (a sigset_t)
};

}  // namespace vorn
