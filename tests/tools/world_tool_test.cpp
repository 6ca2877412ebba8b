// Runs the vorn-world tool the way the build of DATA does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/text_files.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own: Put writes an input file there, P gives a quoted path in
// it for the command line, and Run starts the tool through the shell and collects what it printed.
class WorldToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vorn-world-tool-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Put(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    // Runs the tool; returns its exit status, with standard output and error in the strings.
    int Run(const std::string& arguments, std::string& out, std::string& err) {
        const fs::path tool = fs::path(VORN_BINARY_DIR) / "bin" / "vorn-world";
        const std::string command = "'" + tool.string() + "' " + arguments + " >'" +
                                    (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() +
                                    "'";
        // system returns a wait status, not the exit code, which is taken out of it below; -1
        // stands for a command that did not end by exiting.
        const int status = std::system(command.c_str());
        // The redirection empties both files on each run, so the strings hold the output of this
        // run only.
        out = ReadWholeFile(dir_ / "out").value_or("");
        err = ReadWholeFile(dir_ / "err").value_or("");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string P(const std::string& name) const { return "'" + (dir_ / name).string() + "'"; }

    fs::path dir_;
};

// The rows leave out the unlocked column, which the tool then lists as 0; "-" stands for no
// requirements.
const char* const kTable =
    "# index; code; name; x,y; requirements; unlocked\n"
    "0; Prvni kroky; First steps|První kroky; 120,340; -\n"
    "1; Znicit krtka; The mole|Zničit krtka; 180,300; 0\n"
    "2; LBB; The end|Konec; 500,500; 0 1\n";

TEST_F(WorldToolTest, BuildsAWorldFileAndListsIt) {
    Put("world.txt", kTable);
    std::string out, err;
    ASSERT_EQ(Run("build " + P("world.txt") + " -o " + P("World.vdt"), out, err), 0) << err;
    ASSERT_EQ(Run("list " + P("World.vdt"), out, err), 0) << err;
    EXPECT_EQ(out,
              "0; Prvni kroky; First steps|První kroky; 120,340; -; 0\n"
              "1; Znicit krtka; The mole|Zničit krtka; 180,300; 0; 0\n"
              "2; LBB; The end|Konec; 500,500; 0 1; 0\n");
    // The listing is a table again: building from it gives the same file.
    Put("again.txt", out);
    ASSERT_EQ(Run("build " + P("again.txt") + " -o " + P("Again.vdt"), out, err), 0) << err;
    EXPECT_EQ(ReadWholeFile(dir_ / "Again.vdt"), ReadWholeFile(dir_ / "World.vdt"));

    // The length 4 is given because the string would otherwise end at the first zero byte. The
    // four bytes, lowest first, are the 12 expected as "best" below.
    Put("World.sol", std::string("\x0C\0\0\0", 4));
    ASSERT_EQ(Run("list --json --progress " + P("World.sol") + " " + P("World.vdt"), out, err), 0);
    EXPECT_NE(out.find("\"best\": 12"), std::string::npos) << out;
    EXPECT_NE(out.find("\"code\": \"Znicit krtka\""), std::string::npos) << out;
}

// Unlocks must follow a row's code, not its index. The old table is kTable with the end of row 1
// changed from "0" to "0; 1", which adds the unlocked column to that row alone.
TEST_F(WorldToolTest, RebuildKeepsThePlayersUnlocks) {
    // The player unlocked "Znicit krtka"; the new table moves it to index 2.
    Put("old.txt", std::string(kTable).replace(std::string(kTable).find("0\n2;"), 1, "0; 1"));
    std::string out, err;
    ASSERT_EQ(Run("build " + P("old.txt") + " -o " + P("World.vdt"), out, err), 0) << err;
    Put("new.txt",
        "0; Prvni kroky; First steps|První kroky; 120,340; -\n"
        "1; LBB; The end|Konec; 500,500; 0 2\n"
        "2; Znicit krtka; The mole|Zničit krtka; 190,310; 0\n");
    // The file to keep from is also the file to write, so the tool has to read the old unlocks
    // before it replaces them.
    ASSERT_EQ(
        Run("build " + P("new.txt") + " -o " + P("World.vdt") + " --keep-unlocks " + P("World.vdt"),
            out, err),
        0)
        << err;
    ASSERT_EQ(Run("list " + P("World.vdt"), out, err), 0) << err;
    // The 1 has followed the code to index 2, while the position 190,310 comes from the new table.
    EXPECT_EQ(out,
              "0; Prvni kroky; First steps|První kroky; 120,340; -; 0\n"
              "1; LBB; The end|Konec; 500,500; 0 2; 0\n"
              "2; Znicit krtka; The mole|Zničit krtka; 190,310; 0; 1\n");
    // Without a file to keep from (first build) the option is harmless.
    ASSERT_EQ(Run("build " + P("new.txt") + " -o " + P("Fresh.vdt") + " --keep-unlocks " +
                      P("missing.vdt"),
                  out, err),
              0)
        << err;
}

TEST_F(WorldToolTest, RefusesBadInputWithTheLine) {
    // The second line has "1;2" where "1,2" belongs, which splits the position into two fields.
    Put("bad.txt", "0; A; A|A; 1,2; -\n1; B; B|B; 1;2; -\n");
    std::string out, err;
    EXPECT_EQ(Run("build " + P("bad.txt") + " -o " + P("World.vdt"), out, err), 1);
    EXPECT_NE(err.find("bad.txt:2: "), std::string::npos) << err;
    // A refused build must leave no output file. This has to be checked before the Put below,
    // which creates a file of that name itself.
    EXPECT_FALSE(fs::exists(dir_ / "World.vdt"));

    Put("World.vdt", "not a world file\r\n");
    EXPECT_EQ(Run("list " + P("World.vdt"), out, err), 1);
    EXPECT_NE(err.find("World.vdt:"), std::string::npos) << err;
}

}  // namespace
}  // namespace vorn
