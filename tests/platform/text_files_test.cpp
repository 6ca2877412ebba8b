/*
 * Checks how text files are split into lines, decoded and replaced on disk. The reading tests
 * plant raw bytes and expect UTF-8 lines back, and the writing tests go the other way and compare
 * the bytes on disk. The atomic writes are also judged by what they leave in the folder, so each
 * test works in a fresh folder of its own, removed at the end.
 */
#include "platform/text_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace vorn {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vorn-textfiles-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the bytes unchanged and returns the full path, so a call can stand directly as the
    // argument of a reader.
    fs::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }

    fs::path dir_;
};

// A line end closes a line and does not open another, so "a\r\n" gives one line and an empty text
// none. "\r\n" is a single end, but "\n\r" is two, which puts an empty line between a and b.
TEST(SplitLinesTest, SplitsAtEveryKindOfLineEnd) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"\r\n\r\nx", {"", "", "x"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST_F(TextFileTest, ReadsAnsiLinesAsUtf8) {
    // The bytes E8 and E1 are č and á in Windows-1250. Spaces and the tab are there to show that
    // only LineTrim::Trim removes them.
    fs::path path = Write("Options.dat", " CZ \r\nx\r\n\t30000\r\n\xE8\xE1ra\r\n");
    auto kept = ReadAnsiLines(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (std::vector<std::string>{" CZ ", "x", "\t30000", "čára"}));
    auto trimmed = ReadAnsiLines(path, LineTrim::Trim);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(*trimmed, (std::vector<std::string>{"CZ", "x", "30000", "čára"}));
    EXPECT_FALSE(ReadAnsiLines(dir_ / "missing.dat"));
    // A folder opens differently from a missing file but must also come back as an error, not as
    // an empty list.
    EXPECT_FALSE(ReadAnsiLines(dir_));
}

TEST_F(TextFileTest, PlayerFilesMayBeUtf8OrAnsi) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"name: Kůň\r\n", {"name: Kůň"}},
        {"\xEF\xBB\xBFname: Kůň\n", {"name: Kůň"}},
        {"name: K\xF9\xF2\r\n", {"name: Kůň"}},  // Windows-1250
    };
    // The same name is written three ways: plain UTF-8, UTF-8 after a byte order mark that must
    // not end up in the line, and bytes that are not valid UTF-8 and so are read as Windows-1250.
    for (const Case& c : cases) {
        auto lines = ReadPlayerLines(Write("room.usr", c.bytes));
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, c.lines);
    }
}

TEST_F(TextFileTest, WritesAnsiWithCrLfAndReplacesAtomically) {
    fs::path path = dir_ / "Options.dat";
    // The old text is longer than the new one, so any of it left behind would show up in the
    // comparison of bytes.
    Write("Options.dat", "old contents that are longer than the new ones\r\n");
    const Result<void> written = WriteAnsiLines(path, {"CZ", "O", "Příliš"});
    ASSERT_TRUE(written) << written.Error().Describe();
    EXPECT_EQ(ReadWholeFile(path), std::string("CZ\r\nO\r\nP\xF8\xEDli\x9A\r\n"));
    // Nothing but the target is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(TextFileTest, FailedWriteKeepsTheOldFileAndReportsWhy) {
    fs::path path = Write("World.sol", "keep");
    fs::create_directories(dir_ / "blocked");
    // A folder in the way of the rename: the write must fail and leave no temporary file.
    const Result<void> blocked = WriteFileAtomic(dir_ / "blocked", "x");
    ASSERT_FALSE(blocked);
    // The message names the target and the cause holds the system's reason, so both are needed to
    // explain the failure.
    EXPECT_NE(blocked.Error().Message.find("blocked"), std::string::npos)
        << blocked.Error().Describe();
    EXPECT_FALSE(blocked.Error().Cause.empty());
    const Result<void> noFolder = WriteFileAtomic(dir_ / "no-such-folder" / "x.sol", "x");
    ASSERT_FALSE(noFolder);
    EXPECT_NE(noFolder.Error().Describe().find("No such file or directory"), std::string::npos)
        << noFolder.Error().Describe();
    EXPECT_EQ(ReadWholeFile(path), std::string("keep"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
    // World.sol and the folder "blocked" are the two entries; a third would be a temporary file
    // left by one of the failed writes.
    EXPECT_EQ(entries, 2);
}

// The temporary name is predictable; a link planted under it must not carry the bytes elsewhere.
TEST_F(TextFileTest, APlantedLinkAtTheTemporaryNameIsPassedOver) {
    const fs::path victim = Write("victim", "untouched");
    // The first fifty names this process would pick (its counter starts at 0 in its own run).
    for (int n = 0; n < 50; ++n) {
        const std::string name =
            ".Options.dat.tmp" + std::to_string(getpid()) + "-" + std::to_string(n);
        fs::create_symlink(victim, dir_ / name);
    }
    const Result<void> written = WriteFileAtomic(dir_ / "Options.dat", "settings");
    ASSERT_TRUE(written) << written.Error().Describe();
    EXPECT_EQ(ReadWholeFile(victim), std::string("untouched"));
    EXPECT_EQ(ReadWholeFile(dir_ / "Options.dat"), std::string("settings"));
    // Had the writer used one of the links as its temporary file, the rename would have made
    // Options.dat a link to the victim.
    EXPECT_FALSE(fs::is_symlink(dir_ / "Options.dat"));
}

}  // namespace
}  // namespace vorn
