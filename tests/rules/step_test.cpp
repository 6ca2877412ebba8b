// The pure step on small rooms: no kit, no clock, no tick.
#include "rules/step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "room_fixtures.h"
#include "rules/move_text.h"

namespace vorn {
namespace {

using test::MakeAnt;
using test::MakeObject;
using test::StateFromRows;

// A walled corridor: floor from column 1 to 6 on row 1, a lift zone at column 6.
RoomState Corridor() {
    // The corridor comes without ants or objects. Each test adds its own, and the order of adding
    // gives the indices that events and CurrentAnt refer to.
    return StateFromRows({"********", "*.....?*", "********"});
}

Move StepRight() {
    return {.Kind = MoveKind::Step, .Direction = Facing::Right};
}

// Keeps the order of the events, so a test can compare the whole sequence and would notice an
// extra or misplaced event.
std::vector<EventKind> KindsOf(const StepResult& result) {
    std::vector<EventKind> kinds;
    for (const StepEvent& event : result.Events) kinds.push_back(event.Kind);
    return kinds;
}

// A crate: any kind that is not drop-like.
constexpr std::int16_t Crate = 5;

// One row of the push table. The object stands directly in front of the ant with a free square
// behind it, so the outcome depends on the hero and the kind alone.
struct PushCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    Hero hero;
    std::int16_t kind;
    bool moved;
    bool pushed;
};

class PushByHero : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushByHero, EachHeroPushesWhatHisRulesAllow) {
    const PushCase& c = GetParam();
    RoomState room = Corridor();
    room.Ants.push_back(MakeAnt(c.hero, 1, 1, Facing::Right));
    room.Objects.push_back(MakeObject(c.kind, 2, 1));
    const StepResult result = Act(room, StepRight(), {});
    EXPECT_EQ(result.Moved, c.moved);
    EXPECT_EQ(!result.Pushed.empty(), c.pushed);
    // Ant and object move together or not at all: after a push the object is at 3 and the ant at
    // 2, otherwise they stay at 2 and 1. A refused step does not raise StepCount.
    EXPECT_EQ(room.Objects[0].X, c.pushed ? 3 : 2);
    EXPECT_EQ(room.Ants[0].X, c.moved ? 2 : 1);
    EXPECT_EQ(room.StepCount, c.moved ? 1 : 0);
    // A step is recorded whether or not the ant could go.
    EXPECT_EQ(room.SolutionText, std::string(1, MoveRight));
    if (c.moved) {
        ASSERT_FALSE(result.Events.empty());
        EXPECT_EQ(result.Events[0].Sound, c.pushed ? Effect::Move : Effect::Step);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Heroes, PushByHero,
    ::testing::Values(PushCase{"PirkPushesNothing", Hero::Pirk, Crate, false, false},
                      PushCase{"ZobPushesACrate", Hero::Zob, Crate, true, true},
                      PushCase{"ZobPushesADrop", Hero::Zob, KindDrop, true, true},
                      PushCase{"GorandicPushesADrop", Hero::Gorandic, KindDrop, true, true},
                      PushCase{"GorandicLeavesACrate", Hero::Gorandic, Crate, false, false},
                      PushCase{"HarroPushesACrate", Hero::Harro, Crate, true, true},
                      PushCase{"HarroLeavesADrop", Hero::Harro, KindDrop, false, false}),
    [](const ::testing::TestParamInfo<PushCase>& p) { return std::string(p.param.name); });

TEST(Step, ADropOnTheLastLiftZoneSolvesTheRoom) {
    RoomState room = Corridor();
    room.Ants.push_back(MakeAnt(Hero::Zob, 4, 1, Facing::Right));
    room.Objects.push_back(MakeObject(KindDrop, 5, 1));
    // Step plays the move and the tick after it. The ant goes from 4 to 5 and pushes the drop from
    // 5 onto the lift zone at 6; the Solved event follows the sound of the push.
    const StepResult result = Step(room, StepRight(), {});
    EXPECT_TRUE(result.Solved);
    EXPECT_EQ(KindsOf(result), (std::vector<EventKind>{EventKind::Sound, EventKind::Solved}));
    EXPECT_TRUE(RoomSolved(room));
}

TEST(Step, FireBurnsWaveByWaveAndLosesTheRoomWithoutASpareDrop) {
    // Fire at 4, a burnable box at 5 and a drop at 6 beside it: the box burns first, then the
    // drop it touches, and that drop could not be spared.
    RoomState room = Corridor();
    room.Ants.push_back(MakeAnt(Hero::Pirk, 1, 1, Facing::Right));
    room.Objects.push_back(MakeObject(KindFire, 4, 1));
    // The drop is added before the box, so it has index 1 and the box index 2. The expected
    // burning order 2, 1 therefore follows the distance from the fire and not the order of the
    // list.
    room.Objects.push_back(MakeObject(KindDrop, 6, 1));
    room.Objects.push_back(MakeObject(KindBurnable, 5, 1));
    room.SpareDrops = 0;
    // One call burns both waves. The ant only walks from 1 to 2 and does not touch the fire.
    const StepResult result = Step(room, StepRight(), {});
    EXPECT_TRUE(result.Moved);
    EXPECT_TRUE(result.Lost);
    std::vector<std::int32_t> burnt;
    for (const StepEvent& event : result.Events)
        if (event.Kind == EventKind::Burnt) burnt.push_back(event.Index);
    EXPECT_EQ(burnt, (std::vector<std::int32_t>{2, 1}));
    // The count goes from 0 to -1, and that is what loses the room. A burnt object stays in the
    // list and turns into fire itself, which is how the flame gets from the box to the drop.
    EXPECT_EQ(room.SpareDrops, -1);
    EXPECT_EQ(room.Objects[1].Kind, KindFire);
    // Act alone leaves the fire to the tick.
    RoomState still = Corridor();
    still.Ants.push_back(MakeAnt(Hero::Pirk, 1, 1, Facing::Right));
    still.Objects.push_back(MakeObject(KindFire, 4, 1));
    still.Objects.push_back(MakeObject(KindBurnable, 5, 1));
    Act(still, StepRight(), {});
    EXPECT_EQ(still.Objects[1].Kind, KindBurnable);
}

TEST(Step, HarroEatsTheArrowsAheadThenSteps) {
    RoomState room = Corridor();
    room.Ants.push_back(MakeAnt(Hero::Harro, 1, 1, Facing::Right));
    // A plain object of two cells, at columns 2 and 3. The nearer cell carries an arrow that
    // points at the ant.
    room.Objects.push_back(MakeObject(
        KindPlain, 2, 1, {{.DX = 0, .DY = 0, .Arrow = Arrow::Left}, {.DX = 1, .DY = 0}}));
    const StepResult result = Act(room, {.Kind = MoveKind::Eat, .Direction = Facing::Right}, {});
    EXPECT_EQ(result.Ate, 1);
    // The eaten arrow takes its cell with it, so the object shrinks from two cells to one. The
    // meal is recorded as a single letter, and its sound is the first event.
    EXPECT_EQ(room.Objects[0].Cells.size(), 1u);
    EXPECT_EQ(room.SolutionText, std::string(1, EatRight));
    EXPECT_EQ(result.Events[0].Sound, Effect::Crunch);
}

TEST(Step, NothingIsRecordedWhileTheRulesSaySo) {
    RoomState room = Corridor();
    room.Ants.push_back(MakeAnt(Hero::Pirk, 1, 1, Facing::Right));
    room.Ants.push_back(MakeAnt(Hero::Zob, 3, 1, Facing::Right));
    // Record = false affects the text alone: the moves are still carried out, as CurrentAnt shows
    // after the switch to the second ant.
    Act(room, StepRight(), {.Record = false});
    Act(room, {.Kind = MoveKind::NextAnt}, {.Record = false});
    EXPECT_TRUE(room.SolutionText.empty());
    EXPECT_EQ(room.CurrentAnt, 1);
    Act(room, {.Kind = MoveKind::PreviousAnt}, {});
    // Going back is going round all but one; a whole round is no move at all.
    EXPECT_EQ(room.SolutionText, std::string(1, NextAntMark));
    // With two ants, going back is one forward mark. This switch would make it two, a full round
    // that ends on the same ant, so the mark already written is taken out again.
    Act(room, {.Kind = MoveKind::NextAnt}, {});
    EXPECT_TRUE(room.SolutionText.empty());
}

TEST(Step, ACatcherCatchesTheAntThatComesNextToIt) {
    RoomState room = Corridor();
    room.Ants.push_back(MakeAnt(Hero::Zob, 1, 1, Facing::Right));
    room.Objects.push_back(MakeObject(KindCatcher, 4, 1));
    // The first step ends at column 2, two squares from the catcher at 4, and nothing happens. The
    // second ends at 3, right beside it, and the ant is caught in that same step.
    const StepResult first = Step(room, StepRight(), {});
    EXPECT_EQ(KindsOf(first), (std::vector<EventKind>{EventKind::Sound}));
    const StepResult second = Step(room, StepRight(), {});
    EXPECT_EQ(KindsOf(second), (std::vector<EventKind>{EventKind::Sound, EventKind::Caught}));
    EXPECT_TRUE(second.Events[1].CriesOut);
    EXPECT_FALSE(NoAntCaught(room));
}

TEST(Step, ACopyOfThePositionRestoresItExactly) {
    RoomState room = Corridor();
    room.Ants.push_back(MakeAnt(Hero::Zob, 1, 1, Facing::Right));
    room.Objects.push_back(MakeObject(KindDrop, 3, 1));
    room.Objects.push_back(MakeObject(KindWalker, 5, 1));
    // Has to be a copy by value. If it shared its ants or objects with the room, the steps below
    // would change both, and the check that they differ would fail.
    const RoomPosition before = room;
    Step(room, StepRight(), {.WalkerSteering = "walk\r\n"});
    Step(room, StepRight(), {.WalkerSteering = "walk\r\n"});
    EXPECT_NE(room, before);
    // Plain assignment is all it takes to put the position back; no step has to be undone one by
    // one.
    room = before;
    EXPECT_EQ(room, before);
}

}  // namespace
}  // namespace vorn
