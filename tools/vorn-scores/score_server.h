// The score service's HTTP side: the game's submission address, the leaderboard page, its JSON
// form and the proof of a total, over cpp-httplib. One log line a request.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "tools/vorn-scores/score_proof.h"
#include "tools/vorn-scores/score_store.h"

namespace httplib {
class Server;
}

namespace vorn {

// Largest request body taken (a proof: some 35 move texts of a few hundred characters).
inline constexpr std::size_t MaxBodyBytes = 1 << 20;

struct TScoreServerSetup {
    IScoreStore* Store = nullptr;
    TProofRooms* Proof = nullptr;  // no proofs without it (the service answers 503)
    std::string ServiceKey;
    std::int32_t SubmissionsPerMinute = 60;  // per address; 0 = no limit
    std::int32_t Threads = 64;
    // Behind a reverse proxy on this machine: a request from the loopback counts as coming from
    // the last address its X-Forwarded-For header names.
    bool BehindProxy = false;
    std::ostream* Log = nullptr;  // one line a request; nullptr: silent
    std::string TlsCert;          // both given: HTTPS
    std::string TlsKey;
};

class TScoreServer {
  public:
    explicit TScoreServer(TScoreServerSetup setup);
    ~TScoreServer();
    TScoreServer(const TScoreServer&) = delete;
    TScoreServer& operator=(const TScoreServer&) = delete;

    // Binds the address (port 0: any free port); false when it cannot.
    bool Bind(const std::string& host, int port);
    int Port() const { return port_; }
    // Serves until Stop (from another thread or a signal's watcher).
    bool Run();
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = -1;
};

// Today's date in UTC as "YYYY-MM-DD".
std::string TodayUtc();

}  // namespace vorn
