// What the player does is recorded in SolutionText, and replaying that record from the room's
// start ends in the very same position.
#include <gtest/gtest.h>

#include "game/moves.h"
#include "platform/key_codes.h"
#include "rooms/room_model.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

// Ants and objects as data, without the slide offsets and animation frames.
struct Position {
    std::vector<std::string> map;
    std::vector<std::array<std::int32_t, 5>> ants;
    std::int32_t current;
    std::int32_t steps;
    bool operator==(const Position&) const = default;
};

Position PositionOf(const Harness& h) {
    Position p{h.Map(), {}, h.game->room.CurrentAnt, h.game->room.StepCount};
    for (const TAnt& ant : h.game->room.Ants)
        p.ants.push_back(
            {HeroNumber(ant.Hero), ant.X, ant.Y, static_cast<int>(ant.Facing), ant.Held});
    return p;
}

TEST(RecordingTest, KeysAndClicksRecordWhatAReplayRepeats) {
    Harness play;
    ASSERT_TRUE(play.Open("party.usr"));  // Pirk, Zob, Gorandic, Harro in that order
    play.TickFor(1000);
    // Pirk pulls the crate one square with Space: grab, pull, let go.
    play.StepWith({DIK_SPACE, DIK_LEFT});
    // Zob walks right twice and pushes the drop.
    play.Tap(DIK_TAB);
    play.StepWith({DIK_RIGHT});
    play.StepWith({DIK_RIGHT});
    play.StepWith({DIK_RIGHT});
    // Gorandic walks to a clicked square.
    play.Tap(DIK_TAB);
    play.ClickSquare(9, 1);
    play.Settle();
    // Harro eats the arrow on his right.
    play.Tap(DIK_TAB);
    play.StepWith({DIK_SPACE, DIK_RIGHT});
    // Back to Gorandic, one more step.
    play.Press(DIK_RSHIFT);
    play.Tap(DIK_TAB);
    play.Release(DIK_RSHIFT);
    play.StepWith({DIK_DOWN});

    const std::string record = play.game->room.SolutionText;
    ASSERT_EQ(record.substr(0, 9), "+<+_>>>_^");
    EXPECT_NE(record.find("_3___v"), std::string::npos) << record;
    EXPECT_EQ(play.game->moves.LeavesEaten, 1);
    EXPECT_EQ(play.CurrentAnt().Hero, Hero::Gorandic);
    EXPECT_EQ(play.Ant(2).X, 9);

    Harness replay;
    ASSERT_TRUE(replay.Open("party.usr"));
    const ReplayRun run = replay.Replay(record);
    EXPECT_FALSE(run.GaveUp);
    EXPECT_EQ(PositionOf(replay), PositionOf(play));
    EXPECT_EQ(replay.game->moves.LeavesEaten, 1);
    EXPECT_EQ(replay.game->room.SolutionText, record);
}

TEST(RecordingTest, ReplayIsTheSameOnEveryRun) {
    const std::string moves = "+<+_>>>_^^>>>>>>v_3";
    Harness first;
    ASSERT_TRUE(first.Open("party.usr"));
    first.Replay(moves);
    Harness second;
    ASSERT_TRUE(second.Open("party.usr"));
    second.Replay(moves);
    EXPECT_EQ(HashRoomPosition(first.game->room), HashRoomPosition(second.game->room));
    EXPECT_EQ(PositionOf(first), PositionOf(second));
}

TEST(RecordingTest, BlockedStepsAreRecordedAndReplayedAlike) {
    Harness play;
    ASSERT_TRUE(play.Open("pirk_crate.usr"));
    play.TickFor(1000);
    play.StepWith({DIK_RIGHT});
    play.StepWith({DIK_UP});
    EXPECT_EQ(play.game->room.SolutionText, ">^");
    EXPECT_EQ(play.game->room.StepCount, 0);
    Harness replay;
    ASSERT_TRUE(replay.Open("pirk_crate.usr"));
    replay.Replay(">^");
    EXPECT_EQ(PositionOf(replay), PositionOf(play));
}

TEST(RecordingTest, EatStepRecordsOneCharacterForEveryArrowOnTheSquare) {
    Harness h;
    ASSERT_TRUE(h.Open("harro_eat.usr"));
    // A second arrow cell on the same square, belonging to another object.
    TObjekt leaf;
    leaf.Kind = KindPlain;
    leaf.X = 3;
    leaf.Y = 1;
    leaf.Cells = {{0, 0, Arrow::Up}};
    h.game->room.Objects.push_back(leaf);
    h.TickFor(1000);
    h.StepWith({DIK_SPACE, DIK_LEFT});
    EXPECT_EQ(h.game->room.SolutionText, "E");
    EXPECT_EQ(h.game->moves.LeavesEaten, 2);
    EXPECT_EQ(h.sound.Count("Chroust"), 2);
    EXPECT_EQ(h.Ant(0).X, 3);
}

TEST(RecordingTest, CharactersOutsideTheAlphabetDoNothing) {
    Harness h;
    ASSERT_TRUE(h.Open("open.usr"));
    const std::vector<std::string> start = h.Map();
    const ReplayRun run = h.Replay("xyz!0 9");
    EXPECT_FALSE(run.GaveUp);
    EXPECT_EQ(h.Map(), start);
    EXPECT_EQ(h.game->room.StepCount, 0);
    // Each character still takes one replay step: "<" after six of them moves Zob.
    Harness later;
    ASSERT_TRUE(later.Open("open.usr"));
    later.Replay("xyz!0 <");
    EXPECT_EQ(later.Ant(0).X, 3);
}

}  // namespace
}  // namespace vorn::testing
