// What the built-in rooms must hold for the game's behaviour keyed to their codes, read by the
// room compiler: the objects and ants their story triggers name and the squares the objects
// start on (both taken from the trigger table, rooms/story_triggers.h, so each fact is written
// once), the objects and ants the scripted rooms name, the pictures the talking objects and the
// notes need, and which trigger codes each room's dialog lines may carry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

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
    std::vector<std::int32_t> Objects;  // object numbers that must exist, ascending
    std::vector<std::int32_t> Ants;     // ant numbers (0 = the lowest hero present), ascending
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

// The needs of the room with this code (empty when it has none).
TRoomNeeds NeedsOfRoom(std::string_view code);
// Every room's objects that a trigger waits for to leave their start square.
std::vector<TStartSquare> StartSquares();
std::span<const TKindNeed> KindNeeds();

// True when a dialog line with this trigger can ever play in the room with this code.
bool TriggerBelongsTo(std::string_view code, std::int32_t trigger);

}  // namespace vorn
