// Speech playback: one clip at a time, and what stopping the speech does to the spoken line.
#include "sound/speech.h"

#include <gtest/gtest.h>

#include "platform/headless_sound_device.h"
#include "platform/headless_speech_device.h"
#include "shell/game_speech.h"
#include "tests/dialog/dialog_fixture.h"

namespace vorn::testing {
namespace {

// Checks the speech player first by itself and then through the game's speech layer, which also
// has to silence effects and close the spoken line. A rig passes a settable clock to a headless
// speech device and that device to the player, so a clip runs out when a test advances the clock,
// and the device log shows the order of calls. The player resolves each game path through the
// rig's set of known files. The table-driven test puts game state around the same rig and looks at
// what a single stop leaves behind.
struct SpeechRig {
    SpeechRig()
        : device(clock, 1000), player(device, [this](const std::string& path) {
              // Keeps what follows the last backslash, so "DATA\SPEECH\A_1.mp3" becomes
              // "/data/A_1.mp3". A path that is not in the set gives an empty string, which is how
              // a missing file looks to the player.
              return files.count(path) ? "/data/" + path.substr(path.rfind('\\') + 1)
                                       : std::string();
          }) {
        clock.SetTickCount(50000);
    }
    // Declaration order matters: members are built in this order, and the device needs the clock
    // just as the player needs the device.
    THeadlessClock clock;
    std::set<std::string> files{"DATA\\SPEECH\\A_1.mp3", "DATA\\SPEECH\\B_1.mp3",
                                "DATA\\SPEECH\\AntHelp0_1.mp3", "DATA\\SPEECH\\Bad_1.mp3"};
    HeadlessSpeechDevice device;
    TSpeechPlayer player;
};

TEST(SpeechPlayer, StartingAClipStopsAndFreesTheOneBefore) {
    SpeechRig r;
    EXPECT_TRUE(r.player.PlayMP3("DATA\\SPEECH\\A_1.mp3"));
    EXPECT_TRUE(r.player.PlayMP3("DATA\\SPEECH\\B_1.mp3"));
    EXPECT_EQ(r.device.Log,
              (std::vector<std::string>{"load A_1.mp3", "play A_1.mp3", "stop A_1.mp3",
                                        "free A_1.mp3", "load B_1.mp3", "play B_1.mp3"}));
    EXPECT_EQ(r.device.LoadedCount(), 1u);
    EXPECT_EQ(r.player.SpeechFile(), "DATA\\SPEECH\\B_1.mp3");
    EXPECT_TRUE(r.player.IsPlayingMP3());
    r.clock.Advance(1000);
    EXPECT_FALSE(r.player.IsPlayingMP3());
    // A finished clip stays loaded until the next start or stop.
    EXPECT_EQ(r.device.LoadedCount(), 1u);
}

TEST(SpeechPlayer, AMissingFileStopsTheClipAndPlaysNothing) {
    SpeechRig r;
    ASSERT_TRUE(r.player.PlayMP3("DATA\\SPEECH\\A_1.mp3"));
    // The failed start still ends clip A, so the checks below find no loaded clip and no channel.
    EXPECT_FALSE(r.player.PlayMP3("DATA\\SPEECH\\Missing_1.mp3"));
    EXPECT_FALSE(r.player.IsPlayingMP3());
    EXPECT_EQ(r.device.LoadedCount(), 0u);
    EXPECT_EQ(r.player.SpeechChannel(), -1);
    EXPECT_EQ(r.player.SpeechFile(), "");
}

TEST(SpeechPlayer, StopWithNothingPlayedReportsFalse) {
    SpeechRig r;
    EXPECT_FALSE(r.player.StopMP3());
    EXPECT_EQ(r.player.SpeechChannel(), -1);
    EXPECT_TRUE(r.device.Log.empty());
    ASSERT_TRUE(r.player.PlayMP3("DATA\\SPEECH\\A_1.mp3"));
    EXPECT_TRUE(r.player.StopMP3());
}

TEST(SpeechPlayer, AClipTheDeviceCannotDecodeIsOverAtOnce) {
    SpeechRig r;
    r.device.Undecodable = {"Bad_1.mp3"};
    EXPECT_FALSE(r.player.PlayMP3("DATA\\SPEECH\\Bad_1.mp3"));
    EXPECT_FALSE(r.player.IsPlayingMP3());
    // Unlike a missing file, a clip that cannot be decoded leaves its name as the current speech
    // file.
    EXPECT_EQ(r.player.SpeechFile(), "DATA\\SPEECH\\Bad_1.mp3");
}

struct StopCase {
    const char* Name;
    bool UserRoom;
    bool LineWithClip;
    bool Keep;
    bool ClipCut;
    bool LineEnds;
};

class StopSpeechCase : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSpeechCase, SilencesEffectsAndEndsWhatItShould) {
    const StopCase& c = GetParam();
    SpeechRig r;
    HeadlessSoundDevice waves;
    TGameSpeech seam(r.player, waves, r.clock);
    GameState game;
    game.room.IsUserRoom = c.UserRoom;
    TReplika line;
    line.Text = "A|A";
    game.room.DialogLines = {line};
    if (c.LineWithClip) {
        seam.PlaySpeechFile(game, "DATA\\SPEECH\\A_1.mp3");
        game.lines.CurrentLine = 0;
        game.lines.SpeechStarted = true;
        // Zero differs from the time of the stop, so the equality check further down shows that
        // StopSpeech wrote the end time.
        game.lines.LineEndTime = 0;
    } else {
        seam.PlaySpeechFile(game, "DATA\\SPEECH\\AntHelp0_1.mp3");
    }
    game.lines.KeepSpeechOnce = c.Keep;
    waves.AddWave("Step", 44100 * 10, true, 1);
    waves.PlayWave("Step", 22050);
    ASSERT_EQ(waves.PlayingCount("Step"), 1);
    // Only 100 of the clip's 1000 ms pass, so a silent player below means the clip was cut and did
    // not run out.
    r.clock.Advance(100);
    seam.StopSpeech(game);
    EXPECT_EQ(waves.PlayingCount("Step"), 0);
    EXPECT_EQ(!r.player.IsPlayingMP3(), c.ClipCut);
    // With no spoken line set up, CurrentLine has to be negative whatever LineEnds says.
    EXPECT_EQ(game.lines.CurrentLine < 0, c.LineEnds || !c.LineWithClip);
    if (c.LineEnds) {
        EXPECT_EQ(game.lines.LineEndTime, r.clock.GetTickCount());
        EXPECT_EQ(game.moves.LastActivityTime, r.clock.GetTickCount());
    }
    // The keep request covers one stop: it is cleared even when it saved the line.
    EXPECT_FALSE(game.lines.KeepSpeechOnce);
}

INSTANTIATE_TEST_SUITE_P(
    Speech, StopSpeechCase,
    ::testing::Values(StopCase{"map_help_is_cut", false, false, false, true, false},
                      StopCase{"help_kept_in_a_custom_room", true, false, false, false, false},
                      StopCase{"line_with_clip_ends", false, true, false, true, true},
                      StopCase{"walk_keeps_the_line_once", false, true, true, false, false}),
    [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace vorn::testing
