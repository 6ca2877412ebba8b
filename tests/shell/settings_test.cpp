/*
 * Checks how the game's settings get from Options.dat into memory, change there and go back to
 * disk. Parsing and formatting are tested on plain lines first, then LoadSettings, SaveSettings
 * and ToggleLanguage on a real file in a temporary folder. A load fills the language, the intro
 * flag and the settings; a save combines them with the length of the current run. The volume keys
 * are tested without files, through a recorder that stands in for the mixer.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/text_files.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

TEST(ParseSettingsTest, ReadsEachLineAsTheGameWroteIt) {
    struct Case {
        const char* what;
        Lines lines;
        // In order: the language (1 English, 2 Czech), the first-run mark, the stored play time,
        // the sound volume and the music volume.
        TSettingsFile expected;
    };
    // The two kinds of number fail differently: a play time that can't be read becomes 0, a volume
    // becomes 65535, and missing lines count as unreadable. A volume that fits in 32 bits keeps
    // its low 16, so 70000 gives 70000 - 65536 = 4464 and -1 gives 65535, but 4294967296 is one
    // too large and falls back to 65535. An empty file is not a first run, unlike a missing one.
    const Case cases[] = {
        {"normal", {"EN", "O", "1234", "30000", "40000"}, {1, false, 1234, 30000, 40000}},
        {"fresh", {"cz", "x", "whatever", "30000", "40000"}, {2, true, 0, 30000, 40000}},
        {"marker hides play time", {"CZ", "X", "999", "1", "2"}, {2, true, 0, 1, 2}},
        {"spaces around cz", {"Cz   ", " o ", " 77 ", "0", "65535"}, {2, false, 77, 0, 65535}},
        {"tab before x", {"\tEN", "\tx\t", "5", "512", "1024"}, {1, true, 0, 512, 1024}},
        {"unknown language", {"de", "O", "5", "100", "200"}, {1, false, 5, 100, 200}},
        {"volume keeps low 16 bits", {"EN", "O", "0", "65536", "70000"}, {1, false, 0, 0, 4464}},
        {"negative volume", {"EN", "O", "0", "-1", "+7"}, {1, false, 0, 65535, 7}},
        {"volumes are not trimmed", {"EN", "O", "0", " 100", "200 "}, {1, false, 0, 65535, 65535}},
        {"bad numbers", {"EN", "O", "12a", "loud", ""}, {1, false, 0, 65535, 65535}},
        {"too big", {"EN", "O", "99999999999", "4294967296", "1"}, {1, false, 0, 65535, 1}},
        {"short file", {"cz", "O"}, {2, false, 0, 65535, 65535}},
        {"empty file", {}, {1, false, 0, 65535, 65535}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSettings(c.lines), c.expected) << c.what;
}

TEST(SettingsLinesTest, WritesFiveLines) {
    // The play time is 2^32 here, so writing it through a 32-bit number would give 0.
    EXPECT_EQ(SettingsLines(2, 4294967296ull, 30000, 40000),
              (Lines{"CZ", "O", "4294967296", "30000", "40000"}));
    EXPECT_EQ(SettingsLines(1, 0, 0, 65535), (Lines{"EN", "O", "0", "0", "65535"}));
    // A language number that is neither 1 nor 2 is written as English, matching how an unknown
    // name is read.
    EXPECT_EQ(SettingsLines(7, 3, 1, 2), (Lines{"EN", "O", "3", "1", "2"}));
}

TEST(TotalPlayTimeTest, RoundsTheRunToTheNearestSecondHalvesToEven) {
    struct Case {
        std::uint32_t stored;
        std::uint32_t runMs;
        std::uint64_t total;
    };
    // Halves go to the even second: 500 ms gives 0, while 1500 and 2500 ms both give 2. In the
    // last row the run rounds to 4294967 s, and the sum no longer fits in 32 bits, so the total
    // must be 64 bits wide.
    const Case cases[] = {
        {0, 0, 0},    {0, 499, 0},  {0, 500, 0},    {0, 501, 1},
        {0, 1500, 2}, {0, 2500, 2}, {10, 2501, 13}, {4294967295u, 4294967295u, 4299262262ull},
    };
    for (const Case& c : cases) {
        SettingsState settings;
        settings.StoredPlayTime = c.stored;
        EXPECT_EQ(TotalPlayTime(settings, c.runMs), c.total) << c.stored << " + " << c.runMs;
    }
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder_.Base = fs::temp_directory_path() /
                       ("vorn-settings-" + std::to_string(getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_.Base);
        // Options.dat itself is not created, so a test that doesn't write it starts without a
        // settings file.
        fs::create_directories(folder_.Base / "Data");
    }
    void TearDown() override { fs::remove_all(folder_.Base); }
    fs::path File() const { return folder_.Base / "Data" / "Options.dat"; }
    // Binary mode keeps the CRLF ends as given. The temporary stream closes at the end of the
    // statement, so the bytes are on disk before the test loads them.
    void WriteFile(const std::string& bytes) { std::ofstream(File(), std::ios::binary) << bytes; }

    TGameFolder folder_;
};

TEST_F(SettingsFileTest, FreshInstallationIsReadAndRewrittenAtOnce) {
    WriteFile("cz\r\nx\r\nanything\r\n30000\r\n40000\r\n");
    TLanguageState language;
    // Starts as the opposite of the expected result, so the check below proves that the load sets
    // it.
    bool introSkippable = true;
    SettingsState settings;
    const TSettingsFile file = LoadSettings(folder_, language, introSkippable, settings);
    EXPECT_TRUE(file.FirstRun);
    EXPECT_EQ(language.Language, LanguageCzech);
    EXPECT_FALSE(introSkippable);
    EXPECT_EQ(settings.StoredPlayTime, 0u);
    EXPECT_EQ(settings.SoundVolume, 30000);
    EXPECT_EQ(settings.MusicVolume, 40000);
    EXPECT_TRUE(settings.SettingsRead);

    // 3600 ms round to 4 s on top of a stored 0. Saving also replaces the "x" mark by "O", which
    // ends the first run.
    ASSERT_TRUE(SaveSettings(folder_, language, settings, 3600));
    EXPECT_EQ(ReadWholeFile(File()), std::string("CZ\r\nO\r\n4\r\n30000\r\n40000\r\n"));

    // The next start is a normal one and carries the play time on.
    TLanguageState again;
    SettingsState next;
    // The intro flag still holds false from the first load, so this load must turn it on.
    EXPECT_FALSE(LoadSettings(folder_, again, introSkippable, next).FirstRun);
    EXPECT_TRUE(introSkippable);
    EXPECT_EQ(next.StoredPlayTime, 4u);
}

TEST_F(SettingsFileTest, MissingFileMeansFirstRunWithDefaults) {
    // Language and volume begin away from their defaults: a load that merely left them alone when
    // the file is missing would fail here.
    TLanguageState language{LanguageCzech};
    bool introSkippable = true;
    SettingsState settings;
    settings.SoundVolume = 5;
    const TSettingsFile file = LoadSettings(folder_, language, introSkippable, settings);
    EXPECT_EQ(file, (TSettingsFile{1, true, 0, 65535, 65535}));
    EXPECT_EQ(language.Language, LanguageEnglish);
    EXPECT_FALSE(introSkippable);
    EXPECT_EQ(settings.SoundVolume, 65535);
}

TEST_F(SettingsFileTest, FolderNamesMatchInAnyCase) {
    fs::rename(folder_.Base / "Data", folder_.Base / "data");
    std::ofstream(folder_.Base / "data" / "OPTIONS.DAT", std::ios::binary)
        << "CZ\r\nO\r\n10\r\n1\r\n2\r\n";
    TLanguageState language;
    bool introSkippable = false;
    SettingsState settings;
    LoadSettings(folder_, language, introSkippable, settings);
    EXPECT_EQ(language.Language, LanguageCzech);
    EXPECT_EQ(settings.StoredPlayTime, 10u);
    // The save must find the existing file by the same loose match. On a file system that tells
    // case apart, writing to Data/Options.dat would fail or leave a second file, and the next load
    // could pick the wrong one.
    ASSERT_TRUE(SaveSettings(folder_, language, settings, 0));
    EXPECT_EQ(ReadWholeFile(folder_.Base / "data" / "OPTIONS.DAT"),
              std::string("CZ\r\nO\r\n10\r\n1\r\n2\r\n"));
}

TEST_F(SettingsFileTest, TwoLanguageTogglesWriteTwiceAndReturn) {
    TLanguageState language;
    SettingsState settings;
    settings.StoredPlayTime = 100;
    // No file exists yet, so the toggle has to create it.
    ASSERT_TRUE(ToggleLanguage(folder_, language, settings, 2000));
    EXPECT_EQ(language.Language, LanguageCzech);
    EXPECT_EQ(ReadWholeFile(File()), std::string("CZ\r\nO\r\n102\r\n65535\r\n65535\r\n"));
    // The time passed is that of the whole run, not the time since the last save. Saving leaves
    // StoredPlayTime at 100, so this gives 100 + 3 = 103; adding the first 2 s to it as well would
    // give 105.
    ASSERT_TRUE(ToggleLanguage(folder_, language, settings, 3000));
    EXPECT_EQ(language.Language, LanguageEnglish);
    EXPECT_EQ(ReadWholeFile(File()), std::string("EN\r\nO\r\n103\r\n65535\r\n65535\r\n"));
}

TEST_F(SettingsFileTest, UnwritableFolderIsReported) {
    // Without its folder the file can't be opened for writing; the failure must come back as an
    // error with a text.
    fs::remove_all(folder_.Base / "Data");
    const Result<void> saved = SaveSettings(folder_, TLanguageState{}, SettingsState{}, 0);
    ASSERT_FALSE(saved);
    EXPECT_FALSE(saved.Error().Describe().empty());
}

// Records what reaches the mixer.
class TRecordingVolume : public TVolumeOutput {
  public:
    // Values are kept in the order of the calls, so tests see steps in between and repeated
    // values, not just the final volume.
    void SetWaveVolume(std::uint16_t volume) override { Wave.push_back(volume); }
    void SetSynthVolume(std::uint16_t volume) override { Synth.push_back(volume); }
    std::vector<std::uint16_t> Wave;
    std::vector<std::uint16_t> Synth;
};

TEST(VolumeKeysTest, HoldingAKeySweepsTheWholeRangeAndStops) {
    struct Case {
        const char* what;
        VolumeKeys keys;
        std::uint16_t start;
        int ticksToEnd;
        std::uint16_t end;
    };
    // One tick moves the volume by 512. From 65535 down, 127 ticks leave 511 and the 128th stops
    // at 0; from 0 up, 127 ticks reach 65024 and the 128th stops at 65535. Without the stop a
    // 16-bit volume would wrap to the other end.
    const Case cases[] = {
        {"F5 down from full", {.SoundDown = true}, 65535, 128, 0},
        {"F6 up from zero", {.SoundUp = true}, 0, 128, 65535},
        {"F7 down from full", {.MusicDown = true}, 65535, 128, 0},
        {"F8 up from zero", {.MusicUp = true}, 0, 128, 65535},
    };
    for (const Case& c : cases) {
        SettingsState settings;
        settings.SoundVolume = settings.MusicVolume = c.start;
        const bool music = c.keys.MusicDown || c.keys.MusicUp;
        TRecordingVolume output;
        // The five ticks past the end show that a key still held leaves the volume there.
        for (int tick = 1; tick <= c.ticksToEnd + 5; ++tick) {
            HandleVolumeKeys(settings, c.keys, 1000 + tick, output);
            const std::uint16_t volume = music ? settings.MusicVolume : settings.SoundVolume;
            if (tick == c.ticksToEnd - 1) {
                EXPECT_NE(volume, c.end) << c.what;
            }
            if (tick >= c.ticksToEnd) {
                EXPECT_EQ(volume, c.end) << c.what << " tick " << tick;
            }
        }
        const auto& applied = music ? output.Synth : output.Wave;
        // The mixer is called on every tick the key is held, even when the volume no longer
        // changes: 128 + 5 = 133 calls.
        EXPECT_EQ(applied.size(), static_cast<size_t>(c.ticksToEnd + 5)) << c.what;
        EXPECT_EQ(applied.back(), c.end) << c.what;
        EXPECT_EQ(music ? settings.SoundVolume : settings.MusicVolume, c.start) << c.what;
        // The bar's time is renewed on every such tick too, so it ends at 1133, the time of the
        // last tick.
        EXPECT_EQ(music ? settings.MusicBarShownAt : settings.SoundBarShownAt,
                  1000u + c.ticksToEnd + 5)
            << c.what;
    }
}

TEST(VolumeKeysTest, OneTickOfSeveralKeys) {
    struct Case {
        const char* what;
        VolumeKeys keys;
        std::uint16_t sound, music;  // before
        // Times at which the bars were last shown; 0 stands for a hidden bar.
        std::uint32_t soundBar, musicBar;
        std::uint16_t soundAfter, musicAfter;
        std::uint32_t soundBarAfter, musicBarAfter;
        std::vector<std::uint16_t> wave, synth;
    };
    // Down is applied before up, and both results reach the mixer. From 100, down stops at 0 and
    // up then gives 512; the other order would give 612 and then 100. Showing one bar clears the
    // other's time, and with both kinds of key held the music bar is the one left. A held chord
    // changes nothing, not even the bars.
    const Case cases[] = {
        {"F7 hides the sound bar",
         {.MusicDown = true},
         1000,
         1000,
         40,
         0,
         1000,
         488,
         0,
         77,
         {},
         {488}},
        {"F5 hides the music bar",
         {.SoundDown = true},
         1000,
         1000,
         0,
         40,
         488,
         1000,
         77,
         0,
         {488},
         {}},
        {"F5 and F6 cancel out",
         {.SoundDown = true, .SoundUp = true},
         1000,
         1000,
         0,
         0,
         1000,
         1000,
         77,
         0,
         {488, 1000},
         {}},
        {"F5 and F6 at the bottom end",
         {.SoundDown = true, .SoundUp = true},
         100,
         9,
         0,
         0,
         512,
         9,
         77,
         0,
         {0, 512},
         {}},
        {"F6 and F8: the music bar wins",
         {.SoundUp = true, .MusicUp = true},
         0,
         0,
         0,
         0,
         512,
         512,
         0,
         77,
         {512},
         {512}},
        {"chord held: nothing",
         {.SoundDown = true, .MusicUp = true, .ChordHeld = true},
         1000,
         1000,
         40,
         0,
         1000,
         1000,
         40,
         0,
         {},
         {}},
        {"no key: nothing", {}, 1000, 1000, 40, 0, 1000, 1000, 40, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SettingsState settings;
        settings.SoundVolume = c.sound;
        settings.MusicVolume = c.music;
        settings.SoundBarShownAt = c.soundBar;
        settings.MusicBarShownAt = c.musicBar;
        TRecordingVolume output;
        HandleVolumeKeys(settings, c.keys, 77, output);
        EXPECT_EQ(settings.SoundVolume, c.soundAfter) << c.what;
        EXPECT_EQ(settings.MusicVolume, c.musicAfter) << c.what;
        EXPECT_EQ(settings.SoundBarShownAt, c.soundBarAfter) << c.what;
        EXPECT_EQ(settings.MusicBarShownAt, c.musicBarAfter) << c.what;
        // Comparing whole lists also proves that a volume whose keys are not held is not sent
        // again.
        EXPECT_EQ(output.Wave, c.wave) << c.what;
        EXPECT_EQ(output.Synth, c.synth) << c.what;
    }
}

}  // namespace
}  // namespace vorn
