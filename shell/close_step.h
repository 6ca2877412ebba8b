// One step of a close, undone by its owner's end: a run's resources are declared in the reverse
// of the order in which the close lets them go, and each one that needs more than freeing
// memory holds a step that is set once the resource is taken.
#pragma once

#include <functional>
#include <utility>

namespace vorn {

class TCloseStep {
  public:
    TCloseStep() = default;
    ~TCloseStep() { Run(); }
    TCloseStep(const TCloseStep&) = delete;
    TCloseStep& operator=(const TCloseStep&) = delete;

    // What to do at the close (replaces a step set before, without running it).
    void Set(std::function<void()> undo) { undo_ = std::move(undo); }
    // The close leaves this one out (a failed start keeps what the next start overwrites).
    void Cancel() { undo_ = nullptr; }
    // Does the step now, once.
    void Run() {
        if (!undo_) return;
        auto undo = std::move(undo_);
        undo_ = nullptr;
        undo();
    }

  private:
    std::function<void()> undo_;
};

}  // namespace vorn
