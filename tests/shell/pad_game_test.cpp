// The whole game in a window with a pad plugged in by the script (SDL's virtual joystick in
// the game's own process): the stick takes the map's pointer to a room, A plays it, and the
// room's help names the pad's buttons.
#include <gtest/gtest.h>

#include "tests/display/display.h"
#include "tests/shell/game_run.h"

namespace vorn::test {
namespace {

TEST(PadGame, TheStickAndAPlayARoomAndTheHelpNamesTheButtons) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    ASSERT_TRUE(testing::UseTestDisplay()) << "the xvfb fixture is not running";
    TGameData game("pad");
    ASSERT_FALSE(TGameData::Failed) << "the fixture rooms could not be built";
    std::ofstream(game.Data() / "Options.dat", std::ios::binary | std::ios::trunc)
        << "EN\r\nO\r\n100\r\n65535\r\n65535\r\n";
    // The pointer starts at (406, 200); room "First"'s icon is at (150, 200): 16 ticks of a
    // full push left glide it 256 pixels.
    const int status = game.Play(
        "10 key down 57\n11 key up 57\n20 pad attach\n30 mouse 406 200\n"
        "40 pad stick -32767 0\n56 pad stick 0 0\n60 screenshot map.png\n"
        "70 pad button a down\n71 pad button a up\n130 screenshot room.png\n"
        "140 key down 59\n141 key up 59\n170 screenshot help.png\n180 quit\n");
    ASSERT_EQ(status, 0) << game.Log();
    const auto map = game.Shot("map.png");
    const auto room = game.Shot("room.png");
    const auto help = game.Shot("help.png");
    ASSERT_TRUE(map && room && help) << game.Log();
    EXPECT_TRUE(IsMap(*map)) << "steering clicks nothing";
    // The room's board over a plain floor: most of the play area changed from the map's picture.
    EXPECT_GT(Differences(*map, *room, 0, 0, 768, 768), 768 * 768 / 2)
        << "A played the room under the pointer";
    // The help over the room: the play area veiled, the pad's lines below the keys.
    EXPECT_GT(Differences(*room, *help, 0, 600, 768, 700), 1000)
        << "the pad's lines fill the lower part of the help";
}

}  // namespace
}  // namespace vorn::test
