/*
 * Checks the SDL sound device by playing generated waves and asking how many copies of each name
 * are still sounding. The fixture writes one file per wave list entry into a fresh folder; a test
 * then opens its own device, loads from that folder and plays. A wave has to be loaded before it
 * can sound, and a close, once begun, ends both loading and playing on that device. SDL's audio
 * state is shared by the whole process, so the closing tests also ask SDL and SDL_mixer directly
 * whether anything was left open.
 */
#include "platform/sdl/sdl_sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "sound/wave_effects.h"
#include "tests/sound/wave_fixture.h"

namespace vorn {
namespace {

// Runs on SDL's silent "dummy" audio output (set by the test's environment),
// so the mixer really runs without a sound card.
class SdlSound : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = test::FreshFolder("sdl");
        for (const TWaveInfo& info : WaveList)  // two seconds each: still sounding when asked
            test::WriteFile(folder / (std::string(info.Name) + ".wav"),
                            test::WaveBytes(info.SampleRate, info.Bits,
                                            static_cast<std::uint32_t>(info.SampleRate * 2)));
    }
    // The test body has returned by now, so its local device is already destroyed when the files
    // go.
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

// Counts are read straight after each call, which works because the two-second waves can't have
// run out by themselves.
TEST_F(SdlSound, LimitsCopiesAndStops) {
    SdlSoundDevice device;
    ASSERT_TRUE(device.Ready()) << device.Error();
    EXPECT_EQ(LoadWaveList(device, folder), 12);
    PlayPlop(device, false, false);
    PlayPlop(device, true, false);
    EXPECT_EQ(device.PlayingCount("Plop"), 2);
    // Two plops are already sounding, so a third call must leave the count at two.
    PlayPlop(device, false, false);
    EXPECT_EQ(device.PlayingCount("Plop"), 2);
    PlayClick(device);
    PlayNamedWave(device, "Tongue");
    EXPECT_EQ(device.PlayingCount("Klik"), 1);
    EXPECT_EQ(device.PlayingCount("Tongue"), 1);
    PlayNote(device, 2);
    PlayNote(device, 4);
    // A new note silences the one before it, while the click and the tongue above sound side by
    // side.
    EXPECT_EQ(device.PlayingCount("Note2"), 0);
    EXPECT_EQ(device.PlayingCount("Note4"), 1);
    StopAllEffects(device);
    for (const TWaveInfo& info : WaveList)
        EXPECT_EQ(device.PlayingCount(info.Name), 0) << info.Name;
}

TEST_F(SdlSound, RefusesBrokenFilesAndOddRates) {
    SdlSoundDevice device;
    ASSERT_TRUE(device.Ready()) << device.Error();
    // The file has the outer RIFF and WAVE markers but no usable chunks, so loading has to fail on
    // the content, not on a missing file.
    test::WriteFile(folder / "broken.wav", "RIFF....WAVEjunk");
    EXPECT_FALSE(device.LoadWave({"Broken", folder / "broken.wav", false, 1, {22050}}));
    EXPECT_FALSE(device.LoadWave({"Missing", folder / "none.wav", false, 1, {22050}}));
    // Playing a name whose load failed must do nothing.
    device.PlayWave("Broken", 22050);
    EXPECT_EQ(device.PlayingCount("Broken"), 0);
    // The empty list prepares no rate in advance, so each play below has to deal with its rate
    // itself.
    ASSERT_TRUE(device.LoadWave({"Step", folder / "Step.wav", false, 1, {}}));
    device.PlayWave("Step", 0);
    device.PlayWave("Step", 10000000);
    EXPECT_EQ(device.PlayingCount("Step"), 0);
    device.PlayWave("Step", 44100);  // a rate not prepared at load is converted on demand
    EXPECT_EQ(device.PlayingCount("Step"), 1);
}

// The close begun early: the output is shut at once, SDL's audio part is stopped by the time the
// device is gone, and a device opened after it plays again.
TEST_F(SdlSound, ACloseBegunEarlyStopsEverythingAndLetsANewDeviceOpen) {
    // Audio must be off beforehand, or the zero checked after the block would not show that this
    // device shut it down.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    {
        // The inner scope makes the destructor run before SDL is asked again.
        SdlSoundDevice device;
        ASSERT_TRUE(device.Ready()) << device.Error();
        ASSERT_TRUE(device.LoadWave({"Step", folder / "Step.wav", false, 1, {22050}}));
        device.PlayWave("Step", 22050);
        ASSERT_EQ(device.PlayingCount("Step"), 1);
        device.BeginClose();
        EXPECT_FALSE(device.Ready());
        // Mix_QuerySpec returns how often the output has been opened, so 0 means closed, here
        // while the device object still exists.
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the output is still open";
        device.PlayWave("Step", 22050);
        EXPECT_EQ(device.PlayingCount("Step"), 0);
        EXPECT_FALSE(device.LoadWave({"Step", folder / "Step.wav", false, 1, {22050}}));
        device.BeginClose();  // twice is once
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    SdlSoundDevice again;
    ASSERT_TRUE(again.Ready()) << again.Error();
    ASSERT_TRUE(again.LoadWave({"Step", folder / "Step.wav", false, 1, {22050}}));
    again.PlayWave("Step", 22050);
    EXPECT_EQ(again.PlayingCount("Step"), 1);
}

// Runs the same steps for both ways of closing: one that goes on beside the caller, and one that
// waits up to ten seconds.
TEST_F(SdlSound, ACloseBesideStopsEveryWaveAtOnceAndEndsTheOutputOnItsOwn) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "at the end of the program, waited for long enough" : "beside");
        {
            SdlSoundDevice device;
            ASSERT_TRUE(device.Ready()) << device.Error();
            ASSERT_TRUE(device.LoadWave({"Step", folder / "Step.wav", false, 1, {22050}}));
            device.PlayWave("Step", 22050);
            ASSERT_EQ(device.PlayingCount("Step"), 1);
            if (atTheEnd)
                device.EndWithProgram(std::chrono::seconds(10));
            else
                device.BeginCloseBeside();
            // These refusals must hold at once in both passes, even if the output itself is still
            // being shut.
            EXPECT_FALSE(device.Ready());
            device.PlayWave("Step", 22050);
            EXPECT_EQ(device.PlayingCount("Step"), 0);
            EXPECT_FALSE(device.LoadWave({"Step", folder / "Step.wav", false, 1, {22050}}));
            // Just the waiting close can be checked inside the scope; after the other, the
            // shutdown may still be under way.
            if (atTheEnd) {
                EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0)
                    << "the output is still open";
                EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
            }
        }
        // Once the device is destroyed both ways must have finished, which also gives the second
        // pass a clean start.
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the output is still open";
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
}

}  // namespace
}  // namespace vorn
