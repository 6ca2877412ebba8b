#include "platform/run_folder.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <system_error>

#include "platform/paths.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

constexpr const char* LockName = ".lock";

// A folder without its lock file is one a start is making at this moment, or one a crash cut
// short right after mkdtemp; only an old one is taken for the latter.
bool OldEnough(const fs::path& folder) {
    std::error_code error;
    const auto written = fs::last_write_time(folder, error);
    return !error && fs::file_time_type::clock::now() - written > std::chrono::minutes(1);
}

bool Stale(const fs::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    const int fd = ::open((folder / LockName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT && OldEnough(folder);
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// The shipped DATA as links in `data`: folders made, files linked (copied where links cannot be
// made). The player's files are not mirrored; the game finds them in the player's folder.
std::string Mirror(const fs::path& shipped, const fs::path& data) {
    std::error_code error;
    fs::create_directory(data, error);
    if (error) return data.string() + ": " + error.message();
    for (fs::recursive_directory_iterator it(shipped, error), end; !error && it != end;
         it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(shipped);
        std::string gamePath = "DATA";
        for (const fs::path& part : relative) gamePath += "\\" + part.string();
        if (IsPlayerGamePath(gamePath)) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        std::error_code step;
        if (it->is_directory(step)) {
            fs::create_directory(data / relative, step);
        } else if (it->is_regular_file(step)) {
            fs::create_symlink(fs::absolute(it->path()), data / relative, step);
            if (step) fs::copy_file(it->path(), data / relative, step);
        }
        if (step) return (data / relative).string() + ": " + step.message();
    }
    if (error) return shipped.string() + ": " + error.message();
    return {};
}

}  // namespace

int SweepRunFolders(const fs::path& parent) {
    int swept = 0;
    std::error_code error;
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Only names mkdtemp made from the prefix: the prefix and six characters.
        if (name.size() != RunFolderPrefix.size() + 6 || !name.starts_with(RunFolderPrefix) ||
            !Stale(it->path()))
            continue;
        std::error_code ignored;
        if (fs::remove_all(it->path(), ignored) > 0) ++swept;
    }
    return swept;
}

Result<std::unique_ptr<TRunFolder>> TRunFolder::Make(const fs::path& parent,
                                                     const fs::path& shipped) {
    SweepRunFolders(parent);
    std::string pattern = (parent / (std::string(RunFolderPrefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return Error(parent.string(), std::error_code(errno, std::generic_category()).message());
    const fs::path folder = pattern;
    const int fd = ::open((folder / LockName).c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const std::string why = std::error_code(errno, std::generic_category()).message();
        if (fd >= 0) ::close(fd);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        return Error(folder.string(), why);
    }
    std::unique_ptr<TRunFolder> run(new TRunFolder(folder, fd));
    if (std::string why = Mirror(shipped, run->data_); !why.empty()) return Error(why);
    return run;
}

TRunFolder::TRunFolder(fs::path folder, int lockFd)
    : folder_(std::move(folder)), data_(folder_ / "DATA"), lockFd_(lockFd) {}

TRunFolder::~TRunFolder() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace vorn
