// The trigger table is the one place a room's story facts are written: the room compiler's
// needs (objects, ants, start squares, the codes a room's lines may carry) are read from it.
#include "rooms/story_triggers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "rooms/room_needs.h"

namespace vorn {
namespace {

TEST(StoryTriggers, TheNeedsOfARoomAreTheObjectsAndAntsItsTriggersName) {
    struct Case {
        const char* Code;
        std::vector<std::int32_t> Objects, Ants;
    };
    const Case cases[] = {
        {"SK", {1, 7}, {}},
        {"Dama", {1, 2}, {1}},
        {"Telocvicna", {6, 8, 9}, {0, 2, 3}},
        {"Policejni stanice", {2, 11, 13, 15, 16}, {0, 2}},
        {"Neporadek", {6}, {0}},  // its remembered square is object 6's
        {"Noty", {3, 4, 5, 6, 7, 9}, {}},
        {"LBB", {}, {0, 1, 2}},
        {"Kapka", {}, {}},
        {"No such room", {}, {}},
    };
    for (const Case& c : cases) {
        const TRoomNeeds needs = NeedsOfRoom(c.Code);
        EXPECT_EQ(needs.Objects, c.Objects) << c.Code;
        EXPECT_EQ(needs.Ants, c.Ants) << c.Code;
    }
}

TEST(StoryTriggers, TheStartSquaresAreTheSquaresALineWaitsForAnObjectToLeave) {
    const std::vector<TStartSquare> squares = StartSquares();
    ASSERT_EQ(squares.size(), 7u);
    auto has = [&](std::string_view code, int object, int x, int y) {
        return std::any_of(squares.begin(), squares.end(), [&](const TStartSquare& s) {
            return s.Code == code && s.Object == object && s.X == x && s.Y == y;
        });
    };
    EXPECT_TRUE(has("Chambre de la musique", 11, 3, 10));
    EXPECT_TRUE(has("Chambre de la musique", 9, 9, 4));
    EXPECT_TRUE(has("Tech", 1, 1, 12));
    // Puzzle's object 0 leaving (13, 15) is no start square: it is where a line first saw it.
    EXPECT_FALSE(has("Puzzle", 0, 13, 15));
}

TEST(StoryTriggers, EachCodeBelongsToOneRowOfOneRoom) {
    for (const TStoryTrigger& row : StoryTriggers()) {
        EXPECT_LE(row.First, row.Last) << row.Code;
        for (std::int32_t code = row.First; code <= row.Last; ++code) {
            EXPECT_EQ(StoryTriggerOf(row.Code, code), &row) << row.Code << " " << code;
            for (const TStoryTrigger& other : StoryTriggers())
                if (&other != &row)
                    EXPECT_FALSE(code >= other.First && code <= other.Last)
                        << code << " in " << row.Code << " and " << other.Code;
            if (code - row.First > 50) break;  // the farewell room's word ranges are wide
        }
    }
    EXPECT_TRUE(TriggerBelongsTo("SK", 203));
    EXPECT_FALSE(TriggerBelongsTo("Dama", 203));
    EXPECT_FALSE(TriggerBelongsTo("Puzzle", 1023));  // Telegraf's, between Puzzle's codes
}

}  // namespace
}  // namespace vorn
