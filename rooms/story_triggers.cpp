/*
 * Holds the constant table that ties a room code and a range of trigger numbers to the terms under
 * which a line may start, and looks rows up in it. Small constexpr builders each make one term,
 * and Not and Or take a term and return it with a flag changed, so they nest. A range is split
 * wherever its terms or its action differ: in "Goodbye" 9003, 9005 and 9007 stand alone because
 * each carries an action. StoryTriggers gives the whole table for walks over it, while
 * StoryTriggerOf finds a single row.
 */
#include "rooms/story_triggers.h"

namespace vorn {

namespace {

using F = StoryFact;
using C = StoryCompare;

// For facts that need no number, square or limit; the remaining fields keep their defaults. The
// four constants below give such terms short names for the rows.
constexpr TStoryTerm Is(F fact) {
    return TStoryTerm{fact};
}
constexpr TStoryTerm chain = Is(F::Chain);
constexpr TStoryTerm prev = Is(F::Prev);
constexpr TStoryTerm delay = Is(F::Delay);
constexpr TStoryTerm fresh = Is(F::Fresh);

// Flips the flag instead of setting it, so Not(Not(t)) is t again. The term comes by value:
// Not(fresh) in one row leaves the shared constant as it was for the others.
constexpr TStoryTerm Not(TStoryTerm t) {
    t.Negated = !t.Negated;
    return t;
}
// t or the term after it.
constexpr TStoryTerm Or(TStoryTerm t) {
    // The flag sits on the first of the two terms, so the order within a row matters: in "SK" 203
    // Line(7) is paired with Not(fresh), and the two negated ObjectAt terms with each other.
    // Putting a term between the partners, or removing the second, changes the pairing.
    t.OrNext = true;
    return t;
}
// The line number takes the place that an object or ant number has in other terms, so code that
// reads N must look at the fact first, as NeedsOfRoom does.
constexpr TStoryTerm Line(std::int32_t n) {
    return TStoryTerm{F::Line, n};
}
// The object number also becomes a need of the room through NeedsOfRoom, even when the term is
// negated.
constexpr TStoryTerm ObjectAt(std::int32_t n, std::int32_t x, std::int32_t y) {
    return TStoryTerm{F::ObjectAt, n, x, y};
}
// More than a negated ObjectAt: StartSquares reports this square as the one the object starts on.
// ObjectLeft(11, 3, 10) thus demands that object 11 begin at 3, 10, so the numbers must follow the
// room's layout if that changes.
constexpr TStoryTerm ObjectLeft(std::int32_t n, std::int32_t x, std::int32_t y) {
    return TStoryTerm{F::ObjectLeft, n, x, y};
}
// Ants count from 0, so AntAt(2, 20, 2) names the third one, and NeedsOfRoom then lists ant 2 for
// the room.
constexpr TStoryTerm AntAt(std::int32_t n, std::int32_t x, std::int32_t y) {
    return TStoryTerm{F::AntAt, n, x, y};
}
// The fact itself selects the coordinate, so the two square fields are filled with 0:
// Compared(F::ObjectX, 2, C::Lt, 18) compares the x of object 2 with 18. The fields are given by
// position, and several share a type, so a swapped pair would still compile.
constexpr TStoryTerm Compared(F fact, std::int32_t n, C compare, std::int32_t v) {
    return TStoryTerm{fact, n, 0, 0, compare, v};
}
// For counts that belong to no object or ant, hence the 0 as number. The comparison is strict: a
// limit of 70 steps is passed by the 71st, and a limit of 0 means at least one.
constexpr TStoryTerm Over(F fact, std::int32_t v) {
    return TStoryTerm{fact, 0, 0, 0, C::Gt, v};
}

// The codes of each room and when a line with one may start. Closing lines wait on the square
// before the last one: the last step solves the room, and the cheer then takes the floor.
constexpr TStoryTrigger storyTriggers[] = {
    {"Znicit krtka", 1, 7, {chain, delay, fresh}},
    {"SK", 10, 19, {chain, delay, fresh}},
    {"Dama", 20, 47, {chain, delay, fresh}},
    {"Ranni rosa", 50, 52, {chain, delay, fresh}},
    {"Klicka", 60, 65, {chain, delay, fresh}},
    {"Errare", 70, 95, {chain, delay, fresh}},
    {"SK", 200, 200, {ObjectAt(7, 12, 12), ObjectAt(1, 13, 13)}},
    {"SK", 201, 201, {Or(Line(7)), Not(fresh), Is(F::AntMoved)}},
    {"SK", 202, 202, {Or(Line(9)), Not(fresh), Is(F::WalkerPushed)}},
    {"SK",
     203,
     203,
     {delay, Or(Line(7)), Not(fresh), Or(Not(ObjectAt(7, 12, 12))), Not(ObjectAt(1, 13, 13))},
     StoryAction::Repeats},
    {"SK", 204, 204, {ObjectAt(7, 12, 12), ObjectAt(1, 13, 13)}},
    {"Dama", 300, 300, {ObjectLeft(1, 19, 7), AntAt(1, 20, 8)}},
    {"Dama", 310, 310, {Or(Not(Line(0))), Line(27), ObjectAt(2, 18, 7)}},
    {"Dama", 311, 311, {prev}},
    {"Dama",
     315,
     315,
     {prev, Or(Compared(F::ObjectX, 2, C::Lt, 18)), Compared(F::ObjectY, 2, C::Lt, 7)}},
    {"Ranni rosa", 400, 400, {AntAt(1, 9, 2), ObjectLeft(37, 9, 2), AntAt(0, 9, 3)}},
    {"Ranni rosa", 401, 401, {Line(3), delay}},
    {"Chambre de la musique", 500, 500, {ObjectLeft(11, 3, 10)}},
    {"Chambre de la musique", 501, 502, {prev, delay}},
    {"Chambre de la musique", 503, 503, {prev, delay, Over(F::TimeOver, 75000)}},
    {"Chambre de la musique", 504, 505, {prev, delay}},
    {"Chambre de la musique", 510, 510, {ObjectLeft(9, 9, 4)}},
    {"Chambre de la musique", 511, 514, {prev, delay}},
    {"Klicka", 600, 600, {Or(Line(5)), Not(fresh), Compared(F::ObjectX, 4, C::Ge, 9), delay}},
    {"Klicka", 601, 603, {prev, delay}},
    {"Klicka", 604, 604, {Or(Line(8)), Not(fresh), Compared(F::AntX, 2, C::Ge, 16), delay}},
    {"Klicka", 605, 605, {Or(Line(5)), Not(fresh), Compared(F::AntX, 2, C::Eq, 10), delay}},
    // Gorandic stands above the drop, one pull before it is home.
    {"Telegraf",
     998,
     998,
     {delay, Compared(F::ObjectX, 0, C::Gt, 18), Compared(F::ObjectY, 0, C::Eq, 4), AntAt(2, 20, 2),
      Compared(F::ObjectX, 6, C::Eq, 20), Compared(F::ObjectY, 6, C::Lt, 4)}},
    {"Telegraf", 999, 1009, {chain, delay, fresh}},
    {"Kapka", 1010, 1016, {chain, delay, fresh}},
    {"Puzzle", 1020, 1021, {chain, delay}},
    {"Puzzle", 1022, 1022, {delay, Over(F::StepsOver, 202)}},
    {"Telegraf", 1023, 1023, {prev, delay, ObjectAt(6, 20, 3), AntAt(2, 20, 2)}},
    {"Puzzle", 1024, 1024, {delay, Over(F::StepsOver, 321)}},
    {"Puzzle", 1025, 1025, {delay, ObjectAt(0, 13, 15), ObjectLeft(16, 13, 10)}},
    {"Puzzle", 1026, 1026, {prev, delay, Not(ObjectAt(0, 13, 15))}},
    {"Los", 1030, 1033, {chain, delay, fresh}},
    {"Los", 1034, 1034, {chain, delay, ObjectAt(6, 9, 8)}},
    {"Tech", 1040, 1040, {chain, delay, fresh}},
    {"Tech", 1041, 1041, {chain, delay, fresh, Or(AntAt(0, 8, 21)), ObjectLeft(1, 1, 12)}},
    {"Tech", 1042, 1046, {prev, delay, fresh}},
    {"Tech", 1047, 1047, {prev, delay, ObjectAt(1, 4, 7)}},
    {"Tech", 1048, 1049, {prev, delay}},
    {"Rada", 1050, 1054, {chain, delay, fresh}},
    {"Rada", 1059, 1059, {delay, ObjectAt(5, 10, 4), Line(4)}},
    {"Merkur", 1060, 1062, {chain, delay, fresh}},
    {"Setkani3", 1070, 1090, {chain, delay, fresh}},
    {"Setkani3",
     1091,
     1091,
     {delay, Compared(F::AntX, 3, C::Eq, 10), Compared(F::AntY, 3, C::Gt, 2)}},
    {"Setkani3", 1092, 1092, {TStoryTerm{F::CurrentAntIs, 3}, delay, Over(F::LeavesEatenOver, 0)}},
    {"Telocvicna", 1100, 1124, {chain, delay}},
    {"Telocvicna", 1125, 1127, {prev, ObjectAt(9, 9, 7), AntAt(0, 5, 8), delay}},
    {"Telocvicna", 1128, 1129, {prev, ObjectAt(6, 2, 1), ObjectAt(8, 2, 4), delay}},
    {"Telocvicna", 1130, 1136, {prev, AntAt(3, 9, 8), delay}},
    {"Telocvicna", 1137, 1138, {prev, AntAt(2, 10, 4), delay}},
    {"Noty", 1150, 1156, {chain, delay, fresh}},
    {"Noty", 1160, 1164, {chain, delay, Over(F::TimeOver, 50000)}},
    {"Koupel", 1200, 1206, {Or(TStoryTerm{F::LineIndex, 2}), prev, delay, Over(F::StepsOver, 96)}},
    {"Koupel", 1207, 1208, {chain, delay, fresh}},
    {"Koupel", 1209, 1217, {chain, delay, Over(F::StepsOver, 167)}},
    {"Policejni stanice", 1220, 1226, {chain, delay, fresh}},
    {"Policejni stanice", 1230, 1230, {ObjectAt(13, 15, 5), delay}},
    {"Policejni stanice",
     1231,
     1231,
     {Or(ObjectAt(15, 14, 9)), ObjectAt(16, 14, 9), AntAt(2, 17, 9), delay}},
    {"Policejni stanice",
     1232,
     1232,
     {ObjectAt(2, 13, 5), ObjectAt(13, 15, 6), ObjectAt(11, 14, 2), delay}},
    {"Policejni stanice", 1233, 1233, {prev, ObjectAt(11, 14, 2), AntAt(0, 14, 3), delay}},
    {"Gravitace", 1250, 1262, {chain, delay, fresh}},
    {"Prihoriva", 1300, 1300, {chain, delay, Over(F::TimeOver, 22000)}},
    {"Prihoriva", 1301, 1310, {prev, delay}},
    {"Kratka chvile", 1400, 1403, {chain, delay, fresh}},
    {"Dlouha chvile", 1410, 1412, {chain, delay}},
    {"Dlouha chvile", 1413, 1413, {prev, delay, Over(F::TimeOver, 123000)}},
    {"Dlouha chvile", 1414, 1414, {prev, delay}},
    {"Zahradnikova katastrofa", 1420, 1420, {chain, delay, ObjectLeft(4, 6, 3)}},
    {"Vanoce", 1430, 1430, {chain, delay, ObjectAt(6, 2, 4)}},
    {"Neporadek", 1440, 1443, {chain, delay, fresh}},
    {"Neporadek", 1444, 1444, {chain, delay, Compared(F::AntY, 0, C::Gt, 6)}},
    {"Neporadek", 1445, 1447, {chain, delay}},
    {"Neporadek", 1448, 1448, {chain, delay}, StoryAction::RemembersSquare, 6},
    {"Neporadek", 1449, 1449, {chain, TStoryTerm{F::ObjectOffRemembered, 6}, delay}},
    {"Lev1", 1500, 1500, {ObjectAt(1, 11, 3), delay}},
    {"Lev1", 1501, 1501, {chain, delay}},
    {"Psaci stul", 1520, 1520, {AntAt(1, 11, 6), delay}},
    {"Psaci stul", 1521, 1526, {chain, delay}},
    // "More than seventy steps": said while the messenger is still on his way.
    {"Merkur", 1530, 1532, {chain, delay, Over(F::StepsOver, 70)}},
    {"Prvni kroky", 1540, 1542, {chain, delay, fresh}},
    {"Klicka",
     1550,
     1550,
     {Line(5), Compared(F::ObjectY, 6, C::Le, 16), Over(F::TimeOver, 53000), delay}},
    {"Klicka", 1551, 1551, {prev, delay}},
    {"LBB", 8000, 8016, {chain, delay, fresh, Over(F::StepsOver, 0), Not(Is(F::Busy))}},
    {"LBB", 8108, 8112, {Is(F::HasText), delay}},
    {"LBB", 8200, 8212, {Is(F::LbbEnded), prev, delay}},
    {"LBB", 8300, 8300, {Line(16), delay, TStoryTerm{F::AnyAntAt, 0, 20, 7}}},
    {"LBB", 8301, 8307, {chain, delay}},
    {"LBB", 8308, 8308, {Line(16), delay, Over(F::LeavesEatenOver, 9)}},
    {"Goodbye", 9000, 9002, {chain, delay, fresh}},
    {"Goodbye", 9003, 9003, {chain, delay, fresh}, StoryAction::SpeaksSteps},
    {"Goodbye", 9004, 9004, {chain, delay, fresh}},
    {"Goodbye", 9005, 9005, {chain, delay, fresh}, StoryAction::SpeaksTime},
    {"Goodbye", 9006, 9006, {chain, delay, fresh}},
    {"Goodbye", 9007, 9007, {chain, delay, fresh}, StoryAction::StartsFade},
    {"Goodbye", 9008, 9008, {chain, delay, fresh}},
    {"Goodbye", 10000, 20000, {delay, Line(3)}},
    {"Goodbye", 30000, 40000, {delay, Line(4)}},
};

}  // namespace

// The rows of one room need not be adjacent: "Klicka" stands near the top and again far below with
// 1550, so gathering a room's facts takes a walk over the whole span.
std::span<const TStoryTrigger> StoryTriggers() {
    return storyTriggers;
}

// Code and number must both fit: 1023 lies among the numbers of "Puzzle" but belongs to
// "Telegraf", so asking for it under "Puzzle" gives nullptr. The first fitting row wins; the
// ranges of one code do not overlap now, and a later row that overlapped an earlier one would not
// be reached for the shared numbers. The pointer leads into the constant table, so it stays valid
// and the caller must not free it.
const TStoryTrigger* StoryTriggerOf(std::string_view code, std::int32_t trigger) {
    for (const TStoryTrigger& row : storyTriggers)
        if (row.Code == code && trigger >= row.First && trigger <= row.Last) return &row;
    return nullptr;
}

}  // namespace vorn
