// Only one copy of the game runs per DATA folder. The first holds a lock on a file in the folder
// and listens on a local socket named after the folder; a second start finds the lock taken,
// asks the first through the socket to raise its window and ends without touching any file.
#pragma once

#include <filesystem>
#include <string>

namespace vorn {

class TSingleInstance {
  public:
    explicit TSingleInstance(const std::filesystem::path& dataFolder);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // True for the first copy.
    bool First() const { return first_; }
    // A second copy: asks the first to raise its window. False when it could not be reached.
    bool AskFirstToRaise() const;
    // The first copy, once per frame: true when another start asked for the window.
    bool RaiseRequested();
    // The lock file's name in the DATA folder.
    static constexpr const char* LockFileName = ".vorn.lock";

  private:
    std::string socketName_;
    std::filesystem::path lockPath_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    bool first_ = false;
};

}  // namespace vorn
