// The whole game in a window under Xvfb, as a player meets it, from a fresh DATA folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "rooms/world.h"
#include "tests/display/display.h"
#include "tests/shell/game_run.h"

namespace vorn::test {
namespace {

std::string Lines(const std::filesystem::path& file) {
    return ReadWholeFile(file).value_or("(missing)");
}

TEST(GameWindow, TheFirstStartPlaysTheWholeIntroThenOpensTheMapWithItsLegend) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    TGameData game("first");
    ASSERT_FALSE(TGameData::Failed) << "the fixture rooms could not be built";
    const std::set<std::string> before = FilesBelow(game.Data());
    const int status = game.Play(
        "600 key down 57\n601 key up 57\n640 screenshot intro.png\n"
        "700 mouse 500 300\n701 click left\n760 screenshot intro2.png\n"
        "12030 screenshot legend.png\n"
        "12040 key down 1\n12041 key up 1\n12060 screenshot map.png\n"
        "12070 key down 1\n12071 key up 1\n12100 screenshot after.png\n");
    ASSERT_EQ(status, 0) << game.Log();
    const auto intro = game.Shot("intro.png");
    const auto intro2 = game.Shot("intro2.png");
    const auto legend = game.Shot("legend.png");
    const auto map = game.Shot("map.png");
    ASSERT_TRUE(intro && intro2 && legend && map) << game.Log();
    EXPECT_TRUE(IsIntro(*intro)) << "a key does not skip the first intro";
    EXPECT_TRUE(IsIntro(*intro2)) << "nor does a click";
    EXPECT_TRUE(IsOverlay(*legend)) << "after four minutes the map opens with its legend";
    EXPECT_TRUE(IsMap(*map)) << "Esc closes the legend";
    EXPECT_FALSE(std::filesystem::exists(game.Root / "after.png")) << "the second Esc quits";
    // The first start replaced the marker; the close left only what was there before.
    EXPECT_EQ(Lines(game.Data() / "Options.dat").substr(0, 7), "EN\r\nO\r\n");
    EXPECT_EQ(FilesBelow(game.Data()), before);
}

TEST(GameWindow, ALaterStartSkipsTheIntroAndKeepsTheRecordsAcrossRuns) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    // The boss picture is a copy of the screen: on a screen of its own it holds no other
    // test's window.
    testing::TOwnDisplay display;
    ASSERT_TRUE(display.Running()) << "no virtual X server of its own";
    TGameData game("later");
    ASSERT_FALSE(TGameData::Failed) << "the fixture rooms could not be built";
    std::ofstream(game.Data() / "Options.dat", std::ios::binary)
        << "EN\r\nO\r\n100\r\n65535\r\n65535\r\n";
    const std::set<std::string> before = FilesBelow(game.Data());

    const int first = game.Play(
        // A key skips the intro.
        "10 key down 57\n11 key up 57\n40 screenshot map.png\n"
        // Third needs Second, which is itself closed: its menu offers no unlock.
        "50 mouse 450 330\n51 click right\n55 screenshot menu-unknown.png\n"
        "60 mouse 384 380\n61 click left\n"
        "70 key down 1\n71 key up 1\n"
        // Second needs First, which is open: Second may be unlocked.
        "80 mouse 300 260\n81 click right\n85 screenshot menu-unlock.png\n"
        "90 mouse 384 384\n91 click left\n"
        "100 key down 1\n101 key up 1\n"
        // First: a click on its icon plays it; two steps right solve it; a key leaves.
        "110 mouse 150 200\n111 click left\n130 screenshot room.png\n"
        "140 key down 205\n200 key up 205\n"
        "300 key down 57\n301 key up 57\n"
        "320 mouse 150 200\n340 screenshot hover-first.png\n"
        // The credits rise and close by themselves, after six minutes.
        "350 mouse 904 659\n351 click left\n1200 screenshot credits.png\n"
        "18300 screenshot credits-closed.png\n"
        // F12 shows the boss picture, F12 brings the game back.
        "18310 key down 88\n18311 key up 88\n18320 screenshot boss.png\n"
        "18330 key down 88\n18331 key up 88\n18340 screenshot back.png\n"
        // Help, then Esc twice: the first closes it, the second quits.
        "18350 key down 59\n18351 key up 59\n18360 key down 1\n18361 key up 1\n"
        "18370 key down 1\n18371 key up 1\n18400 screenshot after.png\n");
    ASSERT_EQ(first, 0) << game.Log();
    for (const char* name :
         {"map.png", "menu-unknown.png", "menu-unlock.png", "room.png", "hover-first.png",
          "credits.png", "credits-closed.png", "boss.png", "back.png"})
        ASSERT_TRUE(game.Shot(name)) << name << "\n" << game.Log();
    EXPECT_TRUE(IsMap(*game.Shot("map.png")));
    EXPECT_TRUE(IsOverlay(*game.Shot("credits.png")));
    EXPECT_TRUE(IsMap(*game.Shot("credits-closed.png")));
    EXPECT_TRUE(IsMap(*game.Shot("back.png")));
    // The boss picture covers the side panel (a desktop, or the picture of work that stands in
    // for an empty virtual screen).
    EXPECT_NE(game.Shot("boss.png")->At(900, 300), PanelGrey);
    EXPECT_FALSE(std::filesystem::exists(game.Root / "after.png"));

    // Second was unlocked, Third was not; First's record is stored.
    const WorldParse world = ParseWorldFile(Lines(game.Data() / "LEVELS/World.vdt"), "World.vdt");
    ASSERT_FALSE(world.Error) << world.Error->Describe();
    ASSERT_EQ(world.Rooms.size(), 3u);
    EXPECT_FALSE(world.Rooms[0].Unlocked);
    EXPECT_TRUE(world.Rooms[1].Unlocked);
    EXPECT_FALSE(world.Rooms[2].Unlocked);
    EXPECT_EQ(Lines(game.Data() / "LEVELS/World.sol"),
              std::string("\x02\0\0\0\0\0\0\0\0\0\0\0", 12));
    EXPECT_TRUE(std::filesystem::exists(game.Data() / "LEVELS/First.sol"));
    // Only the player's records were added to DATA.
    std::set<std::string> expected = before;
    expected.insert("LEVELS/World.sol");
    expected.insert("LEVELS/First.sol");
    EXPECT_EQ(FilesBelow(game.Data()), expected);

    // After a restart the record shows under the pointer: "Best solution" below the name.
    const int second = game.Play(
        "10 key down 57\n11 key up 57\n20 mouse 600 100\n40 screenshot plain.png\n"
        "50 mouse 150 200\n70 screenshot record.png\n"
        "80 mouse 300 260\n100 screenshot open.png\n"
        "110 key down 1\n111 key up 1\n");
    ASSERT_EQ(second, 0) << game.Log();
    const auto plain = game.Shot("plain.png");
    const auto record = game.Shot("record.png");
    const auto open = game.Shot("open.png");
    ASSERT_TRUE(plain && record && open);
    // The name line (y 704) and the record line (y 736) under the hovered icon.
    EXPECT_GT(Differences(*plain, *record, 200, 724, 568, 748), 200) << "First shows its record";
    EXPECT_GT(Differences(*plain, *open, 200, 692, 568, 716), 200) << "Second shows its name";
    EXPECT_EQ(Differences(*plain, *open, 200, 724, 568, 748), 0) << "... and no record";
}

// The message box of a failed start waits for a click; a request to end (SIGTERM, SIGHUP) must
// still end the game, and nothing of it may stay behind (its lock).
TEST(GameWindow, ARequestToEndClosesTheStartUpErrorBox) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    testing::TOwnDisplay display;  // the box needs a screen; it is nobody else's
    ASSERT_TRUE(display.Running()) << "no virtual X server of its own";
    for (const int signal : {SIGTERM, SIGHUP}) {
        TGameData game("error-box");
        std::filesystem::remove(game.Data() / "Cursors.dat");
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(game.Root.c_str()) != 0) _exit(126);
            const int log = open("log.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, 1);
            dup2(log, 2);
            execl(VORN_BINARY_DIR "/bin/vorn", "vorn", "--window", "--data", "DATA",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        // Until the box shows on the screen (a minute at most).
        bool shown = false;
        for (int wait = 0; wait < 600 && !shown; ++wait) {
            shown = std::system("xwininfo -root -tree | grep -q 'Data Files Missing'") == 0;
            if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_TRUE(shown) << game.Log();
        kill(pid, signal);
        bool ended = false;
        for (int wait = 0; wait < 300 && !ended; ++wait) {
            ended = waitpid(pid, nullptr, WNOHANG) == pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        EXPECT_TRUE(ended) << "signal " << signal << ": the box stayed open\n" << game.Log();
        EXPECT_FALSE(std::filesystem::exists(game.Data() / ".vorn.lock")) << signal;
    }
}

}  // namespace
}  // namespace vorn::test
