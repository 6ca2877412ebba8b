/*
 * Starts the tool as a child with its standard error sent to the log, then polls that log for the
 * port, because listening on port 0 leaves the choice to the system. A non-zero child_ means a
 * process still to be waited for. Each wait that collects it sets child_ back to 0, so the
 * destructor does nothing after an explicit Signal.
 */
#include "tests/scores/service_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "platform/text_files.h"

namespace vorn {

namespace {

// The port the child reports on its log once it listens (0 while it has not yet).
int ListeningPort(const std::filesystem::path& log) {
    const std::string text = ReadWholeFile(log).value_or("");
    const std::size_t at = text.find("listening on 127.0.0.1:");
    if (at == std::string::npos) return 0;
    // The searched text is 23 characters long, so the digits start there. With no digits written
    // yet atoi gives 0, and the caller keeps polling.
    return std::atoi(text.c_str() + at + 23);
}

}  // namespace

TServiceProcess::TServiceProcess(std::vector<std::string> arguments,
                                 const std::filesystem::path& log,
                                 std::vector<std::string> environment) {
    std::vector<std::string> args = {VORN_SCORES_TOOL, "--listen", "127.0.0.1:0"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Truncating drops an earlier run's port line, which the polling would otherwise find.
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = posix_spawn(&child_, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        child_ = 0;
        return;
    }
    // Start-up takes well under a second; a minute means it never will.
    for (int i = 0; i < 6000 && port_ == 0; ++i) {
        // WNOHANG returns 0 while the child runs. Once it has exited this call collects it, and
        // its pid must not be signalled again.
        if (waitpid(child_, nullptr, WNOHANG) == child_) {
            child_ = 0;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        port_ = ListeningPort(log);
    }
}

int TServiceProcess::Signal(int signal) {
    // Without a child the result is -1; otherwise it is the raw status, to be read with WIFEXITED
    // and the like.
    if (child_ == 0) return -1;
    kill(child_, signal);
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = 0;
    return status;
}

TServiceProcess::~TServiceProcess() {
    Signal(SIGTERM);
}

}  // namespace vorn
