// The speech device over SDL2_mixer on SDL's silent "dummy" output: clips at the sound volume,
// and decoding that holds up neither loading nor playing.
#include "platform/sdl/sdl_speech_device.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <future>

#include "platform/sdl/sdl_sound_device.h"
#include "sound/sound_mix.h"
#include "tests/sound/wave_fixture.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

class SdlSpeech : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(mixer.Ready()) << mixer.Error();
        folder = test::FreshFolder("speech");
        clip = folder / "Okay1_1.wav";  // two seconds: still sounding when asked
        test::WriteFile(clip, test::WaveBytes(22050, 16, 44100));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // What a clip's samples are scaled by on its channel, 0..128.
    static int Heard(const SdlSpeechDevice& speech, std::int32_t play) {
        const int channel = speech.MixerChannel(play);
        if (channel < 0 || !Mix_Playing(channel)) return 0;
        return Mix_Volume(channel, -1) * Mix_VolumeChunk(Mix_GetChunk(channel), -1) /
               MIX_MAX_VOLUME;
    }
    SdlSoundDevice mixer;
    std::filesystem::path folder;
    std::filesystem::path clip;
};

TEST_F(SdlSpeech, TheSoundVolumeReachesTheSpokenClip) {
    SdlSpeechDevice speech;
    TSoundMix mix(mixer);
    mix.AttachSpeech(&speech);
    struct Case {
        std::uint16_t volume;
        int heard;
    };
    for (const Case c : {Case{65535, 128}, Case{32768, 64}, Case{0, 0}}) {
        mix.SetSoundVolume(c.volume);
        const std::int32_t sample = speech.SampleLoad(clip);
        ASSERT_NE(sample, 0);
        const std::int32_t play = speech.PlaySample(sample);
        ASSERT_GE(play, 0);
        speech.WaitForDecoding();
        ASSERT_TRUE(speech.IsPlaying(play));
        EXPECT_EQ(Heard(speech, play), c.heard) << c.volume;
        speech.StopChannel(play);
        speech.SampleFree(sample);
    }
    // A change while the clip sounds reaches it at once.
    const std::int32_t sample = speech.SampleLoad(clip);
    const std::int32_t play = speech.PlaySample(sample);
    speech.WaitForDecoding();
    mix.SetSoundVolume(65535);
    EXPECT_EQ(Heard(speech, play), 128);
    mix.SetSoundVolume(0);
    EXPECT_EQ(Heard(speech, play), 0);
}

TEST_F(SdlSpeech, ALongClipIsDecodedBesideTheGame) {
    std::promise<void> decoderMayGo;
    std::shared_future<void> mayGo = decoderMayGo.get_future().share();
    SdlSpeechDevice speech([mayGo](const std::filesystem::path& file) {
        mayGo.wait_for(10s);  // as long as the test wants (bounded, should loading wait for it)
        return Mix_LoadWAV(file.string().c_str());
    });
    // Loading and playing come back while the decoder is still busy.
    auto asked = std::async(std::launch::async, [&] {
        const std::int32_t sample = speech.SampleLoad(clip);
        return std::make_pair(sample, speech.PlaySample(sample));
    });
    const bool returned = asked.wait_for(10s) == std::future_status::ready;
    decoderMayGo.set_value();
    ASSERT_TRUE(returned) << "loading waited for the decoder";
    const auto [sample, play] = asked.get();
    ASSERT_NE(sample, 0);
    ASSERT_GE(play, 0);
    // Once decoded, the clip starts by itself and sounds on a mixer channel.
    speech.WaitForDecoding();
    EXPECT_TRUE(speech.IsPlaying(play));
    EXPECT_GE(speech.MixerChannel(play), SdlSoundDevice::EffectChannels);
    speech.SampleFree(sample);
    EXPECT_FALSE(speech.IsPlaying(play));
}

TEST_F(SdlSpeech, ClipsThatFailOrGoWhileDecodingEndQuietly) {
    std::promise<void> decoderMayGo;
    std::shared_future<void> mayGo = decoderMayGo.get_future().share();
    SdlSpeechDevice speech([mayGo](const std::filesystem::path& file) -> Mix_Chunk* {
        mayGo.wait_for(10s);
        if (file.filename() == "broken.wav") return nullptr;
        return Mix_LoadWAV(file.string().c_str());
    });
    test::WriteFile(folder / "broken.wav", "not a clip");
    const std::int32_t broken = speech.SampleLoad(folder / "broken.wav");
    const std::int32_t brokenPlay = speech.PlaySample(broken);
    const std::int32_t dropped = speech.SampleLoad(clip);
    const std::int32_t droppedPlay = speech.PlaySample(dropped);
    EXPECT_TRUE(speech.IsPlaying(brokenPlay)) << "still being decoded";
    speech.StopChannel(droppedPlay);
    speech.SampleFree(dropped);  // freed before its decoding ended
    decoderMayGo.set_value();
    speech.WaitForDecoding();
    EXPECT_FALSE(speech.IsPlaying(brokenPlay));
    EXPECT_FALSE(speech.IsPlaying(droppedPlay));
    EXPECT_EQ(speech.PlaySample(broken), -1) << "a clip known to be undecodable gets no channel";
    EXPECT_EQ(speech.SampleLoad(folder / "missing.wav"), 0);
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        EXPECT_EQ(Mix_Playing(channel), 0) << channel;
}

}  // namespace
}  // namespace vorn
