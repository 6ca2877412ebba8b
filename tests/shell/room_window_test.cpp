// The game on its fixture room: a script walks Zob one square, pushes the drop onto the lift
// zone and takes screenshots on the way; the pixels that the drawing rules fix must be there.
// The same script runs in a window under the virtual X server and on the headless kit.

#include <gtest/gtest.h>

#include "platform/text_files.h"
#include "tests/display/display.h"
#include "tests/shell/room_run.h"

namespace vorn {
namespace {

constexpr std::uint32_t Floor = 0xDBDBDB;  // grey 219: the cleared play area

// Board corner (256, 288); squares of row 2 start at y = 352.
int SquareLeft(int x) {
    return 256 + 32 * x;
}
constexpr int Row2 = 288 + 64;

const char* const WalkScript =
    "45 screenshot before.png\n"
    "50 key down 205\n"  // right: one step to (3, 2)
    "55 key up 205\n"
    "75 screenshot step.png\n"
    "80 key down 205\n"  // right again: the drop onto the lift zone
    "85 key up 205\n"
    "110 screenshot solved.png\n"
    "280 screenshot pulse.png\n"
    "290 key down 57\n"  // any key leaves the solved room
    "292 key up 57\n"
    "400 quit\n";

void CheckWalk(const test::TRun& run) {
    ASSERT_EQ(run.Status, 0) << test::ReadLog(run);
    const auto before = test::ReadShot(run.Folder / "before.png");
    const auto step = test::ReadShot(run.Folder / "step.png");
    const auto solved = test::ReadShot(run.Folder / "solved.png");
    const auto pulse = test::ReadShot(run.Folder / "pulse.png");
    ASSERT_TRUE(before && step && solved && pulse) << test::ReadLog(run);
    ASSERT_EQ(before->Width, 1024);
    ASSERT_EQ(before->Height, 768);

    // The groove left of the board, from the board outwards: 209, 199, 189, 199, 209.
    const std::uint32_t groove[] = {0xD1D1D1, 0xC7C7C7, 0xBDBDBD, 0xC7C7C7, 0xD1D1D1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(before->At(254 - i, 400), groove[i]) << "x " << 254 - i;
    EXPECT_EQ(before->At(400, 288 - 4), 0xBDBDBDu) << "above the board";
    // The side panel, and the soft step into it.
    EXPECT_EQ(before->At(900, 450), 0xF8F8F8u);
    EXPECT_EQ(before->At(779, 300), 0xEAEAEAu);
    EXPECT_EQ(before->At(30, 700), Floor);
    // Walls are grey squares in a room without a background.
    EXPECT_EQ(before->At(SquareLeft(0) + 10, Row2 + 10), 0x808080u);

    // Zob at (2, 2), the drop at (4, 2); after the step Zob stands at (3, 2).
    EXPECT_GT(before->Marked(SquareLeft(2), Row2, Floor), 50);
    EXPECT_EQ(before->Marked(SquareLeft(3), Row2, Floor), 0);
    EXPECT_GT(before->Marked(SquareLeft(4), Row2, Floor), 50);
    EXPECT_EQ(step->Marked(SquareLeft(2), Row2, Floor), 0);
    EXPECT_GT(step->Marked(SquareLeft(3), Row2, Floor), 50);
    // Solved: Zob at (4, 2), the drop on the lift zone at (5, 2), (3, 2) empty again.
    EXPECT_EQ(solved->Marked(SquareLeft(3), Row2, Floor), 0);
    EXPECT_GT(solved->Marked(SquareLeft(4), Row2, Floor), 50);

    // The step counter below the portraits changed with each step.
    auto counterDiffers = [](const test::TShot& a, const test::TShot& b) {
        for (int y = 586; y < 620; ++y)
            for (int x = 800; x < 1014; ++x)
                if (a.At(x, y) != b.At(x, y)) return true;
        return false;
    };
    EXPECT_TRUE(counterDiffers(*before, *step));
    EXPECT_TRUE(counterDiffers(*step, *solved));

    // Long after solving, "press any key" pulses over the middle of the board.
    int changed = 0;
    for (int y = 374; y < 394; ++y)
        for (int x = 250; x < 520; ++x) changed += pulse->At(x, y) != solved->At(x, y);
    EXPECT_GT(changed, 100);

    // A room opened by its path keeps its solution beside it.
    EXPECT_EQ(ReadWholeFile(run.Folder / "Fixture.sol").value_or("none"), ">>\r\n");
}

TEST(RoomWindow, ScriptWalksPushesAndSolves) {
    if (!test::GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release preset only";
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    const test::TRun run = test::RunGame("window", "--window", WalkScript);
    CheckWalk(run);
    std::filesystem::remove_all(run.Folder);
}

}  // namespace
}  // namespace vorn
