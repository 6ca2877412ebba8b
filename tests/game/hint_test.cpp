// Hints in a room: the worker that keeps the tick from waiting, the three presses of H, the
// room that can no longer be solved, and the hint that is dropped when the position changes.
#include "game/hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "game/hint_solver.h"
#include "game/hint_worker.h"
#include "game/moves.h"
#include "platform/key_codes.h"
#include "solver/search.h"
#include "solver/step_adapter.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {
namespace {

// Work that waits until the test lets it answer, or until it is cancelled. The tick cannot
// wait for it: if it did, the test would never get past its next tick.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    int started = 0;
    int cancelled = 0;
    int finished = 0;

    HintWorker::Work Work() {
        return [this](const HintRequest& request, const std::atomic<bool>& cancel) {
            std::unique_lock<std::mutex> hold(lock);
            ++started;
            changed.notify_all();
            // Polls the flag as the solver does between its positions.
            while (!open && !cancel.load()) changed.wait_for(hold, std::chrono::milliseconds(1));
            if (cancel.load()) ++cancelled;
            ++finished;
            changed.notify_all();
            HintAnswer answer;
            answer.Found = true;
            answer.Ant = 0;
            answer.Objects = {0};
            answer.Walk = {{1, 2}};
            answer.Moves = "^";
            answer.Rest = "";
            answer.Job = request.Job;
            return answer;
        };
    }
    // Waits (without a time limit that could decide the outcome) until pred holds.
    template <class Pred>
    bool WaitFor(Pred pred) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, std::chrono::seconds(60), pred);
    }
    void Open() {
        const std::lock_guard<std::mutex> hold(lock);
        open = true;
        changed.notify_all();
    }
};

// A harness whose hints come from the solver, each answer waited for (as in a scripted run).
struct SolverHints {
    explicit SolverHints(Harness& h) { h.context.hooks.Hint = &worker; }
    HintWorker worker{[](const HintRequest& request, const std::atomic<bool>& cancel) {
                          HintLimits limits;
                          limits.HintThreads = 1;
                          return WorkOutHint(request, cancel, limits);
                      },
                      true};
};

TEST(HintWorkerTest, AnAnswerAskedBeforeTheLastNeverComes) {
    Gate gate;
    HintWorker worker(gate.Work(), true);
    HintRequest first;
    first.Job = 1;
    worker.Ask(first);
    ASSERT_TRUE(gate.WaitFor([&] { return gate.started == 1; }));
    worker.Cancel();
    ASSERT_TRUE(gate.WaitFor([&] { return gate.finished == 1; }));
    EXPECT_EQ(gate.cancelled, 1) << "the job in hand was told to stop";
    HintRequest second;
    second.Job = 2;
    worker.Ask(second);
    gate.Open();
    const std::optional<HintAnswer> answer = worker.TakeAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Job, 2u);
    EXPECT_FALSE(worker.TakeAnswer().has_value()) << "each answer is taken once";
}

TEST(HintTest, TheTickGoesOnWhileTheHintIsWorkedOutAndASecondHDoesNothing) {
    Gate gate;
    HintWorker worker(gate.Work());
    Harness h;
    h.context.hooks.Hint = &worker;
    ASSERT_TRUE(h.Open("hint_push.usr"));
    h.TickFor(1000);
    h.Tap(DIK_H);
    ASSERT_TRUE(gate.WaitFor([&] { return gate.started == 1; }));
    EXPECT_EQ(HintNote(*h.game), HintThinkingNote);
    h.Tap(DIK_H);
    h.TickFor(500);
    EXPECT_TRUE(h.game->hint.Asked);
    gate.Open();
    ASSERT_TRUE(gate.WaitFor([&] { return gate.finished == 1; }));
    // The worker hands the answer over after the work returns: tick until it is taken, however
    // long the machine takes to run that thread.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (h.game->hint.Level == 0 && std::chrono::steady_clock::now() < until) {
        h.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(h.game->hint.Level, 1);
    EXPECT_EQ(gate.started, 1) << "the second H while the hint was worked out asked nothing";
}

// Each way of moving the position on while a hint is worked out cancels it.
struct CancelCase {
    const char* name;
    std::vector<std::int32_t> keys;  // tapped in turn; the step keys held for one step
    bool step;
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

class HintCancelTest : public ::testing::TestWithParam<CancelCase> {};

TEST_P(HintCancelTest, TheJobIsCancelledAndItsLateAnswerIgnored) {
    const CancelCase& c = GetParam();
    Gate gate;
    HintWorker worker(gate.Work());
    Harness h;
    h.context.hooks.Hint = &worker;
    ASSERT_TRUE(h.Open("hint_push.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_RIGHT});  // something to undo
    h.Tap(DIK_H);
    ASSERT_TRUE(gate.WaitFor([&] { return gate.started == 1; }));
    if (c.step)
        h.StepWith(c.keys);
    else
        for (const std::int32_t key : c.keys) h.Tap(key);
    h.Tick(2);
    EXPECT_TRUE(gate.WaitFor([&] { return gate.cancelled == 1; }));
    EXPECT_FALSE(h.game->hint.Asked);
    gate.Open();
    h.TickFor(1000);
    EXPECT_EQ(h.game->hint.Level, 0) << "the answer came for a position that is gone";
    EXPECT_EQ(HintNote(*h.game), "");
}

const CancelCase CancelCases[] = {
    {"Step", {DIK_DOWN}, true},
    {"Undo", {DIK_BACK}, false},
    {"Restart", {DIK_F9}, false},
    {"LeaveTheRoom", {DIK_ESCAPE}, false},
};

INSTANTIATE_TEST_SUITE_P(Changes, HintCancelTest, ::testing::ValuesIn(CancelCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HintTest, LeavingTheRoomDropsTheHintAndAnotherRoomGetsNothingOfIt) {
    Gate gate;
    HintWorker worker(gate.Work());
    Harness h;
    h.context.hooks.Hint = &worker;
    ASSERT_TRUE(h.Open("hint_push.usr"));
    h.TickFor(1000);
    h.Tap(DIK_H);
    ASSERT_TRUE(gate.WaitFor([&] { return gate.started == 1; }));
    h.Tap(DIK_ESCAPE);
    h.Tick(2);
    ASSERT_NE(h.game->screen.GameScreen, Screen::Room);
    ASSERT_TRUE(gate.WaitFor([&] { return gate.cancelled == 1; }));
    gate.Open();
    ASSERT_TRUE(h.Open("solve.usr"));
    h.TickFor(1000);
    EXPECT_EQ(h.game->hint.Level, 0);
    EXPECT_FALSE(h.game->hint.Asked);
    EXPECT_EQ(HintNote(*h.game), "");
}

// Ticks until the step of a hint has been played and the room is at rest.
void PlayOut(Harness& h) {
    for (int i = 0; i < 5000 && h.game->hint.Level == 3; ++i) h.Tick();
    h.Settle();
}

// The solver's own solution of the fixture, from its start, on one thread.
std::string SolverSolution(const RoomState& room, const std::vector<std::string>& intro) {
    StepAdapter adapter(room, intro);
    SolveOptions options;
    options.Threads = 1;
    options.ImproveSeconds = 0;
    return Solve(adapter, options).SolutionText;
}

TEST(HintTest, ThreePressesPlayTheSolversNextPushAndRepeatedPressesSolveTheRoom) {
    Harness h;
    SolverHints hints(h);
    ASSERT_TRUE(h.Open("hint_push.usr"));
    const std::string solution = SolverSolution(h.game->room, h.game->texts.IntroText);
    ASSERT_FALSE(solution.empty());
    h.TickFor(1000);

    h.Tap(DIK_H);
    h.Tick(2);
    ASSERT_EQ(h.game->hint.Level, 1);
    EXPECT_EQ(HintNote(*h.game), HintMarkedNote);
    EXPECT_EQ(h.game->hint.Shown.Ant, 0);
    EXPECT_EQ(h.game->hint.Shown.Objects, std::vector<std::int32_t>{0});
    EXPECT_EQ(h.game->room.SolutionText, "") << "marking plays nothing";
    h.Tap(DIK_H);
    ASSERT_EQ(h.game->hint.Level, 2);
    EXPECT_EQ(HintNote(*h.game), HintPathNote);
    const HintAnswer shown = h.game->hint.Shown;
    EXPECT_EQ(shown.Walk.front(), (HintSquare{1, 2})) << "the path starts where Zob stands";
    h.Tap(DIK_H);
    PlayOut(h);
    EXPECT_EQ(h.game->room.SolutionText, shown.Moves);
    EXPECT_EQ(solution.rfind(shown.Moves, 0), 0u) << "the step is the solver's: " << solution;
    EXPECT_EQ(h.game->hint.Level, 0) << "a new hint starts with the marks again";
    // The step is the player's as any other: undone in one press per move.
    h.Tap(DIK_BACK);
    EXPECT_EQ(h.game->room.SolutionText, shown.Moves.substr(0, shown.Moves.size() - 1));
    h.Press(DIK_LSHIFT);
    h.Tap(DIK_BACK);
    h.Release(DIK_LSHIFT);
    ASSERT_EQ(h.game->room.SolutionText, shown.Moves);

    for (int press = 0; press < 30 && h.game->moves.SolvedTime == 0; ++press) {
        h.Tap(DIK_H);
        h.Tick(2);
        PlayOut(h);
    }
    ASSERT_NE(h.game->moves.SolvedTime, 0u);
    EXPECT_EQ(h.game->room.SolutionText, solution);
    // Solved with hints, the room keeps its solution as any solved room does.
    const std::string path = FixturePath("hint_push.usr");
    EXPECT_EQ(h.files.Files[path.substr(0, path.rfind('.')) + ".sol"], solution);
    EXPECT_EQ(h.game->room.Rooms.at(static_cast<std::size_t>(h.game->room.CurrentRoom)).BestSteps,
              h.game->room.StepCount);
}

TEST(HintTest, APullIsShownAsAPullAndItsStepEndsByLettingGo) {
    Harness h;
    SolverHints hints(h);
    ASSERT_TRUE(h.Open("hint_pull.usr"));
    h.TickFor(1000);
    h.Tap(DIK_H);
    h.Tick(2);
    h.Tap(DIK_H);
    ASSERT_EQ(h.game->hint.Level, 2);
    EXPECT_EQ(h.game->hint.Shown.Push, HintPush::Pull);
    EXPECT_EQ(HintNote(*h.game), HintPullNote);
    EXPECT_EQ(h.game->hint.Shown.Moves, "+<+");
    EXPECT_EQ(h.game->hint.Shown.Direction, Facing::Left);
    h.Tap(DIK_H);
    PlayOut(h);
    EXPECT_EQ(h.Ant(0).Held, -1) << "let go";
    for (int press = 0; press < 6 && h.game->moves.SolvedTime == 0; ++press) {
        h.Tap(DIK_H);
        h.Tick(2);
        PlayOut(h);
    }
    EXPECT_NE(h.game->moves.SolvedTime, 0u);
}

TEST(HintTest, APushIntoADeadPlaceSaysTheRoomCanNoLongerBeSolved) {
    Harness h;
    SolverHints hints(h);
    ASSERT_TRUE(h.Open("hint_push.usr"));
    h.TickFor(1000);
    h.StepWith({DIK_DOWN});
    h.StepWith({DIK_RIGHT});
    h.Tick(5);
    EXPECT_EQ(HintNote(*h.game), "") << "still solvable";
    h.StepWith({DIK_RIGHT});
    h.StepWith({DIK_UP});  // the drop against the top wall
    h.Tick(5);
    EXPECT_EQ(HintNote(*h.game), UnsolvableNote) << "the background check found it";
    h.Tap(DIK_BACK);
    h.Tick(2);
    EXPECT_EQ(HintNote(*h.game), "") << "undone, the room can be solved again";
    h.Tap(DIK_H);
    h.Tick(2);
    EXPECT_EQ(h.game->hint.Level, 1);
    h.Press(DIK_LSHIFT);
    h.Tap(DIK_BACK);
    h.Release(DIK_LSHIFT);
    h.Tick(2);
    EXPECT_EQ(HintNote(*h.game), UnsolvableNote);
}

TEST(HintTest, HInADeadPositionSaysTheRoomCanNoLongerBeSolved) {
    Harness h;
    // Hints from the solver, but no background check: only H can tell.
    HintWorker worker(
        [](const HintRequest& request, const std::atomic<bool>& cancel) {
            if (request.Question == HintQuestion::Check) return HintAnswer{};
            return WorkOutHint(request, cancel, HintLimits{.HintThreads = 1});
        },
        true);
    h.context.hooks.Hint = &worker;
    ASSERT_TRUE(h.Open("hint_push.usr"));
    h.TickFor(1000);
    for (const std::int32_t key : {DIK_DOWN, DIK_RIGHT, DIK_RIGHT, DIK_UP}) h.StepWith({key});
    h.Tick(5);
    ASSERT_EQ(HintNote(*h.game), "");
    h.Tap(DIK_H);
    h.Tick(2);
    EXPECT_EQ(HintNote(*h.game), UnsolvableNote);
    EXPECT_EQ(h.game->hint.Level, 0) << "no marks";
}

// A seam that only writes down the questions, as they are asked.
class QuestionLog final : public HintSeam {
  public:
    void Ask(const HintRequest& request) override { Asked.push_back(request.Question); }
    int Hints() const {
        return static_cast<int>(std::count(Asked.begin(), Asked.end(), HintQuestion::Hint));
    }
    std::vector<HintQuestion> Asked;
};

// No hint is asked for while a replay runs or once the room is solved.
TEST(HintTest, NoHintInAReplayOrOnceSolved) {
    QuestionLog log;
    Harness h;
    h.context.hooks.Hint = &log;
    ASSERT_TRUE(h.Open("hint_push.usr"));
    const std::string path = FixturePath("hint_push.usr");
    h.files.Files[path.substr(0, path.rfind('.')) + ".sav"] = "^>>v";
    h.TickFor(1000);
    h.Tap(DIK_F3);
    h.Tick(1);
    ASSERT_TRUE(ReplayRunning(*h.game));
    h.Tap(DIK_H);
    EXPECT_EQ(log.Hints(), 0) << "during the replay";
    h.Settle();
    h.Tap(DIK_H);
    EXPECT_EQ(log.Hints(), 1) << "the replay is over: the same H asks";
    h.StepWith({DIK_DOWN});
    ASSERT_NE(h.game->moves.SolvedTime, 0u);
    h.Tap(DIK_H);
    h.Tick(2);
    EXPECT_EQ(log.Hints(), 1) << "once solved";
}

// The stop flag of the search: set, the solver stops at its next look at the clock and claims
// neither a solution nor a proof.
TEST(HintSolverTest, ACancelledSearchStopsAndClaimsNothing) {
    Harness h;
    ASSERT_TRUE(h.Open("hint_wide.usr"));
    StepAdapter adapter(h.game->room, h.game->texts.IntroText);
    std::atomic<bool> cancel{true};
    SolveOptions options;
    options.Threads = 1;
    options.Cancel = &cancel;
    const SolveResult stopped = Solve(adapter, options);
    EXPECT_FALSE(stopped.Solved);
    EXPECT_FALSE(stopped.Unsolvable);
    options.Cancel = nullptr;
    const SolveResult full = Solve(adapter, options);
    ASSERT_TRUE(full.Solved);
    EXPECT_LT(stopped.Nodes * 10, full.Nodes);

    HintRequest request;
    request.Position = h.game->room;
    const HintAnswer answer = WorkOutHint(request, cancel, HintLimits{.HintThreads = 1});
    EXPECT_FALSE(answer.Found);
    EXPECT_FALSE(answer.Unsolvable);
}

}  // namespace
}  // namespace vorn::testing
