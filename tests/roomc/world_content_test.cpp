// The shipped world table (content/rooms/world.txt): the fixed room numbers, icons on the
// clearings of the map picture, and a world that opens step by step from the anthill.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <set>

#include "platform/text_files.h"
#include "rooms/world.h"
#include "rooms/world_table.h"

namespace vorn {
namespace {

// A code's position is its room number: the tests compare row i of the table with entry i here,
// and the bare numbers further down (0 and 17 to 20, Final, Farewell) point into this order. A
// room inserted in the middle shifts the ones after it, so all of these have to change together.
constexpr std::array<const char*, 35> Codes = {"Prvni kroky",
                                               "Telocvicna",
                                               "Znicit krtka",
                                               "Ranni rosa",
                                               "Klicka",
                                               "Kapka",
                                               "SK",
                                               "Dama",
                                               "Errare",
                                               "Los",
                                               "Rada",
                                               "Merkur",
                                               "Noty",
                                               "Chambre de la musique",
                                               "Koupel",
                                               "Telegraf",
                                               "Puzzle",
                                               "P",
                                               "Z",
                                               "G",
                                               "H",
                                               "Tech",
                                               "Setkani3",
                                               "Policejni stanice",
                                               "Gravitace",
                                               "Prihoriva",
                                               "Kratka chvile",
                                               "Dlouha chvile",
                                               "Zahradnikova katastrofa",
                                               "Vanoce",
                                               "Neporadek",
                                               "Lev1",
                                               "Psaci stul",
                                               "LBB",
                                               "Goodbye"};
// Indexes into Codes: 34 is "Goodbye", the last entry, and 33 is "LBB" just before it.
constexpr int Farewell = 34;
constexpr int Final = 33;

// A missing file gives an empty table without a failure of its own; the tests that assert the room
// count right after the call stop there.
std::vector<TMistnost> World() {
    const std::string path = std::string(VORN_SOURCE_DIR) + "/content/rooms/world.txt";
    const auto text = ReadWholeFile(path);
    if (!text) return {};
    WorldTable table = ParseWorldTable(*text, path);
    // The streamed text is evaluated only when the check fails, so an empty Error is not
    // dereferenced.
    EXPECT_FALSE(table.Error) << table.Error->Describe();
    return table.Rooms;
}

// The clearings of the world map, as the map's painter places them.
std::vector<std::pair<int, int>> Clearings() {
    const auto text =
        ReadWholeFile(std::string(VORN_SOURCE_DIR) + "/content/graphics/tools/world_map.py");
    std::vector<std::pair<int, int>> spots;
    if (!text) return spots;
    // The slice runs from the marker to the first closing bracket after it, so the list needs this
    // exact spacing and its entries must not contain such a bracket.
    const std::size_t start = text->find("SPOTS = [");
    const std::size_t end = text->find("]", start);
    const std::string list = text->substr(start, end - start);
    // An entry is two unsigned whole numbers and a double-quoted label: (120, 45, "x") gives the
    // pair 120, 45. Entries written otherwise, say with a minus sign, are skipped, and the count
    // check on the clearings then comes up short.
    const std::regex spot(R"(\((\d+),\s*(\d+),\s*"[^"]*"\))");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), spot);
         it != std::sregex_iterator(); ++it)
        spots.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    return spots;
}

TEST(WorldContent, HoldsTheRoomsUnderTheirNumbers) {
    const std::vector<TMistnost> rooms = World();
    ASSERT_EQ(rooms.size(), Codes.size());
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        EXPECT_EQ(rooms[i].Code, Codes[i]) << "room " << i;
        const std::string& name = rooms[i].Name;
        const std::size_t bar = name.find('|');
        // Exactly one bar with text on both sides: "A|B" passes with bar 1 and size 3, while "A|"
        // fails because 1 + 1 is not below 2.
        EXPECT_TRUE(bar != std::string::npos && bar > 0 && bar + 1 < name.size() &&
                    name.find('|', bar + 1) == std::string::npos)
            << "room " << i << " needs an English and a Czech name: " << name;
        EXPECT_FALSE(rooms[i].Unlocked) << "room " << i;
    }
}

TEST(WorldContent, EveryIconSitsOnItsOwnClearing) {
    const std::vector<TMistnost> rooms = World();
    const std::vector<std::pair<int, int>> clearings = Clearings();
    ASSERT_EQ(clearings.size(), Codes.size() - 1) << "one clearing per room the map draws";
    std::set<std::pair<int, int>> used;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (static_cast<int>(i) == Farewell) continue;  // the map draws no icon for it
        const std::pair<int, int> at{rooms[i].MapX, rooms[i].MapY};
        EXPECT_NE(std::find(clearings.begin(), clearings.end(), at), clearings.end())
            << rooms[i].Code << " at " << at.first << "," << at.second << " is on no clearing";
        // insert reports false for a pair already in the set, so two rooms at one spot fail even
        // where that spot is a real clearing.
        EXPECT_TRUE(used.insert(at).second) << rooms[i].Code << " shares its clearing";
    }
}

TEST(WorldContent, OpensStepByStepFromTheAnthill) {
    std::vector<TMistnost> rooms = World();
    ASSERT_EQ(rooms.size(), Codes.size());
    // A new player: the first room and the four heroes' rooms.
    std::set<int> open;
    for (int i = 0; i < static_cast<int>(rooms.size()); ++i)
        if (RoomAccessible(rooms, i)) open.insert(i);
    EXPECT_EQ(open, (std::set<int>{0, 17, 18, 19, 20}));

    // Solve whatever is open, wave after wave: every room opens, a few at a time, and more
    // than one new room opens after the first wave.
    std::vector<std::size_t> waveSizes;
    std::set<int> solved;
    while (true) {
        // The wave is gathered in full before its rooms are marked solved. Marking during the scan
        // could open a higher-numbered room in the same pass and merge two waves into one.
        std::vector<int> wave;
        for (int i = 0; i < static_cast<int>(rooms.size()); ++i)
            if (!solved.count(i) && RoomAccessible(rooms, i)) wave.push_back(i);
        // Each earlier pass solved at least one new room, so the loop ends even if some room stays
        // shut; the size check below then reports it.
        if (wave.empty()) break;
        waveSizes.push_back(wave.size());
        for (int i : wave) {
            rooms[static_cast<std::size_t>(i)].BestSteps = 1;
            solved.insert(i);
        }
    }
    EXPECT_EQ(solved.size(), rooms.size()) << "a room that never opens";
    // An ASSERT because the indexes 1 and size - 2 below rely on it.
    ASSERT_GE(waveSizes.size(), 6u) << "the world opens too fast";
    EXPECT_GE(waveSizes[1], 3u) << "several branches open after the first rooms";
    // The final room comes after every other room, the farewell after it.
    EXPECT_EQ(waveSizes[waveSizes.size() - 2], 1u);
    // Only the sizes of the last two waves are checked here; which rooms they hold follows from
    // the requirements tested in TheFinalRoomNeedsEveryOtherRoom.
    EXPECT_EQ(waveSizes.back(), 1u);
}

TEST(WorldContent, TheFinalRoomNeedsEveryOtherRoom) {
    const std::vector<TMistnost> rooms = World();
    ASSERT_EQ(rooms.size(), Codes.size());
    // As a set, the list may name its rooms in any order. The farewell's list is compared as a
    // vector and must be exactly the one entry 33.
    std::set<int> needed(rooms[Final].Requires.begin(), rooms[Final].Requires.end());
    std::set<int> expected;
    for (int i = 0; i < Final; ++i) expected.insert(i);
    EXPECT_EQ(needed, expected);
    EXPECT_EQ(rooms[Farewell].Requires, std::vector<std::int32_t>{Final});
}

}  // namespace
}  // namespace vorn
