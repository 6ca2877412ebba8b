// A room has one name: the title the world map shows is the one the credits list, in both
// languages. Read from the sources in content/, where a writer renames a room.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/text_files.h"

namespace vorn {
namespace {

std::vector<std::string> Lines(const std::string& path) {
    return SplitLines(ReadWholeFile(path).value_or(std::string{}));
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

struct TMapTitle {
    std::string Code;
    std::string Title;  // English|Czech
};

// index; code; English|Czech; x,y; rooms to solve first
std::vector<TMapTitle> MapTitles(const std::vector<std::string>& world) {
    std::vector<TMapTitle> out;
    for (const std::string& line : world) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t semi; (semi = line.find(';', start)) != std::string::npos;
             start = semi + 1)
            fields.push_back(Trimmed(line.substr(start, semi - start)));
        if (fields.size() >= 3) out.push_back({fields[1], fields[2]});
    }
    return out;
}

TEST(RoomTitles, TheCreditsNameEveryRoomAsTheMapDoes) {
    const std::string content = VORN_CONTENT_SOURCE_DIR;
    const auto titles = MapTitles(Lines(content + "/rooms/world.txt"));
    const auto credits = Lines(content + "/texts/Credits.txt");
    const std::set<std::string> creditLines(credits.begin(), credits.end());
    ASSERT_EQ(titles.size(), 35u);
    for (const TMapTitle& room : titles)
        EXPECT_TRUE(creditLines.count(room.Title))
            << room.Code << ": the map calls it \"" << room.Title
            << "\", the credits' list of rooms does not";
}

TEST(RoomTitles, TitlesAreReadFromTheWorldTable) {
    const auto titles = MapTitles({"# comment", "9; Los; The elk|Los; 172,312; 3",
                                   "11; Merkur; Mercury|Merkur; 628,452; 7 21"});
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].Code, "Los");
    EXPECT_EQ(titles[0].Title, "The elk|Los");
    EXPECT_EQ(titles[1].Title, "Mercury|Merkur");
}

}  // namespace
}  // namespace vorn
