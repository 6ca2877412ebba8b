// The keys file in a whole game run: a remapped key steps the ant, the old key no longer does,
// and a line not taken is reported on standard error with its line number.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/text_files.h"
#include "tests/shell/game_run.h"

namespace vorn::test {
namespace {

// Skips the intro, plays room "First" from its map icon; its ants may step from tick 150.
constexpr const char* IntoFirstRoom =
    "10 key down 57\n11 key up 57\n110 mouse 150 200\n111 click left\n";

struct KeysGameCase {
    const char* name;
    const char* keysFile;  // nullptr: none
    int stepKey;           // held in the room for two steps
    const char* solution;  // the room's recorded solution; "": not solved
};

void PrintTo(const KeysGameCase& c, std::ostream* os) {
    *os << c.name;
}

class KeysFileGame : public ::testing::TestWithParam<KeysGameCase> {};

TEST_P(KeysFileGame, TheKeysInForceStepTheAnt) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    const KeysGameCase& c = GetParam();
    TGameData game(std::string("keys-") + c.name);
    ASSERT_FALSE(TGameData::Failed) << "the fixture rooms could not be built";
    // Settings past the first run: the map opens without its help over it.
    std::ofstream(game.Data() / "Options.dat", std::ios::binary | std::ios::trunc)
        << "EN\r\nO\r\n100\r\n65535\r\n65535\r\n";
    if (c.keysFile) std::ofstream(game.Data() / "keys.txt") << c.keysFile;
    const std::string key = std::to_string(c.stepKey);
    // Two steps right solve the room.
    ASSERT_EQ(game.Play(std::string(IntoFirstRoom) + "180 key down " + key + "\n240 key up " + key +
                            "\n400 quit\n",
                        "--headless", "-NoSpeech"),
              0)
        << game.Log();
    const std::string solution = *c.solution ? std::string(c.solution) + "\r\n" : "(not solved)";
    EXPECT_EQ(ReadWholeFile(game.Data() / "LEVELS/First.sol").value_or("(not solved)"), solution)
        << game.Log();
}

const KeysGameCase Cases[] = {
    {"DefaultArrow", nullptr, 205, ">>"},
    {"DefaultLetterDoesNothing", nullptr, 32, ""},
    {"RemappedLetter", "# letters for the steps\nRight = D\n", 32, ">>"},
    {"RemappedArrowDoesNothing", "Right = D\n", 205, ""},
    // The bad line keeps the default: the arrow still steps.
    {"ConflictKeepsTheDefault", "Right = Space\n", 205, ">>"},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeysFileGame, ::testing::ValuesIn(Cases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(KeysFileGame, ABadLineIsReportedWithItsNumber) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TGameData game("keys-report");
    ASSERT_FALSE(TGameData::Failed) << "the fixture rooms could not be built";
    std::ofstream(game.Data() / "keys.txt") << "Right = D\n\nJump = Space\n";
    ASSERT_EQ(game.Play("20 quit\n", "--headless", "-NoSpeech"), 0) << game.Log();
    EXPECT_NE(game.Log().find("keys.txt:3: no action is called \"Jump\""), std::string::npos)
        << game.Log();
}

// vorn --room reads the keys file the game reads: this user's (XDG_DATA_HOME), or the one in
// the folder of --data DIR.
struct RoomKeysCase {
    const char* name;
    bool withData;  // the keys file in --data DIR, else in $XDG_DATA_HOME/vorn
    int stepKey;    // held for two steps
    bool solved;
};

void PrintTo(const RoomKeysCase& c, std::ostream* os) {
    *os << c.name;
}

class RoomKeysFile : public ::testing::TestWithParam<RoomKeysCase> {};

TEST_P(RoomKeysFile, TheRoomOnItsOwnTakesThePlayersKeys) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    const RoomKeysCase& c = GetParam();
    TGameData game(std::string("room-keys-") + c.name);
    ASSERT_FALSE(TGameData::Failed) << "the fixture rooms could not be built";
    const std::filesystem::path xdg = game.Root / "xdg";
    std::filesystem::create_directories(xdg / "vorn");
    std::ofstream(game.Root / "Fixture.vpk", std::ios::binary) << FixtureRoomBytes();
    const std::string key = std::to_string(c.stepKey);
    std::ofstream(game.Root / "script.txt")
        << "45 key down " + key + "\n105 key up " + key + "\n300 quit\n";
    std::ofstream((c.withData ? game.Data() : xdg / "vorn") / "keys.txt") << "Right = D\n";
    const std::string command = "cd '" + game.Root.string() + "' && XDG_DATA_HOME='" +
                                xdg.string() + "' '" VORN_BINARY_DIR "/bin/vorn' --headless " +
                                (c.withData ? "--data DATA " : "") +
                                "--room Fixture.vpk --script script.txt > log.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << game.Log();
    EXPECT_EQ(game.Log().find("Solved in 2 steps.") != std::string::npos, c.solved) << game.Log();
}

INSTANTIATE_TEST_SUITE_P(Keys, RoomKeysFile,
                         ::testing::Values(RoomKeysCase{"PlayersLetter", false, 32, true},
                                           RoomKeysCase{"PlayersArrowNoLonger", false, 205, false},
                                           RoomKeysCase{"DataFoldersLetter", true, 32, true},
                                           RoomKeysCase{"DataFoldersArrow", true, 205, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vorn::test
