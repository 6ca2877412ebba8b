/*
 * Runs a throwaway PostgreSQL server by building shell commands for its own programs. The
 * constructor goes step by step: find the programs, make a folder, hand it to nobody when root,
 * initdb, start. The first step that fails leaves a reason in problem_ and an empty address.
 * NewDatabase works only after a complete start, and the destructor stops the server before
 * deleting the folder it runs in.
 */
#include "tests/scores/postgres_server.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

namespace fs = std::filesystem;

namespace vorn {

namespace {

// With the error_code overload a folder that does not exist gives an empty loop, and so nullopt,
// instead of an exception.
std::optional<fs::path> PostgresBin() {
    std::error_code ec;
    std::optional<fs::path> best;
    for (const fs::directory_entry& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb", ec) && fs::exists(bin / "pg_ctl", ec) &&
            (!best || bin > *best))
            best = bin;
    }
    return best;
}

}  // namespace

// asUser_ is empty unless the test runs as root, so the same commands serve both cases.
int TPostgresServer::Run(const std::string& command) const {
    return std::system((asUser_ + command).c_str());
}

TPostgresServer::TPostgresServer() {
    const auto bin = PostgresBin();
    if (!bin) {
        absent_ = true;
        problem_ = "the PostgreSQL programs are not installed (/usr/lib/postgresql/*/bin)";
        return;
    }
    bin_ = *bin;
    std::string pattern = (fs::temp_directory_path() / "vorn-pg-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        problem_ = "no temporary folder";
        return;
    }
    folder_ = pattern;
    if (geteuid() == 0) {
        // PostgreSQL refuses to run as root.
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            problem_ = "cannot hand the folder to the user nobody";
            return;
        }
        asUser_ = "runuser -u nobody -- ";
    }
    std::random_device seed;
    // A port from 20000 to 39999. With no TCP listener it merely becomes part of the socket's file
    // name.
    port_ = 20000 + static_cast<int>(seed() % 20000);
    const std::string data = (folder_ / "data").string();
    const std::string log = (folder_ / "log").string();
    if (Run("'" + (bin_ / "initdb").string() + "' -D '" + data +
            "' -U vorn --auth=trust --no-sync -E UTF8 > '" + log + ".init' 2>&1") != 0) {
        problem_ = "initdb failed (" + log + ".init)";
        return;
    }
    // The -w makes pg_ctl wait until the server is ready, so address_ can be used at once.
    if (Run("'" + (bin_ / "pg_ctl").string() + "' -D '" + data + "' -l '" + log + "' -w -o \"-k '" +
            folder_.string() + "' -p " + std::to_string(port_) +
            " -c listen_addresses='' -c fsync=off\" start > /dev/null 2>&1") != 0) {
        problem_ = "the server did not start (" + log + ")";
        return;
    }
    started_ = true;
    address_ = "postgresql:///postgres?host=" + folder_.string() +
               "&port=" + std::to_string(port_) + "&user=vorn";
}

std::string TPostgresServer::NewDatabase(const std::string& name) {
    if (!started_) return {};
    if (Run("'" + (bin_ / "createdb").string() + "' -h '" + folder_.string() + "' -p " +
            std::to_string(port_) + " -U vorn " + name + " > /dev/null 2>&1") != 0)
        return {};
    return "postgresql:///" + name + "?host=" + folder_.string() +
           "&port=" + std::to_string(port_) + "&user=vorn";
}

TPostgresServer::~TPostgresServer() {
    // An immediate stop skips the clean shutdown, which is fine for data about to be deleted.
    if (started_)
        Run("'" + (bin_ / "pg_ctl").string() + "' -D '" + (folder_ / "data").string() +
            "' -m immediate -w stop > /dev/null 2>&1");
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

}  // namespace vorn
