// What the game's own behaviour asks of the built-in rooms, by room code: the objects and ants
// its story triggers and scripted rooms name, where the objects must start for a "moved away"
// trigger to mean anything, the pictures the talking objects and the notes need, and which
// trigger codes each room's dialog lines may carry (a line with another code never plays).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vorn {

struct TRoomNeeds {
    std::span<const std::int32_t> Objects;  // object numbers that must exist
    std::span<const std::int32_t> Ants;     // ant numbers (0 = the lowest hero present)
};

// An object that must start on a square (a trigger waits for it to leave it).
struct TStartSquare {
    std::string_view Code;
    std::int32_t Object;
    std::int32_t X, Y;
};

// An object that must have one of two pictures (a kind), e.g. the notes by their length.
struct TKindNeed {
    std::string_view Code;
    std::int32_t Object;  // -1: some object of the room
    std::int32_t Kind;
    std::string_view What;
};

struct TTriggerRange {
    std::string_view Code;
    std::int32_t First, Last;
};

// The needs of the room with this code (empty spans when it has none).
TRoomNeeds NeedsOfRoom(std::string_view code);
std::span<const TStartSquare> StartSquares();
std::span<const TKindNeed> KindNeeds();
std::span<const TTriggerRange> TriggerRanges();

// True when a dialog line with this trigger can ever play in the room with this code.
bool TriggerBelongsTo(std::string_view code, std::int32_t trigger);

}  // namespace vorn
