// The wave effects of Routines.vpk as the game's sound device loads and plays them.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_sound_device.h"
#include "sound/wave_effects.h"
#include "tests/content/data_files.h"

namespace vorn {
namespace {

TEST(BuiltWaves, LoadAndPlayInTheSoundDevice) {
    const std::filesystem::path folder = testing::UnpackedCopy("GRAPHICS/Routines.vpk");
    SdlSoundDevice device;
    ASSERT_TRUE(device.Ready()) << device.Error();
    EXPECT_EQ(LoadWaveList(device, folder), 12);
    PlayNamedWave(device, "BednaChroust");
    PlayNote(device, 1);
    EXPECT_EQ(device.PlayingCount("BednaChroust"), 1);
    EXPECT_EQ(device.PlayingCount("Note1"), 1);
    StopAllEffects(device);
    EXPECT_EQ(device.PlayingCount("Note1"), 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vorn
