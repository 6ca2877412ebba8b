/*
 * Checks the bars that appear for a short time after the sound or music volume changes: when they
 * show, where the marker stands and which label they carry. A TVolumeBar holds the volume and the
 * time of its change, and DrawVolumeBars compares that time with the clock it is given. The
 * recording kit keeps areas and strings in drawing order, six areas and one label per visible bar,
 * so the tests can pick a part by its index.
 */
#include "render/volume_bars.h"

#include <gtest/gtest.h>

#include "tests/render/recording_kit.h"

namespace vorn {
namespace {

using testing::TRecordingKit;
using Lines = std::vector<std::string>;

// "Řj" is 20 pixels tall in the recording font, so the bar's half height is 10.
TEST(VolumeBarsTest, DrawsFramesPanelTrackMarkerAndLabel) {
    TRecordingKit kit;
    // The sound bar changed 499 ms ago and still shows. Its volume gives 30000 / 256 = 117 whole
    // steps, so the 8 px marker centred there starts at 256 + 117 - 4 = 369.
    DrawVolumeBars(kit, TLanguageState{LanguageEnglish}, {30000, 1000}, {}, 1499, 384);
    EXPECT_EQ(kit.Areas, (Lines{
                             "frame 235 43 298 74 FFEFEFEF 0",
                             "frame 234 42 300 76 FFDBDBDB 0",
                             "frame 233 41 302 78 FFEFEFEF 0",
                             "fill 236 44 296 72 CFF8F8F8 4",
                             "fill 256 64 256 0 CFDBDBDB 4",
                             "fill 369 54 8 20 FF606060 0",
                         }));
    ASSERT_EQ(kit.Strings.size(), 1u);
    // "SOUND VOLUME": 12 capitals of 13 pixels, 16 tall, centred on (384, 96).
    EXPECT_EQ(kit.Strings[0], (testing::TDrawnString{"SOUND VOLUME", 384 - 78, 96 - 8,
                                                     MakeColour(96, 96, 96), EffectBlend, true}));
}

// The marker moves one pixel per 256 units of volume, rounded down, so 0 and 255 share a place.
// The largest volume gives 255 steps: 256 + 255 - 4 = 507.
TEST(VolumeBarsTest, MarkerSpansTheTrack) {
    struct Case {
        std::uint16_t volume;
        std::string marker;
    };
    const Case cases[] = {
        {0, "fill 252 54 8 20 FF606060 0"},  // centre on the track's left end (256)
        {255, "fill 252 54 8 20 FF606060 0"},
        {256, "fill 253 54 8 20 FF606060 0"},
        {65535, "fill 507 54 8 20 FF606060 0"},  // centre one pixel before the right end (512)
    };
    for (const Case& c : cases) {
        TRecordingKit kit;
        // The sound stamp is 0 at a clock of 8. Only because 0 means "not changed" does its bar
        // stay hidden; by time alone it would show as a second bar.
        DrawVolumeBars(kit, TLanguageState{}, {}, {c.volume, 7}, 8, 384);
        ASSERT_EQ(kit.Areas.size(), 6u);
        // The marker is the last of the six areas, so it lies on top of the track.
        EXPECT_EQ(kit.Areas[5], c.marker) << c.volume;
    }
}

// A bar shows while less than 500 ms have passed: a change at 5000 is visible at 5499 and gone at
// 5500. Each bar has its own stamp, so both can show at once.
TEST(VolumeBarsTest, ShowsOnlyWhileHalfASecondHasNotPassed) {
    struct Case {
        const char* what;
        TVolumeBar sound;
        TVolumeBar music;
        std::uint32_t now;
        Lines labels;
    };
    const Case cases[] = {
        {"both hidden", {}, {}, 5000, {}},
        {"sound just changed", {100, 5000}, {}, 5000, {"HLASITOST ZVUKŮ"}},
        {"last millisecond", {100, 5000}, {}, 5499, {"HLASITOST ZVUKŮ"}},
        {"half a second passed", {100, 5000}, {}, 5500, {}},
        {"music bar", {}, {100, 4800}, 5000, {"HLASITOST HUDBY"}},
        {"both stamps: sound first",
         {1, 4900},
         {2, 4950},
         5000,
         {"HLASITOST ZVUKŮ", "HLASITOST HUDBY"}},
    };
    for (const Case& c : cases) {
        TRecordingKit kit;
        DrawVolumeBars(kit, TLanguageState{LanguageCzech}, c.sound, c.music, c.now, 512);
        Lines labels;
        for (const auto& drawn : kit.Strings) labels.push_back(drawn.Text);
        EXPECT_EQ(labels, c.labels) << c.what;
        // A hidden bar must leave no area behind either, so the number of areas has to match the
        // number of labels.
        EXPECT_EQ(kit.Areas.size(), 6 * c.labels.size()) << c.what;
    }
}

// Panel and label both follow the given x: the panel is 296 px wide and starts at 512 - 148 = 364.
TEST(VolumeBarsTest, CentresOnTheGivenX) {
    TRecordingKit kit;
    DrawVolumeBars(kit, TLanguageState{LanguageCzech}, {}, {0, 1}, 2, 512);
    ASSERT_EQ(kit.Areas.size(), 6u);
    // Index 3 is the panel, drawn after the three frames around it.
    EXPECT_EQ(kit.Areas[3], "fill 364 44 296 72 CFF8F8F8 4");
    ASSERT_EQ(kit.Strings.size(), 1u);
    // "HLASITOST HUDBY": 15 capitals, 195 wide.
    EXPECT_EQ(kit.Strings[0].X, 512 - 97);
    EXPECT_EQ(kit.Strings[0].Y, 96 - 8);
}

}  // namespace
}  // namespace vorn
