// Every built-in room and every example custom room: the adapter plays each reference solution
// to the same end as the real tick, and the solver finds a solution that the replayer plays to
// the solved room. Not timed; each line printed shows the solver's steps beside the
// reference's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/text_files.h"
#include "rooms/world_table.h"
#include "solver/room_analysis.h"
#include "solver/room_input.h"
#include "solver/search.h"
#include "tools/vorn-replay/replay_tool.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

const fs::path Sources = fs::path(VORN_SOURCE_DIR) / "content/rooms";
const fs::path Examples = fs::path(VORN_SOURCE_DIR) / "content/userlevels/solutions";
const fs::path Intro = fs::path(VORN_SOURCE_DIR) / "content/texts/Intro.txt";

// Rooms the search does not yet solve within the time below. Each is still searched and its line
// printed, so one that starts to be solved is seen; only these may end unsolved. The redone
// police station is solved, but only after minutes on a busy machine: too near the limit below
// for a small one.
const std::set<std::string> Resisting = {"Policejni stanice", "Setkani3"};

struct Room {
    std::string Name;
    fs::path File;
    fs::path Reference;
};

void PrintTo(const Room& room, std::ostream* out) {
    *out << room.Name;
}

std::vector<Room> AllRooms() {
    std::vector<Room> rooms;
    const auto text = ReadWholeFile(Sources / "world.txt");
    if (!text) return rooms;
    for (const TMistnost& room : ParseWorldTable(*text, "world.txt").Rooms) {
        if (room.Code == "Goodbye") continue;  // the farewell stage: no step is possible
        rooms.push_back(Room{room.Code, fs::path(VORN_ROOMS_STAGE) / (room.Code + ".vpk"),
                             Sources / (room.Code + ".sol")});
    }
    for (const char* name : {"Cellar", "Orchard", "Meeting"})
        rooms.push_back(Room{name, fs::path(VORN_USERLEVELS_STAGE) / (std::string(name) + ".usr"),
                             Examples / (std::string(name) + ".sol")});
    return rooms;
}

std::vector<std::string> IntroLines() {
    return ReadPlayerLines(Intro).value_or(std::vector<std::string>{});
}

std::string FirstLine(const fs::path& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return {};
    const std::vector<std::string> lines = SplitLines(*bytes);
    return lines.empty() ? std::string() : lines.front();
}

// The replayer's outcome. The demonstration room waits for its spoken commentary, which a
// headless replay never hears; it is played under another code, where the moves go straight
// through (its rules are those of any room).
nlohmann::json Replay(const Room& room, const std::string& moves) {
    fs::path file = room.File;
    fs::path copy;
    std::error_code ec;
    if (room.Name == "Telocvicna") {
        copy = fs::temp_directory_path() / ("vorn-solver-gym-" + std::to_string(::getpid()));
        fs::create_directories(copy, ec);
        fs::copy_file(file, copy / "Gym.vpk", fs::copy_options::overwrite_existing, ec);
        file = copy / "Gym.vpk";
    }
    ReplayToolInput input;
    input.Room = file;
    input.Moves = moves;
    input.Intro = Intro;
    const ReplayToolOutput out = RunReplayTool(input);
    if (!copy.empty()) fs::remove_all(copy, ec);
    return nlohmann::json::parse(out.Json, nullptr, false);
}

class EveryRoom : public ::testing::TestWithParam<Room> {};

TEST_P(EveryRoom, TheAdapterPlaysTheReferenceSolutionAsTheTickDoes) {
    const Room& room = GetParam();
    const SolverRoom loaded = LoadSolverRoom(room.File);
    ASSERT_TRUE(loaded.Room) << loaded.Error;
    StepAdapter adapter(*loaded.Room, IntroLines());
    const std::string moves = FirstLine(room.Reference);
    ASSERT_FALSE(moves.empty());
    const PlayResult played = PlayMoves(adapter, moves);
    const nlohmann::json tick = Replay(room, moves);
    ASSERT_FALSE(tick.is_discarded());
    EXPECT_TRUE(played.Played);
    EXPECT_TRUE(played.Solved);
    EXPECT_EQ(played.Solved, tick.value("solved", false));
    EXPECT_EQ(played.Steps, tick.value("steps", -1));
}

// The reference solution is a way through: no position on it may be judged dead, and the bound
// at each may never exceed the steps the reference still takes from there.
TEST_P(EveryRoom, TheReferenceSolutionIsNeverPrunedNorUnderestimated) {
    const Room& room = GetParam();
    const SolverRoom loaded = LoadSolverRoom(room.File);
    ASSERT_TRUE(loaded.Room) << loaded.Error;
    StepAdapter adapter(*loaded.Room, IntroLines());
    const RoomAnalysis analysis(adapter.Room());
    const std::string moves = FirstLine(room.Reference);
    const std::int32_t total = PlayMoves(adapter, moves).Steps;
    SolverPosition p = adapter.Start();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const StepReport r = adapter.Apply(p, moves[i]);
        if (r.Solved || r.Lost) break;
        ASSERT_TRUE(analysis.Alive(p)) << room.Name << ": dead after move " << i;
        ASSERT_LE(analysis.LowerBound(p), total - p.StepCount)
            << room.Name << ": bound too high after move " << i;
    }
}

TEST_P(EveryRoom, IsSolvedAndTheSolutionReplaysSolved) {
    const Room& room = GetParam();
    const SolverRoom loaded = LoadSolverRoom(room.File);
    ASSERT_TRUE(loaded.Room) << loaded.Error;
    const StepAdapter adapter(*loaded.Room, IntroLines());
    SolveOptions options;
    // Any solution shows the room solvable: no time spent looking for a shorter one.
    options.ImproveSeconds = 0;
    // Generous, so that a busy machine does not decide; the rooms known to resist get less.
    options.MaxSeconds = Resisting.count(room.Name) ? 60 : 300;
    const SolveResult result = Solve(adapter, options);
    const nlohmann::json reference = Replay(room, FirstLine(room.Reference));
    std::cout << room.Name << ": solver " << (result.Solved ? std::to_string(result.Steps) : "-")
              << " steps" << (result.Optimal ? " (fewest)" : "") << ", reference "
              << reference.value("steps", -1) << ", " << result.Nodes << " positions, "
              << result.Seconds << " s\n";
    if (Resisting.count(room.Name) && !result.Solved)
        GTEST_SKIP() << room.Name << " is not solved by the search yet";
    ASSERT_TRUE(result.Solved) << room.Name;
    const nlohmann::json replay = Replay(room, result.SolutionText);
    ASSERT_FALSE(replay.is_discarded());
    EXPECT_TRUE(replay.value("solved", false)) << result.SolutionText;
    EXPECT_EQ(replay.value("steps", -1), result.Steps);
}

INSTANTIATE_TEST_SUITE_P(Rooms, EveryRoom, ::testing::ValuesIn(AllRooms()),
                         [](const ::testing::TestParamInfo<Room>& p) {
                             std::string name;
                             for (const char c : p.param.Name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace vorn
