// How fast the rules run: a replay against the real time it stands for, and one room tick.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/moves.h"
#include "game/replay_driver.h"
#include "game/room_entry.h"
#include "game/tick.h"
#include "platform/headless_kit.h"
#include "platform/key_codes.h"
#include "rooms/random_source.h"
#include "shell/packs.h"
#include "tools/vorn-replay/replay_tool.h"

namespace vorn {
namespace {

class NoFiles final : public IGameFiles {
  public:
    bool Exists(const std::string&) override { return false; }
    std::optional<std::string> ReadFirstLine(const std::string&) override { return {}; }
    bool WriteLine(const std::string&, std::string_view) override { return false; }
    std::string RealPath(const std::string& p) override { return p; }
};

struct FixtureReplay {
    const char* fixture;
    const char* moves;
};

// The fixture rooms of the rules' tests with move texts that walk, push, pull, eat, burn and
// solve.
const FixtureReplay Replays[] = {
    {"party.usr", "+<+_>>>_^^^_3___v>>>vv<<<<<<<^^"},
    {"solve.usr", "v>^>"},
    {"fire.usr", ">"},
    {"zob_row.usr", ">>>>vv<<<<v<>"},
    {"gorandic.usr", "^^v>>>vv<<"},
    {"harro_eat.usr", "E<<<>>>"},
    {"pirk_tall.usr", "+<+vv>>^^"},
    {"open.usr", "<<<^^>>>vv<<^^>>vv"},
};

std::string Fixture(const char* name) {
    return std::string(VORN_SOURCE_DIR) + "/tests/game/fixtures/" + name;
}

// Counters of a replay benchmark: "speedup" is the real time the replays stand for (ticks x
// 20 ms) divided by the time they took.
void ReportSpeedup(benchmark::State& state, long long ticks) {
    state.counters["ticks"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
    state.counters["speedup"] = benchmark::Counter(
        static_cast<double>(ticks) * ReplayTickMs / 1000.0, benchmark::Counter::kIsRate);
}

// The whole vorn-replay run for every fixture: a new headless kit, the room read from its
// script, the replay, the JSON.
void BM_ReplayToolOverFixtures(benchmark::State& state) {
    long long ticks = 0;
    for (auto _ : state) {
        for (const FixtureReplay& r : Replays) {
            ReplayToolInput input;
            input.Room = Fixture(r.fixture);
            input.Moves = r.moves;
            const ReplayToolOutput out = RunReplayTool(input);
            if (out.ExitCode == 2) {
                state.SkipWithError(out.Error.c_str());
                return;
            }
            ticks += out.Ticks;
            benchmark::DoNotOptimize(out.Json.data());
        }
    }
    ReportSpeedup(state, ticks);
}
BENCHMARK(BM_ReplayToolOverFixtures)->Unit(benchmark::kMillisecond);

// Every reference solution of the built-in rooms through vorn-replay's own work, in one process:
// the compiled rooms from the built DATA, the intro text that steers the walkers from it too.
void BM_ReplayToolOverReferenceSolutions(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(VORN_BINARY_DIR) / "bin" / "DATA";
    const fs::path rooms =
        fs::temp_directory_path() / ("vorn-bench-rooms-" + std::to_string(::getpid()));
    fs::create_directories(rooms);
    if (const auto done = ExtractPack(data / "LEVELS" / "Rooms.vrm", rooms); !done) {
        fs::remove_all(rooms);
        state.SkipWithError(done.Error().Text().c_str());
        return;
    }
    std::vector<ReplayToolInput> inputs;
    for (const auto& entry : fs::directory_iterator(fs::path(VORN_SOURCE_DIR) / "content/rooms")) {
        if (entry.path().extension() != ".sol") continue;
        const fs::path room = rooms / (entry.path().stem().string() + ".vpk");
        if (!fs::exists(room)) continue;
        ReplayToolInput input;
        input.Room = room;
        input.MovesFile = entry.path();
        input.Data = data;
        inputs.push_back(input);
    }
    long long ticks = 0;
    for (auto _ : state) {
        for (const ReplayToolInput& input : inputs) {
            const ReplayToolOutput out = RunReplayTool(input);
            if (out.ExitCode != 0) {
                state.SkipWithError((input.Room.string() + " is not solved").c_str());
                fs::remove_all(rooms);
                return;
            }
            ticks += out.Ticks;
        }
    }
    fs::remove_all(rooms);
    state.counters["solutions"] = static_cast<double>(inputs.size());
    ReportSpeedup(state, ticks);
}
BENCHMARK(BM_ReplayToolOverReferenceSolutions)->Unit(benchmark::kMillisecond);

// One long replay through the tool: the fixed cost of a run (the headless kit's surface, reading
// the room) spread over 2000 moves.
void BM_ReplayToolLongReplay(benchmark::State& state) {
    std::string moves;
    for (int i = 0; i < 200; ++i) moves += "<<<^^>>>vv";
    long long ticks = 0;
    for (auto _ : state) {
        ReplayToolInput input;
        input.Room = Fixture("open.usr");
        input.Moves = moves;
        const ReplayToolOutput out = RunReplayTool(input);
        ticks += out.Ticks;
        benchmark::DoNotOptimize(out.Json.data());
    }
    ReportSpeedup(state, ticks);
}
BENCHMARK(BM_ReplayToolLongReplay)->Unit(benchmark::kMillisecond);

// The replay alone, from the loaded room to its end, for one fixture.
void BM_ReplayOnly(benchmark::State& state) {
    const FixtureReplay& r = Replays[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(r.fixture);
    THeadlessKit kit;
    kit.SetRecording(false);
    kit.TestClock().SetTickCount(1000000);
    SeededRandom random(1);
    NoFiles files;
    ReplayDrawing drawing(kit.TestClock());
    GameHooks hooks;
    hooks.Draw = &drawing;
    TickContext context(kit, random, files, hooks);
    auto loaded = std::make_unique<GameState>();
    TMistnost user;
    user.Code = Fixture(r.fixture);
    loaded->room.Rooms = {user};
    loaded->screen.GameScreen = Screen::Room;
    if (!ReloadRoom(*loaded, context)) {
        state.SkipWithError("fixture did not load");
        return;
    }
    auto game = std::make_unique<GameState>();
    long long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *game = *loaded;
        state.ResumeTiming();
        ResetRoomTimers(*game, context);
        StartReplay(*game, context, r.moves);
        ticks += RunReplay(*game, context, kit.TestClock(), drawing).Ticks;
    }
    ReportSpeedup(state, ticks);
}
BENCHMARK(BM_ReplayOnly)->DenseRange(0, static_cast<int>(std::size(Replays)) - 1);

// A 24 x 24 room with 100 objects and four ants; one room tick while an ant walks to and fro.
struct BigRoom {
    BigRoom() : context(kit, random, files) {
        kit.SetRecording(false);
        kit.TestClock().SetTickCount(1000000);
        RoomState& room = game.room;
        TMistnost entry;
        entry.Code = "Big";
        room.Rooms = {entry, TMistnost{}};
        room.CurrentRoom = 0;
        room.RoomWidth = 24;
        room.RoomHeight = 24;
        for (int x = 0; x < 24; ++x)
            for (int y = 0; y < 24; ++y)
                room.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                    (x == 0 || y == 0 || x == 23 || y == 23) ? Square::Wall : Square::Floor;
        room.Squares[22][22] = Square::LiftZone;
        // Objects on every other square of rows 2..21, columns 3..21: crates, drops, leaves.
        int n = 0;
        for (int y = 2; y < 22 && n < 100; y += 2) {
            for (int x = 3; x < 22 && n < 100; x += 2, ++n) {
                TObjekt object;
                object.Kind = static_cast<std::int16_t>(n % 3 == 0 ? KindDrop : 30 + n % 5);
                object.X = static_cast<std::int16_t>(x);
                object.Y = static_cast<std::int16_t>(y);
                object.Cells = {{0, 0, n % 7 == 0 ? Arrow::Up : Arrow::None}};
                object.LastFrame = n % 4;
                room.Objects.push_back(object);
            }
        }
        for (const Hero hero : AllHeroes) {
            TAnt ant;
            ant.Hero = hero;
            ant.X = 1;
            ant.Y = HeroNumber(hero) * 4;
            room.Ants.push_back(ant);
        }
        room.SpareDrops = CountSpareDrops(room);
        game.screen.GameScreen = Screen::Room;
        ResetRoomTimers(game, context);
    }
    THeadlessKit kit;
    SeededRandom random{3};
    NoFiles files;
    GameState game;
    TickContext context;
};

void BM_RoomTick24x24With100Objects(benchmark::State& state) {
    BigRoom big;
    big.kit.PressKey(DIK_DOWN);
    std::int64_t n = 0;
    for (auto _ : state) {
        big.kit.TestClock().Advance(ReplayTickMs);
        // Walk down and up the first column: a step every few ticks, each through the push test.
        if (++n % 200 == 0) {
            const bool down = big.kit.Input().LiveKeyDown(DIK_DOWN);
            big.kit.ReleaseKey(down ? DIK_DOWN : DIK_UP);
            big.kit.PressKey(down ? DIK_UP : DIK_DOWN);
        }
        PowerTimerProcess(big.game, big.context);
        benchmark::DoNotOptimize(big.game.room.StepCount);
    }
    state.counters["steps"] = static_cast<double>(big.game.room.StepCount);
}
BENCHMARK(BM_RoomTick24x24With100Objects);

}  // namespace
}  // namespace vorn
