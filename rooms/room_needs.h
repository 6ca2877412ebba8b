// The one table of per-room facts of the built-in rooms, read by the game and by the room
// compiler: the objects and ants its story triggers and scripted rooms name, where the objects
// must start for a "moved away" trigger to mean anything, the pictures the talking objects and
// the notes need, and which trigger codes each room's dialog lines may carry (a line with
// another code never plays: the game asks the same table).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vorn {

// Room "Noty": its five note objects (the rest among them), by object number, and the
// lengthening dot that makes the note it stands beside half as long again.
inline constexpr std::array<std::size_t, 5> NotyNoteObjects = {3, 5, 6, 7, 9};
inline constexpr std::size_t NotyRestObject = 9;
inline constexpr std::size_t NotyLengtheningDot = 4;
// The rows the notes sound on (their pitch: the waves Note1 .. Note4).
inline constexpr std::int32_t NotyFirstNoteRow = 1;
inline constexpr std::int32_t NotyLastNoteRow = 4;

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
