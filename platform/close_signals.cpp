/*
 * Replaces the actions of the closing signals with a handler that sets a static flag, and puts
 * actions back on destruction. The constructor clears the flag and installs the handler, and
 * Requested() polls it. Flag and signal actions belong to the whole process, so constructing a
 * second object clears a request the first has not yet seen.
 */
#include "platform/close_signals.h"

#include <array>
#include <csignal>

namespace vorn {

namespace {

// A signal handler can reach nothing but static storage: this flag is the one place the
// handler and the program share.
volatile std::sig_atomic_t closeRequested = 0;

extern "C" void RequestClose(int) {
    closeRequested = 1;
}

#if defined(SIGHUP)
constexpr std::array<int, 3> CloseSignals = {SIGTERM, SIGINT, SIGHUP};
#else
constexpr std::array<int, 2> CloseSignals = {SIGTERM, SIGINT};
#endif

}  // namespace

#if defined(__unix__) || defined(__APPLE__)
struct TCloseSignals::TSaved {
    std::array<struct sigaction, CloseSignals.size()> Actions{};
};

TCloseSignals::TCloseSignals() : saved_(std::make_unique<TSaved>()) {
    // Cleared before the handlers go in, so a signal that arrives during construction still
    // counts.
    closeRequested = 0;
    struct sigaction action {};
    action.sa_handler = RequestClose;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls such as read() resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < CloseSignals.size(); ++i)
        sigaction(CloseSignals[i], &action, &saved_->Actions[i]);
}

TCloseSignals::~TCloseSignals() {
    for (std::size_t i = 0; i < CloseSignals.size(); ++i)
        sigaction(CloseSignals[i], &saved_->Actions[i], nullptr);
}
#else
struct TCloseSignals::TSaved {};

TCloseSignals::TCloseSignals() : saved_(std::make_unique<TSaved>()) {
    closeRequested = 0;
    for (int signal : CloseSignals) std::signal(signal, RequestClose);
}

TCloseSignals::~TCloseSignals() {
    for (int signal : CloseSignals) std::signal(signal, SIG_DFL);
}
#endif

bool TCloseSignals::Requested() const {
    return closeRequested != 0;
}

void TCloseSignals::EndAtOnce() {
    for (int signal : CloseSignals) std::signal(signal, SIG_DFL);
}

}  // namespace vorn
