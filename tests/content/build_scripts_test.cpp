// The build scripts of content/: the first-run settings never replace a player's, and a wave
// recipe that fails leaves nothing behind and names itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/text_files.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The process id keeps test processes running side by side apart, and the removal clears what an
// earlier run with the same id and name left behind.
fs::path Scratch(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("vorn-scripts-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs "cmake -D... -P script", its output into `log`; returns the exit status.
int RunScript(const std::string& definitions, const fs::path& script, const fs::path& log) {
    // The definitions go in as they are, so callers quote their own paths. The log redirection
    // comes before 2>&1, which sends the error output into the log as well.
    const std::string command = std::string("\"") + VORN_CMAKE_COMMAND + "\" " + definitions +
                                " -P \"" + script.string() + "\" >\"" + log.string() + "\" 2>&1";
    // On POSIX this is a wait status rather than the bare exit code, so the tests only compare it
    // with 0.
    return std::system(command.c_str());
}

TEST(SettingsScript, WritesAFreshInstallationOnlyOnce) {
    const fs::path dir = Scratch("settings");
    const fs::path script = fs::path(VORN_SOURCE_DIR) / "content/settings/make_settings.cmake";
    const std::string args = "-DIN=\"" +
                             (fs::path(VORN_SOURCE_DIR) / "content/settings/Options.txt").string() +
                             "\" -DSTAGE=\"" + (dir / "stage.dat").string() + "\" -DOUT=\"" +
                             (dir / "DATA/Options.dat").string() + "\"";
    // Scratch makes only the top folder, so this run also shows that the script creates DATA
    // itself.
    ASSERT_EQ(RunScript(args, script, dir / "log"), 0);
    EXPECT_EQ(ReadWholeFile(dir / "DATA/Options.dat"), "EN\r\nx\r\n0\r\n65535\r\n65535\r\n");

    // The player has played: the next build leaves the file alone.
    const std::string played = "CZ\r\nO\r\n3600\r\n30000\r\n40000\r\n";
    // Each of the five lines differs from the fresh file, so a default written over any of them
    // would show.
    ASSERT_TRUE(WriteFileAtomic(dir / "DATA/Options.dat", played));
    ASSERT_EQ(RunScript(args, script, dir / "log"), 0);
    EXPECT_EQ(ReadWholeFile(dir / "DATA/Options.dat"), played);
    fs::remove_all(dir);
}

TEST(WaveScript, FailingRecipeNamesItselfAndLeavesNoWave) {
    const fs::path dir = Scratch("wave");
    const fs::path script = fs::path(VORN_SOURCE_DIR) / "content/sounds/make_wave.cmake";
    struct Case {
        const char* Recipe;
        const char* Says;
    };
    // Each recipe has one fault: an unknown effect, a bit depth of 12, no rate, no part, and a
    // gain of 30 dB, which multiplies the amplitude by about 32.
    const Case cases[] = {
        {"rate 22050\nbits 8\nloop no\nlimit 1\npart synth 0.1 sine 440 nosucheffect\n", "sox"},
        {"rate 22050\nbits 12\nloop no\nlimit 1\npart synth 0.1 sine 440\n", "bits must be"},
        {"bits 8\nloop no\nlimit 1\npart synth 0.1 sine 440\n", "does not say its rate"},
        {"rate 22050\nbits 8\nloop no\nlimit 1\n", "has no part"},
        {"rate 22050\nbits 8\nloop no\nlimit 1\npart synth 0.1 sine 440 gain 30\n", "clips"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name per case, Bad1.wave to Bad5.wave, ties the path searched for in the log to
        // this recipe. The output name is shared, so a wave left by one case would fail the later
        // ones too.
        const fs::path recipe = dir / ("Bad" + std::to_string(++n) + ".wave");
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the script reads it.
        std::ofstream(recipe) << c.Recipe;
        const fs::path out = dir / "Bad.wav";
        const std::string args =
            "-DSOX=sox -DRECIPE=\"" + recipe.string() + "\" -DOUT=\"" + out.string() + "\"";
        EXPECT_NE(RunScript(args, script, dir / "log"), 0) << c.Recipe;
        // A log that cannot be read becomes empty text, and the two searches below then fail
        // instead of the test crashing.
        const std::string log = ReadWholeFile(dir / "log").value_or("");
        EXPECT_NE(log.find(recipe.string()), std::string::npos) << log;
        EXPECT_NE(log.find(c.Says), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(out.string() + ".tmp.wav"));
    }
    // And a good one makes its wave.
    const fs::path good = dir / "Good.wave";
    std::ofstream(good) << "rate 11025\nbits 8\nloop no\nlimit 1\npart synth 0.05 sine 440\n";
    // Shows that sox and the script work here, so the failures above come from the recipes.
    EXPECT_EQ(RunScript("-DSOX=sox -DRECIPE=\"" + good.string() + "\" -DOUT=\"" +
                            (dir / "Good.wav").string() + "\"",
                        script, dir / "log"),
              0);
    EXPECT_TRUE(fs::exists(dir / "Good.wav"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vorn
