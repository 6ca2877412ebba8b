// One clip made the way the build makes it (content/speech/make_clip.cmake) with the recorded
// voices: the same text gives the same bytes, Czech is read with its diacritics, a text the
// voice cannot read stops the clip, and the pitch, tempo and level asked for are what sounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/speech/clip_stats.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;

// Language goes to the script as LANGUAGE: 2 with the Czech voices, 1 with the English ones. The
// level test also picks its sentence by it.
struct TVoice {
    std::string Engine;
    std::string Name;
    int Language = 1;
};

// Status stays -1 when the command could not be started. Otherwise it is what pclose returned, an
// encoded wait status, so compare it with 0 only. Clip is the path asked for, and a file need not
// exist there.
struct TClipRun {
    int Status = -1;
    std::string Output;
    fs::path Clip;
};

class MakeClip : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests running at the same time out of each
        // other's folder.
        folder = fs::temp_directory_path() /
                 ("vorn-make-clip-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Leaves name.txt and name.mp3 in the folder, so a second call with the same name overwrites
    // the first. The text travels in a file and never passes through the shell's quoting. Pitch is
    // in hundredths of a semitone (1200 is an octave up), tempo in percent and level in dB.
    TClipRun Make(const std::string& name, const TVoice& voice, const std::string& text,
                  int pitch = 0, int tempo = 100, const std::string& level = "-23") {
        const fs::path textFile = folder / (name + ".txt");
        std::ofstream(textFile, std::ios::binary) << text << "\n";
        TClipRun run;
        run.Clip = folder / (name + ".mp3");
        const std::string command =
            std::string("'") + VORN_CMAKE_COMMAND + "' -DFESTIVAL=" + VORN_TEXT2WAVE +
            " -DFLITE=" + VORN_FLITE + " -DICONV=" + VORN_ICONV + " -DSOX=" + VORN_SOX +
            " -DLAME=" + VORN_LAME + " -DENGINE=" + voice.Engine + " -DVOICE=" + voice.Name +
            " -DLANGUAGE=" + std::to_string(voice.Language) + " -DPITCH=" + std::to_string(pitch) +
            " -DTEMPO=" + std::to_string(tempo) + " -DLEVEL=" + level +
            " -DPEAK=-1.5 '-DTEXT=" + textFile.string() + "' '-DOUT=" + run.Clip.string() +
            "' -DFROM=test -P '" + VORN_SPEECH_SOURCE_DIR + "/make_clip.cmake' 2>&1";
        // The command ends in 2>&1, so the script's error messages land in Output, where the
        // failure tests look for them. The pipe is read to its end before pclose collects the
        // status.
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) run.Output += buffer;
        run.Status = ::pclose(pipe);
        return run;
    }

    // A missing file reads as an empty string.
    static std::string Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path folder;
};

const TVoice kCzech{"festival", "czech_ph", 2};
const TVoice kCzechLady{"festival", "czech_dita", 2};
const TVoice kEnglishFestival{"festival", "cmu_us_slt_arctic_hts", 1};
const TVoice kEnglishFlite{"flite", "rms", 1};

TEST_F(MakeClip, TheSameTextGivesTheSameBytes) {
    const struct {
        TVoice voice;
        const char* text;
    } cases[] = {{kCzech, "Ještě jedno postrčení."},
                 {kEnglishFestival, "One more push."},
                 {kEnglishFlite, "One more push."}};
    for (const auto& c : cases) {
        // Pitch and tempo are moved off their defaults, so the comparison covers those settings as
        // well.
        const TClipRun first = Make("first", c.voice, c.text, -300, 85);
        const TClipRun second = Make("second", c.voice, c.text, -300, 85);
        ASSERT_EQ(first.Status, 0) << c.voice.Name << ": " << first.Output;
        ASSERT_EQ(second.Status, 0) << c.voice.Name << ": " << second.Output;
        const std::string bytes = Bytes(first.Clip);
        // Without this, two empty or missing clips would compare as equal.
        EXPECT_GT(bytes.size(), 1000u) << c.voice.Name;
        EXPECT_EQ(bytes, Bytes(second.Clip)) << c.voice.Name;
        // Nothing is left beside the clip.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4)
            << c.voice.Name;
    }
}

// The Czech voices read ISO-8859-2: long vowels are spoken longer than short ones, and UTF-8
// read as ISO-8859-2 would spell every byte of a letter and last several times as long.
TEST_F(MakeClip, CzechIsSpokenWithItsDiacritics) {
    for (const TVoice& voice : {kCzech, kCzechLady}) {
        const TClipRun with = Make("with", voice, "Příliš žluťoučký kůň úpěl ďábelské ódy.");
        const TClipRun without = Make("without", voice, "Prilis zlutoucky kun upel dabelske ody.");
        ASSERT_EQ(with.Status, 0) << with.Output;
        ASSERT_EQ(without.Status, 0) << without.Output;
        const double longer = ClipStats(with.Clip).Seconds;
        const double shorter = ClipStats(without.Clip).Seconds;
        // Both sentences are the same but for the marks. The lower bound fails if the marks are
        // lost on the way to the voice, the upper one if letters are spelled out byte by byte: a
        // plain reading of 3 s allows 3.2 to 4.5 s.
        EXPECT_GT(longer, shorter + 0.2) << voice.Name;
        EXPECT_LT(longer, shorter * 1.5) << voice.Name;
    }
}

TEST_F(MakeClip, StopsOnACharacterTheVoiceCannotRead) {
    const struct {
        TVoice voice;
        const char* text;
        // The é is outside ASCII. In the Czech text the ů is fine, and it is the long dash that
        // ISO-8859-2 lacks.
        const char* charset;
    } cases[] = {{kEnglishFlite, "A café.", "ASCII"}, {kCzech, "Dům – dva.", "ISO-8859-2"}};
    for (const auto& c : cases) {
        const TClipRun run = Make("Bad_1", c.voice, c.text);
        EXPECT_NE(run.Status, 0) << c.text;
        // The message has to name the clip and, in brackets, the value given as FROM, which Make
        // sets to test.
        EXPECT_NE(run.Output.find("Bad_1.mp3 (test)"), std::string::npos) << run.Output;
        EXPECT_NE(run.Output.find(std::string("not in ") + c.charset), std::string::npos)
            << run.Output;
        EXPECT_FALSE(fs::exists(run.Clip)) << c.text;
    }
}

TEST_F(MakeClip, StopsOnAVoiceThatIsNotThere) {
    // The first is an unknown voice of a known engine; the second names an engine for which the
    // command passes no program.
    for (const TVoice& voice : {TVoice{"festival", "czech_nobody", 2}, TVoice{"espeak", "m3", 1}}) {
        const TClipRun run = Make("Nobody_2", voice, "Ahoj.");
        EXPECT_NE(run.Status, 0) << voice.Name;
        EXPECT_NE(run.Output.find("Nobody_2.mp3 (test)"), std::string::npos) << run.Output;
        EXPECT_FALSE(fs::exists(run.Clip)) << voice.Name;
    }
}

// An octave up doubles the voice's pitch; half the tempo doubles the length, the pitch kept.
TEST_F(MakeClip, MovesTheVoiceToItsPitchAndTempo) {
    const char* text = "Jsem tady, kde je ta kapka?";
    const TClipRun plain = Make("plain", kCzech, text);
    // Only one setting moves in each run, so the other measure must stay where the plain clip has
    // it.
    const TClipRun high = Make("high", kCzech, text, 1200, 100);
    const TClipRun slow = Make("slow", kCzech, text, 0, 50);
    for (const TClipRun* run : {&plain, &high, &slow}) ASSERT_EQ(run->Status, 0) << run->Output;
    const TClipStats p = ClipStats(plain.Clip);
    const TClipStats h = ClipStats(high.Clip);
    const TClipStats s = ClipStats(slow.Clip);
    // MedianPitch gives 0 for a clip with no voiced frame, and the ratios below divide by this
    // value.
    ASSERT_GT(p.Pitch, 60.0);
    EXPECT_NEAR(h.Pitch / p.Pitch, 2.0, 0.2);
    EXPECT_NEAR(h.Seconds / p.Seconds, 1.0, 0.1);
    EXPECT_NEAR(s.Seconds / p.Seconds, 2.0, 0.25);
    EXPECT_NEAR(s.Pitch / p.Pitch, 1.0, 0.1);
}

// The words are set to the level asked for, whatever the voice's own level.
TEST_F(MakeClip, SetsTheWordsToTheLevelAskedFor) {
    for (const TVoice& voice : {kCzech, kCzechLady, kEnglishFestival, kEnglishFlite}) {
        const std::string text = voice.Language == 2 ? "Výborně, máme to!" : "Great, we did it!";
        for (const char* level : {"-23", "-30"}) {
            // The same file name is used for each voice and level, so the status is checked before
            // measuring.
            const TClipRun run = Make("level", voice, text, 0, 100, level);
            ASSERT_EQ(run.Status, 0) << run.Output;
            // The two levels lie 7 dB apart and the tolerance is 1 dB, so a clip left at the
            // voice's own level could not pass both.
            EXPECT_NEAR(ClipStats(run.Clip).WordsLevel, std::stod(level), 1.0)
                << voice.Name << " at " << level;
        }
    }
}

}  // namespace
}  // namespace vorn::testing
