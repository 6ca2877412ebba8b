// A PostgreSQL server of the test's own: initdb in a temporary folder, run by an unprivileged
// user when the test runs as root, listening only on a socket in that folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vorn {

class TPostgresServer {
  public:
    // Starts a server; Address() is empty and Problem() says why when it could not.
    TPostgresServer();
    ~TPostgresServer();
    TPostgresServer(const TPostgresServer&) = delete;
    TPostgresServer& operator=(const TPostgresServer&) = delete;

    // "postgresql:///postgres?host=...&port=...&user=vorn", empty when not running.
    const std::string& Address() const { return address_; }
    const std::string& Problem() const { return problem_; }
    // A fresh database on the server; its address.
    std::string NewDatabase(const std::string& name);
    // True when the PostgreSQL programs are not installed at all.
    bool Absent() const { return absent_; }

  private:
    int Run(const std::string& command) const;
    std::filesystem::path bin_;
    std::filesystem::path folder_;
    std::string asUser_;  // "runuser -u nobody -- " when root
    std::string address_;
    std::string problem_;
    bool absent_ = false;
    bool started_ = false;
    int port_ = 0;
};

}  // namespace vorn
