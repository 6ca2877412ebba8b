// The solver over every built-in and example room: steps beside the reference solution's, pushes,
// positions stored, seconds and peak memory per room, and the totals.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/text_files.h"
#include "rooms/world_table.h"
#include "solver/room_input.h"
#include "solver/search.h"

namespace fs = std::filesystem;
using namespace vorn;

namespace {

// Name is both the printed label and what the command line arguments must match exactly to select
// the room.
struct Room {
    std::string Name;
    fs::path File;
    fs::path Reference;
};

// Crosses the pipe from child to parent as raw bytes, so it may hold plain numbers only: a string
// or pointer would mean nothing in the other process. In the parent's total, Reference counts
// rooms instead of steps.
struct Figures {
    int Solved = 0, Optimal = 0, Steps = 0, Pushes = 0, Reference = 0;
    long long Nodes = 0;
    double Seconds = 0;
};

// An unreadable or empty file gives an empty string, so the reference is then played with no
// moves.
std::string FirstLine(const fs::path& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return {};
    const auto lines = SplitLines(*bytes);
    return lines.empty() ? std::string() : lines.front();
}

// Runs in the child: solves and writes the figures to the pipe.
void SolveInChild(const Room& room, const std::vector<std::string>& intro, double seconds,
                  int out) {
    // A room that does not load still sends these zeros, and the parent lists it as unsolved.
    Figures f;
    const SolverRoom loaded = LoadSolverRoom(room.File);
    if (loaded.Room) {
        StepAdapter adapter(*loaded.Room, intro);
        f.Reference = PlayMoves(adapter, FirstLine(room.Reference)).Steps;
        SolveOptions options;
        options.MaxSeconds = seconds;
        const SolveResult r = Solve(adapter, options);
        f.Solved = r.Solved;
        f.Optimal = r.Optimal;
        f.Steps = r.Steps;
        f.Pushes = r.Pushes;
        f.Nodes = r.Nodes;
        f.Seconds = r.Seconds;
    }
    if (write(out, &f, sizeof f) != static_cast<ssize_t>(sizeof f)) _exit(1);
    // Skips the exit handlers and static destructors inherited from the parent.
    _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    // The arguments "30 Cellar Meeting" make argc 4, so argv[2] and argv[3] are kept. With no
    // arguments, min keeps the start at the end of argv and the list is empty, which selects every
    // room.
    std::vector<std::string> only(argv + std::min(argc, 2), argv + argc);
    const fs::path sources = fs::path(VORN_SOURCE_DIR) / "content/rooms";
    std::vector<Room> rooms;
    const auto world = ReadWholeFile(sources / "world.txt");
    if (world)
        for (const TMistnost& r : ParseWorldTable(*world, "world.txt").Rooms)
            if (r.Code != "Goodbye")
                rooms.push_back({r.Code, fs::path(VORN_ROOMS_STAGE) / (r.Code + ".vpk"),
                                 sources / (r.Code + ".sol")});
    for (const char* name : {"Cellar", "Orchard", "Meeting"})
        rooms.push_back({name, fs::path(VORN_USERLEVELS_STAGE) / (std::string(name) + ".usr"),
                         fs::path(VORN_SOURCE_DIR) / "content/userlevels/solutions" /
                             (std::string(name) + ".sol")});
    const std::vector<std::string> intro =
        ReadPlayerLines(fs::path(VORN_SOURCE_DIR) / "content/texts/Intro.txt")
            .value_or(std::vector<std::string>{});

    std::printf("%-26s %8s %8s %7s %9s %10s %8s %9s\n", "room", "solver", "ref", "pushes",
                "optimal", "positions", "seconds", "peak MB");
    Figures total;
    std::vector<double> times;
    long peakAll = 0;
    for (const Room& room : rooms) {
        if (!only.empty() && std::find(only.begin(), only.end(), room.Name) == only.end()) continue;
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return 1;
        // Rows still buffered would be copied into the child; flushing also shows them while the
        // next search runs.
        std::fflush(stdout);
        // Each room gets its own process, so its peak memory is not hidden by an earlier, larger
        // room, and a crash costs one row.
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            SolveInChild(room, intro, seconds, pipeEnds[1]);
        }
        // The parent's write end must close before the read, or a child that dies without writing
        // would leave the read waiting forever.
        close(pipeEnds[1]);
        Figures f;
        const bool got = read(pipeEnds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
        close(pipeEnds[0]);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        const long peakMb = usage.ru_maxrss / 1024;
        peakAll = std::max(peakAll, peakMb);
        // A failed room adds to the overall peak but not to times or the totals, so the last
        // line's room count leaves it out.
        if (!got) {
            std::printf("%-26s  (the search failed)\n", room.Name.c_str());
            continue;
        }
        std::printf("%-26s %8s %8d %7s %9s %10lld %8.2f %9ld\n", room.Name.c_str(),
                    f.Solved ? std::to_string(f.Steps).c_str() : "-", f.Reference,
                    f.Solved ? std::to_string(f.Pushes).c_str() : "-", f.Optimal ? "yes" : "no",
                    f.Nodes, f.Seconds, peakMb);
        total.Solved += f.Solved;
        total.Optimal += f.Optimal;
        total.Nodes += f.Nodes;
        total.Seconds += f.Seconds;
        times.push_back(f.Seconds);
        // Only solved rooms count: 40 steps against a reference of 42 does, an unsolved room with
        // 0 steps does not.
        if (f.Solved && f.Steps <= f.Reference) ++total.Reference;
    }
    std::sort(times.begin(), times.end());
    // The median is the upper middle one for an even count: of four times, index 2, the third.
    std::printf(
        "%zu rooms: %d solved (%d proved fewest), %d no longer than the reference; "
        "%.1f s in all, median %.2f s, peak %ld MB\n",
        times.size(), total.Solved, total.Optimal, total.Reference, total.Seconds,
        times.empty() ? 0.0 : times[times.size() / 2], peakAll);
    return 0;
}
