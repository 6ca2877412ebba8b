// Where the whole game reads and writes: a copy installed beside its shipped DATA keeps the
// player's files in the player's folder and only reads DATA, even a read-only one; --data names
// one folder of any name for both.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/text_files.h"
#include "rooms/world.h"
#include "tests/shell/game_run.h"

namespace vorn::test {
namespace {

namespace fs = std::filesystem;

// Every file below a folder with its bytes (links followed).
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] =
                ReadWholeFile(entry.path()).value_or("?");
    return files;
}

constexpr const char* Script = "10 key down 57\n11 key up 57\n200 quit\n";

// The built game copied into a prefix of its own (the program finds DATA beside itself), a
// fresh home and a fresh runtime folder. When the tests run as root, the game runs as nobody,
// so that a read-only DATA is read-only to it too.
struct TInstalledGame {
    fs::path Root;
    fs::path Bin() const { return Root / "prefix"; }
    fs::path Shipped() const { return Bin() / "DATA"; }
    fs::path Home() const { return Root / "home"; }
    fs::path Runtime() const { return Root / "runtime"; }
    fs::path Player() const { return Home() / ".local" / "share" / "vorn"; }

    explicit TInstalledGame(const std::string& name,
                            const fs::path& data = VORN_BINARY_DIR "/bin/DATA") {
        Root = fs::temp_directory_path() /
               ("vorn-installed-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(Root);
        fs::create_directories(Bin());
        fs::copy(VORN_BINARY_DIR "/bin/vorn", Bin() / "vorn");
        fs::copy(data, Shipped(), fs::copy_options::recursive);
        for (const fs::path& folder : {Home(), Runtime()}) fs::create_directories(folder);
        fs::permissions(Runtime(), fs::perms::owner_all);
        if (::getuid() == 0) {
            for (const fs::path& folder : {Home(), Runtime()})
                if (::chown(folder.c_str(), 65534, 65534) != 0) ADD_FAILURE() << folder;
        }
    }
    ~TInstalledGame() {
        MakeWritable();
        fs::remove_all(Root);
    }

    void MakeReadOnly() {
        for (const auto& entry : fs::recursive_directory_iterator(Bin()))
            fs::permissions(
                entry.path(),
                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
        fs::permissions(Bin(),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    void MakeWritable() {
        std::error_code error;
        fs::permissions(Bin(), fs::perms::owner_write, fs::perm_options::add, error);
        for (auto it = fs::recursive_directory_iterator(Bin(), error); !error && it != fs::end(it);
             it.increment(error))
            fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, error);
    }

    int Play(const std::string& script = Script) const {
        std::ofstream(Root / "script.txt") << script;
        const std::string as =
            ::getuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        const std::string command = "cd '" + Root.string() + "' && env -u XDG_DATA_HOME HOME='" +
                                    Home().string() + "' XDG_RUNTIME_DIR='" + Runtime().string() +
                                    "' " + as + "'" + (Bin() / "vorn").string() +
                                    "' --headless --script script.txt -NoSpeech > log.txt 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Log() const { return ReadWholeFile(Root / "log.txt").value_or("(no log)"); }
};

TEST(GameFolders, AReadOnlyInstallKeepsThePlayersFilesInTheirFolderAndReadsDataOnly) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TInstalledGame game("read-only");
    game.MakeReadOnly();
    const auto before = Contents(game.Shipped());
    ASSERT_EQ(game.Play(), 0) << game.Log();
    EXPECT_EQ(Contents(game.Shipped()), before) << game.Log();
    // The settings of the first run, written once the intro was left, with its example rooms.
    const auto settings = ReadWholeFile(game.Player() / "Options.dat");
    ASSERT_TRUE(settings) << game.Log();
    EXPECT_EQ(settings->substr(0, 7), "EN\r\nO\r\n");
    EXPECT_TRUE(fs::is_regular_file(game.Player() / "UserLevels" / "Cellar.usr"));
    EXPECT_TRUE(fs::is_directory(game.Player() / "UserLevels" / "UserMusic"));
    // The unpacked files went to a folder of the run's own, gone at close.
    EXPECT_EQ(std::distance(fs::directory_iterator(game.Runtime()), {}), 0);
    // A second run keeps the settings the first one left.
    ASSERT_EQ(game.Play(), 0) << game.Log();
    EXPECT_EQ(Contents(game.Shipped()), before);
}

TEST(GameFolders, RecordsUnlocksAndSolutionsOfAnInstalledGameGoToThePlayersFolder) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    const TGameData small("installed-world");
    ASSERT_FALSE(TGameData::Failed);
    TInstalledGame game("records", small.Data());
    game.MakeReadOnly();
    // A player who has seen the intro once: a key skips it.
    fs::create_directories(game.Player());
    std::ofstream(game.Player() / "Options.dat", std::ios::binary)
        << "EN\r\nO\r\n10\r\n65535\r\n65535\r\n";
    if (::getuid() == 0) {
        for (const fs::path& made : {game.Home() / ".local", game.Home() / ".local" / "share",
                                     game.Player(), game.Player() / "Options.dat"})
            ASSERT_EQ(::chown(made.c_str(), 65534, 65534), 0) << made;
    }
    const auto before = Contents(game.Shipped());
    ASSERT_EQ(game.Play(  // as the window test of the whole game plays it
                  "10 key down 57\n11 key up 57\n"
                  // Second needs First, which is open: Second may be unlocked.
                  "80 mouse 300 260\n81 click right\n90 mouse 384 384\n91 click left\n"
                  "100 key down 1\n101 key up 1\n"
                  // First: two steps right solve it; a key leaves; F2 in it saved nothing.
                  "110 mouse 150 200\n111 click left\n140 key down 205\n200 key up 205\n"
                  "300 key down 57\n301 key up 57\n400 quit\n"),
              0)
        << game.Log();
    EXPECT_EQ(Contents(game.Shipped()), before);
    const std::string solved = ReadWholeFile(game.Player() / "LEVELS" / "World.sol").value_or("");
    EXPECT_EQ(solved, std::string("\x02\0\0\0\0\0\0\0\0\0\0\0", 12)) << game.Log();
    EXPECT_TRUE(fs::is_regular_file(game.Player() / "LEVELS" / "First.sol"));
    const auto world = ReadWholeFile(game.Player() / "LEVELS" / "World.vdt");
    ASSERT_TRUE(world) << "the unlock is the player's";
    const WorldParse parsed = ParseWorldFile(*world, "World.vdt");
    ASSERT_FALSE(parsed.Error) << parsed.Error->Describe();
    ASSERT_EQ(parsed.Rooms.size(), 3u);
    EXPECT_TRUE(parsed.Rooms[1].Unlocked);
    EXPECT_FALSE(parsed.Rooms[2].Unlocked);
}

TEST(GameFolders, AnOlderBuildsRecordsAreCopiedOnceAndTheGameSaysSo) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TInstalledGame game("migration");
    std::ofstream(game.Shipped() / "Options.dat", std::ios::binary | std::ios::trunc)
        << "CZ\r\nO\r\n4711\r\n30000\r\n40000\r\n";
    std::ofstream(game.Shipped() / "LEVELS" / "Mine.sav", std::ios::binary) << "saved game";
    const auto before = Contents(game.Shipped());
    ASSERT_EQ(game.Play(), 0) << game.Log();
    EXPECT_NE(game.Log().find("copied from"), std::string::npos) << game.Log();
    EXPECT_EQ(Contents(game.Shipped()), before);
    EXPECT_EQ(ReadWholeFile(game.Player() / "LEVELS" / "Mine.sav"), "saved game");
    const auto settings = ReadWholeFile(game.Player() / "Options.dat").value_or("");
    EXPECT_EQ(settings.substr(0, 7), "CZ\r\nO\r\n") << "the player's language came along";
    EXPECT_NE(settings, "CZ\r\nO\r\n4711\r\n30000\r\n40000\r\n") << "and the play time went on";
    // Once only.
    ASSERT_EQ(game.Play(), 0) << game.Log();
    EXPECT_EQ(game.Log().find("copied from"), std::string::npos) << game.Log();
}

TEST(GameFolders, DataNamesOneFolderOfAnyNameForReadingAndWriting) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TGameData game("any-name");
    const fs::path portable = game.Root / "Portable copy";
    fs::rename(game.Data(), portable);
    std::ofstream(game.Root / "script.txt") << Script;
    const std::string command = "cd '" + game.Root.string() +
                                "' && '" VORN_BINARY_DIR
                                "/bin/vorn' --headless --script script.txt --data 'Portable copy' "
                                "-NoSpeech > log.txt 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << game.Log();
    EXPECT_EQ(ReadWholeFile(portable / "Options.dat").value_or("").substr(0, 7), "EN\r\nO\r\n")
        << game.Log();
    EXPECT_FALSE(fs::exists(game.Root / "DATA"));
}

}  // namespace
}  // namespace vorn::test
