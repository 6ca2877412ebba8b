// The music as the real tick asks for it: a custom room plays the player's folder of its name,
// F4 asks for another track, the boss screen silences the music and restarts it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless_music_device.h"
#include "platform/key_codes.h"
#include "sound/music_seam.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;

// Plugs the real player and its seam into the game harness and reads the outcome from a device
// that records calls. A key tap or an opened room travels from the harness through the music hook
// to the seam and on to the player, whose worker calls the device in its own time, so the tests
// poll for a result before they check it. SetUp builds each object before the one that refers to
// it, and TearDown lets them go in reverse.
class GameMusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("vorn-game-music-" + std::to_string(::getpid()));
        fs::remove_all(base_);
        for (const char* file :
             {"Intro/One.mid", "Game/Two.mid", "Game/Three.mid", "User/Open/Mine.mid"}) {
            fs::create_directories((base_ / file).parent_path());
            std::ofstream(base_ / file) << "x";
        }
        const std::string b = (base_ / "").string();
        disk_ = std::make_unique<DiskMusicFolders>(TGameFolder{base_});
        // The folders are numbered from 0 in this order, so User\Open is list 4. The seam gets the
        // user names alone: "Open" at index 0 there comes after the four built-in styles, 4 + 0 =
        // 4.
        player_ = std::make_unique<TMusicPlayer>(
            device_, *disk_,
            b + "Intro|" + b + "Game|" + b + "Outro|" + b + "Chambre|" + b + "User\\Open", 3);
        seam_ = std::make_unique<PlayerMusicSeam>(*player_, std::vector<std::string>{"Open"});
        h_.context.hooks.Music = seam_.get();
    }
    void TearDown() override {
        seam_.reset();
        // The player's end joins its worker, so no track is being opened while the folder is
        // removed.
        player_.reset();
        fs::remove_all(base_);
    }
    // The count runs from the device's creation, so it includes the intro track opened at the
    // start.
    bool OpensReach(std::size_t count) {
        return HeadlessMusicDevice::WaitUntil([&] { return device_.Opened().size() >= count; });
    }
    bool PlayingIs(bool playing) {
        return HeadlessMusicDevice::WaitUntil([&] { return device_.Playing() == playing; });
    }

    fs::path base_;
    HeadlessMusicDevice device_;
    std::unique_ptr<DiskMusicFolders> disk_;
    std::unique_ptr<TMusicPlayer> player_;
    std::unique_ptr<PlayerMusicSeam> seam_;
    Harness h_;
};

TEST_F(GameMusicTest, ACustomRoomPlaysThePlayersFolderOfItsName) {
    ASSERT_TRUE(h_.Open("open.usr"));
    // Open 1 is One.mid from Intro, open 2 the room's own track.
    ASSERT_TRUE(OpensReach(2));
    EXPECT_EQ(player_->CurrentList(), 4);
    EXPECT_EQ(fs::path(device_.Opened().back()).filename(), "Mine.mid");
    // F4: another track from the same folder (its only one, so the same again).
    h_.TickFor(500);
    h_.Tap(DIK_F4);
    ASSERT_TRUE(OpensReach(3));
    EXPECT_EQ(fs::path(device_.Opened().back()).filename(), "Mine.mid");
}

TEST_F(GameMusicTest, TheBossScreenStopsTheMusicAndRestartsTheSameTrack) {
    ASSERT_TRUE(h_.Open("open.usr"));
    ASSERT_TRUE(OpensReach(2));
    ASSERT_TRUE(PlayingIs(true));
    h_.TickFor(500);
    h_.Tap(DIK_F12);
    ASSERT_TRUE(h_.game->screen.BossMode);
    ASSERT_TRUE(PlayingIs(false));
    h_.TickFor(500);
    h_.Tap(DIK_F12);
    ASSERT_FALSE(h_.game->screen.BossMode);
    ASSERT_TRUE(PlayingIs(true));
    // Still two: the restart uses the track that stayed open.
    EXPECT_EQ(device_.Opened().size(), 2u);
    const std::vector<TMusicCall> calls = device_.Calls();
    // Guards the indexes below, since size() - 3 would wrap round on a shorter list.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3].What, "stop");
    EXPECT_EQ(calls[calls.size() - 2].What, "rewind");
    EXPECT_EQ(calls.back().What, "play");
}

}  // namespace
}  // namespace vorn::testing
