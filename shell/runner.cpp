#include "shell/runner.h"

#include <chrono>
#include <iostream>
#include <string>
#include <utility>
#include <variant>

#include "platform/text_files.h"

namespace vorn {

namespace {

constexpr std::int64_t ScriptFrameEvery = 10;

}  // namespace

std::optional<int> ReadRunScript(const std::filesystem::path& file, bool headless,
                                 TScript& script) {
    script.clear();
    if (!file.empty()) {
        const auto text = ReadWholeFile(file);
        if (!text) {
            std::cerr << file.string() << ": cannot be read\n";
            return 2;
        }
        auto parsed = ParseScript(*text, file.string());
        if (!parsed) {
            std::cerr << parsed.Error().Describe() << "\n";
            return 2;
        }
        script = std::move(parsed).Value();
    } else if (headless) {
        std::cerr << "--headless needs a --script to follow\n";
        return 2;
    }
    return std::nullopt;
}

std::uint64_t RunSeed(bool scripted) {
    if (scripted) return 1;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

TRunKits::TRunKits(bool headless, bool scripted, const TSdlKitOptions& window) {
    if (headless) {
        headless_ = std::make_unique<THeadlessKit>();
        headless_->SetRecording(false);
        headless_->TestClock().SetTickCount(ScriptClockStart);
        kit_ = headless_.get();
        return;
    }
    if (scripted) {
        auto kit = std::make_unique<ScriptedSdlKit>(window);
        scripted_ = kit.get();
        kit->ScriptClock().SetTickCount(ScriptClockStart);
        window_ = std::move(kit);
    } else {
        window_ = std::make_unique<TSdlKit>(window);
    }
    kit_ = window_.get();
}

void TRunKits::AdvanceScriptClock() {
    if (headless_) headless_->TestClock().Advance(ScriptTickMs);
    if (scripted_) scripted_->ScriptClock().Advance(ScriptTickMs);
}

std::unique_ptr<ScriptInput> TRunKits::MakeScriptInput() {
    if (headless_) return std::make_unique<HeadlessScriptInput>(*headless_);
    return std::make_unique<WindowScriptInput>(*window_);
}

// A script being followed: where it stands, and the screenshots it takes.
struct TRunner::TScriptRun {
    TScriptRun(TRunKits& runKits, const TScript& script)
        : kits(runKits), input(runKits.MakeScriptInput()), feed(script, *input) {}

    // Saves the frames this tick asks for; false when one could not be saved.
    bool SaveShots(const TScriptFeed::TTickEvents& events) {
        bool saved = true;
        for (const std::string& shot : events.Shots) {
            const Result<void> written = kits.Kit().SaveFrame(shot);
            if (!written) {
                std::cerr << "screenshot " << shot << ": " << written.Error().Describe() << "\n";
                saved = false;
            }
        }
        return saved;
    }

    TRunKits& kits;
    std::unique_ptr<ScriptInput> input;
    TScriptFeed feed;
    std::int64_t tick = 0;
    bool over = false;
    int status = 0;
};

int TRunner::Run(TFrameTimer& timer, const TRunLoop& loop) {
    if (!Scripted()) {
        RunRealTime(kits_.Kit(), timer, loop);
        return 0;
    }
    return RunScript(timer, loop);
}

void RunRealTime(TKit& kit, TFrameTimer& timer, const TRunLoop& loop) {
    while (kit.PumpEvents() && loop.KeepGoing()) {
        loop.BeforePass();
        timer.Pass();
        loop.AfterPass();
        // Nothing changes between two ticks (the picture is drawn from the tick's state and
        // input is read by the tick), so the loop sleeps until the next one is due: a frame
        // drawn in between would only repeat the last one.
        loop.Sleep(timer.MicroSecondsToNextTick());
    }
}

int TRunner::RunScript(TFrameTimer& timer, const TRunLoop& loop) {
    // One frame and one tick per pass, the clock 20 ms further each time.
    timer.MayRealTime = false;
    TScriptRun run(kits_, script_);
    running_ = &run;
    TKit& kit = kits_.Kit();
    for (; !run.over && run.tick <= run.feed.LastTick(); ++run.tick) {
        const TScriptFeed::TTickEvents events = run.feed.Apply(run.tick);
        if (!kit.PumpEvents() || !loop.KeepGoing()) break;
        loop.BeforePass();
        // The drawing's own stamps (the intro's) then fall on drawn frames only.
        if (loop.DrawSomeFrames)
            timer.MayRender = !events.Shots.empty() || run.tick % ScriptFrameEvery == 0;
        timer.Pass();
        loop.AfterPass();
        if (!run.SaveShots(events)) run.status = 1;
        if (events.Quit || !loop.KeepGoing()) break;
        kits_.AdvanceScriptClock();
    }
    running_ = nullptr;
    return run.status;
}

std::function<bool()> TRunner::ScriptPace() {
    if (!Scripted()) return {};
    return [this] {
        TScriptRun* run = running_;
        if (!run || run->over) return false;
        if (++run->tick > run->feed.LastTick()) {
            run->over = true;
            return false;
        }
        const TScriptFeed::TTickEvents events = run->feed.Apply(run->tick);
        if (!run->SaveShots(events)) run->status = 1;
        kits_.AdvanceScriptClock();
        run->over = events.Quit;
        return !run->over;
    };
}

}  // namespace vorn
