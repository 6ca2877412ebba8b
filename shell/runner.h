// The run that the whole game and a room opened on its own share: the script of timed input, the
// kit it runs on (a window, a window on the script's clock, or none at all), the seed of the
// random source, and the frame loop, in real time or one tick per step of the script.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/headless_kit.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_kit.h"
#include "shell/run_adapters.h"
#include "shell/script.h"
#include "shell/script_input.h"

namespace vorn {

// A scripted clock moves this far a tick.
inline constexpr std::uint32_t ScriptTickMs = 20;
// A scripted clock starts well away from 0 (a stamp of 0 means "not set").
inline constexpr std::uint32_t ScriptClockStart = 100000;

// Reads the script named by the options. An empty path gives an empty script; a headless run
// must have one. Returns the exit status 2 (after saying why on standard error) when the run
// cannot go on.
std::optional<int> ReadRunScript(const std::filesystem::path& file, bool headless, TScript& script);

// The seed of a run's random sources: the clock in real time, always 1 when a script leads, so
// a scripted run is the same run every time.
std::uint64_t RunSeed(bool scripted);

// The kit a run plays on: headless (always scripted), a window on the script's clock, or a
// window in real time.
class TRunKits {
  public:
    TRunKits(bool headless, bool scripted, const TSdlKitOptions& window);
    TRunKits(const TRunKits&) = delete;
    TRunKits& operator=(const TRunKits&) = delete;

    TKit& Kit() { return *kit_; }
    // True when a script leads the run (and its clock).
    bool Scripted() const { return headless_ || scripted_; }
    THeadlessKit* Headless() { return headless_.get(); }
    // Moves a scripted clock one tick on (nothing in real time).
    void AdvanceScriptClock();
    // Where a script's input goes into this kit.
    std::unique_ptr<ScriptInput> MakeScriptInput();

  private:
    std::unique_ptr<THeadlessKit> headless_;
    std::unique_ptr<TSdlKit> window_;
    ScriptedSdlKit* scripted_ = nullptr;
    TKit* kit_ = nullptr;
};

// What a run does around each pass of the frame timer.
struct TRunLoop {
    // Asked before every pass (and after a scripted tick): false ends the run.
    std::function<bool()> KeepGoing = [] { return true; };
    std::function<void()> BeforePass = [] {};
    std::function<void()> AfterPass = [] {};
    // Scripted: draw only every tenth frame and each photographed one, so minutes of script
    // run in seconds.
    bool DrawSomeFrames = false;
    // In real time, how the loop waits between its passes.
    std::function<void(std::uint64_t microSeconds)> Sleep = [](std::uint64_t microSeconds) {
        std::this_thread::sleep_for(std::chrono::microseconds(microSeconds));
    };
};

// The idle loop in real time: a pass of the frame timer, then a sleep until the next tick is
// due, while the kit has no request to quit and KeepGoing says yes.
void RunRealTime(TKit& kit, TFrameTimer& timer, const TRunLoop& loop);

// Drives the frame timer until the window closes, the loop's KeepGoing says no or the script
// ends.
class TRunner {
  public:
    // script: the timed input of a scripted run (ignored by a run in real time).
    TRunner(TRunKits& kits, const TScript& script) : kits_(kits), script_(script) {}
    TRunner(const TRunner&) = delete;
    TRunner& operator=(const TRunner&) = delete;

    bool Scripted() const { return kits_.Scripted(); }
    // Returns 0, or 1 when a screenshot of the script could not be saved.
    int Run(TFrameTimer& timer, const TRunLoop& loop);
    // The next tick of the script (its input, its screenshots, its time) for a box that waits
    // for input inside a tick; false once the script is over. Empty outside a scripted run.
    std::function<bool()> ScriptPace();

  private:
    int RunScript(TFrameTimer& timer, const TRunLoop& loop);

    TRunKits& kits_;
    const TScript& script_;
    // The script being followed, while it runs.
    struct TScriptRun;
    TScriptRun* running_ = nullptr;
};

}  // namespace vorn
