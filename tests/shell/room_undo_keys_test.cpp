// Undo and redo keys in `vorn --room` with a script: the saved game holds only the steps left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text_files.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

struct UndoKeysCase {
    const char* name;
    const char* keys;  // script lines after the three steps down (ticks 140 onwards)
    const char* saved;
};

void PrintTo(const UndoKeysCase& c, std::ostream* os) {
    *os << c.name;
}

class RoomUndoKeys : public ::testing::TestWithParam<UndoKeysCase> {};

// Three steps down from Zob's square in "Prvni kroky" (the third pushes the drop), each a short
// press 30 ticks apart; then the keys of the case; then F2.
TEST_P(RoomUndoKeys, SavedGameHoldsTheStepsLeft) {
    if (!fs::exists(VORN_BINARY_DIR "/bin/DATA/GRAPHICS/Graphics.vpk"))
        GTEST_SKIP() << "DATA is built by the release preset only";
    const UndoKeysCase& c = GetParam();
    const fs::path folder = fs::temp_directory_path() /
                            ("vorn-undo-" + std::string(c.name) + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(fs::path(VORN_ROOMS_STAGE) / "Prvni kroky.vpk", folder / "Prvni kroky.vpk");
    std::ofstream(folder / "script.txt") << "45 key down 208\n47 key up 208\n"
                                            "75 key down 208\n77 key up 208\n"
                                            "105 key down 208\n107 key up 208\n"
                                         << c.keys
                                         << "200 key down 60\n202 key up 60\n"
                                            "210 quit\n";
    const std::string command = "cd '" + folder.string() +
                                "' && '" VORN_BINARY_DIR
                                "/bin/vorn' --headless --room 'Prvni kroky.vpk' "
                                "--script script.txt > log.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << ReadWholeFile(folder / "log.txt").value_or("(no log)");
    EXPECT_EQ(ReadWholeFile(folder / "Prvni kroky.sav").value_or("(no saved game)"),
              std::string(c.saved) + "\r\n");
    fs::remove_all(folder);
}

const UndoKeysCase UndoKeysCases[] = {
    // Backspace twice, then Ctrl+Y.
    {"BackspaceTwiceCtrlY",
     "140 key down 14\n142 key up 14\n150 key down 14\n152 key up 14\n"
     "160 key down 29\n161 key down 21\n163 key up 21\n164 key up 29\n",
     "vv0"},
    // Ctrl+Z twice, then Shift+Backspace.
    {"CtrlZTwiceShiftBackspace",
     "140 key down 29\n141 key down 44\n143 key up 44\n145 key down 44\n147 key up 44\n"
     "148 key up 29\n160 key down 42\n161 key down 14\n163 key up 14\n164 key up 42\n",
     "vv0"},
    // Nothing undone: all three steps are saved.
    {"NoUndo", "", "vvv0"},
};

INSTANTIATE_TEST_SUITE_P(Keys, RoomUndoKeys, ::testing::ValuesIn(UndoKeysCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vorn
