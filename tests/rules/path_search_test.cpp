/*
 * Checks the route search and the walkability rule on small rooms built from rows of text. Each
 * FindPath test hands a RoomState and a random source to the search and reads the outcome back
 * from the state: a found route is appended to SolutionText as move letters and ReplayPos points
 * at its first letter, while a refusal leaves both as they were. The random source decides which
 * of several equally short routes is taken, so a scripted one pins the route and a seeded one
 * varies it. SquareWalkable has a table of its own and also serves to re-walk a found route.
 */
#include "rules/path_search.h"

#include <gtest/gtest.h>

#include <set>

#include "room_fixtures.h"

namespace vorn {
namespace {

using test::MakeAnt;
using test::MakeObject;
using test::ScriptedRandom;
using test::StateFromRows;

// A room with an ant of hero 1 at (1, 1), a crate at (4, 1), a second ant at (1, 3),
// a closed-off pocket at (6, 3) and a lift zone at (3, 3).
RoomState Room() {
    // The square (7, 3) is floor, but walls at (6, 3), (8, 3) and (7, 2) shut it in, so it is
    // refused for want of a route and not for what stands on it.
    RoomState state = StateFromRows({
        "*********",
        "*       *",
        "*  **  **",
        "*  ?  *.*",
        "*********",
    });
    state.Ants = {MakeAnt(Hero::Pirk, 1, 1), MakeAnt(Hero::Zob, 1, 3)};
    state.Objects = {MakeObject(40, 4, 1)};
    return state;
}

TEST(FindPath, RefusesWallsAntsObjectsAndUnreachableSquares) {
    struct Case {
        const char* what;
        int x, y;
    };
    // The room is 9 columns wide, so x = 9 is the first column outside it. The start square counts
    // as a refusal too: a route of no steps is not a success.
    const Case cases[] = {
        {"wall", 3, 2},   {"outer wall", 0, 0},    {"other ant", 1, 3}, {"own square", 1, 1},
        {"object", 4, 1}, {"closed pocket", 7, 3}, {"outside", 9, 1},   {"negative", -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomState state = Room();
        // Earlier moves are put in first, so the checks below can tell an untouched record from an
        // emptied one.
        state.SolutionText = "<<";
        ScriptedRandom random;
        bool keep = false;
        EXPECT_FALSE(FindPath(state, random, 1, 1, c.x, c.y, Hero::Pirk, keep));
        EXPECT_EQ(state.SolutionText, "<<");
        EXPECT_EQ(state.ReplayPos, 0);
        EXPECT_FALSE(keep);
    }
}

TEST(FindPath, AppendsAShortestRouteAndStartsItsReplay) {
    RoomState state = Room();
    state.SolutionText = "v_";
    ScriptedRandom random;
    bool keep = false;
    // To the lift zone (3, 3): 4 steps at best, around the walls of row 2.
    ASSERT_TRUE(FindPath(state, random, 1, 1, 3, 3, Hero::Pirk, keep));
    EXPECT_TRUE(keep);
    // ReplayPos counts from 1: two moves were there before, so the first letter of the new route
    // is number 3.
    EXPECT_EQ(state.ReplayPos, 3);
    const std::string route = state.SolutionText.substr(2);
    EXPECT_EQ(route.size(), 4u);
    // Walk it: every step stays on walkable squares and ends on the target.
    int x = 1, y = 1;
    for (char c : route) {
        x += c == '>' ? 1 : c == '<' ? -1 : 0;
        y += c == 'v' ? 1 : c == '^' ? -1 : 0;
        // The start square is not tested here, since its own ant stands on it. The ant at (1, 3)
        // rules out "vv>>", which leaves routes such as "v>v>" and ">vv>".
        EXPECT_TRUE(SquareWalkable(state, x, y, Hero::Pirk)) << x << "," << y;
    }
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 3);
}

TEST(FindPath, EquallyShortRoutesAreChosenByTheRandomOrder) {
    // An open 4 x 4 floor: from corner to corner there are many routes of 6 steps.
    std::set<std::string> routes;
    // A shortest route is three steps down and three right in some order, which makes 20 possible
    // routes. Forty seeds must turn up at least three of them.
    for (std::int32_t seed = 1; seed <= 40; ++seed) {
        RoomState state =
            StateFromRows({"******", "*    *", "*    *", "*    *", "*    *", "******"});
        SeededRandom random(static_cast<std::uint64_t>(seed));
        bool keep = false;
        ASSERT_TRUE(FindPath(state, random, 1, 1, 4, 4, Hero::Zob, keep));
        EXPECT_EQ(state.SolutionText.size(), 6u);
        routes.insert(state.SolutionText);
    }
    EXPECT_GT(routes.size(), 2u);
    // The same random source gives the same route.
    for (int i = 0; i < 2; ++i) {
        RoomState a = StateFromRows({"******", "*    *", "*    *", "*    *", "*    *", "******"});
        // Copied before either search runs, so both start from the same position with an empty
        // record.
        RoomState b = a;
        ScriptedRandom ra({i}), rb({i});
        bool keep = false;
        FindPath(a, ra, 1, 1, 4, 4, Hero::Zob, keep);
        FindPath(b, rb, 1, 1, 4, 4, Hero::Zob, keep);
        EXPECT_EQ(a.SolutionText, b.SolutionText);
    }
    // Always the first order (up, down, right, left): depth first goes down, then right.
    RoomState first = StateFromRows({"******", "*    *", "*    *", "*    *", "*    *", "******"});
    ScriptedRandom zero({0});
    bool keep = false;
    FindPath(first, zero, 1, 1, 4, 4, Hero::Zob, keep);
    EXPECT_EQ(first.SolutionText, "vvv>>>");
    RoomState reverse = StateFromRows({"******", "*    *", "*    *", "*    *", "*    *", "******"});
    // With this script right is tried before down, so the route runs along the top row first and
    // mirrors the one above.
    ScriptedRandom one({1});
    FindPath(reverse, one, 1, 1, 4, 4, Hero::Zob, keep);
    EXPECT_EQ(reverse.SolutionText, ">>>vvv");
}

TEST(SquareWalkable, CatchersLiftZonesAndTheFinalRoomsRow) {
    RoomState state =
        StateFromRows({"*************", "*           *", "*           *", "*           *",
                       "*           *", "*           *", "*         ? *", "*************"});
    state.Objects = {MakeObject(KindCatcher, 3, 2, {{0, 0, Arrow::None}, {1, 0, Arrow::None}})};
    struct Case {
        const char* code;
        int x, y;
        Hero hero;
        bool walkable;
    };
    // The catcher covers (3, 2) and (4, 2). Squares that share a side with it are barred to the
    // other heroes, the diagonal (5, 3) is not, and Gorandic may stand beside it but not on it. In
    // room "LBB" the bottom row is barred at x = 1 and at the lift zone x = 10, even for Gorandic,
    // yet open at x = 11.
    const Case cases[] = {
        {"Test", 2, 2, Hero::Pirk, false},     {"Test", 5, 2, Hero::Pirk, false},
        {"Test", 4, 3, Hero::Harro, false},    {"Test", 4, 1, Hero::Zob, false},
        {"Test", 5, 3, Hero::Pirk, true},      {"Test", 2, 2, Hero::Gorandic, true},
        {"Test", 3, 2, Hero::Gorandic, false}, {"Test", 10, 6, Hero::Pirk, true},
        {"Test", 1, 6, Hero::Pirk, true},      {"LBB", 1, 6, Hero::Pirk, false},
        {"LBB", 10, 6, Hero::Gorandic, false}, {"LBB", 11, 6, Hero::Pirk, true},
        {"LBB", 1, 5, Hero::Pirk, true},       {"Test", 0, 3, Hero::Pirk, false},
    };
    for (const Case& c : cases) {
        state.Rooms[0].Code = c.code;
        EXPECT_EQ(SquareWalkable(state, c.x, c.y, c.hero), c.walkable)
            << c.code << " (" << c.x << ", " << c.y << ") hero " << HeroLetter(c.hero);
    }
}

TEST(FindPath, ALongSnakeDoesNotExhaustTheStack) {
    // A 255 x 255 room whose walls force one winding corridor through nearly every square.
    std::vector<std::string> rows(255, std::string(255, ' '));
    for (int x = 0; x < 255; ++x) rows[0][x] = rows[254][x] = '*';
    for (int y = 0; y < 255; ++y) rows[y][0] = rows[y][254] = '*';
    // The even rows are walls with one gap each, at x = 253 for y = 2, 6, 10 and at x = 1 for y =
    // 4, 8, 12, so the corridor swings from side to side.
    for (int y = 2; y < 254; y += 2)
        for (int x = 1; x < 254; ++x)
            if (!((y / 2) % 2 == 1 ? x == 253 : x == 1)) rows[y][x] = '*';
    RoomState state = StateFromRows(rows);
    SeededRandom random(7);
    bool keep = false;
    ASSERT_TRUE(FindPath(state, random, 1, 1, 1, 253, Hero::Pirk, keep));
    // 126 corridors of 252 steps each, plus two steps down through each of the 126 gaps. The last
    // gap, at y = 252, opens at x = 1 right above the target, so the bottom corridor is not
    // walked.
    EXPECT_EQ(state.SolutionText.size(), 126u * 252u + 252u);
}

}  // namespace
}  // namespace vorn
