// The script of the window test on the headless kit: the same pixels, and the same screenshots
// on every run.

#include <gtest/gtest.h>

#include "platform/text_files.h"
#include "tests/shell/room_run.h"

namespace vorn {
namespace {

TEST(RoomHeadless, RunsAreTheSameEveryTime) {
    if (!test::GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release preset only";
    const char* script =
        "45 screenshot a.png\n"
        "50 key down 205\n"
        "53 key up 205\n"
        "60 screenshot b.png\n"  // mid-slide
        "61 quit\n";
    // The names must differ, because RunGame wipes and refills the folder that it derives from the
    // name and the process id.
    const test::TRun first = test::RunGame("headless1", "--headless", script);
    const test::TRun second = test::RunGame("headless2", "--headless", script);
    ASSERT_EQ(first.Status, 0) << test::ReadLog(first);
    ASSERT_EQ(second.Status, 0) << test::ReadLog(second);
    for (const char* shot : {"a.png", "b.png"}) {
        const auto one = ReadWholeFile(first.Folder / shot);
        const auto two = ReadWholeFile(second.Folder / shot);
        ASSERT_TRUE(one && two) << shot;
        // Whole files are compared, so the PNG encoding has to repeat as well as the pixels.
        EXPECT_TRUE(*one == *two) << shot << " differs between two runs";
    }
    // Guards the comparison above: if the key had no effect, two runs of an unchanging picture
    // would agree as well.
    EXPECT_FALSE(*ReadWholeFile(first.Folder / "a.png") == *ReadWholeFile(first.Folder / "b.png"));
    std::filesystem::remove_all(first.Folder);
    std::filesystem::remove_all(second.Folder);
}

// Esc goes down at tick 45 and the screenshot is due at tick 48. The missing file shows that the
// run was over by then, and status 0 that it ended normally, without waiting for the quit at tick
// 60.
TEST(RoomHeadless, EscLeavesTheRoomAsAbortDoes) {
    if (!test::GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release preset only";
    const test::TRun run = test::RunGame("esc", "--headless",
                                         "45 key down 1\n"
                                         "47 key up 1\n"
                                         "48 screenshot gone.png\n"
                                         "60 quit\n");
    EXPECT_EQ(run.Status, 0) << test::ReadLog(run);
    EXPECT_FALSE(std::filesystem::exists(run.Folder / "gone.png")) << "the run ended with the room";
    std::filesystem::remove_all(run.Folder);
}

TEST(RoomHeadless, RefusesABrokenScript) {
    const test::TRun run = test::RunGame("badscript", "--headless", "10 key sideways 3\n");
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(test::ReadLog(run).find("script.txt:1: "), std::string::npos) << test::ReadLog(run);
    std::filesystem::remove_all(run.Folder);
}

}  // namespace
}  // namespace vorn
