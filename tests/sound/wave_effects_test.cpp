/*
 * Runs the effect routines against a headless sound device that lists each start with its wave
 * name, rate and whether it replaced an older copy, so the checks read that list instead of
 * listening. The tests set the device's time themselves with SetNow, which lets them ask how many
 * copies of a wave still sound at an exact millisecond. A crunch leaves its mark in the
 * TEffectsState passed to the later calls, so routines of one chain must share one state object.
 * The last tests write small wave files to a temporary folder and check loading the list and
 * reading headers.
 */
#include "sound/wave_effects.h"

#include <gtest/gtest.h>

#include "platform/headless_sound_device.h"
#include "platform/wave_file.h"
#include "tests/sound/wave_fixture.h"

namespace vorn {
namespace {

// A device that knows every wave of the list, half a second long at its own rate.
HeadlessSoundDevice DeviceWithAllWaves() {
    // Half the sample rate, taken as a frame count, is 500 ms at the wave's own rate: 22050 Hz
    // gives 11025 frames. The end times in the tests below are worked out from this.
    HeadlessSoundDevice device;
    for (const TWaveInfo& info : WaveList)
        device.AddWave(std::string(info.Name), static_cast<std::uint32_t>(info.SampleRate / 2),
                       info.Looped, info.MaxPlaying);
    return device;
}

// Lets the table name a routine as plain data. The routines cannot share one function pointer
// type, since PlayPlop takes no effects state and PlayClick takes only the device.
enum class Routine { Step, Move, Crunch, Plop, Click };

struct RateCase {
    const char* what;
    Routine routine;
    bool replayRunning;
    bool replayFinished;
    bool crunchFirst;  // a crunch sounded earlier in the same chain
    const char* wave;
    int rate;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's words in a failure
// instead of the raw bytes of the struct.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.what;
}

class EffectRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(EffectRates, PlayAtTheirRate) {
    const RateCase& c = GetParam();
    HeadlessSoundDevice device = DeviceWithAllWaves();
    TEffectsState effects;
    // The crunch must use the same effects object as the routine under test, because that object
    // is the only thing that carries it over.
    if (c.crunchFirst) PlayCrunch(device, effects, false, false);
    // Counted after the optional crunch, which is listed too: with crunchFirst this is 1 and the
    // list must then grow to 2.
    const std::size_t before = device.Played.size();
    switch (c.routine) {
        case Routine::Step:
            PlayStep(device, effects, c.replayRunning, c.replayFinished);
            break;
        case Routine::Move:
            PlayMove(device, effects, c.replayRunning, c.replayFinished);
            break;
        case Routine::Crunch:
            PlayCrunch(device, effects, c.replayRunning, c.replayFinished);
            break;
        case Routine::Plop:
            PlayPlop(device, c.replayRunning, c.replayFinished);
            break;
        case Routine::Click:
            PlayClick(device);
            break;
    }
    // Asserted rather than expected, since back() on an empty list would be undefined.
    ASSERT_EQ(device.Played.size(), before + 1);
    EXPECT_EQ(device.Played.back().Name, c.wave);
    EXPECT_EQ(device.Played.back().Rate, c.rate);
}

// The fast rate is one and a half times the normal one: 22050 * 3 / 2 = 33075. A step or a push
// speeds up for a replay, running or just finished, and also after a crunch. A crunch and a plop
// speed up for a replay but not for an earlier crunch, and the click stays at 11025 whatever the
// flags say.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectRates,
    ::testing::Values(
        RateCase{"step in play", Routine::Step, false, false, false, "Step", 22050},
        RateCase{"step in a replay", Routine::Step, true, false, false, "Step", 33075},
        RateCase{"step as a replay ends", Routine::Step, false, true, false, "Step", 33075},
        RateCase{"step after a crunch", Routine::Step, false, false, true, "Step", 33075},
        RateCase{"push in play", Routine::Move, false, false, false, "Move", 22050},
        RateCase{"push in a replay", Routine::Move, true, false, false, "Move", 33075},
        RateCase{"push after a crunch", Routine::Move, false, false, true, "Move", 33075},
        RateCase{"crunch in play", Routine::Crunch, false, false, false, "Chroust", 22050},
        RateCase{"crunch in a replay", Routine::Crunch, true, false, false, "Chroust", 33075},
        RateCase{"crunch after a crunch", Routine::Crunch, false, false, true, "Chroust", 22050},
        RateCase{"plop in play", Routine::Plop, false, false, false, "Plop", 22050},
        RateCase{"plop after a crunch", Routine::Plop, false, false, true, "Plop", 22050},
        RateCase{"plop as a replay ends", Routine::Plop, false, true, false, "Plop", 33075},
        RateCase{"click in a replay", Routine::Click, true, true, true, "Klik", 11025}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores here and needs the names to be
        // unique, so "step in play" becomes step_in_play. The cast matters because isalnum is
        // undefined for a negative char.
        std::string name = param.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Crunch, SpeedsUpStepsUntilTheChainEnds) {
    HeadlessSoundDevice device = DeviceWithAllWaves();
    TEffectsState effects;
    PlayCrunch(device, effects, false, false);
    EXPECT_TRUE(effects.CrunchActive);
    PlayStep(device, effects, false, false);
    effects.CrunchActive = false;  // what the tick does once nothing is busy
    PlayStep(device, effects, false, false);
    // Entry 0 is the crunch itself; the step inside the chain is entry 1 and the one after it
    // entry 2.
    ASSERT_EQ(device.Played.size(), 3u);
    EXPECT_EQ(device.Played[1].Rate, 33075);
    EXPECT_EQ(device.Played[2].Rate, 22050);
}

TEST(Plop, TwoOverlapAndAThirdTakesTheOldestPlace) {
    HeadlessSoundDevice device = DeviceWithAllWaves();  // Plop lasts 500 ms at 22050 Hz
    device.SetNow(1000);
    PlayPlop(device, false, false);
    device.SetNow(1100);
    PlayPlop(device, false, false);
    EXPECT_EQ(device.PlayingCount("Plop"), 2);
    // At 1200 ms both earlier copies still sound, as they would end at 1500 and 1600 ms, so the
    // third start exceeds the limit of two and the count stays at 2.
    device.SetNow(1200);
    PlayPlop(device, false, false);
    EXPECT_EQ(device.PlayingCount("Plop"), 2);
    ASSERT_EQ(device.Played.size(), 3u);
    EXPECT_FALSE(device.Played[1].ReplacedOldest);
    EXPECT_TRUE(device.Played[2].ReplacedOldest);
    // The copy of 1000 ms gave way; the one of 1100 ms ends at 1600 ms, the last at 1700 ms.
    device.SetNow(1650);
    EXPECT_EQ(device.PlayingCount("Plop"), 1);
    // A copy no longer counts at the very millisecond it ends: 1200 + 500 = 1700.
    device.SetNow(1700);
    EXPECT_EQ(device.PlayingCount("Plop"), 0);
}

TEST(Plop, FastRateShortensIt) {
    HeadlessSoundDevice device = DeviceWithAllWaves();  // 11025 frames
    PlayPlop(device, true, false);                      // 333.3 ms at 33075 Hz
    // The plop began at the device's starting time, before any SetNow, so 333 and 334 lie on
    // either side of its end.
    device.SetNow(333);
    EXPECT_EQ(device.PlayingCount("Plop"), 1);
    device.SetNow(334);
    EXPECT_EQ(device.PlayingCount("Plop"), 0);
}

TEST(Notes, ANewNoteSilencesTheOthers) {
    HeadlessSoundDevice device = DeviceWithAllWaves();
    PlayNote(device, 1);
    PlayNote(device, 3);
    // No time has passed between the two notes, so Note1 is gone because it was stopped and not
    // because it ran out.
    EXPECT_EQ(device.PlayingCount("Note1"), 0);
    EXPECT_EQ(device.PlayingCount("Note3"), 1);
    ASSERT_EQ(device.Played.size(), 2u);
    EXPECT_EQ(device.Played[1].Rate, 2000);
    PlayNote(device, 7);  // no such wave: the notes just stop
    EXPECT_EQ(device.PlayingCount("Note3"), 0);
    EXPECT_EQ(device.Played.size(), 2u);
}

TEST(NamedWaves, PlayAtTheirRecordedRateAndStopAll) {
    HeadlessSoundDevice device = DeviceWithAllWaves();
    PlayNamedWave(device, "Tongue");
    PlayNamedWave(device, "BednaChroust");
    PlayNamedWave(device, "Klikaklika");
    PlayNamedWave(device, "NoSuchWave");
    // The unknown name adds no entry, which is why index 2 below is Klikaklika.
    ASSERT_EQ(device.Played.size(), 3u);
    EXPECT_EQ(device.Played[0].Rate, 22050);
    EXPECT_EQ(device.Played[2].Rate, 11025);
    device.SetNow(100000);  // the looped wave is still going, the others ended
    EXPECT_EQ(device.PlayingCount("Klikaklika"), 1);
    EXPECT_EQ(device.PlayingCount("Tongue"), 0);
    StopAllEffects(device);
    EXPECT_EQ(device.PlayingCount("Klikaklika"), 0);
}

TEST(WaveList, LoadsEveryWaveFileAndSkipsMissingOnes) {
    const auto folder = test::FreshFolder("list");
    for (const TWaveInfo& info : WaveList)
        if (info.Name != "Tongue")
            test::WriteFile(folder / (std::string(info.Name) + ".wav"),
                            test::WaveBytes(info.SampleRate, info.Bits, 100));
    HeadlessSoundDevice device;
    // The result counts the waves that were loaded, so the one without a file is left out of the
    // 11 and does not stop the rest.
    EXPECT_EQ(LoadWaveList(device, folder), 11);
    PlayNamedWave(device, "Tongue");
    PlayNamedWave(device, "BednaChroust");
    // Playing the wave that was not loaded is no error and leaves no entry.
    ASSERT_EQ(device.Played.size(), 1u);
    EXPECT_EQ(device.Played[0].Name, "BednaChroust");
    std::filesystem::remove_all(folder);
}

// The frames field is compared only for a readable case; the refused ones carry 0 as a filler.
struct FormatCase {
    const char* what;
    std::string bytes;
    bool readable;
    std::uint32_t frames;
};

TEST(WaveFormat, ReadsGoodHeadersAndRefusesBrokenOnes) {
    // Byte 22 of the header is the channel count and byte 32 the size of one frame. Ten 16-bit
    // samples are 20 bytes, and at 4 bytes a frame that makes 5 frames.
    std::string stereo = test::WaveBytes(22050, 16, 10);
    stereo[22] = 2;  // two channels: the same bytes hold half as many frames
    stereo[32] = 4;
    // Byte 20 is the format tag, where 1 means PCM; any other value has to be refused even though
    // the rest of the header is sound.
    std::string adpcm = test::WaveBytes(22050, 8, 10);
    adpcm[20] = 2;
    const std::string good = test::WaveBytes(22050, 8, 300);
    // The "not riff" case differs from the good file in its first four bytes alone. The truncated
    // one stops at byte 30, inside the format chunk that runs from byte 20 to 35, so the data
    // chunk is never reached.
    const FormatCase cases[] = {
        {"8-bit mono", good, true, 300},
        {"16-bit stereo", stereo, true, 5},
        {"not riff", "RIFX" + good.substr(4), false, 0},
        {"truncated before data", good.substr(0, 30), false, 0},
        {"not pcm", adpcm, false, 0},
        {"empty", "", false, 0},
    };
    const auto folder = test::FreshFolder("format");
    for (const FormatCase& c : cases) {
        const auto file = folder / "w.wav";
        test::WriteFile(file, c.bytes);
        const auto format = ReadWaveFormat(file);
        ASSERT_EQ(format.has_value(), c.readable) << c.what;
        if (format) {
            EXPECT_EQ(format->Frames, c.frames) << c.what;
        }
        // The header read from memory agrees with the file's.
        const auto parsed = ParseWaveFormat(c.bytes);
        ASSERT_EQ(parsed.has_value(), c.readable) << c.what;
        if (parsed) {
            EXPECT_EQ(parsed->Frames, c.frames) << c.what;
        }
    }
    // A file that cannot be opened gives an empty result, just as a broken header does.
    EXPECT_FALSE(ReadWaveFormat(folder / "missing.wav").has_value());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vorn
