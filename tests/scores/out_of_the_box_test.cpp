// A default build works out of the box: the address the game writes with its default settings
// is taken by vorn-scores started with no key at all.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/text_files.h"
#include "shell/score_box.h"
#include "tests/scores/service_process.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

TEST(ScoreDefaults, TheGamesDefaultAddressIsTakenByTheDefaultService) {
    // The game's setting, unless the environment of this test run overrides it.
    if (std::getenv("VORN_SCORE_KEY") || std::getenv("VORN_SCORE_ADDRESS"))
        GTEST_SKIP() << "the score settings are overridden in the environment";
    const TScoreService service = ScoreServiceSetting();
    ASSERT_EQ(ScoreServiceProblem(service), "");
    EXPECT_EQ(service.BaseAddress, "http://localhost:8642");

    std::string pattern = (fs::temp_directory_path() / "vorn-scores-box-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    {
        // No --key, no key file, no VORN_SCORE_KEY: the service's own default.
        TServiceProcess process({"--db", "sqlite:" + (folder / "scores.db").string(), "--game-data",
                                 (folder / "none").string()},
                                folder / "log");
        ASSERT_NE(process.Port(), 0) << ReadWholeFile(folder / "log").value_or("");
        const TLibcryptoMd5 md5;
        const std::string address =
            BuildScoreUrl(service, md5, "Pirk", "", 2876, LongDate(TodayForScore(), 1), 1);
        httplib::Client client("127.0.0.1", process.Port());
        const auto saved = client.Get(address.substr(address.find("/savescore.php")).c_str());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->status, 200) << saved->body;
        const auto listed = client.Get("/scores.json");
        ASSERT_TRUE(listed);
        EXPECT_EQ(nlohmann::json::parse(listed->body).size(), 1u) << listed->body;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace vorn
