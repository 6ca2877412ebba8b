// vorn-bench-scores: the score service on a free port of this machine, hammered by a number of
// keep-alive connections each sending the game's submission addresses; then the leaderboard
// page and the JSON list timed with a table of many players.
//
//   vorn-bench-scores [--db sqlite:PATH|postgresql://...] [--connections 64]
//                     [--submissions 20000] [--entries 100000]
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "tools/vorn-scores/score_server.h"
#include "tools/vorn-scores/score_store.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Handed both to the server setup and to the address builder, so both ends work with the same key.
constexpr std::string_view Key = "5c0e7a91d3";

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Sorts the caller's vector in place and picks one sample without interpolating, rounding the
// index down: for ten values and p = 0.5, 0.5 * 9 = 4.5 gives index 4, the fifth smallest. p must
// lie within 0 to 1; 1.0 gives the largest.
double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Submissions per second and latency of vorn-scores"};
    std::string db;
    int connections = 64;
    int submissions = 20000;
    int entries = 100000;
    app.add_option("--db", db, "store (default: a fresh SQLite file in the temporary folder)");
    app.add_option("--connections", connections)->capture_default_str();
    app.add_option("--submissions", submissions)->capture_default_str();
    app.add_option("--entries", entries, "players in the table when the page is timed")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    const fs::path file = fs::temp_directory_path() / "vorn-bench-scores.db";
    if (db.empty()) {
        // SQLite can leave -wal and -shm files beside its database, so all three go before a fresh
        // start. Removing a file that does not exist is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
        db = "sqlite:" + file.string();
    }
    std::unique_ptr<vorn::IScoreStore> store = vorn::OpenScoreStore(db);
    vorn::TScoreServerSetup setup;
    // The server gets a bare pointer; ownership stays here, so the store has to outlive the
    // serving thread.
    setup.Store = store.get();
    setup.ServiceKey = std::string(Key);
    setup.SubmissionsPerMinute = 0;
    setup.Threads = connections + 4;
    vorn::TScoreServer server(setup);
    // Port 0 lets the system choose a free one, which the clients read from Port(). A failed bind
    // returns before the thread exists, so no joinable thread is destroyed.
    if (!server.Bind("127.0.0.1", 0)) return 1;
    std::thread serving([&server] { server.Run(); });

    // The addresses, made beforehand: the client measures the service, not the game's MD5.
    const vorn::TLibcryptoMd5 md5;
    std::vector<std::string> targets;
    targets.reserve(static_cast<std::size_t>(submissions));
    for (int i = 0; i < submissions; ++i) {
        // Names repeat after 5000 and numbers after 9000: i = 12345 gives "Bench 2345" with 4345.
        const std::string address = vorn::BuildScoreUrl(
            {"http://localhost", std::string(Key)}, md5, "Bench " + std::to_string(i % 5000),
            "bench@example.org", 1000 + i % 9000, "Sunday, 3 January 2027", 1);
        // Only the path and query are kept, as each client already holds the host and port.
        targets.push_back(address.substr(address.find("/savescore.php")));
    }

    // Connections draw the next index from this shared counter, so each address is sent once and a
    // slow connection simply takes fewer.
    std::atomic<int> next = 0;
    std::atomic<int> failed = 0;
    // One list per connection, sized before the threads start, so each thread appends to its own
    // without a lock.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(connections));
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < connections; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.Port());
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int i = next++; i < submissions; i = next++) {
                const Clock::time_point sent = Clock::now();
                const auto res = client.Get(targets[static_cast<std::size_t>(i)].c_str());
                latencies[static_cast<std::size_t>(c)].push_back(Ms(Clock::now() - sent));
                // An empty result means no HTTP response came back. Its time has still been
                // recorded above.
                if (!res || res->status != 200) ++failed;
            }
        });
    }
    for (std::thread& t : clients) t.join();
    const double seconds = Ms(Clock::now() - start) / 1000.0;
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());

    // Prints just the part before the colon, such as "sqlite", leaving out the path or connection
    // details.
    std::cout << "store: " << db.substr(0, db.find(':')) << "\n";
    std::cout << "submissions: " << submissions << " over " << connections
              << " connections, failed: " << failed << "\n";
    std::cout << "submissions/s: " << static_cast<long>(submissions / seconds) << "\n";
    std::cout << "latency ms: p50 " << Percentile(all, 0.50) << ", p99 " << Percentile(all, 0.99)
              << ", max " << Percentile(all, 1.0) << "\n";

    // The table grown to `entries` players, straight into the store.
    const std::int64_t have = store->PlayerCount();
    // Counts on from the players already stored: with 5000 present and 100000 wanted, 95000 are
    // added; a fuller table gets none.
    for (std::int64_t i = have; i < entries; ++i) {
        vorn::TScoreEntry entry;
        entry.Name = "Player " + std::to_string(i);
        entry.Player = entry.Name + " (Sunday, 3 January 2027, 2000 steps)";
        entry.Total = 2000 + static_cast<std::int32_t>(i % 7919);
        // A smaller total gives a higher score: 2000 becomes 998000, 9918 becomes 990082.
        entry.Score = 1000000 - entry.Total;
        entry.Date = "2027-01-03";
        store->Add(entry);
    }
    httplib::Client client("127.0.0.1", server.Port());
    for (const char* path : {"/", "/?page=1000", "/scores.json?count=100"}) {
        std::vector<double> times;
        for (int i = 0; i < 10; ++i) {
            const Clock::time_point sent = Clock::now();
            const auto res = client.Get(path);
            times.push_back(Ms(Clock::now() - sent));
            if (!res || res->status != 200) ++failed;
        }
        std::cout << "GET " << path << " with " << store->PlayerCount() << " players: median ms "
                  << Percentile(times, 0.5) << "\n";
    }
    // The order matters: stop the server, wait for its thread, then release the store it points
    // to, and only then delete the files.
    server.Stop();
    serving.join();
    store.reset();
    // A database given elsewhere with --db is kept, along with the rows added to it.
    if (db.starts_with("sqlite:" + file.string()))
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
    return failed == 0 ? 0 : 1;
}
