// The undo and redo lists of the room being played: positions as plain data, no rules.
//
// A position is noted just before each action that may change it; whether the action changed
// anything is only known later, so the noted position waits as "pending" and joins the undo list
// once a later look at the room finds it different. An action that changed nothing (Tab with one
// ant, a click on a wall) therefore never becomes an entry, and never drops the redo list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rooms/room_model.h"

namespace vorn {

// What undo puts back: everything a step can change in a room, and nothing the room load alone
// sets (the grid, pictures, the room list with its best counts).
struct TRoomPosition {
    std::vector<TObjekt> Objects;  // eaten cells, fire, walkers, what was pushed
    std::vector<TAnt> Ants;        // squares, facings, holds, a caught ant
    std::int32_t CurrentAnt = 0;
    std::int32_t StepCount = 0;
    std::string SolutionText;  // the record as if nothing after this position had happened
    std::int32_t SpareDrops = 0;
    // The story told so far follows the position (a lost room's regret replaced its lines).
    std::vector<TReplika> DialogLines;
    std::vector<TUserSentence> UserSentences;
    std::int32_t LeavesEaten = 0;
    bool Lost = false;
    bool AntMoved = false;
    bool WalkerPushed = false;
    // Room "LBB": how much the creature has eaten and what its tongue took last.
    std::int32_t LbbEndingCount = 0;
    std::int32_t TongueColumn = 0;
    std::int32_t TongueAnt = -1;
    std::int32_t TongueObject = -1;

    bool operator==(const TRoomPosition&) const = default;
};

class UndoHistory {
  public:
    // The room is at `before` and an action is about to be taken.
    void NoteBefore(TRoomPosition before);
    // Steps back from `current`: the position to restore, or nothing at the room's start.
    std::optional<TRoomPosition> Undo(TRoomPosition current);
    // Steps forward again from `current`, undoing an undo; nothing when there is nothing to redo.
    std::optional<TRoomPosition> Redo(TRoomPosition current);
    // A new room: nothing to go back to.
    void Clear();

    // Entries, counting a pending one that differs from `current`.
    std::size_t UndoCount(const TRoomPosition& current) const;
    std::size_t RedoCount() const { return redo_.size(); }

  private:
    // The pending position joins the undo list when the room has moved on from it.
    void Settle(const TRoomPosition& current);

    std::vector<TRoomPosition> undo_;
    std::vector<TRoomPosition> redo_;
    std::optional<TRoomPosition> pending_;
};

}  // namespace vorn
