/*
 * Finds temporary files left behind by earlier runs and removes them, and holds back stop signals
 * while a file is being written. The sweep walks a folder tree, recognises names by their pattern
 * and spares files whose name carries the id of another running process. A file bearing our own id
 * counts as stale, so the sweep belongs before this process writes temporaries there. The signal
 * guard works by scope: its constructor blocks and its destructor restores.
 */
#include "platform/stale_temporaries.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace vorn {

namespace fs = std::filesystem;

namespace {

bool AllDigits(std::string_view text) {
    // Eighteen digits stay below the limit of a signed 64-bit number.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// True when a process of that id runs (or exists and is not ours to signal).
bool ProcessRuns(long pid) {
#if defined(__unix__) || defined(__APPLE__)
    if (pid <= 0) return false;
    if (pid == static_cast<long>(::getpid())) return false;  // a run before ours had our id
    // Signal 0 delivers nothing and only checks that the process exists; EPERM means that it does
    // but belongs to someone else.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
    (void)pid;
    return false;
#endif
}

}  // namespace

bool IsOwnTemporaryName(std::string_view name, long* pid) {
    if (pid) *pid = 0;
    if (name.size() < 2 || name.front() != '.') return false;
    constexpr std::string_view Unpack = ".vorn-unpack-";
    constexpr std::string_view Part = ".part";
    // Such a name matches with pid left at 0, which ProcessRuns treats as not running.
    if (name.starts_with(Unpack) && name.ends_with(Part))
        return AllDigits(name.substr(Unpack.size(), name.size() - Unpack.size() - Part.size()));
    // ".NAME.tmpPID-N": the last ".tmp" that is followed by digits, "-" and digits.
    const std::size_t tmp = name.rfind(".tmp");
    // ".save.dat.tmp4711-2" gives pid 4711. At position 0 there would be no NAME before the
    // suffix.
    if (tmp == std::string_view::npos || tmp == 0) return false;
    const std::string_view tail = name.substr(tmp + 4);
    const std::size_t dash = tail.find('-');
    if (dash == std::string_view::npos) return false;
    const std::string_view id = tail.substr(0, dash);
    if (!AllDigits(id) || !AllDigits(tail.substr(dash + 1))) return false;
    if (pid) *pid = std::stol(std::string(id));
    return true;
}

std::size_t SweepStaleTemporaries(const fs::path& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // A folder that cannot be opened sets ec, so the loop never starts and the result is 0.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        long pid = 0;
        if (!IsOwnTemporaryName(name, &pid)) continue;
        std::error_code statError;
        // Looks at a link itself, not at its target. Folders with a matching name are kept, but
        // still searched.
        const fs::file_status status = it->symlink_status(statError);
        if (statError || fs::is_directory(status)) continue;
        if (ProcessRuns(pid)) continue;
        // Separate from ec, so one file that cannot be removed does not end the walk.
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

TDeferStopSignals::TDeferStopSignals() {
#if defined(__unix__) || defined(__APPLE__)
    static_assert(sizeof(sigset_t) <= sizeof(saved_));
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGHUP);
    sigset_t before;
    // Blocked signals stay pending rather than being lost. The mask belongs to the calling thread,
    // so the object must be destroyed on the thread that made it.
    held_ = ::pthread_sigmask(SIG_BLOCK, &stop, &before) == 0;
    std::memcpy(saved_, &before, sizeof before);
#endif
}

TDeferStopSignals::~TDeferStopSignals() {
#if defined(__unix__) || defined(__APPLE__)
    if (!held_) return;
    sigset_t before;
    // Restoring the earlier mask, rather than unblocking the three signals, lets guards nest: the
    // inner one leaves them blocked for the outer.
    std::memcpy(&before, saved_, sizeof before);
    // A signal that came meanwhile is delivered here, once the file is whole or gone.
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
#endif
}

}  // namespace vorn
