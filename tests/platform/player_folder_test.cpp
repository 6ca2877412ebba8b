// The player's folder and the run's private folder: which game paths are the player's, where
// each kind resolves, the first start, the copy of an older build's records, the sweep of the
// folders crashed runs leave.
#include "platform/player_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/paths.h"
#include "platform/run_folder.h"
#include "platform/text_files.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Every file below a folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    // Only regular files get an entry, so an empty folder never shows up here, and the tests check
    // such folders with is_directory. A file that cannot be read gets "?" as its bytes, which
    // makes a comparison fail and not throw.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] =
                ReadWholeFile(entry.path()).value_or("?");
    return files;
}

// Makes the missing parent folders first and replaces a file that is already there. The stream is
// a temporary, so it is closed by the end of the statement and the next call can read the bytes.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test a tree of its own, named by process and test so that runs side by side do not
// meet. The shipped data lie in bin/DATA and the player's folder would be share/vorn, both below
// root_, so removing root_ clears everything.
class PlayerFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("vorn-player-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process number may have left if it ended before
        // TearDown.
        fs::remove_all(root_);
        shipped_ = root_ / "bin" / "DATA";
        // What a build ships: packs, the first-run settings, the demo solution, example rooms.
        Write(shipped_ / "GRAPHICS" / "Graphics.vpk", "pack");
        Write(shipped_ / "LEVELS" / "Rooms.vrm", "rooms");
        Write(shipped_ / "LEVELS" / "World.vdt", "world");
        Write(shipped_ / "LEVELS" / "Telocvicna.sol", "demo");
        // These exact bytes count as untouched settings. OnlyWhatAPlayerMadeCountsAsRecords writes
        // O and 12 in the second and third lines, and the same file then counts as the player's.
        Write(shipped_ / "Options.dat", "EN\r\nx\r\n0\r\n65535\r\n65535\r\n");
        Write(shipped_ / "UserLevels" / "Cellar.usr", "room");
        fs::create_directories(shipped_ / "UserLevels" / "UserMusic");
        // Only the path is set. The folder must not exist yet, because PreparePlayerFolder takes
        // an existing one as already prepared.
        player_ = root_ / "share" / "vorn";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_, shipped_, player_;
};

// The decision rests on the path's text alone: no folder is passed and nothing is on disk. Case
// does not matter, the path must start with DATA, and .sol counts in LEVELS but not in SPEECH. A
// bare ".sol" has no name before its ending and is refused.
TEST(PlayerGamePaths, ThePlayersFilesAreTheOnesTheGameWrites) {
    const struct {
        const char* gamePath;
        bool player;
    } cases[] = {
        {"DATA\\Options.dat", true},
        {"data\\OPTIONS.DAT", true},
        {"DATA\\SendSolution.url", true},
        {"DATA\\.vorn.lock", true},
        {"DATA\\LEVELS\\World.sol", true},
        {"DATA\\Levels\\Telocvicna.sol", true},
        {"DATA\\LEVELS\\Zob.sav", true},
        {"DATA\\UserLevels", true},
        {"DATA\\UserLevels\\UserMusic\\Mine\\a.mid", true},
        {"DATA\\LEVELS\\World.vdt", false},
        {"DATA\\LEVELS\\Zob.vpk", false},
        {"DATA\\LEVELS\\.sol", false},
        {"DATA\\SPEECH\\x.sol", false},
        {"DATA\\GRAPHICS\\Graphics.vpk", false},
        {"DATA\\Cursors.dat", false},
        {"Options.dat", false},
        {"DATA", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlayerGamePath(c.gamePath), c.player) << c.gamePath;
}

// The three folders are the base, the shipped data and the player's data, in that order. A path
// below DATA goes to one of the last two, and a path outside DATA stays below the base.
TEST_F(PlayerFolderTest, EachKindOfGamePathResolvesToItsOwnFolder) {
    const TGameFolder folder{root_ / "bin", shipped_, player_};
    EXPECT_EQ(ResolveGamePath(folder, "DATA\\LEVELS\\Rooms.vrm"),
              shipped_ / "LEVELS" / "Rooms.vrm");
    EXPECT_EQ(ResolveGamePath(folder, "data\\levels\\rooms.VRM"),
              shipped_ / "LEVELS" / "Rooms.vrm");
    // Neither World.sol nor the player's folder exists at this point. The kind of path picks the
    // folder, so a file about to be written for the first time already has its place.
    EXPECT_EQ(ResolveGamePath(folder, "DATA\\LEVELS\\World.sol"), player_ / "LEVELS" / "World.sol");
    EXPECT_EQ(ResolveGamePath(folder, "DATA\\Options.dat"), player_ / "Options.dat");
    // Cellar.usr exists only among the shipped files, yet the answer is the player's path. There
    // is no falling back to the shipped copy, which is why the first start has to copy the rooms
    // over.
    EXPECT_EQ(ResolveGamePath(folder, "DATA\\UserLevels\\Cellar.usr"),
              player_ / "UserLevels" / "Cellar.usr");
    EXPECT_EQ(ResolveGamePath(folder, "DATA"), shipped_);
    EXPECT_EQ(ResolveGamePath(folder, "Other.txt"), root_ / "bin" / "Other.txt");
    EXPECT_EQ(PlayerFilePath(folder, "SendSolution.url"), player_ / "SendSolution.url");
    // With a base folder alone there is no separate place for the player, so the file lies
    // directly in the base and not in a DATA folder below it.
    EXPECT_EQ(PlayerFilePath(TGameFolder{root_ / "bin"}, "SendSolution.url"),
              root_ / "bin" / "SendSolution.url");
}

// World.vdt is shipped but also changed by play, so reading and writing may give different paths.
// Reads use the shipped file until the player's copy exists, while writes go to the player's
// folder from the start.
TEST_F(PlayerFolderTest, TheWorldWithThePlayersUnlocksIsReadFromTheirCopyOnceThereIsOne) {
    const TGameFolder folder{root_ / "bin", shipped_, player_};
    Write(shipped_ / "LEVELS" / "World.vdt", "shipped world");
    const fs::path mine = player_ / "LEVELS" / "World.vdt";
    EXPECT_EQ(ResolveGamePath(folder, "DATA\\LEVELS\\World.vdt"),
              shipped_ / "LEVELS" / "World.vdt");
    EXPECT_EQ(ResolveGamePathToWrite(folder, "DATA\\LEVELS\\World.vdt"), mine);
    Write(mine, "unlocked");
    // The copy is found under another case too, so the choice between the two files must not hang
    // on the exact spelling.
    EXPECT_EQ(ResolveGamePath(folder, "DATA\\levels\\world.VDT"), mine);
    // Other shipped files are read and written where they lie.
    EXPECT_EQ(ResolveGamePathToWrite(folder, "DATA\\LEVELS\\Rooms.vrm"),
              shipped_ / "LEVELS" / "Rooms.vrm");
    // One folder for all: the world is where it always was.
    const TGameFolder one = TGameFolder::OfData(shipped_);
    // OfData makes the shipped and the player's folder the same one, so the write that went to the
    // player's copy above now lands on the shipped path.
    EXPECT_EQ(ResolveGamePathToWrite(one, "DATA\\LEVELS\\World.vdt"),
              shipped_ / "LEVELS" / "World.vdt");
}

TEST_F(PlayerFolderTest, OneDataFolderOfAnyNameIsBothTheShippedAndThePlayers) {
    const fs::path portable = root_ / "Portable Copy";
    // After the rename no folder called DATA is left. The DATA part of a game path must therefore
    // stand for the given folder itself and not be looked up by name.
    fs::rename(shipped_, portable);
    const TGameFolder folder = TGameFolder::OfData(portable);
    EXPECT_EQ(ShippedDataFolder(folder), portable);
    EXPECT_EQ(PlayerDataFolder(folder), portable);
    EXPECT_EQ(ResolveGamePath(folder, "DATA\\levels\\ROOMS.vrm"),
              portable / "LEVELS" / "Rooms.vrm");
    EXPECT_EQ(ResolveGamePath(folder, "DATA\\Options.dat"), portable / "Options.dat");
    EXPECT_TRUE(GameFileExists(folder, "DATA\\UserLevels\\Cellar.usr"));
}

// The first argument is the data home and the second the home folder. The data home counts only
// when it is an absolute path; null, empty and relative values fall through to .local/share in the
// home folder. If that is missing or relative too, there is no answer.
TEST(PlayerFolderPlace, FollowsTheXdgRules) {
    EXPECT_EQ(UserPlayerFolder("/x/data", "/home/p"), fs::path("/x/data/vorn"));
    EXPECT_EQ(UserPlayerFolder(nullptr, "/home/p"), fs::path("/home/p/.local/share/vorn"));
    EXPECT_EQ(UserPlayerFolder("", "/home/p"), fs::path("/home/p/.local/share/vorn"));
    EXPECT_EQ(UserPlayerFolder("relative", "/home/p"), fs::path("/home/p/.local/share/vorn"));
    EXPECT_EQ(UserPlayerFolder(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(UserPlayerFolder(nullptr, "relative"), std::nullopt);
    // A parent that is not given and one that does not exist both lead to the system's temporary
    // folder.
    EXPECT_EQ(RunFolderParent(nullptr), fs::temp_directory_path());
    EXPECT_EQ(RunFolderParent("/no/such/folder/at/all"), fs::temp_directory_path());
}

TEST_F(PlayerFolderTest, TheFirstStartCopiesThePlayersFilesAndLeavesTheShippedOnesAsTheyWere) {
    const auto before = Contents(shipped_);
    const TPlayerFolderResult result = PreparePlayerFolder(shipped_, player_, root_ / "bin");
    EXPECT_EQ(result.Outcome, TPlayerFolderResult::EOutcome::Created) << result.Message;
    // The player's files are copied and not moved, so the shipped tree must hold the same files
    // and bytes as before the call.
    EXPECT_EQ(Contents(shipped_), before);
    const std::map<std::string, std::string> expected = {
        {"LEVELS/Telocvicna.sol", "demo"},
        {"Options.dat", "EN\r\nx\r\n0\r\n65535\r\n65535\r\n"},
        {"UserLevels/Cellar.usr", "room"}};
    // The whole map is compared, so a pack, Rooms.vrm or World.vdt copied by mistake fails here
    // just as a missing file does.
    EXPECT_EQ(Contents(player_), expected) << "a fresh build's world stays shipped";
    // The shipped UserMusic is empty and so absent from Contents, but it has to be copied as a
    // folder all the same.
    EXPECT_TRUE(fs::is_directory(player_ / "UserLevels" / "UserMusic"));
    // Nothing is left beside it: the folder was filled under another name and renamed.
    EXPECT_EQ(std::distance(fs::directory_iterator(player_.parent_path()), {}), 1);
}

TEST_F(PlayerFolderTest, AnExistingFolderIsTheSayOfThePlayerAndIsNotTouched) {
    Write(player_ / "Options.dat", "CZ\r\nO\r\n5\r\n1\r\n1\r\n");
    const auto before = Contents(player_);
    // Without a player's folder this file would turn the start into a migration. Since the folder
    // exists, it must be ignored and the outcome is Ready.
    Write(shipped_ / "LEVELS" / "World.sol", "records");
    EXPECT_EQ(PreparePlayerFolder(shipped_, player_, root_ / "bin").Outcome,
              TPlayerFolderResult::EOutcome::Ready);
    // Contents lists files only, so the folders that the call adds do not disturb this comparison.
    EXPECT_EQ(Contents(player_), before);
    // Only the folders the game writes into without making them are added.
    for (const char* folder : {"LEVELS", "UserLevels/UserGraphics", "UserLevels/UserMusic",
                               "UserLevels/UserSpeech", "UserLevels/UserDialogs"})
        EXPECT_TRUE(fs::is_directory(player_ / folder)) << folder;
}

// Covers a build that kept its records among the shipped data. The result is Migrated instead of
// Created, and its message names the new folder so the player can be told where the files went.
TEST_F(PlayerFolderTest, AnOlderBuildsRecordsAreCopiedOverOnceAndTheGameIsTold) {
    Write(shipped_ / "Options.dat", "CZ\r\nO\r\n4711\r\n100\r\n200\r\n");
    Write(shipped_ / "LEVELS" / "World.sol", "progress");
    Write(shipped_ / "LEVELS" / "Zob.sav", "saved");
    // The world goes along with the records here, whereas the first start of a fresh build leaves
    // it shipped.
    Write(shipped_ / "LEVELS" / "World.vdt", "world with unlocks");
    Write(shipped_ / "UserLevels" / "Mine.usr", "my room");
    Write(root_ / "bin" / "SendSolution.url", "[InternetShortcut]");
    // Taken from bin and not from DATA, so that SendSolution.url, which lies beside DATA, is
    // covered by the check that nothing was moved.
    const auto before = Contents(root_ / "bin");
    const TPlayerFolderResult result = PreparePlayerFolder(shipped_, player_, root_ / "bin");
    ASSERT_EQ(result.Outcome, TPlayerFolderResult::EOutcome::Migrated) << result.Message;
    EXPECT_NE(result.Message.find(player_.string()), std::string::npos) << result.Message;
    EXPECT_EQ(Contents(root_ / "bin"), before) << "copied, not moved";
    const auto copied = Contents(player_);
    EXPECT_EQ(copied.at("Options.dat"), "CZ\r\nO\r\n4711\r\n100\r\n200\r\n");
    EXPECT_EQ(copied.at("LEVELS/World.sol"), "progress");
    EXPECT_EQ(copied.at("LEVELS/Zob.sav"), "saved");
    EXPECT_EQ(copied.at("LEVELS/World.vdt"), "world with unlocks");
    EXPECT_EQ(copied.at("UserLevels/Mine.usr"), "my room");
    EXPECT_EQ(copied.at("SendSolution.url"), "[InternetShortcut]");
    EXPECT_EQ(copied.count("LEVELS/Rooms.vrm"), 0u) << "the shipped data stay shipped";
    // Once: the next start finds the folder and copies nothing again.
    Write(shipped_ / "LEVELS" / "World.sol", "older progress");
    EXPECT_EQ(PreparePlayerFolder(shipped_, player_, root_ / "bin").Outcome,
              TPlayerFolderResult::EOutcome::Ready);
    // The player's World.sol still reads "progress" although the shipped one now says "older
    // progress". A second copy would have overwritten newer records.
    EXPECT_EQ(Contents(player_), copied);
}

TEST_F(PlayerFolderTest, OnlyWhatAPlayerMadeCountsAsRecords) {
    // The fresh tree already holds Options.dat, Telocvicna.sol and Cellar.usr, so none of these as
    // shipped may count as a record.
    EXPECT_FALSE(HoldsPlayerRecords(shipped_, root_ / "bin")) << "a fresh build";
    const struct {
        const char* file;
        const char* text;
    } cases[] = {{"Options.dat", "EN\r\nO\r\n12\r\n65535\r\n65535\r\n"},
                 {"LEVELS/World.sol", "x"},
                 {"LEVELS/Zob.sav", "x"},
                 {"SendSolution.url", "x"}};
    // Each file is tried alone on a fresh tree. The data folder is removed before it is rebuilt
    // from the snapshot, because Write only adds or replaces files and would leave the previous
    // case's World.sol in place.
    for (const auto& c : cases) {
        const auto saved = Contents(shipped_);
        Write(shipped_ / c.file, c.text);
        EXPECT_TRUE(HoldsPlayerRecords(shipped_, root_ / "bin")) << c.file;
        fs::remove_all(shipped_);
        for (const auto& [name, text] : saved) Write(shipped_ / name, text);
    }
}

TEST_F(PlayerFolderTest, AFolderThatCannotBeMadeIsAFailureWithTheReason) {
    // A regular file takes the name of the player folder's parent, so no folder can be made below
    // it. The message must name the path that stood in the way.
    Write(root_ / "share", "a file where the folder should be");
    const TPlayerFolderResult result = PreparePlayerFolder(shipped_, player_, root_ / "bin");
    EXPECT_EQ(result.Outcome, TPlayerFolderResult::EOutcome::Failed);
    EXPECT_NE(result.Message.find("share"), std::string::npos) << result.Message;
}

TEST_F(PlayerFolderTest, TheRunFolderMirrorsTheShippedDataAndIsRemovedAtClose) {
    const fs::path runs = root_ / "runs";
    fs::create_directories(runs);
    const auto before = Contents(shipped_);
    fs::path folder;
    {
        // The result owns the run folder, so it is made inside the inner block: leaving the block
        // destroys it and removes the folder. The path is kept in a variable outside to check that
        // afterwards.
        const auto made = TRunFolder::Make(runs, shipped_);
        ASSERT_TRUE(made) << made.Error().Describe();
        const auto& run = *made;
        folder = run->Data().parent_path();
        EXPECT_EQ(folder.parent_path(), runs);
        EXPECT_EQ(ReadWholeFile(run->Data() / "LEVELS" / "Rooms.vrm"), "rooms");
        EXPECT_FALSE(fs::exists(run->Data() / "Options.dat")) << "the player's files stay theirs";
        EXPECT_FALSE(fs::exists(run->Data() / "UserLevels"));
        // Unpacking writes beside the link and renames: the shipped file is never written.
        Write(run->Data() / "LEVELS" / "Zob.vpk.part", "room");
        fs::rename(run->Data() / "LEVELS" / "Zob.vpk.part", run->Data() / "LEVELS" / "Rooms.vrm");
        // The sweep runs in the same process that owns the folder and must still see it as in use,
        // so it removes nothing.
        EXPECT_EQ(SweepRunFolders(runs), 0) << "a running copy's folder stays";
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(Contents(shipped_), before);
}

TEST_F(PlayerFolderTest, ACrashedRunsFolderIsSweptAtTheNextStart) {
    const fs::path runs = root_ / "runs";
    // A crash leaves the folder and its lock file, but no one holds the lock any more.
    Write(runs / "vorn-unpacked-Crash1" / ".lock", "");
    Write(runs / "vorn-unpacked-Crash1" / "DATA" / "SPEECH" / "1_1.mp3", "clip");
    // Folders of other names stay, even of names much alike.
    Write(runs / "other" / ".lock", "");
    // What follows vorn-unpacked- has six characters in Crash1 and Live22, but nine with hyphens
    // here. Nobody holds this lock, so the name alone has to keep the folder.
    Write(runs / "vorn-unpacked-by-a-test" / ".lock", "");
    // A live one: its lock is held.
    Write(runs / "vorn-unpacked-Live22" / ".lock", "");
    const int held = ::open((runs / "vorn-unpacked-Live22" / ".lock").c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    // The lock belongs to this opening of the file and not to the process, so it also holds
    // against a sweep that opens the file again in this same program. LOCK_NB makes the test fail
    // at once rather than hang.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // No sweep is called by hand: making a run folder sweeps its parent as well.
    const auto run = TRunFolder::Make(runs, shipped_);
    ASSERT_TRUE(run) << run.Error().Describe();
    EXPECT_FALSE(fs::exists(runs / "vorn-unpacked-Crash1"));
    EXPECT_TRUE(fs::exists(runs / "vorn-unpacked-Live22"));
    EXPECT_TRUE(fs::exists(runs / "other"));
    EXPECT_TRUE(fs::exists(runs / "vorn-unpacked-by-a-test"));
    ::close(held);
}

}  // namespace
}  // namespace vorn
