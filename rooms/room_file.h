// The compiled room file: a headerless little-endian stream.
//
//   width uint8, height uint8, style uint8, background uint8,
//   squares: width x height bytes, column by column (for x, for y),
//   ant count int32, then per ant: Hero, X, Y, Facing (int32 each),
//   object count int32, then per object: Kind int16, X int8, Y int8, DrawDX int8, DrawDY int8,
//   LastFrame int32, cell count int32, then per cell: DX int8, DY int8, Arrow int16.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "rooms/room_model.h"

namespace vorn {

// A room as its file holds it. Squares has width x height codes, column by column.
struct TCompiledRoom {
    std::uint8_t Width = 0;
    std::uint8_t Height = 0;
    std::uint8_t Style = 0;
    std::uint8_t Background = 0;
    std::vector<std::uint8_t> Squares;  // the file's bytes, column by column
    std::vector<TAnt> Ants;             // Hero, X, Y, Facing from the file; the rest at rest values
    std::vector<TObjekt> Objects;  // Kind, X, Y, DrawDX, DrawDY, LastFrame, Cells from the file

    vorn::Square SquareAt(int x, int y) const {
        return static_cast<vorn::Square>(
            Squares[static_cast<std::size_t>(x) * Height + static_cast<std::size_t>(y)]);
    }
    bool operator==(const TCompiledRoom&) const = default;
};

// Its own error type rather than Error: tools point at the byte and the record at fault.
struct RoomFileError {
    std::string File;         // the file's name as given
    std::int64_t Offset = 0;  // byte where the bad record begins
    std::string Record;       // "header", "squares", "ant 2", "object 5 cell 3", ...
    std::string Message;      // what is wrong

    // "FILE: byte N (RECORD): MESSAGE"
    std::string Text() const;
};

// Reads a compiled room from its bytes. Refused when the bytes end before the counts say, when a
// count is impossible for the bytes left, when a square code is not floor, wall or lift zone, or
// when the model could not hold the room: an ant or object cell outside the grid, a hero not 1..4
// or present twice, two ants on one square, a facing not 0..3, a negative LastFrame, an arrow not
// 0..4. Bytes after the last object are ignored.
Result<TCompiledRoom, RoomFileError> ParseCompiledRoom(std::string_view bytes,
                                                       std::string_view fileName);

// The file bytes of a room. Fails (the error's File left empty) when a value does not fit its
// field: squares of the wrong count, an object origin, picture offset or cell offset outside
// -128..127.
Result<std::string, RoomFileError> EncodeCompiledRoom(const TCompiledRoom& room);

// The current room of the model in the file's form (for tools and the room compiler).
TCompiledRoom CompiledRoomFromState(const RoomState& state);

}  // namespace vorn
