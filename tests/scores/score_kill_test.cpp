// A service killed with SIGKILL under load keeps every submission it had answered with 200: the
// commit happens before the answer. The real vorn-scores runs as a child process on an SQLite
// file; clients submit until some hundreds were answered, then the child is killed mid-stream.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "platform/text_files.h"
#include "tools/vorn-scores/score_store.h"

extern char** environ;

namespace fs = std::filesystem;

namespace vorn {
namespace {

constexpr std::string_view Key = "5c0e7a91d3";

// The port the child reports on its log once it listens (0 while it has not yet).
int ListeningPort(const fs::path& log) {
    const std::string text = ReadWholeFile(log).value_or("");
    const std::size_t at = text.find("listening on 127.0.0.1:");
    if (at == std::string::npos) return 0;
    return std::atoi(text.c_str() + at + 23);
}

TEST(ScoreServiceKilled, KeepsEverySubmissionItAnswered) {
    std::string pattern = (fs::temp_directory_path() / "vorn-scores-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const std::string db = "sqlite:" + (folder / "scores.db").string();
    const fs::path log = folder / "log";

    std::vector<std::string> args = {VORN_SCORES_TOOL,
                                     "--listen",
                                     "127.0.0.1:0",
                                     "--db",
                                     db,
                                     "--key",
                                     std::string(Key),
                                     "--rate",
                                     "0",
                                     "--game-data",
                                     (folder / "none").string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);

    int port = 0;
    for (int i = 0; i < 3000 && port == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        port = ListeningPort(log);
    }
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
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    waitpid(child, &status, 0);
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
