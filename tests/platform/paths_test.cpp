#include "platform/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace vorn {
namespace {

namespace fs = std::filesystem;

class GamePathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() /
                ("vorn-paths-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        fs::create_directories(base_ / "Data" / "Speech");
        fs::create_directories(base_ / "Data" / "UserLevels");
        std::ofstream(base_ / "Data" / "Speech" / "Hello_1.mp3") << "x";
        std::ofstream(base_ / "Data" / "Options.dat") << "x";
    }
    void TearDown() override { fs::remove_all(base_); }

    fs::path base_;
};

TEST_F(GamePathTest, ResolvesEachPartWithoutRegardToCase) {
    const TGameFolder folder{base_};
    struct Case {
        const char* gamePath;
        fs::path expected;
    };
    const Case cases[] = {
        {"DATA\\SPEECH\\Hello_1.mp3", base_ / "Data" / "Speech" / "Hello_1.mp3"},
        {"data\\speech\\HELLO_1.MP3", base_ / "Data" / "Speech" / "Hello_1.mp3"},
        {"Data/Speech/hello_1.mp3", base_ / "Data" / "Speech" / "Hello_1.mp3"},
        {"DATA\\\\Options.dat", base_ / "Data" / "Options.dat"},
        {"DATA\\.\\options.DAT", base_ / "Data" / "Options.dat"},
        {"DATA\\USERLEVELS\\", base_ / "Data" / "UserLevels"},
        // Missing parts are kept as written, below the last part that exists.
        {"DATA\\userlevels\\New.usr", base_ / "Data" / "UserLevels" / "New.usr"},
        {"DATA\\LEVELS\\World.sol", base_ / "Data" / "LEVELS" / "World.sol"},
    };
    for (const Case& c : cases) {
        std::optional<fs::path> resolved = ResolveGamePath(folder, c.gamePath);
        ASSERT_TRUE(resolved.has_value()) << c.gamePath;
        EXPECT_EQ(*resolved, c.expected) << c.gamePath;
    }
}

TEST_F(GamePathTest, ExactSpellingWinsOverAnotherCase) {
    fs::create_directories(base_ / "DATA");
    std::ofstream(base_ / "DATA" / "Only.txt") << "x";
    EXPECT_EQ(ResolveGamePath(TGameFolder{base_}, "DATA\\Only.txt"), base_ / "DATA" / "Only.txt");
    EXPECT_EQ(ResolveGamePath(TGameFolder{base_}, "Data\\Options.dat"),
              base_ / "Data" / "Options.dat");
}

// Several paths in one call share the reading of their folders; each answer must be the one a
// call of its own gives, whatever the others found or missed before it.
TEST_F(GamePathTest, SeveralPathsAtOnceAnswerAsOneAtATime) {
    const TGameFolder folder{base_};
    const std::string_view paths[] = {
        "data\\userlevels\\New.usr",  // missing, in a folder found by its other case
        "DATA\\SPEECH\\HELLO_1.MP3",  // found by its other case after a miss in a sibling
        "DATA\\Options.dat",          // found by another case in a folder already read
        "data\\speech\\hello_1.mp3",
        "..\\outside",              // refused
        "DATA\\UserGraphics",       // missing folder
        "Data/Speech/Hello_1.mp3",  // exact spelling
    };
    const std::vector<std::optional<fs::path>> together = ResolveGamePaths(folder, paths);
    ASSERT_EQ(together.size(), std::size(paths));
    for (std::size_t i = 0; i < std::size(paths); ++i)
        EXPECT_EQ(together[i], ResolveGamePath(folder, paths[i])) << paths[i];
    EXPECT_EQ(together[1], base_ / "Data" / "Speech" / "Hello_1.mp3");
    EXPECT_EQ(together[4], std::nullopt);
}

// The game writes files while it runs: a file made after a look-up, under another case than the
// one asked for, is found by the next look-up, and a removed one is no longer reported.
TEST_F(GamePathTest, LaterLookupsSeeFilesMadeAndRemovedMeanwhile) {
    const TGameFolder folder{base_};
    const std::string_view paths[] = {"DATA\\USERLEVELS\\room.SOL", "DATA\\USERLEVELS\\room.usr"};
    const fs::path made = base_ / "Data" / "UserLevels" / "Room.sol";
    EXPECT_FALSE(GameFileExists(folder, paths[0]));
    EXPECT_EQ(ResolveGamePaths(folder, paths)[0], base_ / "Data" / "UserLevels" / "room.SOL");
    std::ofstream(made) << "x";
    EXPECT_TRUE(GameFileExists(folder, paths[0]));
    EXPECT_EQ(ResolveGamePath(folder, paths[0]), made);
    EXPECT_EQ(ResolveGamePaths(folder, paths)[0], made);
    fs::remove(made);
    EXPECT_FALSE(GameFileExists(folder, paths[0]));
    EXPECT_EQ(ResolveGamePaths(folder, paths)[0], base_ / "Data" / "UserLevels" / "room.SOL");
}

TEST_F(GamePathTest, NeverLeavesTheBaseFolder) {
    const TGameFolder folder{base_};
    for (const char* gamePath :
         {"", "\\", "/etc/passwd", "\\DATA\\Options.dat", "C:\\DATA\\x", "DATA\\..\\..\\x", "..\\x",
          "DATA/../Options.dat", "DATA\\x:y", "./.", "DATA\\.."}) {
        EXPECT_FALSE(ResolveGamePath(folder, gamePath).has_value()) << gamePath;
    }
    // The embedded NUL must be refused, not cut short.
    EXPECT_FALSE(ResolveGamePath(folder, std::string_view("DATA\\Options.dat\0x", 18)).has_value());
}

TEST_F(GamePathTest, FileExistsOnlyForRegularFiles) {
    const TGameFolder folder{base_};
    EXPECT_TRUE(GameFileExists(folder, "DATA\\SPEECH\\hello_1.MP3"));
    EXPECT_FALSE(GameFileExists(folder, "DATA\\SPEECH"));
    EXPECT_FALSE(GameFileExists(folder, "DATA\\SPEECH\\Hello_2.mp3"));
    EXPECT_FALSE(GameFileExists(folder, "..\\DATA\\SPEECH\\Hello_1.mp3"));
}

TEST(ExecutableFolderTest, HoldsThisTestProgram) {
    fs::path folder = ExecutableFolder();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::exists(folder / "platform_paths_test"));
    EXPECT_EQ(TGameFolder::FromExecutable().Base, folder);
}

}  // namespace
}  // namespace vorn
