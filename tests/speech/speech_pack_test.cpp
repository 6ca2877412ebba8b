// The spoken clips of the built DATA folder: every name the game looks up in DATA\SPEECH is in
// Speech.vpk, and every clip is a whole MP3 of plausible length that is neither silent nor
// clipped. The expected names are worked out here from the room sources and the game's naming
// rule (folder + name + number + "_" + language + ".mp3"), independently of the build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "shell/packs.h"
#include "sound/number_words.h"
#include "tests/speech/clip_stats.h"
#include "tests/speech/mp3_frames.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;

// Drops blanks, tabs and the "\r" of a Windows line end from both ends; blanks inside stay. For "
// 1100 " the first kept character is at 1 and the last at 4, so 4 - 1 + 1 = 4 characters are
// taken.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    // Text of blanks only must leave here, since substr throws when it is given npos as the start.
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The unpacked speech pack, once for all tests.
const fs::path& SpeechFolder() {
    // The initialiser of a static runs once, on the first call from any test, and later calls
    // return the same path.
    static const fs::path folder = [] {
        const fs::path f =
            fs::temp_directory_path() / ("vorn-speech-test-" + std::to_string(::getpid()));
        fs::remove_all(f);
        fs::create_directories(f);
        // A failed unpacking is charged to the test that happened to call first. The folder is
        // returned all the same, so later tests report the clips they miss.
        if (const auto done = ExtractPack(fs::path(VORN_DATA_DIR) / "SPEECH" / "Speech.vpk", f);
            !done)
            ADD_FAILURE() << done.Error().Text();
        return f;
    }();
    return folder;
}

std::set<std::string> ClipNames() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(SpeechFolder()))
        names.insert(entry.path().filename().string());
    return names;
}

// A file that cannot be opened gives an empty vector. Binary mode matters because MP3 data may
// contain any byte value.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct TRoomLine {
    std::string Where;  // file:line
    std::string Trigger;
};

// Every dialog line of every room source: the first "^" field is the line's code.
std::vector<TRoomLine> RoomLines() {
    std::vector<TRoomLine> lines;
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(VORN_ROOM_SOURCES))
        if (entry.path().extension() == ".lines") sources.push_back(entry.path());
    // The order of a directory listing is unspecified; sorting keeps the order of failure messages
    // the same from run to run.
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        std::ifstream in(source);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Counted before blank lines and comments are skipped, so that Where names the true
            // line of the file.
            ++number;
            line = Trim(line);
            if (line.empty() || line[0] == '#') continue;
            // A line without "^" is taken whole as the trigger, because find then gives npos and
            // substr runs to the end.
            lines.push_back({source.filename().string() + ":" + std::to_string(number),
                             Trim(line.substr(0, line.find('^')))});
        }
    }
    return lines;
}

TEST(SpeechPack, HasBothLanguagesOfEveryRoomLine) {
    const auto names = ClipNames();
    const auto lines = RoomLines();
    // With no sources found the loop below would check nothing and pass, so a minimum is demanded
    // first.
    ASSERT_GT(lines.size(), 100u);
    for (const TRoomLine& line : lines) {
        for (const char* language : {"1", "2"}) {
            const std::string clip = line.Trigger + "_" + language + ".mp3";
            EXPECT_TRUE(names.count(clip)) << line.Where << ": no clip " << clip;
        }
    }
}

TEST(SpeechPack, HasEveryReactionOfEveryHero) {
    const auto names = ClipNames();
    const char* families[] = {
        "ImHere",    "Here",     "Okay",     "AllRight", "10-4",     "Roger",    "YippieRecord",
        "Excellent", "Yippie",   "Hooray",   "GoodJob",  "Loss",     "Aaa",      "Help",
        "Cht",       "Remind1-", "Remind2-", "Remind3-", "Remind4-", "Remind5-", "Remind6-"};
    for (const char* family : families)
        for (int hero = 1; hero <= 4; ++hero)
            for (int language = 1; language <= 2; ++language) {
                // Hero and language are simply appended, which is why some families end in a dash:
                // "Remind1-" with hero 2 in Czech is "Remind1-2_2.mp3".
                const std::string clip = std::string(family) + std::to_string(hero) + "_" +
                                         std::to_string(language) + ".mp3";
                EXPECT_TRUE(names.count(clip)) << "no clip " << clip;
            }
    // Names outside the family pattern: Remind5a has no hero number and Empty.mp3 has no language.
    for (const char* clip : {"Remind5a_1.mp3", "Remind5a_2.mp3", "Empty.mp3"})
        EXPECT_TRUE(names.count(clip)) << "no clip " << clip;
    // The help of the map (0) and of each hero's rooms.
    for (int page = 0; page <= 4; ++page)
        for (int language = 1; language <= 2; ++language) {
            const std::string clip =
                "AntHelp" + std::to_string(page) + "_" + std::to_string(language) + ".mp3";
            EXPECT_TRUE(names.count(clip)) << "no clip " << clip;
        }
    // The asides of the credits are spoken in Czech only.
    for (int n = 1; n <= 19; ++n)
        EXPECT_TRUE(names.count("error" + std::to_string(n) + "_2.mp3")) << "no aside " << n;
}

// Every row of the clip table is spoken in each language its text has, and in no other: the
// number words, the reactions and the lines the game fills in keep their codes.
TEST(SpeechPack, HasAClipForEveryCodeOfTheTable) {
    const auto names = ClipNames();
    std::ifstream in(fs::path(VORN_SPEECH_SOURCE_DIR) / "clips.txt");
    std::string line;
    int number = 0;
    int rows = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const auto first = line.find('^');
        // If the first "^" is missing, first + 1 wraps round to 0 and this search fails as well,
        // so the one assertion below covers both fields.
        const auto second = line.find('^', first + 1);
        ASSERT_NE(second, std::string::npos) << "clips.txt:" << number;
        const std::string code = Trim(line.substr(0, first));
        const std::string text = line.substr(second + 1);
        const auto bar = text.find('|');
        ASSERT_NE(bar, std::string::npos) << "clips.txt:" << number;
        // English is at 0 and Czech at 1, hence the language - 1 below. Trimming makes a half of
        // blanks count as empty.
        const std::string halves[2] = {Trim(text.substr(0, bar)), Trim(text.substr(bar + 1))};
        for (int language = 1; language <= 2; ++language) {
            const std::string clip = code + "_" + std::to_string(language) + ".mp3";
            // Checked both ways: a half with text needs its clip, and an empty half must have
            // none. For "12000 ^ 1 ^ |tisíce" the clip 12000_2.mp3 must exist and 12000_1.mp3 must
            // not.
            EXPECT_EQ(names.count(clip), halves[language - 1].empty() ? 0u : 1u)
                << "clips.txt:" << number << ": " << clip;
        }
        ++rows;
    }
    EXPECT_GT(rows, 150);
}

// The farewell room reads the steps and the time played word by word; each word that has a
// code of its own is the clip <code>_<language>.mp3.
std::vector<std::string> SplitWords(std::string text) {
    std::vector<std::string> words;
    // Runs of blanks yield no empty words, so callers can turn dashes and commas into blanks
    // without tidying up afterwards.
    std::istringstream in(text);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Gives the clip code of one word, or base itself when the word has none. The base is 10000 for
// steps and 30000 for time, and plain numbers are added to it: "seven" is 10007 in steps and 30007
// in time.
int WordCode(const std::string& word, int language, int base) {
    // The row is the language and the column the number spoken. The empty entries only keep the
    // columns aligned, and the loops below start past them.
    static const char* units[2][20] = {
        {"",         "one",     "two",     "three",     "four",     "five",    "six",
         "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
         "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"},
        {"",        "jedna",   "dva",      "tři",      "čtyři",    "pět",       "šest",
         "sedm",    "osm",     "devět",    "deset",    "jedenáct", "dvanáct",   "třináct",
         "čtrnáct", "patnáct", "šestnáct", "sedmnáct", "osmnáct",  "devatenáct"}};
    static const char* tens[2][10] = {
        {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"},
        {"", "", "dvacet", "třicet", "čtyřicet", "padesát", "šedesát", "sedmdesát", "osmdesát",
         "devadesát"}};
    const int l = language - 1;
    for (int i = 1; i < 20; ++i)
        if (word == units[l][i]) return base + i;
    for (int i = 2; i < 10; ++i)
        if (word == tens[l][i]) return base + 10 * i;
    // Offsets valid under both bases. They are not always the word's value: "dvě stě" is two
    // clips, so with base 10000 "dvě" takes 10200 and "stě" 10201.
    const std::map<std::string, int> shared = {{language == 1 ? "thousand" : "tisíc", 1000},
                                               {"tisíce", 2000},
                                               {language == 1 ? "hundred" : "sto", 100},
                                               {"dvě", 200},
                                               {"stě", 201},
                                               {"sta", 300},
                                               {"set", 500}};
    if (auto it = shared.find(word); it != shared.end()) return base + it->second;
    if (base == 10000 && word == "and") return 11111;
    if (base == 30000) {
        // These are complete codes, returned without adding base. The forms used with time have
        // their own entries, so "jednu" is 39111 while "jedna" was already matched above as 30001.
        const std::map<std::string, int> time = {{language == 1 ? "and" : "a", 31111},
                                                 {"jednu", 39111},
                                                 {"hodinu", 39100},
                                                 {"hodiny", 39300},
                                                 {"hodin", 39500},
                                                 {"minutu", 39010},
                                                 {"minuty", 39030},
                                                 {"minut", 39050},
                                                 {"sekundu", 39001},
                                                 {"sekundy", 39003},
                                                 {"sekund", 39005},
                                                 // English has one plural for both of Czech's.
                                                 {"hour", 39100},
                                                 {"hours", 39300},
                                                 {"minute", 39010},
                                                 {"minutes", 39030},
                                                 {"second", 39001},
                                                 {"seconds", 39003}};
        if (auto it = time.find(word); it != time.end()) return it->second;
    }
    return base;
}

TEST(SpeechPack, HasEveryNumberWordOfTheFarewell) {
    const auto names = ClipNames();
    // Collected as a set, so a word without a clip is reported once and not for each of the many
    // numbers that use it.
    std::set<std::string> missing;
    for (int language = 1; language <= 2; ++language) {
        const TLanguageState state{language};
        const std::string suffix = "_" + std::to_string(language) + ".mp3";
        // WordCode never returns 20000, so the loops below would not notice that this clip is
        // missing.
        EXPECT_TRUE(names.count("20000" + suffix)) << "no closing word clip 20000" << suffix;
        // Every number below 3000, then every 37th to keep the test short. As 37 shares no factor
        // with 100, the larger numbers still run through all endings from 00 to 99.
        for (int n = 1; n <= 99999; n += (n < 3000 ? 1 : 37)) {
            std::string steps = StepsToWords(n, state);
            // WordCode knows single words only, so a compound such as "twenty-one" has to be split
            // into "twenty" and "one".
            std::replace(steps.begin(), steps.end(), '-', ' ');
            std::replace(steps.begin(), steps.end(), ',', ' ');
            auto words = SplitWords(steps);
            // This relies on the text having at least one word, as pop_back on an empty vector is
            // undefined.
            words.pop_back();  // the unit word is the closing line's
            for (const std::string& w : words) {
                const int code = WordCode(w, language, 10000);
                if (code != 10000 && !names.count(std::to_string(code) + suffix))
                    missing.insert("steps '" + w + "' " + std::to_string(code) + suffix);
            }
        }
        // Every second past the first full hour (3600), then every 53rd up to about 55 and a half
        // hours. 53 shares no factor with 60, so all values of the seconds keep turning up.
        for (int s = 1; s <= 200000; s += (s < 4000 ? 1 : 53)) {
            std::string time = DurationToWords(s, state);
            std::replace(time.begin(), time.end(), '-', ' ');
            std::replace(time.begin(), time.end(), ',', ' ');
            for (const std::string& w : SplitWords(time)) {
                const int code = WordCode(w, language, 30000);
                // Every word of the time played is spoken: none may lack a code.
                if (code == 30000) missing.insert("time '" + w + "' (no code)" + suffix);
                if (code != 30000 && !names.count(std::to_string(code) + suffix))
                    missing.insert("time '" + w + "' " + std::to_string(code) + suffix);
            }
        }
    }
    for (const std::string& m : missing) ADD_FAILURE() << "no clip for " << m;
}

TEST(SpeechPack, EveryClipIsWholeMonoMp3OfPlausibleLength) {
    int checked = 0;
    for (const std::string& name : ClipNames()) {
        const TMp3Result r = ReadMp3Frames(ReadBytes(SpeechFolder() / name));
        // Must stop the test here, since the checks below read Summary, which is empty when the
        // file is not made of whole frames.
        ASSERT_TRUE(r.Summary) << name << ": " << r.Error;
        EXPECT_EQ(r.Summary->Channels, 1) << name;
        EXPECT_GE(r.Summary->SampleRate, 16000) << name;
        // Empty.mp3 still has to be a whole mono file but is exempt from the limits on length.
        if (name != "Empty.mp3") {
            // At 16000 Hz a layer III frame holds 576 samples, so 0.2 seconds, or 3200 samples,
            // takes at least six frames.
            EXPECT_GT(r.Summary->Seconds(), 0.2) << name;
            // A spoken line is a few seconds; a help page is read out whole.
            const bool help = name.rfind("AntHelp", 0) == 0;
            EXPECT_LT(r.Summary->Seconds(), help ? 150.0 : 20.0) << name;
        }
        ++checked;
    }
    EXPECT_GT(checked, 500);
}

// sox's statistics of a clip: "Maximum amplitude" and "RMS amplitude".
std::map<std::string, double> SoxStat(const fs::path& clip) {
    // The -n discards the audio, as only the figures are wanted. sox prints them on standard
    // error, which 2>&1 brings into the pipe.
    const std::string command = std::string(VORN_SOX) + " '" + clip.string() + "' -n stat 2>&1";
    std::map<std::string, double> stat;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return stat;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string line = buffer;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // stod throws for a line with no number after its colon, and such a line is passed over.
        // The right side is evaluated before the map is indexed, so no entry is left behind for
        // it.
        try {
            // Only the ends of the label are trimmed. The run of blanks that sox puts inside "RMS
            // amplitude" remains part of the key, and lookups must spell it the same way.
            stat[Trim(line.substr(0, colon))] = std::stod(line.substr(colon + 1));
        } catch (...) {
        }
    }
    ::pclose(pipe);
    return stat;
}

TEST(SpeechPack, SampledClipsAreAudibleAndNotClipped) {
    int n = 0;
    int checked = 0;
    for (const std::string& name : ClipNames()) {
        // The counter advances only for clips other than Empty.mp3, so numbers 0, 20, 40 and so on
        // of the sorted names are measured. Getting more than 20 of them takes at least 401 clips.
        if (name == "Empty.mp3" || n++ % 20 != 0) continue;
        const auto stat = SoxStat(SpeechFolder() / name);
        // Without this check a missing figure would make at() throw below.
        ASSERT_TRUE(stat.count("Maximum amplitude") && stat.count("RMS     amplitude"))
            << name << ": sox gave no statistics";
        // Amplitudes are fractions of full scale, where 1.0 is the loudest sample possible.
        EXPECT_GT(stat.at("RMS     amplitude"), 0.01) << name << " is nearly silent";
        EXPECT_LT(stat.at("Maximum amplitude"), 0.99) << name << " is clipped";
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// No clip is much louder than another: the level of every clip's words lies within a few dB
// of the level the build sets, and no peak comes near full scale.
TEST(SpeechPack, EveryClipLiesWithinTheLevelBand) {
    std::vector<std::string> names;
    for (const std::string& name : ClipNames())
        if (name != "Empty.mp3") names.push_back(name);
    ASSERT_GT(names.size(), 500u);
    // Sized before the threads start: each worker writes only its own elements and the vector
    // never moves, so no lock is needed.
    std::vector<TClipStats> stats(names.size());
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when it is unknown, and the outer max turns that into 2. A
    // machine with 16 threads gets 8.
    const unsigned count = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    // The index w is captured by value because the loop goes on changing it while the thread runs.
    for (unsigned w = 0; w < count; ++w)
        workers.emplace_back([&, w] {
            // Each worker takes every count-th name from its own start: with 4 workers, number 1
            // measures 1, 5, 9 and so on. Together they cover each clip exactly once.
            for (std::size_t i = w; i < names.size(); i += count)
                stats[i] = ClipLevels(SpeechFolder() / names[i]);
        });
    // All threads must be joined before the results are read, and before an ASSERT can leave the
    // function, since destroying a running std::thread ends the program.
    for (std::thread& t : workers) t.join();
    const double level = VORN_SPEECH_LEVEL;
    // Starting points at the far ends of the expected range, so that the first level between -200
    // and 0 dB replaces both.
    double lowest = 0, highest = -200;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(stats[i].Measured) << names[i] << ": sox gave no statistics";
        EXPECT_NEAR(stats[i].WordsLevel, level, 3.0) << names[i];
        EXPECT_LT(stats[i].Peak, -1.0) << names[i];
        lowest = std::min(lowest, stats[i].WordsLevel);
        highest = std::max(highest, stats[i].WordsLevel);
    }
    // Tighter than the band of 3 either way allows by itself: two clips at 2.9 above and 2.9 below
    // the level each pass, but their distance of 5.8 fails here.
    EXPECT_LT(highest - lowest, 5.0) << "words from " << lowest << " to " << highest << " dB";
}

}  // namespace
}  // namespace vorn::testing
