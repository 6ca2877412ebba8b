// The real vorn-scores as a child process on a free port, its standard error in a file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vorn {

class TServiceProcess {
  public:
    // Starts VORN_SCORES_TOOL --listen 127.0.0.1:0 with the other arguments and waits until it
    // says where it listens. environment: "NAME=value" entries (nothing else is passed).
    TServiceProcess(std::vector<std::string> arguments, const std::filesystem::path& log,
                    std::vector<std::string> environment = {});
    ~TServiceProcess();  // SIGTERM and wait, if still running
    TServiceProcess(const TServiceProcess&) = delete;
    TServiceProcess& operator=(const TServiceProcess&) = delete;

    int Port() const { return port_; }  // 0 when it did not start
    // Sends the signal and waits for the child; its wait status.
    int Signal(int signal);

  private:
    pid_t child_ = 0;
    int port_ = 0;
};

}  // namespace vorn
