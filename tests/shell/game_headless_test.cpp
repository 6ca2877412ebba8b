// Start-up faults and the single copy, on the headless kit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>

#include "shell/packs.h"
#include "shell/single_instance.h"
#include "tests/shell/game_run.h"

namespace vorn::test {
namespace {

// Every file with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> Snapshot(
    const std::filesystem::path& folder) {
    // The modification time shows a file that was rewritten with the same contents. Folders are
    // not recorded, so an empty folder that appears or vanishes goes unnoticed.
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] = {
                entry.file_size(), entry.last_write_time()};
    return files;
}

TEST(GameStartUp, FaultsEndTheStartWithAClearMessageAndNoCrash) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    struct Case {
        const char* what;
        void (*spoil)(const std::filesystem::path& data);
        const char* said;
    };
    const Case cases[] = {
        {"an unpacked file cannot be written",
         [](const std::filesystem::path& data) {
             std::filesystem::create_directories(data / "GRAPHICS/Ants.vtd/in the way");
         },
         "The game cannot write into its DATA folder"},
        {"the settings cannot be written",
         [](const std::filesystem::path& data) {
             std::filesystem::remove(data / "Options.dat");
             std::filesystem::create_directories(data / "Options.dat/in the way");
         },
         "The game cannot write into its DATA folder"},
        {"the world file is missing",
         [](const std::filesystem::path& data) {
             std::filesystem::remove(data / "LEVELS/World.vdt");
         },
         "Missing: DATA\\LEVELS\\World.vdt"},
        {"the cursor list is missing",
         [](const std::filesystem::path& data) { std::filesystem::remove(data / "Cursors.dat"); },
         "Missing: DATA\\Cursors.dat"},
        // Damaged data is not an unwritable folder: it asks for a new installation.
        {"the room pack is cut short",
         [](const std::filesystem::path& data) {
             const auto pack = data / "LEVELS/Rooms.vrm";
             std::filesystem::resize_file(pack, std::filesystem::file_size(pack) - 20);
         },
         "Data Files Missing: Please, reinstall the game and restart the game.\n\n"
         "DATA\\LEVELS\\Rooms.vrm is damaged"},
        {"the graphics pack is empty",
         [](const std::filesystem::path& data) {
             std::ofstream(data / "GRAPHICS/Graphics.vpk", std::ios::binary | std::ios::trunc);
         },
         "Data Files Missing: Please, reinstall the game and restart the game.\n\n"
         "DATA\\GRAPHICS\\"},
        {"the interface archive is cut inside its pack",
         [](const std::filesystem::path& data) {
             const auto pack = data / "GRAPHICS/Graphics.vpk";
             const auto out = data.parent_path() / "graphics";
             std::filesystem::create_directories(out);
             ASSERT_TRUE(ExtractPack(pack, out));
             std::vector<PackEntryInfo> entries;
             ASSERT_TRUE(ListPack(pack, entries));
             std::vector<std::filesystem::path> files;
             for (const PackEntryInfo& entry : entries) files.push_back(out / entry.Name);
             std::filesystem::resize_file(out / "Ants.vtd",
                                          std::filesystem::file_size(out / "Ants.vtd") / 2);
             ASSERT_TRUE(CreatePack(pack, files));
         },
         "DATA\\GRAPHICS\\Ants.vtd (from the graphics packs) cannot be read"},
        {"the world file is damaged",
         [](const std::filesystem::path& data) {
             std::ofstream(data / "LEVELS/World.vdt", std::ios::binary | std::ios::trunc)
                 << "\x01\x02\x03\r\n";
         },
         "Data Files Missing: Please, reinstall the game and restart the game.\n\n"
         "DATA\\LEVELS\\World.vdt is damaged: World.vdt:"},
        // An empty pack reads whole but holds none of the start-up texts: without them the
        // intro, the credits and the legend would be blank.
        {"the start-up texts pack is empty",
         [](const std::filesystem::path& data) {
             std::ofstream(data / "Data.vdt", std::ios::binary | std::ios::trunc);
         },
         "Data Files Missing: Please, reinstall the game and restart the game.\n\n"
         "DATA\\Intro.vpk (from DATA\\Data.vdt) is missing"},
    };
    for (const Case& c : cases) {
        TGameData game("fault");
        ASSERT_FALSE(TGameData::Failed);
        c.spoil(game.Data());
        const int status = game.Play("5 quit\n", "--headless");
        EXPECT_EQ(status, 1) << c.what << "\n" << game.Log();
        EXPECT_NE(game.Log().find(c.said), std::string::npos) << c.what << "\n" << game.Log();
        // Each message keeps its cause (never an error code cleared on the way).
        EXPECT_EQ(game.Log().find("Success"), std::string::npos) << c.what << "\n" << game.Log();
    }
}

// Sets environment variables for the programs started while it lives, and puts them back.
class TEnvironment {
  public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string because the pointer from getenv may no longer hold
        // it after the variable is changed. An unset variable is kept as no value, which differs
        // from an empty one.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~TEnvironment() {
        // Restoring runs backwards so that a variable set twice ends at its first value: going
        // from A to B to C saves A, then B, and undoing puts back B, then A.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Without video the start ends at the platform check, before the data check and before any
// pack is unpacked (the unpacking runs beside the window's opening, never before the check).
TEST(GameStartUp, WithoutVideoTheStartEndsAtThePlatformCheckAndUnpacksNothing) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TEnvironment environment;
    environment.Set("SDL_VIDEODRIVER", "no-such-video");
    // No screen either, so the message box cannot wait for a click.
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    // The second round removes a file that the data check would report. Since "Missing:" must
    // still be absent from the log, the platform check has to come first.
    for (const bool cursorsMissing : {false, true}) {
        TGameData game("no-video");
        if (cursorsMissing) std::filesystem::remove(game.Data() / "Cursors.dat");
        // Taken after the cursor list is removed, so only changes made by the game itself can show
        // up as a difference.
        const auto before = Snapshot(game.Data());
        EXPECT_EQ(game.Play("5 quit\n", "--window"), 1) << game.Log();
        EXPECT_NE(game.Log().find("SDL video does not start"), std::string::npos) << game.Log();
        EXPECT_NE(game.Log().find("DirectX Error"), std::string::npos) << game.Log();
        EXPECT_EQ(game.Log().find("Missing:"), std::string::npos) << game.Log();
        EXPECT_EQ(Snapshot(game.Data()), before) << "missing cursors: " << cursorsMissing;
    }
}

TEST(GameStartUp, AWorldWithoutRoomsEndsTheStartSilently) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TGameData game("empty-world");
    // Opening with trunc and writing nothing leaves a world file of zero bytes: it exists, so this
    // is not the missing-file fault, but it lists no rooms.
    std::ofstream(game.Data() / "LEVELS/World.vdt", std::ios::binary | std::ios::trunc);
    const std::set<std::string> before = FilesBelow(game.Data());
    EXPECT_EQ(game.Play("5 quit\n", "--headless"), 1) << game.Log();
    // The normal close still ran: nothing unpacked is left.
    EXPECT_EQ(FilesBelow(game.Data()), before);
}

TEST(GameStartUp, ASecondCopyAsksTheFirstToShowItselfAndTouchesNoFile) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TGameData game("second-copy");
    // The test process itself plays the first copy, and the game is started as a separate process.
    // Declared after the game folder, this object is destroyed before the folder is deleted.
    TSingleInstance first(game.Data());
    ASSERT_TRUE(first.First());
    // Taken once the first copy is in place, so anything it put into the folder is already
    // counted. The second copy must end with status 0 and leave sizes and times as they are.
    const auto before = Snapshot(game.Data());
    EXPECT_EQ(game.Play("5 screenshot shot.png\n10 quit\n", "--headless"), 0) << game.Log();
    EXPECT_EQ(Snapshot(game.Data()), before);
    EXPECT_FALSE(std::filesystem::exists(game.Root / "shot.png")) << "the second copy never ran";
    // Asking also clears the request, so the second question must get no for an answer.
    EXPECT_TRUE(first.RaiseRequested());
    EXPECT_FALSE(first.RaiseRequested()) << "one request, one raise";
}

TEST(GameStartUp, AHeadlessRunClosesNormallyAndKeepsThePlayTime) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TGameData game("headless");
    // The third line is the play time in seconds: 100 plus 500 * 20 ms = 10 s gives 110. The
    // language is written in lower case here and must come back as "CZ", which shows that the
    // settings were read and saved again, not just left alone.
    std::ofstream(game.Data() / "Options.dat", std::ios::binary | std::ios::trunc)
        << "cz\r\nO\r\n100\r\n30000\r\n40000\r\n";
    const std::set<std::string> before = FilesBelow(game.Data());
    // 500 ticks of 20 ms: ten seconds more play time. The first parameter silences the speech.
    EXPECT_EQ(game.Play("10 key down 57\n11 key up 57\n500 quit\n", "--headless", "-NoSpeech"), 0)
        << game.Log();
    EXPECT_EQ(ReadWholeFile(game.Data() / "Options.dat").value_or(""),
              "CZ\r\nO\r\n110\r\n30000\r\n40000\r\n");
    // Only the names are compared, because the settings file is meant to change; files unpacked
    // for the run must be gone.
    EXPECT_EQ(FilesBelow(game.Data()), before);
}

TEST(GameStartUp, TheStartSweepsWhatKilledWritesLeftBehind) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TGameData game("sweep");
    const std::set<std::string> before = FilesBelow(game.Data());
    // A run killed while unpacking and one killed while writing the settings (process ids that
    // no longer run: a child that has ended).
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    for (const std::string& name :
         {std::string("LEVELS/.vorn-unpack-0.part"), std::string("SPEECH/.vorn-unpack-41.part"),
          ".Options.dat.tmp" + std::to_string(child) + "-0"})
        std::ofstream(game.Data() / name) << "cut short";
    EXPECT_EQ(game.Play("5 quit\n", "--headless", "-NoSpeech"), 0) << game.Log();
    EXPECT_EQ(FilesBelow(game.Data()), before);
}

// Runs the program with these arguments in the game's folder; the exit status, or -1 when it
// did not end by itself (a run that hangs is stopped after a minute).
int RunVorn(const TGameData& game, const std::string& arguments) {
    const std::string command = "cd '" + game.Root.string() + "' && timeout -s KILL 60 '" +
                                VORN_BINARY_DIR "/bin/vorn' " + arguments + " > log.txt 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) && WEXITSTATUS(raw) != 137 ? WEXITSTATUS(raw) : -1;
}

TEST(CommandLine, HelpAndVersionAnswerAndEndWithoutStartingTheGame) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TEnvironment environment;
    // A game started by mistake ends at once instead of showing itself.
    environment.Set("SDL_VIDEODRIVER", "no-such-video");
    struct Case {
        const char* arguments;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"-h", 0, "Usage: vorn [OPTIONS]"},
        {"--help", 0, "Usage: vorn [OPTIONS]"},
        {"-h nospeech", 0, "--window"},
        {"--help", 0, "--data"},
        {"--version", 0, "vorn " VORN_VERSION_TEXT},
        {"--no-such-option", 109, "--no-such-option"},
    };
    TGameData game("command-line");
    const std::set<std::string> before = FilesBelow(game.Data());
    for (const Case& c : cases) {
        EXPECT_EQ(RunVorn(game, std::string(c.arguments) + " --data DATA"), c.status)
            << c.arguments << "\n"
            << game.Log();
        EXPECT_NE(game.Log().find(c.said), std::string::npos) << c.arguments << "\n" << game.Log();
        EXPECT_EQ(FilesBelow(game.Data()), before) << c.arguments << ": the game did not start";
    }
}

TEST(CommandLine, TheDataFolderMayBeGivenWithATrailingSeparator) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TGameData game("data-slash");
    std::ofstream(game.Root / "script.txt") << "5 screenshot shot.png\n10 quit\n";
    EXPECT_EQ(RunVorn(game, "--headless --script script.txt --data DATA/"), 0) << game.Log();
    EXPECT_TRUE(game.Shot("shot.png")) << game.Log();
}

// Without a display SDL would fall back to a driver that shows nothing, and the game would run
// unseen: it ends with the graphics error instead, having unpacked nothing.
TEST(GameStartUp, WithoutADisplayTheGameEndsWithTheGraphicsError) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TEnvironment environment;
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    environment.Set("SDL_VIDEODRIVER", nullptr);
    for (const char* mode : {"--window", ""}) {
        TGameData game("no-display");
        const auto before = Snapshot(game.Data());
        std::ofstream(game.Root / "script.txt") << "5 screenshot shot.png\n10 quit\n";
        EXPECT_EQ(RunVorn(game, std::string(mode) + " --script script.txt --data DATA"), 1)
            << mode << "\n"
            << game.Log();
        EXPECT_NE(game.Log().find("DirectX Error: Please, update to DirectX 9.0 or higher and "
                                  "restart the game."),
                  std::string::npos)
            << game.Log();
        EXPECT_NE(game.Log().find("no display"), std::string::npos) << game.Log();
        EXPECT_FALSE(std::filesystem::exists(game.Root / "shot.png")) << "the game ran unseen";
        EXPECT_EQ(Snapshot(game.Data()), before) << mode;
    }
}

// Starts the game on a long script with its output in log.txt and waits until its first frame
// is drawn; the process id, or -1.
pid_t StartRunningGame(const TGameData& game) {
    std::ofstream(game.Root / "script.txt") << "10 key down 57\n11 key up 57\n4000000 quit\n";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(game.Root.c_str()) != 0) _exit(126);
        const int log = open("log.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, 1);
        dup2(log, 2);
        execl(VORN_BINARY_DIR "/bin/vorn", "vorn", "--headless", "--script", "script.txt", "--data",
              "DATA", "--report-first-frame", static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int wait = 0; wait < 3000; ++wait) {
        if (game.Log().find("first frame") != std::string::npos) return pid;
        if (waitpid(pid, nullptr, WNOHANG) == pid) return -1;  // it ended before its first frame
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Waits for the process to end by itself (a minute at most); its wait status, or -1.
int EndOf(pid_t pid) {
    for (int wait = 0; wait < 3000; ++wait) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// A closed terminal (SIGHUP), a session's end (SIGTERM) and Ctrl+C (SIGINT) close the game as
// Esc does: the unpacked files and the lock go, the settings are written.
TEST(GameStartUp, TheSignalsToEndCloseTheGameProperly) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        TGameData game("signal");
        const std::set<std::string> before = FilesBelow(game.Data());
        const pid_t pid = StartRunningGame(game);
        ASSERT_GT(pid, 0) << "the game did not start\n" << game.Log();
        EXPECT_TRUE(std::filesystem::exists(game.Data() / TSingleInstance::LockFileName));
        ASSERT_EQ(kill(pid, signal), 0);
        const int status = EndOf(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "signal " << signal << ": wait status " << status << "\n"
            << game.Log();
        EXPECT_EQ(FilesBelow(game.Data()), before) << "signal " << signal;
        EXPECT_EQ(ReadWholeFile(game.Data() / "Options.dat").value_or("").substr(0, 7),
                  "EN\r\nO\r\n")
            << "the close wrote the settings";
    }
}

// A pointer whose picture is not in the interface archive is drawn as the game's own arrow,
// not as an empty picture that no one sees.
TEST(GameStartUp, APointerWithoutItsPictureIsTheDrawnArrow) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TGameData game("cursor");
    std::ofstream(game.Data() / "Options.dat", std::ios::binary | std::ios::trunc)
        << "EN\r\nO\r\n100\r\n65535\r\n65535\r\n";
    std::ofstream(game.Data() / "Cursors.dat", std::ios::binary | std::ios::trunc)
        << "no such picture|5|5\r\n";
    EXPECT_EQ(game.Play("10 key down 57\n11 key up 57\n20 mouse 500 300\n40 screenshot map.png\n"
                        "50 quit\n",
                        "--headless"),
              0)
        << game.Log();
    const auto map = game.Shot("map.png");
    ASSERT_TRUE(map) << game.Log();
    ASSERT_TRUE(IsMap(*map));
    // The arrow's dark inside, below its tip at the pointer, and its white edge.
    EXPECT_EQ(map->At(502, 306), 0x303030u);
    EXPECT_EQ(map->At(500, 306), 0xFFFFFFu);
    EXPECT_NE(game.Log().find("no such picture"), std::string::npos) << game.Log();
}

}  // namespace
}  // namespace vorn::test
