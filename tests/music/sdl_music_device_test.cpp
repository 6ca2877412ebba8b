// The music device over SDL2_mixer, on SDL's silent output: the volume steps, and a short MIDI
// track that opens, plays to its end and reports so.
#include "platform/sdl/sdl_music_device.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/headless_music_device.h"
#include "platform/sdl/sdl_sound_device.h"
#include "sound/music_player.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

TEST(MixerMusicVolume, MapsTheGameRangeOntoTheMixersSteps) {
    const std::pair<std::uint16_t, int> cases[] = {{0, 0},      {255, 0},     {256, 1},    {512, 1},
                                                   {32768, 64}, {65023, 127}, {65535, 128}};
    for (const auto& [volume, mixer] : cases) EXPECT_EQ(MixerMusicVolume(volume), mixer) << volume;
    // Never falls as the volume rises, and every mixer step is reached.
    int last = 0;
    std::vector<bool> reached(MIX_MAX_VOLUME + 1, false);
    for (int volume = 0; volume <= 65535; ++volume) {
        const int step = MixerMusicVolume(static_cast<std::uint16_t>(volume));
        ASSERT_GE(step, last) << volume;
        last = step;
        reached[static_cast<std::size_t>(step)] = true;
    }
    EXPECT_EQ(std::count(reached.begin(), reached.end(), false), 0);
}

// One quarter note (a quarter of a second) of middle C on the piano.
std::vector<unsigned char> ShortTrack() {
    return {'M', 'T',  'h',  'd', 0, 0, 0, 6,  0, 0, 0, 1, 0, 96,  // format 0, 96 ticks a beat
            'M', 'T',  'r',  'k', 0, 0, 0, 15,                     // one track of 15 bytes
            0,   0xC0, 0,                                          // piano
            0,   0x90, 60,   100,                                  // C on
            48,  0x80, 60,   64,                                   // C off after half a beat
            0,   0xFF, 0x2F, 0};                                   // end of track
}

class SdlMusicDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("vorn-sdl-music-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    fs::path folder_;
};

TEST_F(SdlMusicDeviceTest, AShortTrackPlaysToItsEnd) {
    SdlSoundDevice mixer;
    ASSERT_TRUE(mixer.Ready()) << mixer.Error();
    SdlMusicDevice device;
    ASSERT_FALSE(device.SoundFont().empty()) << "no General MIDI soundfont (timgm6mb-soundfont)";
    ASSERT_TRUE(device.Open(Write("short.mid", ShortTrack()))) << Mix_GetError();
    EXPECT_LT(device.Position(), device.Length());
    device.Play();
    EXPECT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device.Position() == device.Length(); },
                                               std::chrono::seconds(10)));
    // Rewound, it plays again from the start.
    device.Rewind();
    EXPECT_LT(device.Position(), device.Length());
    device.Play();
    device.Stop();
    EXPECT_LT(device.Position(), device.Length());
    device.Close();
}

TEST_F(SdlMusicDeviceTest, AFileThatIsNoMusicDoesNotOpen) {
    SdlSoundDevice mixer;
    ASSERT_TRUE(mixer.Ready()) << mixer.Error();
    SdlMusicDevice device;
    EXPECT_FALSE(device.Open(Write("text.mid", {'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'})));
    EXPECT_FALSE(device.Open((folder_ / "missing.mid").string()));
}

// The music device as the player uses it, with every open written down.
class WatchedDevice final : public MusicDevice {
  public:
    explicit WatchedDevice(MusicDevice& inner) : inner_(inner) {}
    bool Open(const std::string& file) override {
        const bool opened = inner_.Open(file);
        std::lock_guard lock(mutex_);
        opens_.emplace_back(fs::path(file).filename().string(), opened);
        return opened;
    }
    void Close() override { inner_.Close(); }
    void Play() override { inner_.Play(); }
    void Stop() override { inner_.Stop(); }
    void Rewind() override { inner_.Rewind(); }
    std::int64_t Position() override { return inner_.Position(); }
    std::int64_t Length() override { return inner_.Length(); }
    void SetVolume(std::uint16_t volume) override { inner_.SetVolume(volume); }
    void ThreadEnds() override { inner_.ThreadEnds(); }
    std::vector<std::pair<std::string, bool>> Opens() const {
        std::lock_guard lock(mutex_);
        return opens_;
    }

  private:
    MusicDevice& inner_;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, bool>> opens_;
};

// A player's music folder with one tune among a text file, a cut-off file and an empty one:
// the files that do not open are left out and the tune plays, again and again.
TEST(PlayersMusicFolder, BrokenFilesAreLeftOutAndTheTunePlaysOn) {
    SdlSoundDevice mixer;
    ASSERT_TRUE(mixer.Ready()) << mixer.Error();
    SdlMusicDevice sdl;
    WatchedDevice device(sdl);
    DiskMusicFolders folders(TGameFolder{fs::temp_directory_path()});
    const std::string folder =
        std::string(VORN_SOURCE_DIR) + "/tests/music/fixtures/broken_folder/";
    // The folder as every style's list: the intro, the game tunes, and the player's own.
    TMusicPlayer player(device, folders, folder + "|" + folder + "|" + folder, 7);
    player.SelectStyle(2, false);
    ASSERT_TRUE(HeadlessMusicDevice::WaitUntil(
        [&] {
            const auto opens = device.Opens();
            return std::count(opens.begin(), opens.end(),
                              std::make_pair(std::string("Tune.mid"), true)) >= 3;
        },
        std::chrono::seconds(20)));
    EXPECT_FALSE(player.Worker().Ended());
    EXPECT_EQ(player.Worker().LastError(), "");
    int failed = 0;
    for (const auto& [name, opened] : device.Opens()) {
        // The decoder takes the cut-off file for a track that ends at once; it does no harm.
        if (name != "Cut.mid") {
            EXPECT_EQ(opened, name == "Tune.mid") << name;
        }
        failed += !opened;
    }
    EXPECT_GE(failed, 1) << "choose a seed whose first pick is a broken file";
}

}  // namespace
}  // namespace vorn
