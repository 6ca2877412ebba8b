/*
 * Converts between a hand-editable table of rooms and TMistnost values, and checks both
 * directions. ParseWorldTable gives either the rooms or an error with a line number, and
 * WorldTableLine prints one room in the form the parser reads, so most checks come down to a round
 * trip. A room's index is its place in the list and requirements refer to it, which is why lines
 * must be numbered from 0 without gaps. KeepUnlocks then carries the unlock flags of an older list
 * into a newly read one.
 */
#include "rooms/world_table.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

// Blank lines, comments (indented ones too), both kinds of line end and blanks around fields must
// not matter. The table puts the code before the name, while TMistnost starts with the name. A
// line without the sixth field gives a locked room, and "0, 1 1" shows that commas and blanks both
// separate requirements and that duplicates stay.
TEST(WorldTableTest, ReadsOneRoomPerLine) {
    const std::string text =
        "# index; code; name; x,y; requirements; unlocked\r\n"
        "\r\n"
        "0; Prvni kroky; First steps|První kroky; 120,340; -\r\n"
        "1 ; Znicit krtka ; The mole|Zničit krtka ; 180, -3 ; 0 ; 1\r\n"
        "   # a comment after blanks\n"
        "2; P; Pirk|Pirk; 5,6; 0, 1 1\n";
    WorldTable table = ParseWorldTable(text, "world.txt");
    ASSERT_FALSE(table.Error) << table.Error->Describe();
    ASSERT_EQ(table.Rooms.size(), 3u);
    EXPECT_EQ(table.Rooms[0],
              (TMistnost{"First steps|První kroky", "Prvni kroky", 120, 340, {}, 0, false}));
    EXPECT_EQ(table.Rooms[1],
              (TMistnost{"The mole|Zničit krtka", "Znicit krtka", 180, -3, {0}, 0, true}));
    EXPECT_EQ(table.Rooms[2].Requires, (std::vector<std::int32_t>{0, 1, 1}));
}

TEST(WorldTableTest, MinusOneMeansNoRequirementAndListsAsADash) {
    // The world file writes an empty list as -1; a table that copies it must read back the same.
    using namespace std::string_literals;
    // The s suffix keeps the text going past its zero bytes, which must not spoil the fields they
    // touch. The literal is split after the second \0 because "\02" would be read as one octal
    // escape.
    const std::string text =
        "0; A; A\0; \0"
        "2,2; -1\n1; B; B; 1,1; 0 -1\n"s;
    WorldTable table = ParseWorldTable(text, "world.txt");
    ASSERT_FALSE(table.Error) << table.Error->Describe();
    ASSERT_EQ(table.Rooms.size(), 2u);
    EXPECT_TRUE(table.Rooms[0].Requires.empty());
    EXPECT_EQ(table.Rooms[1].Requires, std::vector<std::int32_t>{0});
    std::string listed;
    for (size_t i = 0; i < table.Rooms.size(); ++i)
        listed += WorldTableLine(table.Rooms[i], i) + "\n";
    // A failed second parse would return no rooms, so comparing the lists also catches an error.
    EXPECT_EQ(ParseWorldTable(listed, "listed").Rooms, table.Rooms);
}

TEST(WorldTableTest, RefusesABadLineAndSaysWhere) {
    struct Case {
        std::string text;
        std::int32_t line;
        std::string what;
    };
    const Case cases[] = {
        {"0; A; A; 1,2\n", 1, "expected 5 or 6 fields"},
        {"0; A; A; 1,2; -; 0; x\n", 1, "expected 5 or 6 fields"},
        {"0; A; A; 1,2; -\n2; B; B; 1,2; -\n", 2, "should be 1"},
        {"x; A; A; 1,2; -\n", 1, "should be 0"},
        {"0; ; A; 1,2; -\n", 1, "code is empty"},
        {"0; A;  ; 1,2; -\n", 1, "name is empty"},
        {"0; A; A; 1 2; -\n", 1, "map position"},
        {"0; A; A; 1,2,3; -\n", 1, "map position"},
        {"0; A; A; 1,2; one\n", 1, "requirement \"one\""},
        {"0; A; A; 1,2; -2\n", 1, "requirement \"-2\""},
        {"0; A; A; 1,2; -; yes\n", 1, "expected 0 or 1"},
        {"0; A; A; 1,2; 1\n", 0, "requires room 1"},
        {"0; A; \xE8\x61; 1,2; -\n", 0, "not UTF-8"},
    };
    for (const Case& c : cases) {
        WorldTable table = ParseWorldTable(c.text, "world.txt");
        ASSERT_TRUE(table.Error) << c.text;
        // No partial result: in the third case the first line is good, yet its room is not
        // returned.
        EXPECT_TRUE(table.Rooms.empty());
        EXPECT_EQ(table.Error->Line, c.line) << c.text;
        EXPECT_NE(table.Error->Message.find(c.what), std::string::npos) << table.Error->Message;
    }
}

TEST(WorldTableTest, ListedLinesReadBack) {
    // The first two rooms change on the way. {-1} is listed as "-" and reads back as an empty
    // list, and the 25 best steps have no field in the table, so they return as 0. The third room
    // comes back equal.
    const std::vector<TMistnost> rooms = {
        {"First steps|První kroky", "Prvni kroky", 120, 340, {-1}, 0, false},
        {"B|B", "B", -1, 0, {0}, 25, true},
        {"C|Č", "C", 3, 4, {0, 1}, 0, false},
    };
    EXPECT_EQ(WorldTableLine(rooms[0], 0),
              "0; Prvni kroky; First steps|První kroky; 120,340; -; 0");
    EXPECT_EQ(WorldTableLine(rooms[2], 2), "2; C; C|Č; 3,4; 0 1; 0");
    std::string text;
    for (size_t i = 0; i < rooms.size(); ++i) text += WorldTableLine(rooms[i], i) + "\n";
    WorldTable table = ParseWorldTable(text, "list");
    ASSERT_FALSE(table.Error) << table.Error->Describe();
    ASSERT_EQ(table.Rooms.size(), 3u);
    EXPECT_EQ(table.Rooms[0].Requires, std::vector<std::int32_t>{});
    EXPECT_EQ(table.Rooms[1], (TMistnost{"B|B", "B", -1, 0, {0}, 0, true}));
    EXPECT_EQ(table.Rooms[2], rooms[2]);
}

// The first list is changed in place. The order differs on purpose: matching by position would
// open A, since the old list starts with an unlocked B. An old code with no partner, "Gone", adds
// nothing.
TEST(WorldTableTest, KeepUnlocksMatchesRoomsByCode) {
    std::vector<TMistnost> rooms = {{"A", "A", 0, 0, {}, 0, false},
                                    {"B", "B", 0, 0, {}, 0, false},
                                    {"C", "C", 0, 0, {}, 0, true}};
    const std::vector<TMistnost> old = {{"B", "B", 9, 9, {}, 0, true},
                                        {"A", "A", 0, 0, {}, 0, false},
                                        {"C", "C", 0, 0, {}, 0, false},
                                        {"Gone", "Gone", 0, 0, {}, 0, true}};
    KeepUnlocks(rooms, old);
    EXPECT_FALSE(rooms[0].Unlocked);
    EXPECT_TRUE(rooms[1].Unlocked);  // moved in the new table, still unlocked
    EXPECT_TRUE(rooms[2].Unlocked);  // the table's own flag stays
    EXPECT_EQ(rooms[1].MapX, 0);     // nothing but the flag is taken
}

}  // namespace
}  // namespace vorn
