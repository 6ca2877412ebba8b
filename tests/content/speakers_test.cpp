// A hero who speaks a room's story line stands in that room: the bubble is drawn over the
// speaker's ant, and a line given to an absent hero is heard from nobody on the board. Read
// from the sources in content/rooms, where a writer picks the speaker.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/text_files.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& path) {
    return SplitLines(ReadWholeFile(path).value_or(std::string{}));
}

// The heroes (1 Pirk, 2 Zob, 3 Gorandic, 4 Harro) whose ants a room source's map holds.
std::set<int> HeroesOnMap(const std::vector<std::string>& room) {
    static const std::string Letters = "PZGH";
    std::set<int> heroes;
    for (const std::string& raw : room) {
        const std::size_t first = raw.find_first_not_of(' ');
        if (first == std::string::npos || raw[first] != '*') continue;
        for (std::size_t i = 0; i < Letters.size(); ++i)
            if (raw.find(Letters[i], first) != std::string::npos) heroes.insert(int(i) + 1);
    }
    return heroes;
}

// "FILE:LINE: ..." for each dialog line spoken by a hero the room does not hold (speakers
// above 4 are the creature, the speaking objects and the lady).
std::vector<std::string> AbsentSpeakers(const std::string& file, const std::set<int>& heroes,
                                        const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == '#') continue;
        const std::size_t a = line.find('^');
        if (a == std::string::npos) continue;
        const std::size_t b = line.find('^', a + 1);
        int speaker = 0;
        try {
            speaker = std::stoi(line.substr(a + 1, b - a - 1));
        } catch (const std::exception&) {
            continue;  // the room compiler refuses it with its own message
        }
        if (speaker >= 1 && speaker <= 4 && !heroes.contains(speaker))
            found.push_back(file + ":" + std::to_string(n + 1) + ": hero " +
                            std::to_string(speaker) + " speaks but is not in the room: " + line);
    }
    return found;
}

TEST(Speakers, AHeroMissingFromTheMapIsNamedWithFileAndLine) {
    const std::set<int> heroes =
        HeroesOnMap({"; P is not read in a comment", "*****", "*P G*", "*****"});
    EXPECT_EQ(heroes, (std::set<int>{1, 3}));
    const auto found = AbsentSpeakers(
        "Room.lines", heroes,
        {"# 1^2^comment", "500^6^Tweet!|Píp!^1^300", "501^1^Hello.|Ahoj.^1^300",
         "502^2^I am not here.|Nejsem tu.^1^300", "503^3^Nor is Zob.|Ani Zob.^1^300"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("Room.lines:4: hero 2 ", 0), 0u) << found[0];
}

TEST(Speakers, EveryStoryLineIsSpokenByAHeroInItsRoom) {
    const fs::path rooms = fs::path(VORN_CONTENT_SOURCE_DIR) / "rooms";
    std::size_t checked = 0;
    for (const auto& entry : fs::directory_iterator(rooms)) {
        if (entry.path().extension() != ".lines") continue;
        fs::path room = entry.path();
        room.replace_extension(".room");
        ASSERT_TRUE(fs::exists(room)) << room;
        const std::set<int> heroes = HeroesOnMap(Lines(room));
        for (const std::string& fault :
             AbsentSpeakers(entry.path().filename().string(), heroes, Lines(entry.path())))
            ADD_FAILURE() << fault;
        ++checked;
    }
    EXPECT_GE(checked, 25u);
}

}  // namespace
}  // namespace vorn
