#include "shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

namespace vorn {

namespace {

// An abstract socket (Linux): a name, not a file, gone with the process.
sockaddr_un SocketAddress(const std::string& name, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t size = std::min(name.size(), sizeof(address.sun_path) - 1);
    address.sun_path[0] = '\0';
    std::memcpy(address.sun_path + 1, name.data(), size);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + size);
    return address;
}

}  // namespace

TSingleInstance::TSingleInstance(const std::filesystem::path& dataFolder) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(dataFolder, error);
    const std::string key = (error ? dataFolder : folder).string();
    socketName_ = "vorn-" + std::to_string(std::hash<std::string>{}(key));
    lockPath_ = dataFolder / LockFileName;

    // The lock: an existing lock file is opened without changing it; a missing one is made.
    lockFd_ = ::open(lockPath_.c_str(), O_RDWR | O_CLOEXEC);
    if (lockFd_ < 0) lockFd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
        first_ = false;
        return;
    }
    // Without a lock file (a folder that cannot be written) the socket's name decides alone.
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(socketName_, length);
    if (listenFd_ >= 0 &&
        ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
        ::listen(listenFd_, 4) == 0) {
        first_ = true;
        return;
    }
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    // The holder of the lock is the first copy even when it cannot listen; without a lock file
    // the name was taken by a running copy.
    first_ = lockFd_ >= 0;
}

TSingleInstance::~TSingleInstance() {
    if (listenFd_ >= 0) ::close(listenFd_);
    if (lockFd_ >= 0) {
        // The lock file goes with the copy that made it.
        ::unlink(lockPath_.c_str());
        ::close(lockFd_);
    }
}

bool TSingleInstance::AskFirstToRaise() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(socketName_, length);
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0)
        sent = ::send(fd, "raise", 5, MSG_NOSIGNAL) == 5;
    ::close(fd);
    return sent;
}

bool TSingleInstance::RaiseRequested() {
    if (listenFd_ < 0) return false;
    bool asked = false;
    for (;;) {
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) break;
        // A connection is the request; what it says need not have arrived yet.
        asked = true;
        ::close(client);
    }
    return asked;
}

}  // namespace vorn
