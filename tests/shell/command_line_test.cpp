/*
 * Checks how the arguments are split into the program's own options and the first parameter, and
 * what is then made of the speech switch and the data folder. The wrapping of message text is
 * tested here as well. Most tests walk a table of inputs and expected results, and print the input
 * when a row fails.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "shell/message_text.h"

namespace vorn {
namespace {

// Each row passes through SplitCommandLine before KeepSpeechPacked, so the choice of the first
// parameter is tested together with the comparison. The eight switches are two words, each with a
// dash, a slash, a backslash or nothing in front.
TEST(SpeechSwitch, TheEightSwitchesInAnyCaseKeepTheSpeechPacked) {
    struct Case {
        std::vector<std::string> arguments;
        bool silent;
    };
    // --window takes no value, so the nomp3 after it is the first parameter. --script takes nomp3
    // as its value, which leaves x as the first parameter and the result false.
    const Case cases[] = {
        {{"-nospeech"}, true},
        {{"-nomp3"}, true},
        {{"/nospeech"}, true},
        {{"/nomp3"}, true},
        {{"\\nospeech"}, true},
        {{"\\nomp3"}, true},
        {{"nospeech"}, true},
        {{"nomp3"}, true},
        {{"-NoSpeech"}, true},
        {{"/NOMP3"}, true},
        {{}, false},                          // no parameter: speech is unpacked
        {{"speech"}, false},                  // any other first parameter counts as none
        {{"--nospeech"}, false},              // an option of ours, not the parameter
        {{"-nospeech "}, false},              // compared whole, not trimmed
        {{"x", "-nospeech"}, false},          // only the first parameter counts
        {{"--window", "nomp3"}, true},        // our options never are the first parameter
        {{"--script", "nomp3", "x"}, false},  // ... nor are their values
        {{"--data=DATA", "-nomp3"}, true},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets make a trailing space visible in the failure message.
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        EXPECT_EQ(KeepSpeechPacked(SplitCommandLine(c.arguments).FirstParameter), c.silent)
            << shown;
    }
}

TEST(CommandLine, OurOptionsKeepTheirValuesAndOrder) {
    // The word second is neither an option nor the first parameter, so it turns up in neither
    // result.
    const TCommandLine line =
        SplitCommandLine({"nospeech", "--window", "--script", "run.txt", "second", "--data=D"});
    EXPECT_EQ(line.FirstParameter, "nospeech");
    const std::vector<std::string> expected = {"--window", "--script", "run.txt", "--data=D"};
    EXPECT_EQ(line.Options, expected);
}

// A single dash does not decide the matter: -h goes to the options, while -nospeech counts as a
// parameter.
TEST(CommandLine, ShortHelpIsAnOptionOfOursNotTheFirstParameter) {
    const TCommandLine line = SplitCommandLine({"-h", "nospeech"});
    EXPECT_EQ(line.Options, std::vector<std::string>{"-h"});
    EXPECT_EQ(line.FirstParameter, "nospeech");
}

TEST(CommandLine, TheDataFolderMayEndInASeparator) {
    const std::filesystem::path here = std::filesystem::current_path();
    struct Case {
        std::filesystem::path data;
        std::filesystem::path folder;
    };
    // Paths compare element by element, and DATA/ has an empty last element that DATA lacks, so a
    // separator left at the end fails the row. Relative paths are expected below the current
    // folder, with dot parts resolved; an empty path stays empty.
    const Case cases[] = {
        {"DATA", here / "DATA"},
        {"DATA/", here / "DATA"},
        {"DATA//", here / "DATA"},
        {"games/vorn/Data/", here / "games" / "vorn" / "Data"},
        {"./games/../DATA", here / "DATA"},
        {"/opt/vorn/DATA/", "/opt/vorn/DATA"},
        {"/opt/vorn/DATA", "/opt/vorn/DATA"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DataFolderOption(c.data), c.folder) << c.data;
}

TEST(MessageText, LongLinesWrapAtSpacesAndLongPathsAfterTheirSeparators) {
    struct Case {
        std::string text;
        std::size_t columns;
        std::string wrapped;
    };
    // At 9 columns "one two" takes 7 and adding " three" would make 13, so the line breaks at the
    // space, which is dropped. In the path row games/vorn/DATA/ fills its 16 columns exactly, and
    // the separator stays at the end of its line.
    const Case cases[] = {
        {"short enough", 20, "short enough"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"one two\n\nthree four", 9, "one two\n\nthree\nfour"},  // its own breaks stay
        {"a /home/player/games/vorn/DATA/LEVELS/Rooms.vrm b", 16,
         "a /home/player/\ngames/vorn/DATA/\nLEVELS/Rooms.vrm\nb"},
        {"abcdefghijkl", 5, "abcde\nfghij\nkl"},  // no separator: cut at the line's end
        {"\xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88", 9,
         "\xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD\nk\xC5\xAF\xC5\x88"},  // letters, not bytes
        {"", 10, ""},
    };
    for (const Case& c : cases) {
        const std::string wrapped = WrapMessageText(c.text, c.columns);
        EXPECT_EQ(wrapped, c.wrapped) << c.text;
    }
}

}  // namespace
}  // namespace vorn
