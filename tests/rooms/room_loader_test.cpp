/*
 * Loads rooms that the tests first encode and write into a fresh folder, then compares the model
 * with what the file holds. PlayedState supplies a model full of leftovers, so a field the load
 * forgets to reset shows up. ScriptedRandom fixes the starting frames of animated objects, and
 * RecordingEvents keeps the order of the side effects. A load that finds no file or refuses one
 * must leave both the model and the event list as they were.
 */
#include "rooms/room_loader.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"
#include "room_fixtures.h"
#include "rooms/dialog_lines.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using test::MakeAnt;
using test::MakeObject;
using test::RecordingEvents;
using test::RoomFromRows;
using test::ScriptedRandom;

// Dereferences the encoder's result without a check, so a fixture passed here has to be a room the
// encoder accepts.
std::string Encode(const TCompiledRoom& room) {
    return *EncodeCompiledRoom(room);
}

// A model that already holds an older, bigger room, to see what a load replaces.
RoomState PlayedState(std::string code) {
    // The old room is 8 by 4 with two lift zones, so size and lift zone count both differ from the
    // 5 by 3 room with one zone loaded over it. The code parameter becomes the current room's
    // code, which the load uses for its music call and the final-room rule.
    RoomState state = test::StateFromRows({"********", "*      *", "*  ??  *", "********"}, code);
    state.Ants = {MakeAnt(Hero::Pirk, 1, 1), MakeAnt(Hero::Zob, 2, 1)};
    // A held value of 0 is distinct from the -1 that a loaded ant must have.
    state.Ants[0].Held = 0;
    state.Objects = {MakeObject(KindDrop, 3, 1)};
    // From here on the attempt's values differ from their state after a load (0, empty or false),
    // so a missed reset cannot pass by accident.
    state.CurrentAnt = 1;
    state.StepCount = 17;
    state.SolutionText = ">>^";
    state.ReplayPos = 2;
    TReplika old;
    old.Text = "OLD";
    state.DialogLines = {old};
    state.IsUserRoom = true;
    return state;
}

TEST(LoadRoom, FillsTheModelAndResetsTheAttempt) {
    const fs::path dir = test::FreshFolder("levels");
    TCompiledRoom room = RoomFromRows({"*****", "* ? *", "*****"});
    room.Style = 2;
    room.Background = 4;
    room.Ants = {MakeAnt(Hero::Gorandic, 1, 1, Facing::Right)};
    // The trailing 7 gives the fire its frames and comes back below as the range asked of the
    // random source. The sturdy drop has none, so the load makes one draw and the scripted 5
    // becomes the fire's frame.
    room.Objects = {MakeObject(KindSturdyDrop, 3, 1), MakeObject(KindFire, 2, 1, {{}}, 7)};
    test::WriteFile(dir / "Kapka.vpk", Encode(room));

    RoomState state = PlayedState("Kapka");
    ScriptedRandom random({5});
    RecordingEvents events;
    const LoadOutcome outcome = LoadRoom(state, dir / "Kapka.vpk", random, events);
    // Stops the test on a failed load, since the checks below index into Ants and Objects.
    ASSERT_EQ(outcome.Status, LoadStatus::Loaded) << outcome.Error;

    EXPECT_EQ(state.RoomWidth, 5);
    EXPECT_EQ(state.RoomHeight, 3);
    EXPECT_EQ(state.RoomStyle, 2);
    EXPECT_EQ(state.RoomBackground, 4);
    // The old, larger grid is cleared outside the new room.
    EXPECT_EQ(state.Squares[6][1], Square::Floor);
    // Squares is indexed column first: [2][1] is the "?" in the third column of the second row,
    // and [4][2] is the bottom right corner.
    EXPECT_EQ(state.Squares[2][1], Square::LiftZone);
    EXPECT_EQ(state.Squares[4][2], Square::Wall);
    ASSERT_EQ(state.Ants.size(), 1u);
    EXPECT_EQ(state.Ants[0], MakeAnt(Hero::Gorandic, 1, 1, Facing::Right));
    EXPECT_EQ(state.Ants[0].Held, -1);
    ASSERT_EQ(state.Objects.size(), 2u);
    EXPECT_EQ(state.Objects[0].Frame, 0);
    EXPECT_EQ(state.Objects[1].Frame, 5);  // random in 0..6
    // Comparing the whole list proves that there was exactly one draw and that the drop asked for
    // none.
    EXPECT_EQ(random.Ranges, std::vector<std::int32_t>{7});
    EXPECT_EQ(state.CurrentAnt, 0);
    EXPECT_EQ(state.StepCount, 0);
    EXPECT_EQ(state.SolutionText, "");
    EXPECT_EQ(state.ReplayPos, 0);
    EXPECT_FALSE(state.IsUserRoom);
    EXPECT_TRUE(state.DialogLines.empty());
    EXPECT_EQ(state.SpareDrops, 0);  // one drop, one lift zone
    // The comparison covers order as well as content: music for the room's code first, then the
    // speech stop, then the timer reset.
    EXPECT_EQ(events.Calls,
              (std::vector<std::string>{"music Kapka", "stop speech", "reset timers"}));
}

// A room may lack ants and objects and still load; both lists end up empty instead of keeping the
// played ones. CurrentAnt goes back to 0 even so, which means that a 0 there does not prove an ant
// exists.
TEST(LoadRoom, ZeroAntsAndZeroObjectsLoad) {
    const fs::path dir = test::FreshFolder("levels");
    test::WriteFile(dir / "Empty.vpk", Encode(RoomFromRows({"***", "* *", "***"})));
    RoomState state = PlayedState("Empty");
    ScriptedRandom random;
    NoRoomLoadEvents events;
    ASSERT_EQ(LoadRoom(state, dir / "Empty.vpk", random, events).Status, LoadStatus::Loaded);
    EXPECT_TRUE(state.Ants.empty());
    EXPECT_TRUE(state.Objects.empty());
    EXPECT_EQ(state.CurrentAnt, 0);
    EXPECT_TRUE(random.Ranges.empty());  // no animated object asks for a frame
}

// SpareDrops is the number of drops, plain and sturdy, minus the number of lift zones. Two drops
// against three zones give -1; two drops against one zone give 1, with the fire and kind 40 left
// out of the count. Under the code "LBB" the result is 0 whatever the difference: one drop against
// three zones would otherwise give -2.
TEST(LoadRoom, SpareDropsCountDropsAgainstLiftZonesExceptInTheFinalRoom) {
    struct Case {
        const char* code;
        std::vector<std::string> rows;
        std::vector<std::int16_t> kinds;
        std::int32_t spare;
    };
    const Case cases[] = {
        {"Kapka", {"******", "*??? *", "******"}, {KindDrop, KindSturdyDrop}, -1},
        {"Kapka", {"******", "*?   *", "******"}, {KindDrop, KindSturdyDrop, KindFire, 40}, 1},
        {"Kapka", {"******", "*    *", "******"}, {}, 0},
        {"LBB", {"******", "*??? *", "******"}, {KindDrop}, 0},
        {"LBB", {"******", "*    *", "******"}, {KindDrop, KindDrop}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.rows[1]);
        const fs::path dir = test::FreshFolder("levels");
        TCompiledRoom room = RoomFromRows(c.rows);
        // Objects stand side by side from column 1. The longest list has four, so the last is at
        // column 4, still inside the walls of a room six wide.
        for (std::size_t i = 0; i < c.kinds.size(); ++i)
            room.Objects.push_back(MakeObject(c.kinds[i], 1 + static_cast<int>(i), 1));
        test::WriteFile(dir / "r.vpk", Encode(room));
        RoomState state = PlayedState(c.code);
        ScriptedRandom random;
        NoRoomLoadEvents events;
        ASSERT_EQ(LoadRoom(state, dir / "r.vpk", random, events).Status, LoadStatus::Loaded);
        EXPECT_EQ(state.SpareDrops, c.spare);
    }
}

// The lines come from a file with the room's name and the ending .tlk in the same folder. After
// the round trip the text is in capitals, with the "|" between its variants kept. The first line
// sets no Delay and comes back with 1000, while the second keeps its 4000.
TEST(LoadRoom, ReadsTheDialogLinesBesideTheRoom) {
    const fs::path dir = test::FreshFolder("levels");
    test::WriteFile(dir / "Dama.vpk", Encode(RoomFromRows({"***", "* *", "***"})));
    std::vector<TReplika> lines(2);
    lines[0].Trigger = 1;
    lines[0].Speaker = 2;
    lines[0].Text = "Madame?|Madam?";
    lines[0].Param = 3;
    lines[1].Trigger = 9;
    lines[1].Speaker = 1;
    lines[1].Text = "Good day";
    lines[1].Delay = 4000;
    test::WriteFile(dir / "Dama.tlk", *EncodeDialogLines(lines));

    RoomState state = PlayedState("Dama");
    ScriptedRandom random;
    NoRoomLoadEvents events;
    ASSERT_EQ(LoadRoom(state, dir / "Dama.vpk", random, events).Status, LoadStatus::Loaded);
    ASSERT_EQ(state.DialogLines.size(), 2u);
    EXPECT_EQ(state.DialogLines[0].Text, "MADAME?|MADAM?");
    EXPECT_EQ(state.DialogLines[0].Param, 3);
    EXPECT_EQ(state.DialogLines[0].Delay, 1000);
    EXPECT_EQ(state.DialogLines[1].Text, "GOOD DAY");
    EXPECT_EQ(state.DialogLines[1].Delay, 4000);
}

TEST(LoadRoom, AMissingOrDamagedFileLeavesThePreviousModel) {
    const fs::path dir = test::FreshFolder("levels");
    std::string good = Encode([] {
        TCompiledRoom r = RoomFromRows({"****", "*  *", "****"});
        r.Ants = {MakeAnt(Hero::Pirk, 1, 1)};
        return r;
    }());
    std::string outside = good;
    // Changing this one byte leaves the file's length and layout intact. An X of 9 lies outside a
    // room four squares wide, so the refusal has to come from checking the values, not from
    // running out of bytes.
    outside[outside.size() - 4 - 8] = 9;  // the ant's X
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
        LoadStatus status;
    };
    const Case cases[] = {
        {"missing", "none.vpk", "", LoadStatus::Missing},
        {"short", "short.vpk", good.substr(0, 7), LoadStatus::Refused},
        {"ant outside", "outside.vpk", outside, LoadStatus::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The missing case writes nothing, so its path names no file.
        if (c.status != LoadStatus::Missing) test::WriteFile(dir / c.file, c.bytes);
        const RoomState before = PlayedState("Kapka");
        RoomState state = before;
        ScriptedRandom random;
        RecordingEvents events;
        // GoogleTest allows one stderr capture at a time, so the capture is closed right after the
        // load and before any check can print.
        testing::internal::CaptureStderr();
        const LoadOutcome outcome = LoadRoom(state, dir / c.file, random, events);
        const std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_EQ(outcome.Status, c.status);
        // Equality covers the whole model, down to animation frames, so even a partly applied load
        // would be noticed.
        EXPECT_TRUE(state == before);
        EXPECT_TRUE(events.Calls.empty());
        // A refused file is reported twice with the same text, in the outcome and on stderr, and
        // the text names the file. A missing file stays silent on stderr.
        if (c.status == LoadStatus::Refused) {
            EXPECT_NE(outcome.Error.find(c.file), std::string::npos) << outcome.Error;
            EXPECT_NE(stderrText.find(outcome.Error), std::string::npos) << stderrText;
        } else {
            EXPECT_EQ(stderrText, "");
        }
    }
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST(LoadRoom, FindsTheRoomAndItsLinesWhateverTheirCase) {
    const std::filesystem::path base = test::FreshFolder("game");
    test::WriteFile(base / "Data" / "levels" / "Kapka.vpk", [] {
        return *EncodeCompiledRoom(test::RoomFromRows({"***", "* *", "***"}));
    }());
    std::vector<TReplika> lines(1);
    lines[0].Text = "Hi";
    // The ending is in capitals here and in small letters in the test above. On a case-sensitive
    // file system the lines are found only if the lookup ignores case.
    test::WriteFile(base / "Data" / "levels" / "Kapka.TLK", *EncodeDialogLines(lines));

    const TGameFolder game{base};
    const auto path = RoomFilePath(game, "Kapka");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, base / "Data" / "levels" / "Kapka.vpk");
    // A code that tries to climb out of the levels folder gives no path at all.
    EXPECT_FALSE(RoomFilePath(game, "..\\..\\etc").has_value());

    RoomState state = test::StateFromRows({"*"}, "Kapka");
    test::ScriptedRandom random;
    NoRoomLoadEvents events;
    ASSERT_EQ(LoadRoom(state, *path, random, events).Status, LoadStatus::Loaded);
    ASSERT_EQ(state.DialogLines.size(), 1u);
    EXPECT_EQ(state.DialogLines[0].Text, "HI");
}

}  // namespace
}  // namespace vorn
