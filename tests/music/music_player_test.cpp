// The music player on the recording device: its play lists, the choice of the next track, the
// style switches by screen and room, stop and play, and the worker's end.
#include "sound/music_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "game/game_state.h"
#include "platform/headless_music_device.h"
#include "sound/music_seam.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Long enough for the worker to make many passes.
constexpr auto Settle = 60ms;

// Builds a small music tree and runs the player on it, with a worker thread that acts on its own
// schedule. With GameFolders() the lists are: 0 Intro with one track, 1 the game with four, 2
// Outro with two, 3 Chambre with none, 4 the user folder Mine with one; the tests below count on
// these numbers. The player refers to the device and the folders, so player_ is declared last and
// is destroyed first.
class MusicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name joins the process id, so tests run side by side do not share a tree.
        base_ = fs::temp_directory_path() /
                ("vorn-music-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        Touch("DATA/MUSIC/Intro/Opening.mid");
        for (const char* name : {"Alpha.mid", "Beta.mid", "Gamma.mid", "Delta.mid"})
            Touch(std::string("DATA/MUSIC/") + name);
        Touch("DATA/MUSIC/Readme.txt");                           // not a track
        Touch("DATA/MUSIC/.Hidden.mid");                          // hidden
        fs::create_directories(base_ / "DATA/MUSIC/Folder.mid");  // a folder
        Touch("DATA/MUSIC/Outro/First.mid");
        Touch("DATA/MUSIC/Outro/Second.mid");
        fs::create_directories(base_ / "DATA/MUSIC/Chambre");  // empty
        // The capital extension is there for the test that the mask ignores case.
        Touch("DATA/UserLevels/UserMusic/Mine/Own.MID");
        folders_ = std::make_unique<DiskMusicFolders>(TGameFolder{base_});
    }
    void TearDown() override {
        // Joins the worker before its files disappear.
        player_.reset();
        fs::remove_all(base_);
    }
    void Touch(const std::string& path) {
        fs::create_directories((base_ / path).parent_path());
        std::ofstream(base_ / path) << "x";
    }
    // A new device for the next player (the old player goes first).
    void Fresh() {
        player_.reset();
        device_ = std::make_unique<HeadlessMusicDevice>();
    }
    // Joining an empty name adds the closing separator, so callers can append a relative path
    // directly.
    std::string Base() const { return (base_ / "").string(); }
    std::string GameFolders() const {
        return Base() + "DATA\\MUSIC\\Intro\\|" + Base() + "DATA\\MUSIC\\|" + Base() +
               "DATA\\MUSIC\\Outro\\|" + Base() + "DATA\\MUSIC\\Chambre\\|" + Base() +
               "DATA\\UserLevels\\UserMusic\\Mine\\";
    }
    // When a player already exists, call Fresh() first: make_unique builds the new player before
    // the assignment destroys the old one, and both would drive the same device for a while.
    TMusicPlayer& Start(const std::string& folders, std::uint64_t seed = 1) {
        player_ = std::make_unique<TMusicPlayer>(*device_, *folders_, folders, seed);
        return *player_;
    }
    // The file name of every track opened so far.
    std::vector<std::string> OpenedNames() const {
        std::vector<std::string> names;
        for (const std::string& file : device_->Opened())
            names.push_back(fs::path(file).filename().string());
        return names;
    }
    bool WaitForOpens(std::size_t count) {
        return HeadlessMusicDevice::WaitUntil([&] { return device_->Opened().size() >= count; });
    }
    // Ends the playing track and waits for the worker to open the next one.
    bool FinishAndWait() {
        // The count is taken before the track ends; taken afterwards, it might already include the
        // next open, and the wait would then look for one too many.
        const std::size_t before = device_->Opened().size();
        // A track is opened before it is played, so this makes sure that the track being finished
        // is really running.
        HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); });
        device_->FinishTrack();
        return WaitForOpens(before + 1);
    }

    fs::path base_;
    std::unique_ptr<HeadlessMusicDevice> device_ = std::make_unique<HeadlessMusicDevice>();
    std::unique_ptr<DiskMusicFolders> folders_;
    std::unique_ptr<TMusicPlayer> player_;
};

TEST_F(MusicPlayerTest, FoldersGetTheirBackslashAndOneListEach) {
    // A backslash is added just where it is missing: "A" becomes "A\", while "B\" stays as it is.
    TMusicPlayer& player = Start("A|B\\|C");
    EXPECT_EQ(player.Directories(), (std::vector<std::string>{"A\\", "B\\", "C\\"}));
    EXPECT_EQ(player.ListCount(), 3);
    // No list holds a track: the worker ends at once and nothing was opened.
    EXPECT_TRUE(player.Worker().Ended());
    EXPECT_TRUE(device_->Calls().empty());
}

TEST_F(MusicPlayerTest, ListsHoldTheMatchingOrdinaryFilesOnly) {
    TMusicPlayer& player = Start(GameFolders());
    std::vector<std::string> game = player.PlayList(1);
    // The order within a play list is the order of choice, not of names, so it is sorted before
    // the comparison.
    std::sort(game.begin(), game.end());
    const std::string folder = Base() + "DATA\\MUSIC\\";
    EXPECT_EQ(game, (std::vector<std::string>{folder + "Alpha.mid", folder + "Beta.mid",
                                              folder + "Delta.mid", folder + "Gamma.mid"}));
    // A folder without tracks keeps its place as an empty list, so the numbers of the lists after
    // it do not shift.
    EXPECT_TRUE(player.PlayList(3).empty());
    // The mask takes letters in any case.
    EXPECT_EQ(player.PlayList(4).size(), 1u);
}

TEST_F(MusicPlayerTest, StartsWithTheFirstStylesTrackOpenAndPlaying) {
    TMusicPlayer& player = Start(GameFolders());
    ASSERT_TRUE(player.Worker().TrackOpened());
    EXPECT_EQ(OpenedNames().at(0), "Opening.mid");
    ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); }));
    EXPECT_EQ(player.CurrentList(), 0);
    // Call 0 is the open, so play must follow it directly and name the same track.
    EXPECT_EQ(device_->Calls().at(1), (TMusicCall{"play", device_->OpenTrack()}));
}

TEST_F(MusicPlayerTest, OneTrackRepeatsAndTwoAlternate) {
    TMusicPlayer& player = Start(GameFolders());
    ASSERT_TRUE(FinishAndWait());
    ASSERT_TRUE(FinishAndWait());
    // The start and two finished tracks make three opens from Intro. This switch makes the fourth
    // and the five finishes below bring the total to 9.
    player.SelectStyle(2, false);
    ASSERT_TRUE(WaitForOpens(4));
    for (int k = 0; k < 5; ++k) ASSERT_TRUE(FinishAndWait());
    const std::vector<std::string> names = OpenedNames();
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names[0], "Opening.mid");
    EXPECT_EQ(names[1], "Opening.mid");
    EXPECT_EQ(names[2], "Opening.mid");
    // Begins at 4 because names[3] is the first Outro track, and comparing that with the intro's
    // would say nothing about alternating.
    for (std::size_t k = 4; k < names.size(); ++k) {
        EXPECT_NE(names[k], names[k - 1]) << "open " << k;
        EXPECT_TRUE(names[k] == "First.mid" || names[k] == "Second.mid") << names[k];
    }
    // Every track closes before the next one opens.
    const std::vector<TMusicCall> calls = device_->Calls();
    // Begins at 1: the very first open has no earlier track to close.
    for (std::size_t k = 1; k < calls.size(); ++k) {
        if (calls[k].What == "open") {
            EXPECT_EQ(calls[k - 1].What, "close") << "call " << k;
        }
    }
}

// A chosen track moves to the end of its list. Playing A from A B C D leaves B C D A; the next
// choice is B or C, which puts A third, still out of reach, and only the choice after that can
// bring it within the first two again.
TEST_F(MusicPlayerTest, ATrackComesBackOnlyAfterHalfTheListPlayed) {
    // Four tracks: the choice is among the first two, so any three in a row differ.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        Fresh();
        TMusicPlayer& player = Start(GameFolders(), seed);
        player.SelectStyle(1, false);
        ASSERT_TRUE(WaitForOpens(2));
        for (int k = 0; k < 16; ++k) ASSERT_TRUE(FinishAndWait());
        std::vector<std::string> names = OpenedNames();
        // The intro's track comes from another list and would spoil both the count of four and the
        // comparisons.
        names.erase(names.begin());  // the intro's track
        std::set<std::string> seen(names.begin(), names.end());
        // The rule alone does not force this, since the front track is passed over whenever the
        // second is chosen. The 17 choices per seed give each track ample room to turn up.
        EXPECT_EQ(seen.size(), 4u) << "seed " << seed;
        // Begins at 2 so that both earlier neighbours exist.
        for (std::size_t k = 2; k < names.size(); ++k) {
            EXPECT_NE(names[k], names[k - 1]) << "seed " << seed << ", open " << k;
            EXPECT_NE(names[k], names[k - 2]) << "seed " << seed << ", open " << k;
        }
        player_.reset();
    }
}

TEST_F(MusicPlayerTest, ARescanWhileATrackPlaysDoesNotRepeatIt) {
    // The game reads its folders once more right after the player started its first track;
    // the new shuffle must not bring that track straight back.
    Touch("DATA/MUSIC/Intro/Overture.mid");
    Touch("DATA/MUSIC/Intro/Prelude.mid");
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        Fresh();
        TMusicPlayer& player = Start(GameFolders(), seed);
        ASSERT_TRUE(WaitForOpens(1));
        player.Rescan();
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(FinishAndWait());
            if (k == 0) player.Rescan();
        }
        const std::vector<std::string> names = OpenedNames();
        ASSERT_EQ(names.size(), 4u);
        for (std::size_t k = 1; k < names.size(); ++k)
            EXPECT_NE(names[k], names[k - 1]) << "seed " << seed << ", open " << k;
        player_.reset();
    }
}

TEST_F(MusicPlayerTest, SelectStyleSwitchesOnlyToAnotherFilledList) {
    // One request made to a player that has just started; listAfter is the list expected to be
    // current afterwards.
    struct Case {
        std::int32_t style;
        bool force;
        std::int32_t listAfter;  // -1: nothing changes
    };
    // The player starts on style 0.
    const Case cases[] = {
        {0, false, -1},  // the current style
        {0, true, 0},    // forced: a new track from it
        {1, false, 1},   {2, false, 2}, {4, false, 4}, {3, false, -1},  // an empty folder
        {5, false, -1},                                                 // beyond the last folder
        {-1, false, -1},
    };
    for (const Case& c : cases) {
        // Each case needs its own player and device, because the expectations assume style 0 as
        // the current one and count opens from zero.
        Fresh();
        TMusicPlayer& player = Start(GameFolders());
        ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); }));
        player.SelectStyle(c.style, c.force);
        if (c.listAfter < 0) {
            // A request that is ignored leaves no event to wait for, so the worker gets time to do
            // something wrong before the checks.
            std::this_thread::sleep_for(Settle);
            EXPECT_EQ(device_->Opened().size(), 1u) << "style " << c.style;
            EXPECT_EQ(player.CurrentList(), 0) << "style " << c.style;
        } else {
            // Open 1 was the intro's track, so a second one shows that the switch took place. This
            // holds for the forced case too, which reopens from the same list.
            ASSERT_TRUE(WaitForOpens(2)) << "style " << c.style;
            EXPECT_EQ(player.CurrentList(), c.listAfter);
            EXPECT_EQ(player.MusicStyle(), c.listAfter);
            const std::vector<std::string> list = player.PlayList(c.listAfter);
            ASSERT_FALSE(list.empty());
            // The track just chosen moved to the end of its list.
            EXPECT_EQ(folders_->RealPath(list.back()), device_->Opened().back());
        }
        player_.reset();
    }
}

TEST_F(MusicPlayerTest, AnInvalidStyleSetsStyleZeroButKeepsTheList) {
    TMusicPlayer& player = Start(GameFolders());
    player.SelectStyle(2, false);
    ASSERT_TRUE(WaitForOpens(2));
    // The style number and the list being played are separate: a style without tracks sets the
    // number to 0, but list 2 stays current.
    player.SetMusicStyle(3);  // empty folder
    EXPECT_EQ(player.MusicStyle(), 0);
    EXPECT_EQ(player.CurrentList(), 2);
    player.SetMusicStyle(9);
    EXPECT_EQ(player.MusicStyle(), 0);
    EXPECT_EQ(player.CurrentList(), 2);
    // The next track shows which of the two the worker follows: it comes from Outro, list 2, and
    // not from Intro, which is style 0.
    ASSERT_TRUE(FinishAndWait());
    EXPECT_EQ(fs::path(device_->Opened().back()).parent_path().filename(), "Outro");
}

TEST_F(MusicPlayerTest, StopThenPlayRestartsTheSameTrackFromItsStart) {
    TMusicPlayer& player = Start(GameFolders());
    player.SelectStyle(1, false);
    ASSERT_TRUE(WaitForOpens(2));
    ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); }));
    const std::string track = device_->OpenTrack();
    player.StopMusic();
    ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return !device_->Playing(); }));
    // A new track asked for while stopped waits for the music to play again.
    player.NextTrack();
    // Besides showing that NextTrack opens nothing yet, this pause lets the rewind that follows
    // the stop be recorded before the calls are counted.
    std::this_thread::sleep_for(Settle);
    EXPECT_EQ(device_->Opened().size(), 2u);
    EXPECT_FALSE(device_->Playing());
    // Marks the end of the calls made up to the stop: the last two, at stoppedAt - 2 and stoppedAt
    // - 1, are stop and rewind, and whatever PlayMusic causes starts at stoppedAt.
    const std::size_t stoppedAt = device_->Calls().size();
    player.PlayMusic();
    // The third open comes after the play and the close checked below, so once it is seen both
    // have been recorded.
    ASSERT_TRUE(WaitForOpens(3));
    const std::vector<TMusicCall> calls = device_->Calls();
    ASSERT_GE(calls.size(), stoppedAt + 2);
    EXPECT_EQ(calls[stoppedAt - 2], (TMusicCall{"stop", track}));
    EXPECT_EQ(calls[stoppedAt - 1], (TMusicCall{"rewind", track}));
    EXPECT_EQ(calls[stoppedAt], (TMusicCall{"play", track}));
    // ... and the pending request takes effect in the same pass.
    EXPECT_EQ(calls[stoppedAt + 1], (TMusicCall{"close", track}));
}

TEST_F(MusicPlayerTest, ATrackThatCannotBeOpenedIsLeftOutAndTheMusicGoesOn) {
    // Two broken files among the player's tunes: each is tried once, left out, and the good
    // ones play on, track after track.
    Touch("DATA/UserLevels/UserMusic/Mine/Broken.mid");
    Touch("DATA/UserLevels/UserMusic/Mine/Foreign.mid");
    const std::string mine = Base() + "DATA\\UserLevels\\UserMusic\\Mine\\";
    device_->FailOpening(folders_->RealPath(mine + "Broken.mid"));
    device_->FailOpening(folders_->RealPath(mine + "Foreign.mid"));
    TMusicPlayer& player = Start(GameFolders());
    ASSERT_TRUE(WaitForOpens(1));
    player.SelectStyle(4, false);
    ASSERT_TRUE(HeadlessMusicDevice::WaitUntil(
        [&] { return device_->OpenTrack() == folders_->RealPath(mine + "Own.MID"); }));
    EXPECT_EQ(player.PlayList(4), std::vector<std::string>{mine + "Own.MID"});
    EXPECT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); }));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(FinishAndWait());
    const std::vector<std::string> opened = OpenedNames();
    EXPECT_EQ(opened.back(), "Own.MID");
    EXPECT_FALSE(player.Worker().Ended());
    for (const char* broken : {"Broken.mid", "Foreign.mid"})
        EXPECT_LE(std::count(opened.begin(), opened.end(), broken), 1) << broken;
}

TEST_F(MusicPlayerTest, AListWithNothingThatOpensFallsBackToTheGameTunes) {
    device_->FailOpening(folders_->RealPath(Base() + "DATA\\MUSIC\\Intro\\Opening.mid"));
    TMusicPlayer& player = Start(GameFolders());
    ASSERT_TRUE(WaitForOpens(1));
    const std::set<std::string> gameTunes = {"Alpha.mid", "Beta.mid", "Gamma.mid", "Delta.mid"};
    EXPECT_EQ(gameTunes.count(fs::path(device_->OpenTrack()).filename().string()), 1u);
    EXPECT_TRUE(player.PlayList(0).empty());
    EXPECT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); }));
    // Every file of every list broken: the worker ends, saying so, without hanging.
    Fresh();
    for (const char* name :
         {"Intro/Opening.mid", "Alpha.mid", "Beta.mid", "Gamma.mid", "Delta.mid"})
        device_->FailOpening(folders_->RealPath(Base() + "DATA\\MUSIC\\" + std::string(name)));
    TMusicPlayer& broken = Start(GameFolders());
    ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return broken.Worker().Ended(); }));
    EXPECT_EQ(broken.Worker().LastError(), "Error");
}

TEST_F(MusicPlayerTest, AnEmptyIntroFolderFallsThroughToTheGameTunes) {
    TMusicPlayer& player = Start(Base() + "DATA\\MUSIC\\Chambre\\|" + Base() + "DATA\\MUSIC\\");
    ASSERT_TRUE(WaitForOpens(1));
    EXPECT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); }));
    EXPECT_EQ(fs::path(device_->OpenTrack()).parent_path().filename(), "MUSIC");
    // The map asks for the game tunes: they go on from their list.
    player.SelectStyle(1, false);
    ASSERT_TRUE(FinishAndWait());
    EXPECT_FALSE(player.Worker().Ended());
}

TEST_F(MusicPlayerTest, DestroyingThePlayerClosesTheTrackAndEndsTheWorker) {
    // A stopped track is still open, so both states must end in a close.
    for (bool stopped : {false, true}) {
        Fresh();
        TMusicPlayer& player = Start(GameFolders());
        ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); }));
        if (stopped) {
            player.StopMusic();
            ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return !device_->Playing(); }));
        }
        // The name is read before the player goes, because OpenTrack() is empty once the track has
        // closed.
        const std::string track = device_->OpenTrack();
        // Just the player is destroyed; the device lives on, so its record can still be read.
        player_.reset();  // joins the worker
        const std::vector<TMusicCall> calls = device_->Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), (TMusicCall{"close", track})) << "stopped " << stopped;
        EXPECT_TRUE(device_->OpenTrack().empty());
        // Nothing more happens once the worker has gone.
        std::this_thread::sleep_for(Settle);
        EXPECT_EQ(device_->Calls().size(), calls.size());
    }
}

// ---------------------------------------------------------------------------------------------
// The styles the screens and rooms ask for

TEST(UserMusicFor, MatchesTheRoomFileNameWithoutItsExtension) {
    // The result is an index into these names, or -1. Folders are cut off at either kind of slash,
    // case is ignored and just the last extension is dropped: MY.TUNES.usr leaves MY.TUNES and
    // matches index 1, while Rock.usr.bak leaves Rock.usr and matches nothing.
    const std::vector<std::string> names = {"Waltz", "my.tunes", "Rock"};
    EXPECT_EQ(UserMusicFor(names, "DATA\\UserLevels\\waltz.usr"), 0);
    EXPECT_EQ(UserMusicFor(names, "/home/p/DATA/UserLevels/MY.TUNES.usr"), 1);
    EXPECT_EQ(UserMusicFor(names, "Rock"), 2);
    EXPECT_EQ(UserMusicFor(names, "DATA\\UserLevels\\Rock.usr.bak"), -1);
    EXPECT_EQ(UserMusicFor(names, "DATA\\UserLevels\\Jazz.usr"), -1);
    EXPECT_EQ(UserMusicFor({}, "Waltz.usr"), -1);
}

TEST_F(MusicPlayerTest, RoomsChooseTheirStyle) {
    // The code is a room name for a built-in room and a level file's path for a custom one.
    struct Case {
        const char* code;
        bool custom;
        std::int32_t list;  // -1: nothing changes
    };
    const Case cases[] = {
        {"Kapka", false, 1},
        {"Chambre de la musique", false, -1},  // its folder is empty here: nothing changes
        {"chambre de la musique", false, 1},   // the names are exact
        {"DATA\\UserLevels\\mine.usr", true, 4},
        {"DATA\\UserLevels\\Other.usr", true, -1},
        {"Mine", false, 1},  // a built-in room does not look at the user folders
    };
    for (const Case& c : cases) {
        Fresh();
        TMusicPlayer& player = Start(GameFolders());
        // "Mine" has index 0 among the user names and follows the four built-in styles, which
        // makes it list 4, the last folder in GameFolders().
        PlayerMusicSeam seam(player, {"Mine"});
        GameState game;
        // This flag, not the look of the code, decides whether the user names are searched: "Mine"
        // gives list 4 as a custom room but list 1 as a built-in one.
        game.room.IsUserRoom = c.custom;
        ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); }));
        seam.EnterRoom(game, c.code);
        if (c.list < 0) {
            // An unmatched custom room does not fall back to the game's style; the intro's list
            // must stay current with its one open.
            std::this_thread::sleep_for(Settle);
            EXPECT_EQ(player.CurrentList(), 0) << c.code;
            EXPECT_EQ(device_->Opened().size(), 1u) << c.code;
        } else {
            ASSERT_TRUE(WaitForOpens(2)) << c.code;
            EXPECT_EQ(player.CurrentList(), c.list) << c.code;
        }
        player_.reset();
    }
}

TEST_F(MusicPlayerTest, ScreensChooseTheirStyleAndF4AsksForAnotherTrack) {
    // The opens are counted through the whole test: the start makes 1, GameStyle 2, NextPiece 3
    // and OutroStyle 4.
    TMusicPlayer& player = Start(GameFolders());
    PlayerMusicSeam seam(player, {"Mine"});
    GameState game;
    seam.GameStyle(game);
    ASSERT_TRUE(WaitForOpens(2));
    EXPECT_EQ(player.CurrentList(), 1);
    seam.NextPiece(game);
    ASSERT_TRUE(WaitForOpens(3));
    // F4 changes the track but stays within the current list.
    EXPECT_EQ(player.CurrentList(), 1);
    seam.OutroStyle(game);
    ASSERT_TRUE(WaitForOpens(4));
    EXPECT_EQ(player.CurrentList(), 2);
    seam.Pause(game);
    ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return !device_->Playing(); }));
    seam.Resume(game);
    ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); }));
    // Pausing and resuming add no open, so the count is still that of the Outro switch.
    EXPECT_EQ(device_->Opened().size(), 4u);
}

TEST_F(MusicPlayerTest, NotySilencesTheMusicAndLeavingItRestartsTheStoppedTrack) {
    TMusicPlayer& player = Start(GameFolders());
    PlayerMusicSeam seam(player, {});
    GameState game;
    seam.GameStyle(game);  // the world map
    ASSERT_TRUE(WaitForOpens(2));
    // Waits for the map's track to run, so that the name taken next is the track the room will
    // interrupt.
    ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); }));
    const std::string track = device_->OpenTrack();
    seam.EnterRoom(game, "Noty");
    ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return !device_->Playing(); }));
    // Silence must last for the whole stay in the room, not just for the moment after the stop.
    std::this_thread::sleep_for(Settle);
    EXPECT_FALSE(device_->Playing());
    seam.LeaveRoom(game, "Noty");
    ASSERT_TRUE(HeadlessMusicDevice::WaitUntil([&] { return device_->Playing(); }));
    EXPECT_EQ(device_->OpenTrack(), track);
    // Leaving the room plays the track that was still open; a third open would mean that a new one
    // had been chosen.
    EXPECT_EQ(device_->Opened().size(), 2u);
    EXPECT_EQ(device_->Calls().back(), (TMusicCall{"play", track}));
}

}  // namespace
}  // namespace vorn
