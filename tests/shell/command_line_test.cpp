#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(SpeechSwitch, TheEightSwitchesInAnyCaseKeepTheSpeechPacked) {
    struct Case {
        std::vector<std::string> arguments;
        bool silent;
    };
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
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        EXPECT_EQ(KeepSpeechPacked(SplitCommandLine(c.arguments).FirstParameter), c.silent)
            << shown;
    }
}

TEST(CommandLine, OurOptionsKeepTheirValuesAndOrder) {
    const TCommandLine line =
        SplitCommandLine({"nospeech", "--window", "--script", "run.txt", "second", "--data=D"});
    EXPECT_EQ(line.FirstParameter, "nospeech");
    const std::vector<std::string> expected = {"--window", "--script", "run.txt", "--data=D"};
    EXPECT_EQ(line.Options, expected);
}

}  // namespace
}  // namespace vorn
