// The hint worker: one thread that works out the answer to the latest question while the game
// goes on. Asking again or cancelling drops the job in hand (its search is told to stop and
// its late answer is thrown away); the tick only ever looks whether an answer is ready.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "game/hint_answer.h"
#include "game/tick_context.h"

namespace vorn {

class HintWorker final : public HintSeam {
  public:
    using Work = std::function<HintAnswer(const HintRequest&, const std::atomic<bool>& cancel)>;

    // waitForAnswers: TakeAnswer waits until the job asked last is done. Only for a scripted
    // run, whose clock stands still meanwhile, so its hints are the same on every run.
    explicit HintWorker(Work work, bool waitForAnswers = false);
    ~HintWorker() override;
    HintWorker(const HintWorker&) = delete;
    HintWorker& operator=(const HintWorker&) = delete;

    void Ask(const HintRequest& request) override;
    std::optional<HintAnswer> TakeAnswer() override;
    void Cancel() override;

  private:
    void Run();

    Work work_;
    bool waitForAnswers_ = false;
    std::mutex lock_;
    std::condition_variable changed_;
    std::optional<HintRequest> next_;   // asked, not yet taken up by the thread
    std::optional<HintAnswer> answer_;  // of the job asked last
    std::uint64_t latest_ = 0;          // the job asked last; 0 once cancelled
    bool pending_ = false;              // the job asked last is not answered yet
    bool quit_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace vorn
