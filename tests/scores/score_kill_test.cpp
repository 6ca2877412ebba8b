// A service killed with SIGKILL under load keeps every submission it had answered with 200: the
// commit happens before the answer. The real vorn-scores runs as a child process on an SQLite
// file; clients submit until some hundreds were answered, then the child is killed mid-stream.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "platform/text_files.h"
#include "tests/scores/service_process.h"
#include "tools/vorn-scores/score_store.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

constexpr std::string_view Key = "5c0e7a91d3";

TEST(ScoreServiceKilled, KeepsEverySubmissionItAnswered) {
    std::string pattern = (fs::temp_directory_path() / "vorn-scores-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const std::string db = "sqlite:" + (folder / "scores.db").string();
    const fs::path log = folder / "log";

    TServiceProcess service({"--db", db, "--key", std::string(Key), "--rate", "0", "--game-data",
                             (folder / "none").string()},
                            log);
    const int port = service.Port();
    ASSERT_NE(port, 0) << ReadWholeFile(log).value_or("");

    const TLibcryptoMd5 md5;
    std::mutex mutex;
    std::set<std::string> answered;
    std::atomic<int> next = 0;
    std::atomic<bool> killed = false;
    std::vector<std::thread> clients;
    for (int c = 0; c < 16; ++c) {
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            while (!killed) {
                const std::string name = "Ant " + std::to_string(next++);
                const std::string address =
                    BuildScoreUrl({"http://localhost", std::string(Key)}, md5, name, "", 1234,
                                  "Sunday, 3 January 2027", 1);
                const auto res = client.Get(address.substr(address.find("/savescore.php")).c_str());
                if (!res) break;  // the service is gone
                if (res->status == 200) {
                    std::lock_guard lock(mutex);
                    answered.insert(name);
                }
            }
        });
    }
    // Killed while the clients are still sending, once a few hundred were answered.
    while (true) {
        {
            std::lock_guard lock(mutex);
            if (answered.size() >= 500) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int status = service.Signal(SIGKILL);
    killed = true;
    for (std::thread& t : clients) t.join();
    EXPECT_TRUE(WIFSIGNALED(status));

    auto store = OpenScoreStore(db);
    std::set<std::string> stored;
    for (const TScoreRow& row : store->Best(0, 1000000)) stored.insert(row.Name);
    for (const std::string& name : answered) EXPECT_TRUE(stored.count(name)) << name << " lost";
    EXPECT_GE(stored.size(), answered.size());
    store.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace vorn
