// How fast the game shows its first frame, and how much memory it takes over an empty window.
//
// Ten starts of the whole game in a window (a fresh DATA copy each time, so every pack is
// unpacked): the time from launching the program to its first presented frame, median of ten.
// Then the peak memory (resident set) of a run through the intro and the map, against an empty
// SDL2 window with the same renderer presenting the same number of frames, measured in the same
// run. Run it under Xvfb (bench/shell/run.sh).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_kit.h"
#include "tests/shell/game_run.h"

namespace {

using Clock = std::chrono::steady_clock;

struct TStart {
    double FirstFrameMs = -1;
    long PeakKb = 0;
    int Status = -1;
};

// Runs a program; with watchFirstFrame, notes when it says "first frame" on standard error.
TStart Launch(const std::vector<std::string>& arguments, bool watchFirstFrame) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    TStart result;
    std::string seen;
    char buffer[512];
    for (;;) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(got));
        if (watchFirstFrame && result.FirstFrameMs < 0 &&
            seen.find("first frame") != std::string::npos)
            result.FirstFrameMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.PeakKb = usage.ru_maxrss;
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The empty window: the same kit and renderer, cleared and presented a number of times.
int EmptyWindow(int frames) {
    vorn::TSdlKitOptions options;
    options.Fullscreen = false;
    options.VSync = false;
    vorn::TSdlKit kit(options);
    if (kit.StartDevice() != 0 || kit.OpenDevice() != 0 || kit.StartInput() != 0) return 1;
    for (int i = 0; i < frames && kit.PumpEvents(); ++i) {
        kit.BeginFrame();
        kit.ClearScreen(vorn::ColourWhite);
        kit.EndFrame();
        kit.PresentFrame();
        if (i == 0) std::fprintf(stderr, "first frame\n");
    }
    kit.StopDevice();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--empty-window") == 0)
        return EmptyWindow(std::atoi(argv[2]));
    const std::string vorn = VORN_BINARY_DIR "/bin/vorn";

    // Launch to first frame: ten starts, each on a fresh copy of DATA.
    std::vector<double> times;
    for (int run = 0; run < 10; ++run) {
        vorn::test::TGameData game("bench-start");
        std::ofstream(game.Data() / "Options.dat", std::ios::binary | std::ios::trunc)
            << "EN\r\nO\r\n0\r\n65535\r\n65535\r\n";
        std::ofstream(game.Root / "script.txt") << "5 quit\n";
        const TStart start =
            Launch({vorn, "--window", "--report-first-frame", "--script",
                    (game.Root / "script.txt").string(), "--data", game.Data().string()},
                   true);
        if (start.FirstFrameMs < 0 || start.Status != 0) {
            std::fprintf(stderr, "run %d: no first frame (status %d)\n", run, start.Status);
            return 1;
        }
        times.push_back(start.FirstFrameMs);
    }
    std::sort(times.begin(), times.end());
    const double median = (times[4] + times[5]) / 2;
    std::printf(
        "launch to first presented frame, 10 starts incl. unpacking: median %.1f ms "
        "(fastest %.1f, slowest %.1f)\n",
        median, times.front(), times.back());
    // The floor: an empty window with the same renderer, launched the same way.
    std::vector<double> floor;
    for (int run = 0; run < 10; ++run) {
        const TStart start = Launch({argv[0], "--empty-window", "1"}, true);
        if (start.FirstFrameMs >= 0) floor.push_back(start.FirstFrameMs);
    }
    if (floor.size() == 10) {
        std::sort(floor.begin(), floor.end());
        std::printf("the same for an empty SDL2 window: median %.1f ms\n",
                    (floor[4] + floor[5]) / 2);
    }

    // Peak memory: the intro for six seconds, then the map for four (500 ticks, every tenth
    // frame drawn), against an empty window presenting as many frames.
    vorn::test::TGameData game("bench-memory");
    std::ofstream(game.Data() / "Options.dat", std::ios::binary | std::ios::trunc)
        << "EN\r\nO\r\n0\r\n65535\r\n65535\r\n";
    std::ofstream(game.Root / "script.txt") << "300 key down 57\n301 key up 57\n500 quit\n";
    const TStart played = Launch({vorn, "--window", "--script", (game.Root / "script.txt").string(),
                                  "--data", game.Data().string()},
                                 false);
    const TStart empty = Launch({argv[0], "--empty-window", "51"}, false);
    if (played.Status != 0 || empty.Status != 0) {
        std::fprintf(stderr, "memory runs failed (game %d, empty window %d)\n", played.Status,
                     empty.Status);
        return 1;
    }
    std::printf(
        "peak memory, intro and map: game %.1f MB, empty SDL2 window %.1f MB, "
        "difference %.1f MB\n",
        played.PeakKb / 1024.0, empty.PeakKb / 1024.0, (played.PeakKb - empty.PeakKb) / 1024.0);
    return 0;
}
