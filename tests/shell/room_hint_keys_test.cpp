// Hints in `vorn --room ... --headless --script`: presses of H play the solver's pushes until the
// room is solved (and its solution is kept), a dead push is told on the screen, and leaving the
// room while a hint is worked out ends the run cleanly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/text_files.h"
#include "tests/shell/room_run.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

constexpr const char* Room = "Prvni kroky";

// Presses of a key, each a short press `gap` ticks apart from tick `from`.
std::string Presses(int key, int count, int from, int gap) {
    std::string script;
    for (int i = 0; i < count; ++i) {
        const int t = from + i * gap;
        script += std::to_string(t) + " key down " + std::to_string(key) + "\n" +
                  std::to_string(t + 2) + " key up " + std::to_string(key) + "\n";
    }
    return script;
}

// Steps given as move characters, 30 ticks apart from tick `from`.
std::string Steps(const std::string& moves, int from) {
    std::string script;
    int t = from;
    for (const char c : moves) {
        const int key = c == '<' ? 203 : c == '>' ? 205 : c == '^' ? 200 : 208;
        script += Presses(key, 1, t, 30);
        t += 30;
    }
    return script;
}

struct RoomRun {
    fs::path Folder;
    int Status = -1;
    std::string Log;
};

RoomRun RunRoom(const std::string& name, const std::string& script) {
    RoomRun run;
    run.Folder =
        fs::temp_directory_path() / ("vorn-hint-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(run.Folder);
    fs::create_directories(run.Folder);
    const std::string file = std::string(Room) + ".vpk";
    fs::copy_file(fs::path(VORN_ROOMS_STAGE) / file, run.Folder / file);
    std::ofstream(run.Folder / "script.txt") << script;
    const std::string command = "cd '" + run.Folder.string() +
                                "' && '" VORN_BINARY_DIR "/bin/vorn' --headless --room '" + file +
                                "' --script script.txt > log.txt 2>&1";
    run.Status = std::system(command.c_str());
    run.Log = ReadWholeFile(run.Folder / "log.txt").value_or("(no log)");
    return run;
}

// The solver's solution from the room's start, on one thread as the scripted game's hints.
std::string SolverSolution(const fs::path& folder) {
    const std::string command = "cd '" + folder.string() +
                                "' && '" VORN_BINARY_DIR "/bin/vorn-solve' '" + std::string(Room) +
                                ".vpk' --json --threads 1 > solve.json";
    if (std::system(command.c_str()) != 0) return {};
    const std::string json = ReadWholeFile(folder / "solve.json").value_or("");
    const std::string key = "\"solutionText\":\"";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) return {};
    const std::size_t begin = at + key.size();
    return json.substr(begin, json.find('"', begin) - begin);
}

class RoomHintKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(VORN_BINARY_DIR "/bin/DATA/GRAPHICS/Graphics.vpk"))
            GTEST_SKIP() << "DATA is built by the release preset only";
    }
};

TEST_F(RoomHintKeys, ThreePressesPlayTheSolversFirstPushAndMorePressesSolveTheRoom) {
    // Three presses, F2; the saved game holds the step played.
    const RoomRun first =
        RunRoom("three", Presses(35, 3, 45, 30) + Presses(60, 1, 200, 10) + "220 quit\n");
    ASSERT_EQ(first.Status, 0) << first.Log;
    const std::string solution = SolverSolution(first.Folder);
    ASSERT_FALSE(solution.empty());
    const std::string saved =
        ReadWholeFile(first.Folder / (std::string(Room) + ".sav")).value_or("(no saved game)");
    ASSERT_GE(saved.size(), 4u) << saved;
    const std::string step = saved.substr(0, saved.size() - 3);  // less "0" and CR LF
    EXPECT_EQ(saved.substr(saved.size() - 3), "0\r\n");
    EXPECT_EQ(solution.rfind(step, 0), 0u) << "the step " << step << " begins " << solution;
    EXPECT_LT(step.size(), solution.size()) << "one push, not the whole solution";

    // H again and again: solved, and the solution kept as for any solved room.
    const RoomRun all = RunRoom("all", Presses(35, 60, 45, 30) + "2000 quit\n");
    ASSERT_EQ(all.Status, 0) << all.Log;
    EXPECT_NE(all.Log.find("Solved in " + std::to_string(solution.size()) + " steps"),
              std::string::npos)
        << all.Log;
    EXPECT_EQ(ReadWholeFile(all.Folder / (std::string(Room) + ".sol")).value_or("(none)"),
              solution + "\r\n");
    fs::remove_all(first.Folder);
    fs::remove_all(all.Folder);
}

// Pixels of the band above the board that are red in `shot` and were not in `before`: the
// note's warning stripe and letters. The room's own background has red things there too, so
// only what changed counts.
int NewRedPixels(const test::TShot& before, const test::TShot& shot) {
    int count = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 768; ++x) {
            const std::uint32_t c = shot.At(x, y);
            const std::uint32_t r = c >> 16, g = (c >> 8) & 255, b = c & 255;
            count += c != before.At(x, y) && r > 140 && g < 70 && b < 70;
        }
    return count;
}

bool SameBand(const test::TShot& a, const test::TShot& b) {
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 768; ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return true;
}

TEST_F(RoomHintKeys, APushAgainstTheWallIsToldAndHSaysItToo) {
    // Zob walks round the drop and pushes it up four times, against the top wall.
    const std::string script =
        Steps(">vvvv<^^^", 45) + "320 screenshot alive.png\n" + Steps("^", 330) +
        "400 screenshot dead.png\n" + Presses(35, 1, 410, 10) + "430 screenshot asked.png\n" +
        Presses(14, 1, 440, 10) + "470 screenshot undone.png\n" + "480 quit\n";
    const RoomRun run = RunRoom("dead", script);
    ASSERT_EQ(run.Status, 0) << run.Log;
    std::map<std::string, test::TShot> shots;
    for (const char* name : {"alive", "dead", "asked", "undone"}) {
        std::optional<test::TShot> shot = test::ReadShot(run.Folder / (std::string(name) + ".png"));
        ASSERT_TRUE(shot.has_value()) << name;
        shots[name] = std::move(*shot);
    }
    EXPECT_GT(NewRedPixels(shots["alive"], shots["dead"]), 50) << "told after the push";
    EXPECT_GT(NewRedPixels(shots["alive"], shots["asked"]), 50) << "still told after H";
    EXPECT_TRUE(SameBand(shots["alive"], shots["undone"])) << "nothing told once undone";
    fs::remove_all(run.Folder);
}

TEST_F(RoomHintKeys, LeavingTheRoomWhileTheHintIsWorkedOutEndsTheRunCleanly) {
    // H, and Esc released in the very next tick: the job in hand is cancelled at the close.
    const RoomRun run = RunRoom("leave",
                                "45 key down 35\n47 key up 35\n47 key down 1\n48 key up 1\n"
                                "200 quit\n");
    EXPECT_EQ(run.Status, 0) << run.Log;
    EXPECT_FALSE(fs::exists(run.Folder / (std::string(Room) + ".sol")));
    fs::remove_all(run.Folder);
}

}  // namespace
}  // namespace vorn
