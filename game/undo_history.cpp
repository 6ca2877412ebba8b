/*
 * Moves whole room positions between an undo list, a redo list and one pending slot. NoteBefore,
 * Undo and Redo settle the pending position first, so the lists are up to date when used. If A was
 * noted and the room is now at B, Undo(B) files A, takes it off again as the result and keeps B
 * for redo.
 */
#include "game/undo_history.h"

#include <utility>

namespace vorn {

void UndoHistory::Settle(const TRoomPosition& current) {
    if (pending_ && !(*pending_ == current)) {
        undo_.push_back(std::move(*pending_));
        // A new step after undos: the undone steps are gone for good.
        redo_.clear();
    }
    pending_.reset();
}

void UndoHistory::NoteBefore(TRoomPosition before) {
    Settle(before);
    pending_ = std::move(before);
}

std::optional<TRoomPosition> UndoHistory::Undo(TRoomPosition current) {
    Settle(current);
    // With nothing to undo, `current` is dropped and does not become a redo entry.
    if (undo_.empty()) return std::nullopt;
    TRoomPosition back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    return back;
}

std::optional<TRoomPosition> UndoHistory::Redo(TRoomPosition current) {
    Settle(current);
    if (redo_.empty()) return std::nullopt;
    TRoomPosition forward = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(current));
    return forward;
}

void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    pending_.reset();
}

std::size_t UndoHistory::UndoCount(const TRoomPosition& current) const {
    // Counts as if the pending position were settled, but changes nothing.
    return undo_.size() + (pending_ && !(*pending_ == current) ? 1 : 0);
}

}  // namespace vorn
