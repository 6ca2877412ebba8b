/*
 * Steps the clock through one swing of the tongue in room "LBB" and checks what is drawn, counted,
 * played and saved on the way. The swing's angle grows by 0.4 degrees per millisecond from
 * TongueStart: the tongue goes out up to 90 degrees and comes back until 180, and the first frame
 * beyond that settles the catch and clears the state. Drawing a frame therefore changes the game,
 * and the order of the frames matters. The last test covers the creature's head.
 */
#include <gtest/gtest.h>

#include "tests/render/render_rig.h"

namespace vorn {
namespace {

using test::Has;
using test::RenderRig;
using test::Starting;

// Room "LBB" 24 x 12 (corner (0, 192)) with the tongue out since 10000 ms.
struct TongueRig : RenderRig {
    TongueRig() : RenderRig(24, 12, "LBB", {Hero::Pirk, Hero::Zob}) {
        // Lines are used by fixed index, such as 2 and 17, so the list needs its entries before
        // the first frame.
        game.room.DialogLines.resize(40);
        game.lbb.TongueStart = 10000;
        game.lbb.TongueColumn = 5;
        game.moves.RoomStartTime = 1;
    }
    const std::vector<std::string>& FrameAt(std::uint32_t now) {
        SetNow(now);
        return Frame();
    }
};

TEST(Tongue, EatsAnObjectInTheFirstFrameThatSeesItHomeAndOnlyThen) {
    TongueRig rig;
    TObjekt drop;
    drop.Kind = KindSturdyDrop;
    drop.X = -10;  // taken: off the board
    drop.Y = -10;
    drop.Cells = {{0, 0, Arrow::None}};
    rig.game.room.Objects = {drop};
    rig.game.lbb.TongueObject = 0;
    rig.game.lbb.LbbEndingCount = 1;

    // Going out (d = 40 degrees): the prey waits where it was taken, row 6, column 5.
    auto calls = rig.FrameAt(10100);
    EXPECT_TRUE(Has(calls, "DrawImage(obj24, 160, 384, 0, 4)"));
    // The tongue: R(sin 40 x 160 + 32) - its width.
    EXPECT_TRUE(Has(calls, "DrawImage(obj121, 103, 194, 0, 4)"));
    // Coming back (d = 150): the prey rides at R(sin 150 x 160) = 80.
    calls = rig.FrameAt(10375);
    EXPECT_TRUE(Has(calls, "DrawImage(obj24, 80, 384, 0, 4)"));
    // 450 x 0.4 = 180, and the catch needs more than that, so nothing may have changed yet. One
    // millisecond later the angle is 180.4.
    rig.FrameAt(10450);  // d = 180 exactly: not yet home
    EXPECT_EQ(rig.game.lbb.LbbEndingCount, 1);
    EXPECT_TRUE(rig.sound.Played.empty());

    rig.FrameAt(10451);
    EXPECT_EQ(rig.game.lbb.LbbEndingCount, 2);
    EXPECT_EQ(rig.sound.Played, std::vector<std::string>{"BednaChroust"});
    // With the start and the index cleared, later frames have nothing left to count a second time.
    EXPECT_EQ(rig.game.lbb.TongueStart, 0u);
    EXPECT_EQ(rig.game.lbb.TongueObject, -1);
    EXPECT_EQ(rig.game.room.DialogLines[17].Text,
              "MMM... IT'S NOT BAD...|MMM... TO NEN\xC3\x8D \xC5\xA0PATN\xC3\x89...");

    // Later frames draw no tongue and eat nothing more.
    for (std::uint32_t now = 10460; now < 11000; now += 20) {
        calls = rig.FrameAt(now);
        EXPECT_TRUE(Starting(calls, "DrawImage(obj121").empty());
    }
    EXPECT_EQ(rig.game.lbb.LbbEndingCount, 2);
    EXPECT_EQ(rig.sound.Played.size(), 1u);
}

TEST(Tongue, ATakenAntCriesOnceAndIsCaughtWhenHome) {
    TongueRig rig;
    TAnt& ant = rig.game.room.Ants[1];
    ant.X = -10;
    ant.Y = -10;
    ant.Facing = Facing::Left;
    rig.game.lbb.TongueAnt = 1;

    auto calls = rig.FrameAt(10200);  // d = 80: still going out
    EXPECT_TRUE(Has(calls, "DrawImageScaledTinted(agf2, 160, 384, 256, $FFFFFFFF, 3, 5)"));
    EXPECT_TRUE(rig.dialog.Cries.empty());
    // The first of these frames is at exactly 90 degrees and the last at 178, so they cover the
    // way back without reaching home.
    for (std::uint32_t now = 10225; now <= 10445; now += 20) rig.FrameAt(now);
    EXPECT_EQ(rig.dialog.Cries, std::vector<std::int32_t>{1}) << "one cry as it turns back";
    EXPECT_EQ(rig.game.room.Ants[1].AnimFlags & AnimCaught, 0);

    rig.FrameAt(10460);
    EXPECT_NE(rig.game.room.Ants[1].AnimFlags & AnimCaught, 0);
    EXPECT_EQ(rig.dialog.Cries.size(), 1u) << "caught without a second cry";
    EXPECT_EQ(rig.game.lbb.TongueAnt, -1);
    EXPECT_EQ(rig.game.lbb.LbbEndingCount, 0) << "an ant is no meal";
}

TEST(Tongue, TheSixthMealStoresTheRecord) {
    TongueRig rig;
    TObjekt drop;
    drop.Kind = KindDrop;
    drop.Cells = {{0, 0, Arrow::None}};
    rig.game.room.Objects = {drop};
    rig.game.lbb.TongueObject = 0;
    rig.game.lbb.LbbEndingCount = 5;
    rig.game.room.StepCount = 80;
    rig.game.room.SolutionText = ">>v";
    // A single late frame, at 200 degrees, is enough: the meal counts although no frame was drawn
    // during the swing.
    rig.FrameAt(10500);
    EXPECT_EQ(rig.game.lbb.LbbEndingCount, 6);
    // Reaching 6 copies the step count into the best result, saves the progress once and writes
    // the solution file.
    EXPECT_EQ(rig.game.room.Rooms[0].BestSteps, 80);
    EXPECT_EQ(rig.progress.Saves, 1);
    ASSERT_EQ(rig.files.Written.size(), 1u);
    EXPECT_EQ(rig.files.Written[0].first, "DATA\\LEVELS\\LBB.sol");
    EXPECT_TRUE(rig.sound.Played.empty()) << "a plain drop makes no crunch";
}

TEST(Creature, HeadShakesWhileItSpeaks) {
    TongueRig rig;
    rig.game.lbb.TongueStart = 0;
    rig.game.room.DialogLines[2] = {.Speaker = 5, .Text = "GRR"};
    auto calls = rig.FrameAt(20000);
    EXPECT_TRUE(Has(calls, "DrawImage(agf32, 0, 192, 0, 4)"));
    EXPECT_TRUE(Has(calls, "DrawImage(agf38, 0, 192, 0, 4)"));
    rig.game.lines.CurrentLine = 2;
    // The two angles run at different speeds, 2/3 and 1/4 of a degree per millisecond: 30 ms give
    // 20 and 7.5, 300 ms give 200 and 75. The cosine moves the head sideways and the sine moves it
    // down.
    rig.game.lines.LineStartTime = 20000 - 30;  // cos 20 = 0.94, sin 7.5 = 0.13
    calls = rig.FrameAt(20000);
    EXPECT_TRUE(Has(calls, "DrawImage(agf38, -2, 192, 0, 4)"));
    rig.game.lines.LineStartTime = 20000 - 300;  // cos 200 = -0.94, sin 75 = 0.97
    calls = rig.FrameAt(20000);
    EXPECT_TRUE(Has(calls, "DrawImage(agf38, 0, 193, 0, 4)"));
}

}  // namespace
}  // namespace vorn
