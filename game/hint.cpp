/*
 * Runs a room's hint as a small state machine kept in game.hint. HintStep drives it each tick: it
 * first settles a move the hint itself played, then drops a stale hint, takes an answer, handles
 * the key and last considers a background check. Questions leave through context.Hint() with a job
 * number that the answer must carry back. TakeHintMove hands queued moves to the move step, and
 * PlayedThisTick tells the following HintStep that the change of position was the hint's own.
 */
#include "game/hint.h"

#include <cstddef>
#include <utility>

#include "game/input_map.h"
#include "game/moves.h"
#include "game/tick.h"

namespace vorn {

namespace {

// Four numbers per object, with the cell count showing what has been eaten. Ants are left out, so
// walking alone does not count as a new board and starts no check.
std::vector<std::int32_t> BoardOf(const RoomState& room) {
    std::vector<std::int32_t> board;
    board.reserve(room.Objects.size() * 4);
    for (const TObjekt& o : room.Objects) {
        board.push_back(o.X);
        board.push_back(o.Y);
        board.push_back(o.Kind);
        board.push_back(static_cast<std::int32_t>(o.Cells.size()));
    }
    return board;
}

bool HintActive(const HintState& hint) {
    return hint.Asked || hint.Checking || hint.Level > 0 || hint.Unsolvable || hint.NotFound;
}

// Forgets the hint of the old position; what is known about the new one stays.
void Forget(GameState& game, TickContext& context) {
    HintState& hint = game.hint;
    if (hint.Asked || hint.Checking) context.Hint().Cancel();
    hint.Asked = hint.Checking = false;
    hint.Level = 0;
    hint.Shown = {};
    hint.Queue.clear();
    hint.PlayedThisTick = false;
    hint.Unsolvable = hint.NotFound = false;
}

HintRequest RequestOf(GameState& game, HintQuestion question) {
    HintState& hint = game.hint;
    HintRequest request;
    // Each question gets a new number, so a late answer to a cancelled job no longer matches
    // LastJob and TakeAnswers discards it.
    request.Job = ++hint.LastJob;
    request.Question = question;
    request.Position = game.room;
    request.Position.SolutionText.clear();
    request.Position.ReplayPos = 0;
    request.IntroText = game.texts.IntroText;
    // Relies on the caller having set hint.Key to the present position; the stored rest fits only
    // the position it starts from.
    if (question == HintQuestion::Hint && hint.RestKey == hint.Key) request.KnownRest = hint.Rest;
    return request;
}

void TakeAnswers(GameState& game, TickContext& context) {
    HintState& hint = game.hint;
    if (!hint.Asked && !hint.Checking) return;
    std::optional<HintAnswer> answer = context.Hint().TakeAnswer();
    if (!answer || answer->Job != hint.LastJob) return;
    if (answer->Question == HintQuestion::Check) {
        hint.Checking = false;
        hint.Unsolvable = answer->Unsolvable;
        return;
    }
    hint.Asked = false;
    if (answer->Found) {
        hint.Level = 1;
        hint.Shown = std::move(*answer);
    } else if (answer->Unsolvable) {
        hint.Unsolvable = true;
    } else {
        hint.NotFound = true;
    }
}

void HintKeyPress(GameState& game, TickContext& context) {
    HintState& hint = game.hint;
    if (!Released(context.kit, game.input, Action::Hint) || !HintAllowed(game)) return;
    if (game.moves.LostTime != 0) {
        // A caught ant or a burnt drop: nothing to work out.
        Forget(game, context);
        hint.Key = HintKeyOf(game);
        hint.Unsolvable = true;
        return;
    }
    // NotFound is not among these, so pressing the key again after a failed search asks once more.
    if (game.moves.Busy || hint.Asked || hint.Unsolvable) return;
    switch (hint.Level) {
        case 1:
            hint.Level = 2;
            ClickSound(game, context);
            return;
        case 2:
            hint.Level = 3;
            // Shown is kept beside the queue, because the note and the final Rest are still taken
            // from it while the step plays.
            hint.Queue = hint.Shown.Moves;
            return;
        case 3:
            return;
        default:
            break;
    }
    // The player's question takes the place of a running check, since LastJob can match only one
    // job.
    if (hint.Checking) context.Hint().Cancel();
    hint.Checking = hint.NotFound = false;
    hint.Key = HintKeyOf(game);
    hint.Asked = true;
    ClickSound(game, context);
    context.Hint().Ask(RequestOf(game, HintQuestion::Hint));
}

// After a push, once everything has come to rest, a short look whether the room can still be
// solved; not from a position whose solution is known.
void BackgroundCheck(GameState& game, TickContext& context) {
    HintState& hint = game.hint;
    if (HintActive(hint) || game.moves.Busy || !Recording(game) || !HintAllowed(game)) return;
    std::vector<std::int32_t> board = BoardOf(game.room);
    if (board == hint.CheckedBoard) return;
    const bool firstLook = hint.CheckedBoard.empty();
    // Stored before the early returns below, so a board skipped there is not looked at again on
    // the next tick.
    hint.CheckedBoard = std::move(board);
    hint.Key = HintKeyOf(game);
    // The room's start can be solved (restart brings the start back too).
    if (firstLook || hint.Key.Text.empty() || hint.RestKey == hint.Key) return;
    if (game.moves.LostTime != 0) {
        hint.Unsolvable = true;
        return;
    }
    // From here HintActive holds, so WatchHint cancels the check as soon as the position no longer
    // matches Key.
    hint.Checking = true;
    context.Hint().Ask(RequestOf(game, HintQuestion::Check));
}

}  // namespace

HintKey HintKeyOf(const GameState& game) {
    HintKey key;
    key.Code = std::string(CurrentCode(game.room));
    // With the save marks left out, saving in the middle of a record gives the same key and does
    // not drop the hint.
    for (const char c : game.room.SolutionText)
        if (c != SaveMark) key.Text.push_back(c);
    key.Steps = game.room.StepCount;
    return key;
}

bool HintAllowed(const GameState& game) {
    const MoveState& moves = game.moves;
    if (game.screen.GameScreen != Screen::Room || game.screen.ReplayMode) return false;
    if (ReplayRunning(game) || moves.ReplayFinished || moves.SolvedTime != 0) return false;
    if (RoomIs(game, CodeTelocvicna) || RoomIs(game, CodeGoodbye)) return false;
    return !(RoomIs(game, CodeLbb) && game.lbb.LbbEndingCount >= 6);
}

void WatchHint(GameState& game, TickContext& context) {
    HintState& hint = game.hint;
    if (!HintActive(hint)) return;
    if (!HintAllowed(game) || HintKeyOf(game) != hint.Key) Forget(game, context);
}

void HintStep(GameState& game, TickContext& context) {
    HintState& hint = game.hint;
    // Has to come before WatchHint, which would otherwise see a changed position and drop the hint
    // in mid-step. With three queued moves, the first two only renew Key and Level stays 3; the
    // third empties the queue and ends the step.
    if (hint.PlayedThisTick) {
        // The hint's own move: the position moves on with it.
        hint.PlayedThisTick = false;
        hint.Key = HintKeyOf(game);
        if (hint.Queue.empty()) {
            // The remaining solution is kept for the position just reached, so the next request
            // there carries it as KnownRest.
            hint.Rest = std::move(hint.Shown.Rest);
            hint.RestKey = hint.Key;
            hint.Level = 0;
            hint.Shown = {};
        }
    }
    WatchHint(game, context);
    TakeAnswers(game, context);
    HintKeyPress(game, context);
    BackgroundCheck(game, context);
}

std::optional<Move> TakeHintMove(GameState& game) {
    HintState& hint = game.hint;
    if (hint.Level != 3 || hint.Queue.empty()) return std::nullopt;
    const char c = hint.Queue.front();
    hint.Queue.erase(0, 1);
    // Without this flag the move would look like one of the player's own and end the hint.
    hint.PlayedThisTick = true;
    return MoveOfChar(c);
}

void DropHint(GameState& game, TickContext& context) {
    Forget(game, context);
    // An empty board makes the next background check a first look, which only records the board
    // and asks nothing.
    game.hint.CheckedBoard.clear();
    game.hint.Rest.clear();
    game.hint.RestKey = {};
}

std::string_view HintNote(const GameState& game) {
    const HintState& hint = game.hint;
    // The order matters: a verdict on the position wins over the progress of a hint.
    if (hint.Unsolvable) return UnsolvableNote;
    if (hint.NotFound) return HintNotFoundNote;
    if (hint.Asked) return HintThinkingNote;
    if (hint.Level == 1) return HintMarkedNote;
    if (hint.Level >= 2) {
        switch (hint.Shown.Push) {
            case HintPush::Pull:
                return HintPullNote;
            case HintPush::Eat:
                return HintEatNote;
            case HintPush::Push:
                break;
        }
        return HintPathNote;
    }
    return {};
}

}  // namespace vorn
