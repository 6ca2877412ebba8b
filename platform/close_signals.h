// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP): while a TCloseSignals lives
// they only raise a flag, so the program closes in its own way: it removes what it unpacked,
// writes its settings and lets go of its lock. A closed terminal (SIGHUP) is a request to end
// like any other; left to its default it would kill the game before its close.
#pragma once

#include <memory>

namespace vorn {

class TCloseSignals {
  public:
    TCloseSignals();
    ~TCloseSignals();
    TCloseSignals(const TCloseSignals&) = delete;
    TCloseSignals& operator=(const TCloseSignals&) = delete;

    // True once one of the signals has come.
    bool Requested() const;
    // The signals end the program at once again, as they would without this object: for the
    // last moments of a close, such as a message box that waits for a click when nothing is
    // left to undo.
    void EndAtOnce();

  private:
    struct TSaved;  // the actions the signals had before
    std::unique_ptr<TSaved> saved_;
};

}  // namespace vorn
