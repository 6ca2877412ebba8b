/*
 * Passes one question at a time to a thread and brings its answer back. Ask puts the request in
 * next_, Run takes it from there and works without the lock, and TakeAnswer collects answer_.
 * These slots are touched only under lock_, and changed_ wakes whichever side is waiting.
 */
#include "game/hint_worker.h"

#include <utility>

namespace vorn {

HintWorker::HintWorker(Work work, bool waitForAnswers)
    : work_(std::move(work)), waitForAnswers_(waitForAnswers), thread_([this] { Run(); }) {}

HintWorker::~HintWorker() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        quit_ = true;
        cancel_ = true;
    }
    changed_.notify_all();
    // Returns only once work_ does, so a search that ignores cancel_ holds up the destructor.
    thread_.join();
}

void HintWorker::Ask(const HintRequest& request) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        next_ = request;
        latest_ = request.Job;
        answer_.reset();
        pending_ = true;
        cancel_ = true;  // the job in hand, if any; the thread clears it as it takes this one
    }
    changed_.notify_all();
}

std::optional<HintAnswer> HintWorker::TakeAnswer() {
    std::unique_lock<std::mutex> hold(lock_);
    if (waitForAnswers_) changed_.wait(hold, [this] { return !pending_ || quit_; });
    std::optional<HintAnswer> answer = std::move(answer_);
    // A moved-from optional still counts as filled; without the reset the next call would hand out
    // a spent answer.
    answer_.reset();
    return answer;
}

void HintWorker::Cancel() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        next_.reset();
        answer_.reset();
        latest_ = 0;
        pending_ = false;
        cancel_ = true;
    }
    changed_.notify_all();
}

void HintWorker::Run() {
    for (;;) {
        HintRequest job;
        {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return quit_ || next_.has_value(); });
            if (quit_) return;
            job = std::move(*next_);
            next_.reset();
            // Cleared under the lock that takes the job, so a later Ask or Cancel cannot have its
            // signal wiped out.
            cancel_ = false;
        }
        HintAnswer answer;
        try {
            answer = work_(job, cancel_);
        } catch (...) {
            // Out of memory in a huge search: no hint, the game goes on.
            answer = HintAnswer{};
        }
        answer.Job = job.Job;
        answer.Question = job.Question;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            // Asking job 5 while 4 runs drops 4's answer but leaves pending_ true, so a waiting
            // TakeAnswer sleeps on until 5 is done.
            if (job.Job == latest_ && !cancel_) {
                answer_ = std::move(answer);
                pending_ = false;
            }
        }
        changed_.notify_all();
    }
}

}  // namespace vorn
