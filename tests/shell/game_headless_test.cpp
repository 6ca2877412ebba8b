// Start-up faults and the single copy, on the headless kit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "shell/single_instance.h"
#include "tests/shell/game_run.h"

namespace vorn::test {
namespace {

// Every file with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> Snapshot(
    const std::filesystem::path& folder) {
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
    };
    for (const Case& c : cases) {
        TGameData game("fault");
        ASSERT_FALSE(TGameData::Failed);
        c.spoil(game.Data());
        const int status = game.Play("5 quit\n", "--headless");
        EXPECT_EQ(status, 1) << c.what << "\n" << game.Log();
        EXPECT_NE(game.Log().find(c.said), std::string::npos) << c.what << "\n" << game.Log();
    }
}

// Sets environment variables for the programs started while it lives, and puts them back.
class TEnvironment {
  public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~TEnvironment() {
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
    for (const bool cursorsMissing : {false, true}) {
        TGameData game("no-video");
        if (cursorsMissing) std::filesystem::remove(game.Data() / "Cursors.dat");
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
    std::ofstream(game.Data() / "LEVELS/World.vdt", std::ios::binary | std::ios::trunc);
    const std::set<std::string> before = FilesBelow(game.Data());
    EXPECT_EQ(game.Play("5 quit\n", "--headless"), 1) << game.Log();
    // The normal close still ran: nothing unpacked is left.
    EXPECT_EQ(FilesBelow(game.Data()), before);
}

TEST(GameStartUp, ASecondCopyAsksTheFirstToShowItselfAndTouchesNoFile) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TGameData game("second-copy");
    TSingleInstance first(game.Data());
    ASSERT_TRUE(first.First());
    const auto before = Snapshot(game.Data());
    EXPECT_EQ(game.Play("5 screenshot shot.png\n10 quit\n", "--headless"), 0) << game.Log();
    EXPECT_EQ(Snapshot(game.Data()), before);
    EXPECT_FALSE(std::filesystem::exists(game.Root / "shot.png")) << "the second copy never ran";
    EXPECT_TRUE(first.RaiseRequested());
    EXPECT_FALSE(first.RaiseRequested()) << "one request, one raise";
}

TEST(GameStartUp, AHeadlessRunClosesNormallyAndKeepsThePlayTime) {
    if (!GameDataBuilt()) GTEST_SKIP() << "DATA is built by the release build";
    TGameData game("headless");
    std::ofstream(game.Data() / "Options.dat", std::ios::binary | std::ios::trunc)
        << "cz\r\nO\r\n100\r\n30000\r\n40000\r\n";
    const std::set<std::string> before = FilesBelow(game.Data());
    // 500 ticks of 20 ms: ten seconds more play time. The first parameter silences the speech.
    EXPECT_EQ(game.Play("10 key down 57\n11 key up 57\n500 quit\n", "--headless", "-NoSpeech"), 0)
        << game.Log();
    EXPECT_EQ(ReadWholeFile(game.Data() / "Options.dat").value_or(""),
              "CZ\r\nO\r\n110\r\n30000\r\n40000\r\n");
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
    for (const std::string name :
         {std::string("LEVELS/.vorn-unpack-0.part"), std::string("SPEECH/.vorn-unpack-41.part"),
          ".Options.dat.tmp" + std::to_string(child) + "-0"})
        std::ofstream(game.Data() / name) << "cut short";
    EXPECT_EQ(game.Play("5 quit\n", "--headless", "-NoSpeech"), 0) << game.Log();
    EXPECT_EQ(FilesBelow(game.Data()), before);
}

}  // namespace
}  // namespace vorn::test
