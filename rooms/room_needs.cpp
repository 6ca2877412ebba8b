#include "rooms/room_needs.h"

#include <array>

namespace vorn {

namespace {

struct NeedRow {
    std::string_view Code;
    std::span<const std::int32_t> Objects;
    std::span<const std::int32_t> Ants;
};

// Object and ant numbers named by the story triggers and the scripted behaviour of each room.
constexpr std::array<std::int32_t, 2> skObjects{1, 7};
constexpr std::array<std::int32_t, 2> damaObjects{1, 2};
constexpr std::array<std::int32_t, 1> one{1};
constexpr std::array<std::int32_t, 1> zero{0};
constexpr std::array<std::int32_t, 1> two{2};
constexpr std::array<std::int32_t, 1> three{3};
constexpr std::array<std::int32_t, 1> four{4};
constexpr std::array<std::int32_t, 1> five{5};
constexpr std::array<std::int32_t, 1> six{6};
constexpr std::array<std::int32_t, 1> obj37{37};
constexpr std::array<std::int32_t, 2> antsZeroOne{0, 1};
constexpr std::array<std::int32_t, 2> chambreObjects{9, 11};
constexpr std::array<std::int32_t, 2> klickaObjects{4, 6};
constexpr std::array<std::int32_t, 2> telegrafObjects{0, 6};
constexpr std::array<std::int32_t, 2> puzzleObjects{0, 16};
constexpr std::array<std::int32_t, 3> telocvicnaObjects{6, 8, 9};
constexpr std::array<std::int32_t, 3> telocvicnaAnts{0, 2, 3};
constexpr std::array<std::int32_t, 5> policeObjects{2, 11, 13, 15, 16};
constexpr std::array<std::int32_t, 2> policeAnts{1, 2};
// The notes and the lengthening dot.
constexpr std::array<std::int32_t, 6> notyObjects{
    static_cast<std::int32_t>(NotyNoteObjects[0]), static_cast<std::int32_t>(NotyLengtheningDot),
    static_cast<std::int32_t>(NotyNoteObjects[1]), static_cast<std::int32_t>(NotyNoteObjects[2]),
    static_cast<std::int32_t>(NotyNoteObjects[3]), static_cast<std::int32_t>(NotyNoteObjects[4])};
constexpr std::array<std::int32_t, 3> lbbAnts{0, 1, 2};

constexpr NeedRow needRows[] = {
    {"SK", skObjects, {}},
    {"Dama", damaObjects, one},
    {"Ranni rosa", obj37, antsZeroOne},
    {"Chambre de la musique", chambreObjects, {}},
    {"Klicka", klickaObjects, two},
    {"Telegraf", telegrafObjects, two},
    {"Puzzle", puzzleObjects, {}},
    {"Los", six, {}},
    {"Tech", one, zero},
    {"Rada", five, {}},
    {"Setkani3", {}, three},
    {"Telocvicna", telocvicnaObjects, telocvicnaAnts},
    {"Policejni stanice", policeObjects, policeAnts},
    {"Zahradnikova katastrofa", four, {}},
    {"Vanoce", six, {}},
    {"Neporadek", six, zero},
    {"Lev1", one, {}},
    {"Psaci stul", {}, one},
    {"Noty", notyObjects, {}},
    {"LBB", {}, lbbAnts},
};

// Objects whose trigger fires when they leave their square start on it.
constexpr TStartSquare startSquares[] = {
    {"Dama", 1, 19, 7},
    {"Ranni rosa", 37, 9, 2},
    {"Chambre de la musique", 11, 3, 10},
    {"Chambre de la musique", 9, 9, 4},
    {"Tech", 1, 1, 12},
    {"Puzzle", 16, 13, 10},
    {"Zahradnikova katastrofa", 4, 6, 3},
};

// A note's length comes from its number, so its picture must show that length; the talking
// objects are found by their pictures.
constexpr TKindNeed kindNeeds[] = {
    {"Noty", 3, 111, "a quarter note"},
    {"Noty", 7, 111, "a quarter note"},
    {"Noty", 5, 112, "a half note"},
    {"Noty", 6, 114, "a sixteenth note"},
    {"Noty", 9, 115, "the rest"},
    {"Noty", 4, 116, "the lengthening dot"},
    {"Dama", 2, 134, "the lady"},
    {"Chambre de la musique", -1, 118, "the songbird"},
    {"Neporadek", -1, 50, "the teddy bear"},
};

constexpr TTriggerRange triggerRanges[] = {
    {"Znicit krtka", 1, 7},
    {"SK", 10, 19},
    {"Dama", 20, 47},
    {"Ranni rosa", 50, 52},
    {"Klicka", 60, 65},
    {"Errare", 70, 95},
    {"SK", 200, 204},
    {"Dama", 300, 300},
    {"Dama", 310, 311},
    {"Dama", 315, 315},
    {"Ranni rosa", 400, 401},
    {"Chambre de la musique", 500, 505},
    {"Chambre de la musique", 510, 514},
    {"Klicka", 600, 605},
    {"Telegraf", 998, 1009},
    {"Kapka", 1010, 1016},
    {"Puzzle", 1020, 1022},
    {"Telegraf", 1023, 1023},
    {"Puzzle", 1024, 1026},
    {"Los", 1030, 1034},
    {"Tech", 1040, 1049},
    {"Rada", 1050, 1054},
    {"Rada", 1059, 1059},
    {"Merkur", 1060, 1062},
    {"Setkani3", 1070, 1092},
    {"Telocvicna", 1100, 1138},
    {"Noty", 1150, 1156},
    {"Noty", 1160, 1164},
    {"Koupel", 1200, 1217},
    {"Policejni stanice", 1220, 1226},
    {"Policejni stanice", 1230, 1233},
    {"Gravitace", 1250, 1262},
    {"Prihoriva", 1300, 1310},
    {"Kratka chvile", 1400, 1403},
    {"Dlouha chvile", 1410, 1414},
    {"Zahradnikova katastrofa", 1420, 1420},
    {"Vanoce", 1430, 1430},
    {"Neporadek", 1440, 1449},
    {"Lev1", 1500, 1501},
    {"Psaci stul", 1520, 1526},
    {"Merkur", 1530, 1532},
    {"Prvni kroky", 1540, 1542},
    {"Klicka", 1550, 1551},
    {"LBB", 8000, 8016},
    {"LBB", 8108, 8112},
    {"LBB", 8200, 8212},
    {"LBB", 8300, 8308},
    {"Goodbye", 9000, 9008},
    {"Goodbye", 10000, 20000},
    {"Goodbye", 30000, 40000},
};

}  // namespace

TRoomNeeds NeedsOfRoom(std::string_view code) {
    for (const NeedRow& row : needRows)
        if (row.Code == code) return TRoomNeeds{row.Objects, row.Ants};
    return {};
}

std::span<const TStartSquare> StartSquares() {
    return startSquares;
}
std::span<const TKindNeed> KindNeeds() {
    return kindNeeds;
}
std::span<const TTriggerRange> TriggerRanges() {
    return triggerRanges;
}

bool TriggerBelongsTo(std::string_view code, std::int32_t trigger) {
    for (const TTriggerRange& r : TriggerRanges())
        if (r.Code == code && trigger >= r.First && trigger <= r.Last) return true;
    return false;
}

}  // namespace vorn
