// vorn-replay: the outcome of a replay as JSON, and its exit status.
#include "tools/vorn-replay/replay_tool.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/room_entry.h"
#include "platform/text_files.h"
#include "rooms/room_file.h"
#include "shell/packs.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

// Replays moves in fixture rooms, compiled rooms and rooms from the built pack, and checks the
// JSON, the error text and the exit status: 0 for a solved room, 1 for a replay that ends
// unsolved, 2 for input that cannot be used. Most tests call RunReplayTool inside the test
// process, directly or through RunTool. Two go through the command line instead, one by calling
// ReplayToolMain and one by starting the built program in a shell. SetUp makes a directory for the
// test's room files, move files and output, and TearDown removes it with all it holds.
class ReplayToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture do not share a directory
        // even when they run at the same time in separate processes.
        dir_ = std::filesystem::temp_directory_path() /
               ("vorn-replay-test-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The fixture script compiled into a room file of the given code.
    std::filesystem::path Compile(const std::string& fixture, const std::string& code) {
        // The room is encoded from its state right after opening, before any tick or move, so the
        // file holds the starting position.
        Harness h;
        EXPECT_TRUE(h.Open(fixture));
        const auto bytes = EncodeCompiledRoom(CompiledRoomFromState(h.game->room));
        EXPECT_TRUE(bytes) << (bytes ? "" : bytes.Error().Text());
        const std::filesystem::path path = dir_ / (code + ".vpk");
        // An ASSERT cannot be used in a function that returns a value, and EXPECT lets it go on.
        // After a failed encoding an empty file is therefore written, and the missing bytes are
        // not read.
        EXPECT_TRUE(WriteFileAtomic(path, bytes ? *bytes : std::string()));
        return path;
    }

    std::filesystem::path dir_;
};

ReplayToolOutput RunTool(const std::filesystem::path& room, const std::string& moves) {
    ReplayToolInput input;
    input.Room = room;
    input.Moves = moves;
    return RunReplayTool(input);
}

TEST_F(ReplayToolTest, SolvedRoomReportsItsOutcome) {
    const ReplayToolOutput out = RunTool(FixturePath("solve.usr"), ">>");
    // The status is asserted before the JSON is parsed, because unusable input leaves the JSON
    // empty and parsing that would throw. The tool's error text is printed with the failure.
    ASSERT_EQ(out.ExitCode, 0) << out.Error;
    const nlohmann::json json = nlohmann::json::parse(out.Json);
    EXPECT_EQ(json["solved"], true);
    EXPECT_EQ(json["lost"], false);
    EXPECT_EQ(json["steps"], 2);
    EXPECT_EQ(json["meals"], 0);
    EXPECT_EQ(json["solutionText"], ">>");
    EXPECT_EQ(json["leavesEaten"], 0);
    EXPECT_EQ(json["ticks"], out.Ticks);
    EXPECT_GT(out.Ticks, 0);
    EXPECT_EQ(json["ants"], nlohmann::json::parse("[[2, 3, 1, 1, -1]]"));
    EXPECT_EQ(json["objects"],
              nlohmann::json::parse(R"([{"kind": 0, "x": 4, "y": 1, "cells": [[0, 0, 0]]}])"));
}

// The outcome is written out directly; it must read back as the same document and be in the
// JSON library's own compact form (sorted keys, no blanks), whatever the room holds: several
// ants, negative numbers, an object without cells, many objects.
TEST_F(ReplayToolTest, OutcomeIsInTheCompactSortedForm) {
    const std::pair<const char*, const char*> runs[] = {
        {"party.usr", "+<+_>>>_^^^_3___v>>>vv<<<<<<<^^"},
        {"solve.usr", ">>"},
        {"harro_eat.usr", "E<<<>>>"},
        {"zob_row.usr", ">>>>vv<<<<v<>"},
    };
    for (const auto& [fixture, moves] : runs) {
        SCOPED_TRACE(fixture);
        const ReplayToolOutput out = RunTool(FixturePath(fixture), moves);
        // Both 0 and 1 come with a full outcome, so only 2 stops the test. The runs here need not
        // solve their rooms.
        ASSERT_NE(out.ExitCode, 2) << out.Error;
        const nlohmann::json json = nlohmann::json::parse(out.Json);
        // The library keeps object keys sorted and dump() without arguments adds no blanks, so the
        // text survives reading and writing unchanged only if the tool wrote it in that form. A
        // key written twice would also show, since parsing keeps just one.
        EXPECT_EQ(json.dump(), out.Json);
        // The nine are solved, lost, steps, meals, solutionText, leavesEaten, ticks, ants and
        // objects. A new field in the outcome has to be counted here.
        EXPECT_EQ(json.size(), 9u);
        EXPECT_FALSE(json["ants"].empty());
    }
}

TEST_F(ReplayToolTest, UnsolvedRoomExitsWithOne) {
    const ReplayToolOutput out = RunTool(FixturePath("harro_eat.usr"), "E");
    ASSERT_EQ(out.ExitCode, 1) << out.Error;
    const nlohmann::json json = nlohmann::json::parse(out.Json);
    EXPECT_EQ(json["solved"], false);
    EXPECT_EQ(json["leavesEaten"], 1);
    EXPECT_EQ(json["ants"], nlohmann::json::parse("[[4, 3, 1, 3, -1]]"));
}

TEST_F(ReplayToolTest, LostRoomIsReported) {
    const ReplayToolOutput out = RunTool(FixturePath("fire_lost.usr"), ">");
    // Status 1 says only that the room was not solved, so the loss has to be read from the JSON.
    ASSERT_EQ(out.ExitCode, 1) << out.Error;
    EXPECT_EQ(nlohmann::json::parse(out.Json)["lost"], true);
}

TEST_F(ReplayToolTest, CompiledRoomReplaysLikeItsScript) {
    // The same fixture is replayed from its encoded room file and from its script, so a difference
    // in the results points to the encoding or to the loading of compiled rooms.
    const std::filesystem::path room = Compile("party.usr", "Party");
    const std::string moves = "+<+_>>>_^^^_3___v";
    const ReplayToolOutput compiled = RunTool(room, moves);
    const ReplayToolOutput script = RunTool(FixturePath("party.usr"), moves);
    ASSERT_EQ(compiled.ExitCode, 1) << compiled.Error;
    nlohmann::json a = nlohmann::json::parse(compiled.Json);
    nlohmann::json b = nlohmann::json::parse(script.Json);
    // A compiled room has no map letters; everything else agrees.
    EXPECT_EQ(a["ants"], b["ants"]);
    EXPECT_EQ(a["steps"], b["steps"]);
    EXPECT_EQ(a["leavesEaten"], b["leavesEaten"]);
    EXPECT_EQ(a["objects"].size(), b["objects"].size());
}

TEST_F(ReplayToolTest, FinalRoomCountsItsMeals) {
    const std::filesystem::path room = Compile("lbb.usr", "LBB");
    // Each "v" brings one meal. This string has six of them and ends the room; the shorter one
    // below has five, so it plays through but leaves the room unsolved with status 1.
    const ReplayToolOutput out = RunTool(room, "v^>v^>v^>v^>v^>v");
    ASSERT_EQ(out.ExitCode, 0) << out.Error;
    const nlohmann::json json = nlohmann::json::parse(out.Json);
    EXPECT_EQ(json["meals"], 6);
    EXPECT_EQ(json["solved"], true);
    // Eaten drops wait out of the room.
    EXPECT_EQ(json["objects"][5]["x"], -10);
    // Five meals are not the end.
    const ReplayToolOutput five = RunTool(room, "v^>v^>v^>v^>v");
    EXPECT_EQ(five.ExitCode, 1);
    EXPECT_EQ(nlohmann::json::parse(five.Json)["meals"], 5);
}

TEST_F(ReplayToolTest, MoveFileGivesItsFirstLine) {
    const std::filesystem::path sol = dir_ / "solve.sol";
    ASSERT_TRUE(WriteFileAtomic(sol, ">>\r\nignored\r\n"));
    ReplayToolInput input;
    input.Room = FixturePath("solve.usr");
    // Moves stays unset, which makes the file the only source. Its first line ends in a carriage
    // return and a line feed, and the record must still be just the two steps.
    input.MovesFile = sol;
    const ReplayToolOutput out = RunReplayTool(input);
    EXPECT_EQ(out.ExitCode, 0) << out.Error;
    EXPECT_EQ(nlohmann::json::parse(out.Json)["solutionText"], ">>");
}

TEST_F(ReplayToolTest, UnusableInputExitsWithTwo) {
    // A room whose map rows differ in length does not load.
    const std::filesystem::path ragged = dir_ / "ragged.usr";
    ASSERT_TRUE(WriteFileAtomic(ragged, "*****\r\n*P b*\r\n****\r\n"));
    const std::filesystem::path damaged = dir_ / "Damaged.vpk";
    // The length is given because the bytes end in a zero: without it the string would stop there
    // and hold two bytes instead of three.
    ASSERT_TRUE(WriteFileAtomic(damaged, std::string("\x05\x05\x00", 3)));
    struct Bad {
        std::filesystem::path room;
        std::optional<std::filesystem::path> movesFile;
        std::optional<std::string> moves;
    };
    // One thing is wrong in each row: the room is missing, ragged or damaged, the moves file is
    // missing, or no moves are given at all. The rows with a bad room carry a usable move, so the
    // room alone must cause the failure.
    const Bad cases[] = {
        {dir_ / "missing.usr", std::nullopt, std::string(">")},
        {ragged, std::nullopt, std::string(">")},
        {damaged, std::nullopt, std::string(">")},
        {FixturePath("solve.usr"), dir_ / "missing.sol", std::nullopt},
        {FixturePath("solve.usr"), std::nullopt, std::nullopt},
    };
    for (const Bad& bad : cases) {
        ReplayToolInput input;
        input.Room = bad.room;
        input.MovesFile = bad.movesFile;
        input.Moves = bad.moves;
        const ReplayToolOutput out = RunReplayTool(input);
        EXPECT_EQ(out.ExitCode, 2) << bad.room;
        EXPECT_FALSE(out.Error.empty());
        // Unusable input gives an error text and no partial outcome, so a caller can tell the two
        // apart without parsing.
        EXPECT_TRUE(out.Json.empty());
    }
}

// The program on rooms taken out of the game's room pack alone, with nothing beside them but
// their reference solutions: the walkers of "Psaci stul" follow the game's own intro text, and the
// demonstration "Telocvicna" plays straight through without its commentary.
TEST_F(ReplayToolTest, BuiltRoomsAloneSolveWithTheirReferenceSolutions) {
    const std::filesystem::path bin = VORN_BINARY_DIR "/bin";
    if (!std::filesystem::exists(bin / "DATA/LEVELS/Rooms.vrm"))
        GTEST_SKIP() << "DATA is built by the release preset only";
    ASSERT_TRUE(ExtractPack(bin / "DATA/LEVELS/Rooms.vrm", dir_));
    struct Case {
        const char* code;
        const char* extra;
        bool solved;
        int steps;  // 0: any
    };
    const Case cases[] = {
        {"Psaci stul", "", true, 0},
        {"Telocvicna", "", true, 67},
        // Without the intro text the beetle takes other ways and the solution fails.
        {"Psaci stul", " --no-intro", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + c.extra);
        const std::string code = c.code;
        // "Psaci stul" is run twice in the same directory. Without overwriting, the second copy
        // would throw because the solution is already there.
        std::filesystem::copy_file(
            std::filesystem::path(VORN_SOURCE_DIR) / "content/rooms" / (code + ".sol"),
            dir_ / (code + ".sol"), std::filesystem::copy_options::overwrite_existing);
        const std::filesystem::path out = dir_ / "out.json";
        // The quotes keep a room name with a blank in one argument. Changing into the test's
        // directory first lets the program find the room and its solution by bare file name, away
        // from the game's data.
        const std::string command = "cd '" + dir_.string() + "' && '" +
                                    (bin / "vorn-replay").string() + "' '" + code + ".vpk' '" +
                                    code + ".sol'" + c.extra + " > '" + out.string() + "'";
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. The code can be taken out of it
        // only if the process ended by itself and was not stopped by a signal.
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), c.solved ? 0 : 1);
        // The last argument turns exceptions off: text that is not JSON gives a discarded value,
        // which the assertion below reports as an ordinary failure.
        const nlohmann::json json =
            nlohmann::json::parse(ReadWholeFile(out).value_or(""), nullptr, false);
        ASSERT_FALSE(json.is_discarded());
        EXPECT_EQ(json["solved"], c.solved);
        // The document is const, so indexing it with a key it lacks is not allowed and would not
        // add one. The key is checked first.
        ASSERT_TRUE(json.contains("ticks"));
        EXPECT_GT(json["ticks"].get<long long>(), 0);
        if (c.steps > 0) {
            EXPECT_EQ(json["steps"], c.steps);
        }
    }
}

TEST_F(ReplayToolTest, CommandLineExitStatus) {
    const std::string room = FixturePath("solve.usr");
    auto run = [](std::vector<std::string> args) {
        std::vector<char*> argv;
        // The loop must take references: argv points into the strings of args, which live until
        // the call is over, while copies would be gone after each turn.
        for (std::string& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = ReplayToolMain(static_cast<int>(argv.size()), argv.data());
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        return code;
    };
    // The room needs both steps, so one step alone is a valid run that ends with 1. Missing moves,
    // a missing room and an unknown option are all refused with 2.
    EXPECT_EQ(run({"vorn-replay", room, "--moves", ">>"}), 0);
    EXPECT_EQ(run({"vorn-replay", room, "--moves", ">"}), 1);
    EXPECT_EQ(run({"vorn-replay", room}), 2);
    EXPECT_EQ(run({"vorn-replay", "--moves", ">"}), 2);
    EXPECT_EQ(run({"vorn-replay", room, "--bogus"}), 2);
}

}  // namespace
}  // namespace vorn::testing
