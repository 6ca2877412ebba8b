// Every Czech text the game shows calls a hero and a thing by one name: Harík and Gorandik
// (never their English spellings), a "mucholapka" (never a "masožravka") and a "zvedací zóna"
// (never a "výtahová zóna"). Read from the sources in content/, where a writer fixes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vorn {
namespace {

namespace fs = std::filesystem;

struct TCzechLine {
    std::string Where;  // file and line number
    std::string Text;
};

std::string Field(const std::string& line, char separator, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start = line.find(separator, start);
        if (start == std::string::npos) return "";
        ++start;
    }
    return line.substr(start, line.find(separator, start) - start);
}

std::string CzechHalf(const std::string& bilingual) {
    const std::size_t bar = bilingual.find('|');
    return bar == std::string::npos ? "" : bilingual.substr(bar + 1);
}

// The bilingual field of one source line: a whole text line, the third "^" field of a dialog
// line, the text between the "^"s of a custom dialog's speech, the name of a world-table row.
std::string BilingualField(const fs::path& file, const std::string& line) {
    const std::string ext = file.extension().string();
    if (line.empty() || line[0] == '#' || line[0] == ';') return "";
    if (ext == ".lines") return Field(line, '^', 2);
    if (ext == ".dlg") return line.rfind("->", 0) == 0 ? Field(line, '^', 1) : "";
    if (file.filename() == "world.txt") return Field(line, ';', 2);
    return line;
}

std::vector<TCzechLine> CzechLines(const fs::path& file) {
    std::vector<TCzechLine> out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string czech = CzechHalf(BilingualField(file, line));
        if (!czech.empty())
            out.push_back({file.filename().string() + ":" + std::to_string(number), czech});
    }
    return out;
}

// The words a Czech text must not use, each with the one it should use instead.
struct TWrongName {
    const char* Wrong;
    const char* Right;
};
constexpr TWrongName WrongNames[] = {
    {"Harro", "Harík"},          {"harro", "Harík"},          {"Gorandic", "Gorandik"},
    {"gorandic", "Gorandik"},    {"masožrav", "mucholapka"},  {"Masožrav", "mucholapka"},
    {"výtahov", "zvedací zóna"}, {"Výtahov", "zvedací zóna"},
};

std::vector<std::string> WrongNamesIn(const TCzechLine& line) {
    std::vector<std::string> found;
    for (const TWrongName& name : WrongNames)
        if (line.Text.find(name.Wrong) != std::string::npos)
            found.push_back(line.Where + ": \"" + name.Wrong + "\" should be \"" + name.Right +
                            "\" in \"" + line.Text + "\"");
    return found;
}

TEST(CzechNames, TheCheckReadsOnlyTheCzechHalfOfEachKindOfFile) {
    struct Case {
        const char* File;
        const char* Line;
        const char* Czech;
    };
    const Case cases[] = {
        {"Intro.txt", "Harro eats.|Harík jí.", "Harík jí."},
        {"Lev1.lines", "1501^1^It is a toy lion, Harro.|Vždyť je to hračka, Haríku.^1^300",
         "Vždyť je to hračka, Haríku."},
        {"Lev1.lines", "# Harro|Harro in a comment", ""},
        {"Meeting.dlg", "->pirk: ^Gorandic, go.|Gorandiku, jdi.^ face: 2 id: 1", "Gorandiku, jdi."},
        {"Meeting.dlg", "alreadysaid 1 = 1, gorandic x >= 5", ""},
        {"world.txt", "20; H; Harro|Harík; 206,606; -", "Harík"},
        {"2.txt", "|", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CzechHalf(BilingualField(c.File, c.Line)), c.Czech) << c.File << ": " << c.Line;
}

TEST(CzechNames, AWrongNameIsFoundAndNamed) {
    EXPECT_EQ(WrongNamesIn({"Lev1.lines:3", "Vždyť je to hračka, Harro."}).size(), 1u);
    EXPECT_EQ(WrongNamesIn({"x:1", "Ta masožravka a výtahové zóny, Gorandicu."}).size(), 3u);
    EXPECT_TRUE(WrongNamesIn({"x:1", "Harík, Gorandik, mucholapka a zvedací zóna."}).empty());
    const auto found = WrongNamesIn({"Koupel.lines:8", "A k mucholapkám smí jen Gorandic."});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Koupel.lines:8"), std::string::npos);
    EXPECT_NE(found[0].find("Gorandik"), std::string::npos);
}

TEST(CzechNames, EveryCzechLineOfTheGameUsesOneNamePerHeroAndThing) {
    const fs::path content = VORN_CONTENT_SOURCE_DIR;
    std::vector<fs::path> files;
    for (const char* folder : {"texts", "rooms", "userlevels"})
        for (const auto& entry : fs::directory_iterator(content / folder)) {
            const fs::path& p = entry.path();
            const std::string ext = p.extension().string();
            if (ext == ".lines" || ext == ".dlg" || p.filename() == "world.txt" ||
                (folder == std::string("texts") && ext == ".txt" &&
                 p.filename() != "CMakeLists.txt"))
                files.push_back(p);
        }
    std::size_t lines = 0;
    std::string all;
    for (const fs::path& file : files)
        for (const TCzechLine& line : CzechLines(file)) {
            ++lines;
            all += line.Text + "\n";
            for (const std::string& wrong : WrongNamesIn(line)) ADD_FAILURE() << wrong;
        }
    // The check saw the game's texts, not an empty folder: the intro, the help, the credits,
    // the dialog lines and the map's titles, with every hero named.
    EXPECT_GE(files.size(), 40u);
    EXPECT_GE(lines, 900u);
    for (const char* name : {"Pirk", "Zob", "Gorandik", "Harík", "mucholapk", "zvedací zón"})
        EXPECT_NE(all.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace vorn
