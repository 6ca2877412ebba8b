/*
 * Pins down what counts as the same room position, and how drops and room codes are read from a
 * model. Each comparison changes one thing in a copy of Position and looks at equality and hash
 * separately. The rule kept is that equal models hash alike, while unequal ones may still share a
 * hash.
 */
#include "rooms/room_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "room_fixtures.h"

namespace vorn {
namespace {

// A 6 by 4 room with one drop and one lift zone; its second object has two cells, so one can be
// removed and the object still exists.
RoomState Position() {
    RoomState s = test::StateFromRows({"******", "*  ? *", "*    *", "******"});
    s.Ants = {test::MakeAnt(Hero::Pirk, 1, 1), test::MakeAnt(Hero::Harro, 2, 2, Facing::Left)};
    s.Objects = {test::MakeObject(KindDrop, 3, 2),
                 test::MakeObject(40, 1, 2, {{0, 0, Arrow::None}, {0, -1, Arrow::Up}})};
    s.SolutionText = ">>v";
    s.StepCount = 3;
    return s;
}

TEST(RoomPosition, CopiesCompareAndHashAlike) {
    const RoomState a = Position();
    const RoomState copy = a;
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(HashRoomPosition(copy), HashRoomPosition(a));

    struct Case {
        const char* what;
        std::function<void(RoomState&)> change;
        // False marks changes that break equality but must keep the hash, because they do not
        // alter the position.
        bool hashChanges;
    };
    const Case cases[] = {
        {"an object moved", [](RoomState& s) { s.Objects[0].X = 4; }, true},
        {"a cell eaten", [](RoomState& s) { s.Objects[1].Cells.pop_back(); }, true},
        {"an ant turned", [](RoomState& s) { s.Ants[1].Facing = Facing::Up; }, true},
        {"an ant holds", [](RoomState& s) { s.Ants[0].Held = 1; }, true},
        {"another ant selected", [](RoomState& s) { s.CurrentAnt = 1; }, true},
        {"a square changed", [](RoomState& s) { s.Squares[2][1] = Square::Wall; }, true},
        {"a slide under way", [](RoomState& s) { s.Objects[0].ShiftX = -32; }, true},
        {"one more move", [](RoomState& s) { s.SolutionText += "<"; }, true},
        // Outside the room's part of the grid, and the animation frame, are not the position.
        {"a square outside the room", [](RoomState& s) { s.Squares[100][100] = Square::Wall; },
         false},
        {"an animation frame", [](RoomState& s) { s.Objects[0].Frame = 5; }, false},
    };
    for (const Case& c : cases) {
        // Each change starts from a fresh copy, so changes do not add up.
        RoomState b = a;
        c.change(b);
        EXPECT_FALSE(b == a) << c.what;
        EXPECT_EQ(HashRoomPosition(b) != HashRoomPosition(a), c.hashChanges) << c.what;
    }
}

TEST(RoomPosition, CountSpareDropsAndCurrentCode) {
    RoomState s = Position();
    EXPECT_EQ(CountSpareDrops(s), 0);  // one drop, one lift zone
    // Object 1 was of kind 40, which is not counted; now there are two drops against one zone,
    // which gives 1.
    s.Objects[1].Kind = KindSturdyDrop;
    EXPECT_EQ(CountSpareDrops(s), 1);
    // Two more zones make three against two drops: -1.
    s.Squares[1][2] = Square::LiftZone;
    s.Squares[2][2] = Square::LiftZone;
    EXPECT_EQ(CountSpareDrops(s), -1);
    EXPECT_EQ(CurrentCode(s), "Test");
    // An index past the end or below zero gives an empty code instead of reading outside the room
    // list.
    s.CurrentRoom = 5;
    EXPECT_EQ(CurrentCode(s), "");
    s.CurrentRoom = -1;
    EXPECT_EQ(CurrentCode(s), "");
    // The user room's entry is found although CurrentRoom is -1 at this point; a default-built
    // model has none and gives -1.
    EXPECT_EQ(UserRoomEntry(s), 0);
    EXPECT_EQ(UserRoomEntry(RoomState{}), -1);
}

}  // namespace
}  // namespace vorn
