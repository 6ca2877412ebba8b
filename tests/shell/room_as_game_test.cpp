// A room opened on its own (vorn --room FILE) plays as the game plays it: a custom room's
// sentences are said, and the walkers take their way from the game's intro text, so a reference
// solution played as keys solves its room.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/text_files.h"
#include "tests/shell/room_run.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

const fs::path Bin = VORN_BINARY_DIR "/bin";

struct TFolder {
    fs::path Path;
    explicit TFolder(const std::string& name)
        : Path(fs::temp_directory_path() /
               ("vorn-room-as-game-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(Path);
        fs::create_directories(Path);
    }
    ~TFolder() { fs::remove_all(Path); }
};

// Runs the game on one room in folder; standard output and error land in out.txt.
int RunRoom(const fs::path& folder, const std::string& room, const std::string& script,
            const std::string& extra = "") {
    std::ofstream(folder / "script.txt") << script;
    const std::string command = "cd '" + folder.string() + "' && '" + (Bin / "vorn").string() +
                                "' --headless --room '" + room + "' --script script.txt " + extra +
                                " > out.txt 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string Output(const fs::path& folder) {
    return ReadWholeFile(folder / "out.txt").value_or("(no output)");
}

bool Shell(const std::string& command) {
    return std::system((command + " > /dev/null").c_str()) == 0;
}

// Keys for a move text, one move every 26 ticks (a step's pace is 500 ms): arrows step, Tab
// takes the next ant, and space is held from one "+" to the next.
std::string KeysFor(const std::string& moves) {
    std::ostringstream script;
    std::int64_t tick = 100;
    bool space = false;
    for (const char move : moves) {
        if (move == '+') {
            script << tick << " key " << (space ? "up" : "down") << " 57\n";
            space = !space;
            tick += 2;
            continue;
        }
        const int key = move == '<'   ? 203
                        : move == '>' ? 205
                        : move == '^' ? 200
                        : move == 'v' ? 208
                                      : 15;
        script << tick << " key down " << key << "\n" << tick + 1 << " key up " << key << "\n";
        tick += 26;
    }
    script << tick + 300 << " quit\n";
    return script.str();
}

TEST(RoomAsGame, ACustomRoomSaysItsSentences) {
    if (!test::GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release preset only";
    TFolder folder("talk");
    std::ofstream(folder.Path / "Talk.usr")
        << "**********\r\n*Z b?    *\r\n*        *\r\n**********\r\nzob: >\r\n";
    fs::create_directories(folder.Path / "UserDialogs");
    const std::string script = "100 screenshot shot.png\n101 quit\n";
    ASSERT_EQ(RunRoom(folder.Path, "Talk.usr", script), 0) << Output(folder.Path);
    fs::rename(folder.Path / "shot.png", folder.Path / "silent.png");
    std::ofstream(folder.Path / "UserDialogs" / "Talk.dlg")
        << "time > 200\r\n->zob: ^Here is the drop.|Tady je kapka.^ face: 2 id: 1\r\n";
    ASSERT_EQ(RunRoom(folder.Path, "Talk.usr", script), 0) << Output(folder.Path);
    const auto silent = test::ReadShot(folder.Path / "silent.png");
    const auto said = test::ReadShot(folder.Path / "shot.png");
    ASSERT_TRUE(silent && said);
    // The sentence stands in the line band below the room.
    int changed = 0;
    for (int y = 670; y < 740; ++y)
        for (int x = 150; x < 620; ++x) changed += silent->At(x, y) != said->At(x, y);
    EXPECT_GT(changed, 300) << "the sentence was not shown";
}

TEST(RoomAsGame, TheWalkersFollowTheIntroTextOfTheGame) {
    if (!test::GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release preset only";
    const fs::path solution = fs::path(VORN_SOURCE_DIR) / "content/rooms/Psaci stul.sol";
    const auto moves = ReadWholeFile(solution);
    ASSERT_TRUE(moves) << solution;
    const std::string line = moves->substr(0, moves->find_first_of("\r\n"));
    TFolder folder("walkers");
    ASSERT_TRUE(Shell("'" + (Bin / "vorn-pack").string() + "' extract '" +
                      (Bin / "DATA/LEVELS/Rooms.vrm").string() + "' '" + folder.Path.string() +
                      "'"));
    ASSERT_TRUE(fs::exists(folder.Path / "Psaci stul.vpk"));

    const std::string script = KeysFor(line);
    ASSERT_EQ(RunRoom(folder.Path, "Psaci stul.vpk", script), 0) << Output(folder.Path);
    EXPECT_NE(Output(folder.Path).find("Solved in "), std::string::npos) << Output(folder.Path);

    // The same keys, with the intro taken out of the game's texts: the beetle walks other ways.
    const fs::path data = folder.Path / "DATA";
    fs::copy(Bin / "DATA", data, fs::copy_options::recursive);
    const fs::path texts = folder.Path / "texts";
    fs::create_directories(texts);
    ASSERT_TRUE(Shell("'" + (Bin / "vorn-pack").string() + "' extract '" +
                      (data / "Data.vdt").string() + "' '" + texts.string() + "'"));
    ASSERT_TRUE(fs::remove(texts / "Intro.vpk"));
    std::string pack =
        "'" + (Bin / "vorn-pack").string() + "' create '" + (data / "Data.vdt").string() + "'";
    for (const auto& entry : fs::directory_iterator(texts))
        pack += " '" + entry.path().string() + "'";
    ASSERT_TRUE(Shell(pack));
    ASSERT_EQ(RunRoom(folder.Path, "Psaci stul.vpk", script, "--data DATA"), 0)
        << Output(folder.Path);
    EXPECT_EQ(Output(folder.Path).find("Solved"), std::string::npos) << Output(folder.Path);
}

}  // namespace
}  // namespace vorn
