// The solver on rooms small enough to know the answer: what is dead for one hero is not for
// another, the fewest steps are proved, and a room without a solution is shown to have none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "solver/room_input.h"
#include "solver/search.h"
#include "tools/vorn-replay/intro_choice.h"
#include "tools/vorn-replay/replay_tool.h"
#include "tools/vorn-solve/solve_tool.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

class SolverRooms : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vorn-solver-test-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path Script(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / (name + ".usr");
        std::ofstream(path) << text;
        return path;
    }
    SolveResult SolveScript(const fs::path& script, int threads = 1) {
        const SolverRoom room = LoadSolverRoom(script);
        EXPECT_TRUE(room.Room) << room.Error;
        if (!room.Room) return {};
        const StepAdapter adapter(*room.Room, {});
        SolveOptions options;
        options.Threads = threads;
        options.MaxSeconds = 600;
        return Solve(adapter, options);
    }
    fs::path folder_;
};

// A drop in a corner that is no lift zone: Zob can only push, so it never leaves; Pirk pulls
// it out. Both searches end: one with a proof that nothing solves the room.
TEST_F(SolverRooms, ADropInACornerIsDeadOnlyForHeroesWhoCannotPull) {
    const SolveResult pushOnly =
        SolveScript(Script("CornerZ", "*******\n*b    *\n*  Z? *\n*     *\n*******\n"), 1);
    EXPECT_FALSE(pushOnly.Solved);
    EXPECT_TRUE(pushOnly.Unsolvable);
    // Pruned at once: the drop is dead from the start, so hardly any position is stored.
    EXPECT_LE(pushOnly.Nodes, 1);

    const SolveResult pull =
        SolveScript(Script("CornerP", "*******\n*b    *\n*  P? *\n*     *\n*******\n"), 1);
    ASSERT_TRUE(pull.Solved);
    EXPECT_TRUE(pull.Optimal);
    EXPECT_FALSE(pull.Unsolvable);
}

// Zob's shortest way in a room small enough to count: one step up behind the drop, then
// three pushes to the right.
TEST_F(SolverRooms, ProvesTheFewestSteps) {
    const fs::path script = Script("Short", "*******\n* b  ?*\n*Z    *\n*******\n");
    const SolveResult r = SolveScript(script, 3);
    ASSERT_TRUE(r.Solved) << r.SolutionText;
    EXPECT_TRUE(r.Optimal);
    EXPECT_EQ(r.Steps, 4);
    EXPECT_EQ(r.Pushes, 3);
    EXPECT_EQ(r.SolutionText, "^>>>");
}

// What the tool prints is a move text the replayer plays to the solved room, and the exit
// status tells solved (0), no solution (1) and unusable input (2) apart.
TEST_F(SolverRooms, TheToolsSolutionReplaysSolvedAndItsExitStatusSaysWhatHappened) {
    const fs::path solvable = Script("Two", "*********\n*Z b   ?*\n*  b   ?*\n*********\n");
    SolveToolInput input;
    input.Room = solvable;
    input.NoIntro = true;
    input.MaxSeconds = 600;
    const SolveToolOutput out = RunSolveTool(input);
    ASSERT_EQ(out.ExitCode, 0) << out.Error;
    const auto json = nlohmann::json::parse(out.Json);
    for (const char* key :
         {"solved", "steps", "pushes", "solutionText", "nodes", "seconds", "optimal"})
        EXPECT_TRUE(json.contains(key)) << key;
    EXPECT_TRUE(json["solved"].get<bool>());
    ReplayToolInput replay;
    replay.Room = solvable;
    replay.Moves = json["solutionText"].get<std::string>();
    replay.NoIntro = true;
    const ReplayToolOutput played = RunReplayTool(replay);
    ASSERT_EQ(played.ExitCode, 0) << played.Json;
    EXPECT_EQ(nlohmann::json::parse(played.Json)["steps"], json["steps"]);

    input.Room = Script("Dead", "*******\n*b    *\n*  Z  *\n*    ?*\n*******\n");
    EXPECT_EQ(RunSolveTool(input).ExitCode, 1);
    input.Room = folder_ / "Missing.usr";
    EXPECT_EQ(RunSolveTool(input).ExitCode, 2);
}

// vorn-solve and vorn-replay choose the walkers' intro text with one chooser: what each choice
// gives, and that a file or folder named but unusable is an error naming the tool.
TEST_F(SolverRooms, BothToolsChooseTheIntroTextAlike) {
    const fs::path text = folder_ / "intro.txt";
    std::ofstream(text) << "first line\nsecond line\n";
    const fs::path empty = folder_ / "no-data";
    fs::create_directories(empty);
    struct Case {
        IntroChoice Choice;
        bool Chosen;
        std::size_t Lines;
        bool Error;
    };
    const Case cases[] = {
        {{std::nullopt, std::nullopt, true}, true, 0, false},
        {{text, std::nullopt, false}, true, 2, false},
        {{folder_ / "missing.txt", std::nullopt, false}, false, 0, true},
        {{std::nullopt, empty, false}, false, 0, true},
    };
    for (const Case& c : cases) {
        for (const std::string tool : {"vorn-solve", "vorn-replay"}) {
            std::string error, warning;
            const auto lines = ChooseIntroText(c.Choice, tool, error, warning);
            EXPECT_EQ(lines.has_value(), c.Chosen) << tool;
            if (lines) {
                EXPECT_EQ(lines->size(), c.Lines) << tool;
            }
            EXPECT_EQ(!error.empty(), c.Error) << tool;
            if (c.Error) {
                EXPECT_EQ(error.rfind(tool + ": ", 0), 0U) << error;
            }
        }
    }
    // The solver's own entry point is the same chooser.
    SolveToolInput input;
    input.Intro = text;
    std::string error, warning;
    const auto lines = IntroForRoom(input, error, warning);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"first line", "second line"}));
}

}  // namespace
}  // namespace vorn
