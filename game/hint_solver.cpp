/*
 * Answers a hint question from a copied position, without touching the running game. A check tries
 * the wall analysis and then, if allowed, a small bounded search. A hint first replays the known
 * rest of an earlier solution and searches only when that fails; DescribeStep then plays the
 * solution through the adapter to cut off its first push. An answer with neither Found nor
 * Unsolvable set means that nothing was established.
 */
#include "game/hint_solver.h"

#include <cstddef>
#include <memory>
#include <string>

#include "rules/move_text.h"
#include "solver/room_analysis.h"
#include "solver/search.h"
#include "solver/step_adapter.h"

namespace vorn {

namespace {

HintSquare SquareOf(const SolverAnt& ant) {
    return {ant.X, ant.Y};
}

// Cells are compared too, because a bite can change an object that stays on its square.
bool ObjectChanged(const SolverObject& before, const SolverObject& after) {
    return before.X != after.X || before.Y != after.Y || before.Cells != after.Cells;
}

// A difference that is not in the facing tables gives nullopt, and the caller then falls back on
// the move character.
std::optional<Facing> FacingOf(std::int32_t dx, std::int32_t dy) {
    for (std::size_t f = 0; f < FacingDX.size(); ++f)
        if (FacingDX[f] == dx && FacingDY[f] == dy) return static_cast<Facing>(f);
    return std::nullopt;
}

// The solution up to and including its first push (and the let-go of a pull right after it)
// is the step; the squares the pushing ant walks on the way are its path.
void DescribeStep(StepAdapter& adapter, const std::string& text, HintAnswer& answer) {
    SolverPosition p = adapter.Start();
    const auto current = [&p]() -> const SolverAnt& {
        return p.Ants[static_cast<std::size_t>(p.CurrentAnt)];
    };
    if (p.Ants.empty()) return;
    answer.Walk = {SquareOf(current())};
    std::size_t end = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The copy is needed after the move: the pushing ant, its square, what it held and the old
        // object places are all read from it.
        const SolverPosition before = p;
        const StepReport report = adapter.Apply(p, text[i]);
        if (report.Pushed) {
            answer.Ant = before.CurrentAnt;
            answer.PushFrom = SquareOf(before.Ants[static_cast<std::size_t>(before.CurrentAnt)]);
            std::optional<Facing> way;
            for (std::size_t j = 0; j < p.Objects.size(); ++j) {
                if (!ObjectChanged(before.Objects[j], p.Objects[j])) continue;
                answer.Objects.push_back(static_cast<std::int32_t>(j));
                // Only the first changed object that yields a facing sets the direction; the
                // others are just listed.
                if (!way)
                    way = FacingOf(p.Objects[j].X - before.Objects[j].X,
                                   p.Objects[j].Y - before.Objects[j].Y);
            }
            if (!way) way = StepDirection(text[i]);
            if (!way) way = EatDirection(text[i]);
            answer.Direction = way.value_or(Facing::Up);
            if (EatDirection(text[i]))
                answer.Push = HintPush::Eat;
            else if (before.Ants[static_cast<std::size_t>(before.CurrentAnt)].Held >= 0)
                answer.Push = HintPush::Pull;
            // If the push is character 4 of a text of 9, end becomes 5: Moves gets five characters
            // and Rest four. With a let-go at index 5, the split is six and three.
            end = i + 1;
            // A pull ends by letting go; the hint's step ends with it.
            if (end < text.size() && text[end] == GrabMark && current().Held >= 0) ++end;
            break;
        }
        // A solution that loses before its first push is no hint; Found stays false.
        if (report.Lost) return;
        // A change of ant starts the path afresh, so Walk holds only the squares of the ant that
        // finally pushes.
        if (text[i] == NextAntMark)
            answer.Walk = {SquareOf(current())};
        else if (report.Moved)
            answer.Walk.push_back(SquareOf(current()));
    }
    // Reached without a push when the whole text is walking; end is then still the full length,
    // and the ant current at the end is named.
    if (answer.Ant < 0) answer.Ant = p.CurrentAnt;
    answer.Moves = text.substr(0, end);
    answer.Rest = text.substr(end);
    answer.Found = !answer.Moves.empty();
}

}  // namespace

HintAnswer WorkOutHint(const HintRequest& request, const std::atomic<bool>& cancel,
                       const HintLimits& limits) {
    HintAnswer answer;
    answer.Job = request.Job;
    answer.Question = request.Question;
    StepAdapter adapter(request.Position, request.IntroText);

    if (request.Question == HintQuestion::Check) {
        // The walls alone first: that test costs next to nothing.
        const RoomAnalysis analysis(adapter.Room());
        if (!analysis.Alive(adapter.Start())) {
            answer.Unsolvable = true;
            return answer;
        }
        // Unsolvable stays false here, which says only that the walls proved nothing.
        if (limits.CheckNodes <= 0) return answer;
        SolveOptions options;
        options.MaxSeconds = limits.CheckSeconds;
        options.Threads = 1;
        options.NodeLimit = limits.CheckNodes;
        options.ImproveSeconds = 0;
        options.Cancel = &cancel;
        const SolveResult result = Solve(adapter, options);
        // A cancelled search must not pass for a proof, so its result is ignored.
        answer.Unsolvable = result.Unsolvable && !cancel.load();
        return answer;
    }

    std::string text;
    if (!request.KnownRest.empty()) {
        // The trial runs on a clone, leaving the adapter itself for the search and for
        // DescribeStep.
        const std::unique_ptr<StepAdapter> check = adapter.Clone();
        const PlayResult played = PlayMoves(*check, request.KnownRest);
        // The stored rest is used only if it plays through and solves the room; otherwise text
        // stays empty and the search below runs.
        if (played.Played && played.Solved) text = request.KnownRest;
    }
    if (text.empty()) {
        SolveOptions options;
        options.MaxSeconds = limits.HintSeconds;
        options.Threads = limits.HintThreads;
        options.MemoryBytes = limits.HintMemoryBytes;
        options.ImproveSeconds = 0;
        options.Cancel = &cancel;
        const SolveResult result = Solve(adapter, options);
        if (cancel.load()) return answer;
        if (!result.Solved) {
            // When the search ends without a solution or a proof, both flags stay false and the
            // tick shows the note that no hint was found.
            answer.Unsolvable = result.Unsolvable;
            return answer;
        }
        text = result.SolutionText;
    }
    DescribeStep(adapter, text, answer);
    return answer;
}

std::function<HintAnswer(const HintRequest&, const std::atomic<bool>&)> SolverHintWork(
    bool scripted) {
    HintLimits limits;
    if (scripted) {
        limits.HintThreads = 1;
        limits.CheckNodes = 0;
    }
    // The limits are captured by value, since the returned function outlives this call.
    return [limits](const HintRequest& request, const std::atomic<bool>& cancel) {
        return WorkOutHint(request, cancel, limits);
    };
}

}  // namespace vorn
