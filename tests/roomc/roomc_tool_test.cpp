// The vorn-roomc command: writes the compiled file for a good source, nothing for a bad one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text_files.h"
#include "rooms/room_file.h"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int Status = 0;
    std::string Errors;
};

// Arguments go to the shell as they are, so callers must quote each path that may hold spaces. The
// call waits for the tool to end; its stderr lands in errors.txt inside dir and is read back from
// there.
ToolRun Roomc(const std::string& arguments, const fs::path& dir) {
    const fs::path errors = dir / "errors.txt";
    const std::string command =
        std::string("\"") + VORN_ROOMC_TOOL + "\" " + arguments + " 2> \"" + errors.string() + "\"";
    ToolRun run;
    run.Status = std::system(command.c_str());
    run.Errors = vorn::ReadWholeFile(errors).value_or("");
    return run;
}

class RoomcTool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running at the same time do not share
        // files.
        dir_ = fs::temp_directory_path() /
               ("roomc_tool_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same seed and name give the same path again, so files left by an interrupted run
        // must go first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps each \n as one byte, and the temporary stream closes at the end of the
        // statement, before the tool reads the file.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    fs::path dir_;
};

TEST_F(RoomcTool, CompilesARoomWhoseCodeHasSpaces) {
    Write("Kratka chvile.room", "kind: c 1\n*****\n*Pcb*\n*  ?*\n*****\n");
    // SetUp does not create the out folder, so success also requires the tool to make it.
    const fs::path out = dir_ / "out" / "Kratka chvile.vpk";
    const ToolRun run = Roomc(
        "\"" + (dir_ / "Kratka chvile.room").string() + "\" -o \"" + out.string() + "\"", dir_);
    ASSERT_EQ(run.Status, 0) << run.Errors;
    const auto bytes = vorn::ReadWholeFile(out);
    ASSERT_TRUE(bytes);
    const auto room = vorn::ParseCompiledRoom(*bytes, out.string());
    ASSERT_TRUE(room) << room.Error().Text();
    EXPECT_EQ(room->Objects.size(), 2u);
    EXPECT_EQ(room->Objects[0].Kind, 1);
}

TEST_F(RoomcTool, ARefusedSourceLeavesTheOldFile) {
    Write("Bad.room", "*****\n*Pcb*\n*  ?*\n*****\n");
    // With recognisable old content, a truncated or rewritten output would show.
    Write("Bad.vpk", "old");
    const ToolRun run =
        Roomc("\"" + (dir_ / "Bad.room").string() + "\" -o \"" + (dir_ / "Bad.vpk").string() + "\"",
              dir_);
    EXPECT_NE(run.Status, 0);
    EXPECT_NE(run.Errors.find("Bad.room:2: letter 'c' has no kind line"), std::string::npos)
        << run.Errors;
    EXPECT_EQ(vorn::ReadWholeFile(dir_ / "Bad.vpk").value_or(""), "old");
}

TEST_F(RoomcTool, RefusesLinesOfAnotherRoom) {
    Write("Lev1.lines", "1500 ^ 9 ^ Roar!|Vrr! ^ 1\n1540 ^ 1 ^ Hi|Ahoj ^ 1\n");
    const ToolRun run = Roomc("--lines \"" + (dir_ / "Lev1.lines").string() + "\" -o \"" +
                                  (dir_ / "Lev1.tlk").string() + "\"",
                              dir_);
    EXPECT_NE(run.Status, 0);
    EXPECT_NE(run.Errors.find("Lev1.lines:2:"), std::string::npos) << run.Errors;
    EXPECT_FALSE(fs::exists(dir_ / "Lev1.tlk"));
}

}  // namespace
