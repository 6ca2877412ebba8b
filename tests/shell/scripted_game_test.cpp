// Scripted runs of the whole game: the clock moves in the frames the tick draws while fire
// spreads, and the score's boxes take the script's typing, so a scripted run never hangs there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/text_files.h"
#include "tests/shell/game_run.h"

namespace vorn::test {
namespace {

// Skips the intro, plays room "First" from its map icon; its ants may step from tick 150.
constexpr const char* IntoFirstRoom =
    "10 key down 57\n11 key up 57\n110 mouse 150 200\n111 click left\n";

// The play time in Options.dat (its third line), in seconds.
long PlayTime(const TGameData& game) {
    const std::string text = ReadWholeFile(game.Data() / "Options.dat").value_or("");
    std::size_t at = 0;
    for (int line = 0; line < 2 && at != std::string::npos; ++line) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at);
}

TEST(ScriptedGame, SpreadingFireTakesItsTimeOnTheScriptClock) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    // Zob's first step lets the fire along the bottom row catch ten wax beads, one wave at a
    // time, each wave waiting 150 ms.
    TGameData game(
        "fire",
        "*************\n*Z b?       *\n*           *\n*owwwwwwwwww*\n*************\nzob: >\n");
    ASSERT_FALSE(TGameData::Failed) << "the fixture rooms could not be built";
    std::ofstream(game.Data() / "Options.dat", std::ios::binary | std::ios::trunc)
        << "EN\r\nO\r\n100\r\n65535\r\n65535\r\n";
    // 500 ticks of 20 ms are ten seconds; the fire's waits add more than a second.
    ASSERT_EQ(game.Play(std::string(IntoFirstRoom) + "180 key down 205\n181 key up 205\n500 quit\n",
                        "--headless", "-NoSpeech"),
              0)
        << game.Log();
    const long played = PlayTime(game);
    EXPECT_GE(played, 111) << "the waits of the fire took no time";
    EXPECT_LE(played, 115);
}

TEST(ScriptedGame, TheScoreBoxesTakeTheScriptsTyping) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TGameData game("score");
    ASSERT_FALSE(TGameData::Failed) << "the fixture rooms could not be built";
    std::ofstream(game.Data() / "Options.dat", std::ios::binary | std::ios::trunc)
        << "EN\r\nO\r\n100\r\n65535\r\n65535\r\n";
    // Second and Third are solved already: solving First completes the world, and with a service
    // to send the score to the game asks for a name and an address.
    std::ofstream(game.Data() / "LEVELS/World.sol", std::ios::binary)
        << std::string("\0\0\0\0\x05\0\0\0\x07\0\0\0", 12);
    const char* key = std::getenv("VORN_SCORE_KEY");
    const std::string oldKey = key ? key : "";
    setenv("VORN_SCORE_KEY", "0123456789", 1);
    setenv("VORN_SCORE_ADDRESS", "http://scores.example", 1);
    const int status = game.Play(std::string(IntoFirstRoom) +
                                     // Two steps right solve the room; the name box opens.
                                     "180 key down 205\n240 key up 205\n"
                                     "300 text Anna Nov\xC3\xA1kov\xC3\xA1\n"
                                     "302 key down 28\n303 key up 28\n"
                                     "320 text anna@example.cz\n"
                                     "322 key down 28\n323 key up 28\n"
                                     "400 quit\n",
                                 "--headless", "-NoSpeech");
    if (key)
        setenv("VORN_SCORE_KEY", oldKey.c_str(), 1);
    else
        unsetenv("VORN_SCORE_KEY");
    unsetenv("VORN_SCORE_ADDRESS");
    ASSERT_EQ(status, 0) << game.Log();
    const auto shortcut = ReadWholeFile(game.Data() / "SendSolution.url");
    ASSERT_TRUE(shortcut) << "no score was written\n" << game.Log();
    EXPECT_NE(shortcut->find("http://scores.example/savescore.php?"), std::string::npos)
        << *shortcut;
    EXPECT_NE(shortcut->find("player=Anna%20Nov"), std::string::npos) << *shortcut;
    EXPECT_NE(shortcut->find("&email=anna@example.cz&"), std::string::npos) << *shortcut;
    EXPECT_TRUE(std::filesystem::exists(game.Data() / "LEVELS/First.sol"));
}

}  // namespace
}  // namespace vorn::test
