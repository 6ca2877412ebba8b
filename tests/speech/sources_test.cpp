// How the build reads the voices' sources (content/speech/check_sources.cmake runs the same
// reader as the build): which clip files it makes, what each clip says, that a source it cannot
// read stops it with the file and line, and that an unchanged text is not rewritten (so its
// clip is not remade).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// How one run of the reader ended. Status is what pclose returns, so 0 means a clean exit. It
// stays -1 when the shell could not be started, which the tests then see as a failed run with
// empty Output.
struct TRun {
    int Status = -1;
    std::string Output;
};

// Both speakers use flite:rms in English and differ only in pitch and tempo, 0 and 100 against
// -600 and 85. That is far enough apart to be accepted, while the "two speakers alike" case below
// shows that 150 and 95 is not.
const std::string kVoices =
    "# speaker ^ who ^ language ^ voice ^ pitch ^ tempo\n"
    "1 ^ Pirk ^ en ^ flite:rms ^ 0 ^ 100\n"
    "1 ^ Pirk ^ cs ^ festival:czech_ph ^ 0 ^ 100\n"
    "5 ^ the anteater ^ en ^ flite:rms ^ -600 ^ 85\n"
    "5 ^ the anteater ^ cs ^ festival:czech_machac ^ -500 ^ 85\n";

class SpeechSources : public ::testing::Test {
  protected:
    // Runs before each test, and is also called directly by the table of bad sources to give every
    // case a fresh folder. It therefore has to clear whatever an earlier call left behind, not
    // just create the folder.
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() /
                 ("vorn-speech-sources-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write("voices.txt", kVoices);
        Write("clips.txt",
              "# clip ^ speaker ^ English|Czech\n"
              "Roger1 ^ 1 ^ Roger.|Rozumím.\n"
              "\n"
              "8108 ^ 5 ^ Mmm... it's not bad...|Mmm... to není špatné...\n"
              "12000 ^ 1 ^ |tisíce\n");
    }
    void TearDown() override { fs::remove_all(folder); }

    // Replaces the file if it exists. Binary mode keeps "\r\n" as written, and the temporary
    // stream is closed at the end of the statement, so the text is on disk before Check starts
    // CMake.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, so a missing output shows up as a
    // failed comparison and not as an exception.
    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs the script in a CMake process of its own on this folder's files. The outputs stay in
    // the folder, so a second call without SetUp behaves like a rebuild.
    TRun Check(const std::vector<std::string>& lineFiles) {
        std::string lines;
        // The files are joined with ";" to make a CMake list, in the order given.
        for (const auto& f : lineFiles) lines += (lines.empty() ? "" : ";") + (folder / f).string();
        // The definitions must come before -P for the script to see them. The single quotes keep
        // the shell from ending the command at a ";" of the list, and 2>&1 is needed because popen
        // reads only standard output while CMake reports errors on standard error.
        const std::string command = std::string("'") + VORN_CMAKE_COMMAND +
                                    "' '-DVOICES=" + (folder / "voices.txt").string() +
                                    "' '-DTABLE=" + (folder / "clips.txt").string() +
                                    "' '-DTEXTS=" + (folder / "texts").string() +
                                    "' '-DLIST=" + (folder / "clips.list").string() +
                                    "' '-DLINES=" + lines + "' -P '" + VORN_SPEECH_SOURCE_DIR +
                                    "/check_sources.cmake' 2>&1";
        TRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) run.Output += buffer;
        run.Status = ::pclose(pipe);
        // CMake wraps and indents long messages; one blank between words makes them one line.
        std::string flat;
        // Blanks at the very start are dropped too, so "\n  a dialog\n  line" becomes "a dialog
        // line". Expected messages must therefore be written with single blanks.
        for (char ch : run.Output) {
            const bool blank = ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t';
            if (!blank)
                flat += ch;
            else if (!flat.empty() && flat.back() != ' ')
                flat += ' ';
        }
        run.Output = flat;
        return run;
    }
    // The names in clips.list, one per line. As a set it ignores their order and would not show a
    // name listed twice.
    std::set<std::string> Listed() {
        std::set<std::string> names;
        std::istringstream in(Read(folder / "clips.list"));
        std::string name;
        while (std::getline(in, name)) names.insert(name);
        return names;
    }

    fs::path folder;
};

TEST_F(SpeechSources, MakesBothLanguagesOfEachLineAndRow) {
    // The first line holds characters that CMake treats specially in lists and strings (semicolon,
    // brackets, backslash) and ends in "\r\n". The second has no blanks and an empty text, and the
    // third is indented and has four fields where the others have five.
    Write("Room.lines",
          "# a comment\n"
          "1100 ^ 1 ^ Hello; you [there]|Ahoj\\ ty ^ 0 ^ 1000\r\n"
          "8108^5^^1^300\n"
          "  1101^5^Step aside.|Uhni.^2\n");
    const TRun run = Check({"Room.lines"});
    ASSERT_EQ(run.Status, 0) << run.Output;
    const std::set<std::string> expected = {"Roger1_1.mp3", "Roger1_2.mp3", "8108_1.mp3",
                                            "8108_2.mp3",   "12000_2.mp3",  "1100_1.mp3",
                                            "1100_2.mp3",   "1101_1.mp3",   "1101_2.mp3"};
    EXPECT_EQ(Listed(), expected);
    // Spoken as written, blanks around the halves dropped; the table speaks line 8108.
    const fs::path texts = folder / "texts";
    EXPECT_EQ(Read(texts / "1100_1.txt"), "Hello; you [there]\n");
    EXPECT_EQ(Read(texts / "1100_2.txt"), "Ahoj\\ ty\n");
    EXPECT_EQ(Read(texts / "8108_2.txt"), "Mmm... to není špatné...\n");
    EXPECT_EQ(Read(texts / "12000_2.txt"), "tisíce\n");
    EXPECT_FALSE(fs::exists(texts / "12000_1.txt"));
}

TEST_F(SpeechSources, StopsAtTheFirstSourceItCannotReadNamingFileAndLine) {
    // One broken set of sources. The error is searched for as a part of the output, so it can stop
    // where the rest of the message depends on the run, as "is also spoken by " does.
    struct Case {
        const char* what;
        const char* table;  // nullptr: the fixture's table
        std::vector<std::pair<std::string, std::string>> files;
        std::string error;
        // Cases that leave this last member out get the fixture's voices.
        std::string voices = kVoices;
    };
    const std::string good = "1100^1^Hello.|Ahoj.^0^1000\n";
    const Case cases[] = {
        {"three fields",
         nullptr,
         {{"A.lines", good + "\n1101^1^Hello.|Ahoj.\n"}},
         "A.lines:3: a dialog line needs four or five fields"},
        {"no bar",
         nullptr,
         {{"A.lines", "# c\n1100^1^Hello.^0^1000\n"}},
         "A.lines:2: the text is not 'English|Czech'"},
        {"two bars",
         nullptr,
         {{"A.lines", "1100^1^a|b|c^0^1000\n"}},
         "A.lines:1: the text is not 'English|Czech'"},
        {"no voice",
         nullptr,
         {{"A.lines", good + "1101^7^Hi.|Ahoj.^0\n"}},
         "A.lines:2: speaker 7 has no voice"},
        {"not a number",
         nullptr,
         {{"A.lines", "11x0^1^Hi.|Ahoj.^0\n"}},
         "A.lines:1: the trigger and the speaker are whole numbers"},
        {"code twice",
         nullptr,
         {{"A.lines", good}, {"B.lines", "\n" + good}},
         "B.lines:2: the clip 1100 is also spoken by "},
        {"no text",
         nullptr,
         {{"A.lines", good + "8200^5^^1^300\n"}},
         "A.lines:2: the line has no text and "},
        {"row twice",
         "Roger1 ^ 1 ^ Roger.|Rozumím.\nRoger1 ^ 1 ^ Roger.|Rozumím.\n",
         {{"A.lines", good}},
         "clips.txt:2: the clip Roger1 is in the table twice"},
        {"empty row",
         "Okay1 ^ 1 ^ |\n",
         {{"A.lines", good}},
         "clips.txt:1: both halves of the text are empty"},
        {"no Czech voice",
         nullptr,
         {{"A.lines", good}},
         "clips.txt:2: speaker 1 has no voice in cs",
         "1 ^ Pirk ^ en ^ flite:rms ^ 0 ^ 100\n5 ^ x ^ en ^ flite:awb ^ 0 ^ 100\n"
         "5 ^ x ^ cs ^ festival:czech_ph ^ 0 ^ 100\n"},
        {"English only is enough for an English-only row",
         "Okay1 ^ 1 ^ Okay.|\n8108 ^ 1 ^ Mmm.|Mmm.\n",
         {{"A.lines", good}},
         "clips.txt:2: speaker 1 has no voice in cs",
         "1 ^ Pirk ^ en ^ flite:rms ^ 0 ^ 100\n"},
        {"five voice fields",
         nullptr,
         {{"A.lines", good}},
         "voices.txt:2: a voice needs six fields",
         "1 ^ Pirk ^ en ^ flite:rms ^ 0 ^ 100\n1 ^ Pirk ^ cs ^ festival:czech_ph ^ 0\n"},
        {"unknown language",
         nullptr,
         {{"A.lines", good}},
         "voices.txt:1: the language is en or cs, not 'de'",
         "1 ^ Pirk ^ de ^ flite:rms ^ 0 ^ 100\n"},
        {"unknown engine",
         nullptr,
         {{"A.lines", good}},
         "voices.txt:1: 'espeak:m3' is not festival:<voice> or flite:<voice>",
         "1 ^ Pirk ^ en ^ espeak:m3 ^ 0 ^ 100\n"},
        {"tempo out of range",
         nullptr,
         {{"A.lines", good}},
         "voices.txt:1: pitch is -1200 to 1200 cents, tempo 50 to 200 percent",
         "1 ^ Pirk ^ en ^ flite:rms ^ 0 ^ 250\n"},
        {"speaker twice in a language",
         nullptr,
         {{"A.lines", good}},
         "voices.txt:3: speaker 1 has a voice in en already",
         "1 ^ Pirk ^ en ^ flite:rms ^ 0 ^ 100\n1 ^ Pirk ^ cs ^ festival:czech_ph ^ 0 ^ 100\n"
         "1 ^ Pirk ^ en ^ flite:awb ^ 0 ^ 100\n"},
        {"two speakers alike",
         nullptr,
         {{"A.lines", good}},
         "voices.txt:2: speaker 5 sounds like speaker 1 in en",
         "1 ^ Pirk ^ en ^ flite:rms ^ 0 ^ 100\n5 ^ x ^ en ^ flite:rms ^ 150 ^ 95\n"},
    };
    for (const Case& c : cases) {
        // Clears the sources, texts and list of the case before, so that no file left over can
        // cause or hide an error.
        SetUp();
        // Without a table of its own the case keeps the one SetUp has just written.
        if (c.table) Write("clips.txt", c.table);
        Write("voices.txt", c.voices);
        std::vector<std::string> names;
        for (const auto& [name, text] : c.files) {
            Write(name, text);
            names.push_back(name);
        }
        const TRun run = Check(names);
        // EXPECT and not ASSERT, so one wrong case does not keep the rest from running; the label
        // tells which it was.
        EXPECT_NE(run.Status, 0) << c.what;
        EXPECT_NE(run.Output.find(c.error), std::string::npos)
            << c.what << ": expected '" << c.error << "' in:\n"
            << run.Output;
    }
}

TEST_F(SpeechSources, RewritesOnlyTheTextsThatChanged) {
    // Two lines make four texts. The second version below changes only the Czech half of 1101.
    Write("Room.lines", "1100^1^Hello.|Ahoj.^0\n1101^1^Bye.|Čau.^0\n");
    ASSERT_EQ(Check({"Room.lines"}).Status, 0);
    const fs::path texts = folder / "texts";
    const auto before1100 = fs::last_write_time(texts / "1100_1.txt");
    const auto before1101 = fs::last_write_time(texts / "1101_2.txt");
    // More than a second, so that a rewritten file gets a different time even where the file
    // system stores whole seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    Write("Room.lines", "1100^1^Hello.|Ahoj.^0\n1101^1^Bye.|Nazdar.^0\n");
    ASSERT_EQ(Check({"Room.lines"}).Status, 0);
    EXPECT_EQ(fs::last_write_time(texts / "1100_1.txt"), before1100);
    EXPECT_NE(fs::last_write_time(texts / "1101_2.txt"), before1101);
    // The new time alone would also fit a file written again with its old words.
    EXPECT_EQ(Read(texts / "1101_2.txt"), "Nazdar.\n");
}

}  // namespace
