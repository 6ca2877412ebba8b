// The temporaries that killed writers leave, their sweeping at start, and tools that finish or
// remove their temporary file before a stop signal takes them.
#include "platform/stale_temporaries.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/text_files.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Two kinds of name are recognised: unpacking parts, which carry no process number and report 0,
// and atomic writes, which report the number after .tmp. For ".World.sol.tmp4242-7" that is 4242.
// Names lacking the leading dot, the digits or the part after the hyphen are refused.
TEST(StaleTemporaries, KnowsTheWritersOwnNames) {
    struct Case {
        const char* name;
        bool own;
        long pid;
    };
    const Case cases[] = {
        {".vorn-unpack-0.part", true, 0},
        {".vorn-unpack-999.part", true, 0},
        {".World.sol.tmp4242-7", true, 4242},
        {".a.b.tmp1-0", true, 1},
        {".vorn-unpack-.part", false, 0},
        {".vorn-unpack-1x.part", false, 0},
        {"World.sol.tmp4242-7", false, 0},
        {".World.sol.tmp-7", false, 0},
        {".World.sol.tmp42", false, 0},
        {".hidden", false, 0},
        {"Options.dat", false, 0},
        {".tmp1-2", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so the check below also proves that pid is set to 0
        // when a name is refused.
        long pid = -1;
        EXPECT_EQ(IsOwnTemporaryName(c.name, &pid), c.own) << c.name;
        EXPECT_EQ(pid, c.pid) << c.name;
    }
}

// Gives the number of a process that has surely ended: the child exits at once and is waited for,
// so no zombie keeps the number in use. The child calls _exit to skip the test program's own exit
// handlers.
long GonePid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Folders and links are listed too, by their own names, so the sweep test can see that a folder
// stayed and a link went.
std::set<std::string> Below(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(e.path(), folder).string());
    return names;
}

class StaleTemporariesOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vorn-stale-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "LEVELS");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Put(const std::string& name) { std::ofstream(dir_ / name) << "x"; }
    fs::path dir_;
};

TEST_F(StaleTemporariesOnDisk, TheSweepRemovesWhatDeadWritersLeftAndNothingElse) {
    const std::string gone = std::to_string(GonePid());
    // A temporary carrying this very process's number is swept as well, not spared as the file of
    // a running writer.
    const std::string ours = std::to_string(::getpid());
    const std::vector<std::string> planted = {
        "LEVELS/.vorn-unpack-0.part", "LEVELS/.vorn-unpack-12.part",
        "LEVELS/.World.sol.tmp" + gone + "-3", ".Options.dat.tmp" + ours + "-0",
        // Another writer that still runs (process 1 always does) keeps its file.
        std::string("LEVELS/.World.sol.tmp1-0"),
        // The player's files, hidden or not.
        std::string("LEVELS/World.sol"), std::string(".hidden"), std::string("Options.dat")};
    for (const std::string& name : planted) Put(name);
    fs::create_directories(dir_ / ".vorn-unpack-5.part");  // a folder of that name stays
    fs::create_symlink(dir_ / "Options.dat", dir_ / "LEVELS" / ".vorn-unpack-7.part");
    // The five are the two unpacking parts, the file of the ended process, the one with our own
    // number, and the link. The folder named like a part is not counted.
    EXPECT_EQ(SweepStaleTemporaries(dir_), 5u);
    EXPECT_EQ(Below(dir_),
              (std::set<std::string>{".hidden", ".vorn-unpack-5.part", "LEVELS", "Options.dat",
                                     "LEVELS/.World.sol.tmp1-0", "LEVELS/World.sol"}));
    // The swept link pointed at this file, so the sweep must have removed the link and not
    // followed it.
    EXPECT_EQ(ReadWholeFile(dir_ / "Options.dat"), std::string("x"));
    EXPECT_EQ(SweepStaleTemporaries(dir_ / "no such folder"), 0u);
}

// A writer stopped by SIGTERM at random moments of its writes leaves no temporary file.
TEST_F(StaleTemporariesOnDisk, AStopSignalWaitsUntilTheTemporaryIsGone) {
    // Four megabytes make each write last long enough for the signal to have a good chance of
    // falling in the middle of one.
    const std::string bytes(4 << 20, 'v');
    for (int round = 0; round < 12; ++round) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child never leaves this loop, so it cannot go on into the test code; only the
            // signal ends it. Three names in turn mean that most writes replace an existing file.
            for (int n = 0;; ++n)
                (void)WriteFileAtomic(dir_ / ("Speech" + std::to_string(n % 3)), bytes);
        }
        ::usleep(static_cast<useconds_t>(3000 + 1700 * round));
        ::kill(writer, SIGTERM);
        int status = 0;
        ::waitpid(writer, &status, 0);
        // The signal may be put off while a temporary exists but not swallowed: the writer still
        // has to die of it.
        ASSERT_TRUE(WIFSIGNALED(status));
        for (const std::string& name : Below(dir_))
            EXPECT_FALSE(IsOwnTemporaryName(fs::path(name).filename().string()))
                << name << " after round " << round;
    }
}

}  // namespace
}  // namespace vorn
