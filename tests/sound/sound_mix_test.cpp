// The player's volumes over effects, speech and music on the headless devices, and the music's
// dip while a line is spoken.
#include "sound/sound_mix.h"

#include <gtest/gtest.h>

#include "platform/headless_kit.h"
#include "platform/headless_music_device.h"
#include "platform/headless_sound_device.h"
#include "platform/headless_speech_device.h"
#include "sound/speech.h"

namespace vorn {
namespace {

struct Rig {
    THeadlessClock clock;
    HeadlessSoundDevice effects;
    HeadlessSpeechDevice speech{clock, 2000};  // every clip sounds for two seconds
    HeadlessMusicDevice music;
    TSoundMix mix{effects};
    TSpeechPlayer player{speech, [](const std::string& path) { return path; }};

    Rig() {
        mix.AttachSpeech(&speech);
        mix.AttachMusic(&music);
    }
    // Passes of the game's loop, 20 ms apart, for ms.
    void Run(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 20) {
            clock.Advance(20);
            mix.FollowSpeech(player.IsPlayingMP3(), clock.GetTickCount());
        }
    }
};

TEST(SoundMix, TheSoundVolumeCoversSpeechAndEffects) {
    for (const std::uint16_t volume :
         {std::uint16_t{0}, std::uint16_t{30000}, std::uint16_t{65535}}) {
        Rig r;
        r.mix.SetSoundVolume(volume);
        ASSERT_TRUE(r.player.PlayMP3("Okay1_1.mp3"));
        EXPECT_EQ(r.speech.Loudness(), volume) << volume;
        EXPECT_EQ(r.effects.Volume, volume) << volume;
    }
    // F5 held while a clip sounds lowers the clip at once; a speech device attached later gets
    // the volume set before it.
    Rig r;
    ASSERT_TRUE(r.player.PlayMP3("Okay1_1.mp3"));
    EXPECT_EQ(r.speech.Loudness(), 65535);
    r.mix.SetSoundVolume(0);
    EXPECT_EQ(r.speech.Loudness(), 0) << "volume 0: the speech is silent";
    HeadlessSpeechDevice later(r.clock);
    r.mix.AttachSpeech(&later);
    EXPECT_EQ(later.Volume, 0);
}

TEST(SoundMix, MusicDipsWhileALineIsSpokenAndComesBackAfter) {
    Rig r;
    r.mix.SetMusicVolume(40000);
    r.Run(200);
    EXPECT_EQ(r.music.Volume(), 40000);
    ASSERT_TRUE(r.player.PlayMP3("1000_1.mp3"));
    std::uint16_t highest = 0;
    for (int pass = 0; pass < 50; ++pass) {  // one second into the two-second clip
        r.Run(20);
        highest = std::max(highest, r.music.Volume());
    }
    EXPECT_EQ(r.music.Volume(), 15920) << "8 dB below the music volume";
    EXPECT_LE(highest, 40000);
    r.Run(1000);  // the clip ends; the music returns within DuckUpMs
    EXPECT_FALSE(r.player.IsPlayingMP3());
    r.Run(DuckUpMs);
    EXPECT_EQ(r.music.Volume(), 40000);
    // The player's volume changed under a line: the dip follows it.
    ASSERT_TRUE(r.player.PlayMP3("1001_1.mp3"));
    r.Run(400);
    r.mix.SetMusicVolume(10000);
    EXPECT_EQ(r.music.Volume(), 3980);
    EXPECT_EQ(r.mix.MusicLevel(), 3980);
}

TEST(SoundMix, NoDipForASilencedVoiceOrSilencedMusic) {
    struct Case {
        std::uint16_t sound;
        std::uint16_t music;
        std::uint16_t heard;  // the music's level while the clip sounds
    };
    for (const Case c : {Case{0, 50000, 50000}, Case{65535, 0, 0}}) {
        Rig r;
        r.mix.SetSoundVolume(c.sound);
        r.mix.SetMusicVolume(c.music);
        ASSERT_TRUE(r.player.PlayMP3("1000_1.mp3"));
        r.Run(500);
        EXPECT_EQ(r.music.Volume(), c.heard) << c.sound << " " << c.music;
    }
}

}  // namespace
}  // namespace vorn
