/*
 * Converts a compiled room between its binary form and a TCompiledRoom. The bytes hold a 4-byte
 * header, the square codes column by column, then the counted ants and the counted objects, each
 * object followed by its cells. The reader checks counts, codes and positions as it goes and stops
 * at the first fault, naming its byte and record. The writer must keep the same field order; it
 * checks the number of squares and the one-byte offsets. A live RoomState is first copied into the
 * form the writer takes.
 */
#include "rooms/room_file.h"

#include "rooms/byte_reader.h"

namespace vorn {

// An empty Record drops the parentheses; with Offset 4 and Record "squares" the text reads "FILE:
// byte 4 (squares): ...".
std::string RoomFileError::Text() const {
    std::string text = File + ": byte " + std::to_string(Offset);
    if (!Record.empty()) text += " (" + Record + ")";
    return text + ": " + Message;
}

namespace {

// The smallest sizes of the records, to tell an impossible count from a large one.
constexpr std::size_t AntBytes = 16;
// Kind takes 2 bytes, the origin and picture offset 1 byte for each of four values, the last frame
// 4 and the cell count 4: 14 in all.
constexpr std::size_t ObjectHeadBytes = 2 + 4 + 4 + 4;
constexpr std::size_t CellBytes = 4;

// Returns false so that a check in ParseInto can fill the error and leave in one statement. File
// is not touched here; ParseCompiledRoom sets it beforehand.
bool Fail(RoomFileError& error, std::size_t offset, std::string record, std::string message) {
    error.Offset = static_cast<std::int64_t>(offset);
    error.Record = std::move(record);
    error.Message = std::move(message);
    return false;
}

// On false the room may be half filled, so the caller must drop it.
bool ParseInto(std::string_view bytes, TCompiledRoom& room, RoomFileError& error) {
    ByteReader in(bytes);
    if (!in.U8(room.Width) || !in.U8(room.Height) || !in.U8(room.Style) || !in.U8(room.Background))
        return Fail(error, 0, "header",
                    "the file is " + std::to_string(bytes.size()) +
                        " bytes, shorter than its "
                        "4-byte header");

    // Each side comes from one byte, so this is at most 255 x 255 = 65025. A zero side gives no
    // squares, and the loop below, which divides by Height, then never runs.
    const std::size_t squareCount = std::size_t{room.Width} * room.Height;
    std::string_view squares;
    const std::size_t squaresAt = in.Position();
    if (!in.Bytes(squareCount, squares))
        return Fail(error, squaresAt, "squares",
                    "a " + std::to_string(room.Width) + " x " + std::to_string(room.Height) +
                        " room needs " + std::to_string(squareCount) + " square bytes, " +
                        std::to_string(in.Left()) + " are left");
    room.Squares.assign(squares.begin(), squares.end());
    // Squares are stored by column: in a room 12 high, index 30 is square (30 / 12, 30 % 12) = (2,
    // 6).
    for (std::size_t i = 0; i < squareCount; ++i) {
        if (room.Squares[i] > static_cast<std::uint8_t>(Square::LiftZone))
            return Fail(error, squaresAt + i, "squares",
                        "square (" + std::to_string(i / room.Height) + ", " +
                            std::to_string(i % room.Height) + ") has the unknown code " +
                            std::to_string(room.Squares[i]));
    }

    const std::size_t antCountAt = in.Position();
    std::int32_t antCount = 0;
    if (!in.I32(antCount)) return Fail(error, antCountAt, "ant count", "the file ends here");
    // The sign is tested before the cast, which would turn a negative count into a huge one. Three
    // ants need 48 bytes to be left.
    if (antCount < 0 || antCount > 4 || static_cast<std::size_t>(antCount) * AntBytes > in.Left())
        return Fail(error, antCountAt, "ant count",
                    "impossible ant count " + std::to_string(antCount) + " (0 to 4 ants, " +
                        std::to_string(in.Left()) + " bytes left)");
    for (std::int32_t i = 0; i < antCount; ++i) {
        const std::size_t at = in.Position();
        const std::string record = "ant " + std::to_string(i);
        TAnt ant;
        std::int32_t hero = 0;
        // These reads go unchecked because the count check has already made sure of 16 bytes per
        // ant; a new field here must also raise AntBytes.
        in.I32(hero);
        in.I32(ant.X);
        in.I32(ant.Y);
        std::int32_t facing = 0;
        in.I32(facing);
        ant.Facing = static_cast<Facing>(facing);
        if (!IsHeroNumber(hero))
            return Fail(error, at, record, "hero " + std::to_string(hero) + " is not 1 to 4");
        ant.Hero = HeroOfNumber(hero);
        if (ant.X < 0 || ant.Y < 0 || ant.X >= room.Width || ant.Y >= room.Height)
            return Fail(error, at, record,
                        "square (" + std::to_string(ant.X) + ", " + std::to_string(ant.Y) +
                            ") lies outside the room");
        if (!ValidFacing(ant.Facing))
            return Fail(error, at, record, "facing " + std::to_string(facing) + " is not 0 to 3");
        // The new ant is not in the list yet, so it is compared only with those before it and
        // never with itself.
        for (const TAnt& other : room.Ants) {
            if (other.Hero == ant.Hero)
                return Fail(error, at, record, "hero " + std::to_string(hero) + " twice");
            if (other.X == ant.X && other.Y == ant.Y)
                return Fail(error, at, record, "two ants on one square");
        }
        room.Ants.push_back(ant);
    }

    const std::size_t objectCountAt = in.Position();
    std::int32_t objectCount = 0;
    if (!in.I32(objectCount))
        return Fail(error, objectCountAt, "object count", "the file ends here");
    // There is no fixed upper limit; the bytes left bound the count, and so the reserve below: 100
    // objects need at least 1400 bytes.
    if (objectCount < 0 || static_cast<std::size_t>(objectCount) * ObjectHeadBytes > in.Left())
        return Fail(error, objectCountAt, "object count",
                    "impossible object count " + std::to_string(objectCount) + " (" +
                        std::to_string(in.Left()) + " bytes left)");
    room.Objects.reserve(static_cast<std::size_t>(objectCount));
    for (std::int32_t i = 0; i < objectCount; ++i) {
        const std::size_t at = in.Position();
        const std::string record = "object " + std::to_string(i);
        std::int8_t x = 0, y = 0, drawDX = 0, drawDY = 0;
        std::int32_t cellCount = 0;
        TObjekt o;
        // Checked read by read, unlike the ants: the count check allowed for object heads only,
        // and the cells of earlier objects may have used up those bytes.
        if (!in.I16(o.Kind) || !in.I8(x) || !in.I8(y) || !in.I8(drawDX) || !in.I8(drawDY) ||
            !in.I32(o.LastFrame) || !in.I32(cellCount))
            return Fail(error, at, record, "the file ends inside the object");
        o.X = x;
        o.Y = y;
        o.DrawDX = drawDX;
        o.DrawDY = drawDY;
        if (o.LastFrame < 0)
            return Fail(error, at, record, "negative last frame " + std::to_string(o.LastFrame));
        // Bounds the reserve and covers the unchecked cell reads below: 10 cells need 40 bytes.
        if (cellCount < 0 || static_cast<std::size_t>(cellCount) * CellBytes > in.Left())
            return Fail(error, at, record,
                        "impossible cell count " + std::to_string(cellCount) + " (" +
                            std::to_string(in.Left()) + " bytes left)");
        o.Cells.reserve(static_cast<std::size_t>(cellCount));
        for (std::int32_t c = 0; c < cellCount; ++c) {
            const std::size_t cellAt = in.Position();
            std::int8_t dx = 0, dy = 0;
            std::int16_t arrow = 0;
            TObjektCell cell;
            in.I8(dx);
            in.I8(dy);
            in.I16(arrow);
            cell.Arrow = static_cast<Arrow>(arrow);
            cell.DX = dx;
            cell.DY = dy;
            // Cell offsets are relative to the object's origin: origin column 5 with DX -2 is
            // column 3. Only these sums are held to the room, so the origin itself may lie outside
            // it.
            const int cx = o.X + cell.DX, cy = o.Y + cell.DY;
            const std::string cellRecord = record + " cell " + std::to_string(c);
            if (cx < 0 || cy < 0 || cx >= room.Width || cy >= room.Height)
                return Fail(error, cellAt, cellRecord,
                            "square (" + std::to_string(cx) + ", " + std::to_string(cy) +
                                ") lies outside the room");
            // The range test relies on the Arrow values running without gaps from None = 0 to Left
            // = 4.
            if (cell.Arrow < Arrow::None || cell.Arrow > Arrow::Left)
                return Fail(error, cellAt, cellRecord,
                            "arrow " + std::to_string(arrow) + " is not 0 to 4");
            o.Cells.push_back(cell);
        }
        room.Objects.push_back(std::move(o));
    }
    return true;
}

// Takes an int so that the value is judged before it is narrowed; 200 cast to a signed byte would
// come out as -56.
bool FitsInt8(int v) {
    return v >= -128 && v <= 127;
}

}  // namespace

Result<TCompiledRoom, RoomFileError> ParseCompiledRoom(std::string_view bytes,
                                                       std::string_view fileName) {
    RoomFileError error;
    error.File = std::string(fileName);
    TCompiledRoom room;
    if (!ParseInto(bytes, room, error)) return error;
    return room;
}

// Error offsets count bytes in the output built so far, and File stays empty because no name is
// known here. On failure the partial output is discarded.
Result<std::string, RoomFileError> EncodeCompiledRoom(const TCompiledRoom& room) {
    RoomFileError error;
    ByteWriter out;
    out.U8(room.Width);
    out.U8(room.Height);
    out.U8(room.Style);
    out.U8(room.Background);
    // The squares carry no count of their own; with a wrong number of them the reader would take
    // ant bytes for squares, or the reverse. Offset 4 is where the squares begin.
    if (room.Squares.size() != std::size_t{room.Width} * room.Height) {
        Fail(error, 4, "squares",
             std::to_string(room.Squares.size()) + " square codes for a " +
                 std::to_string(room.Width) + " x " + std::to_string(room.Height) + " room");
        return error;
    }
    out.Bytes(
        std::string_view(reinterpret_cast<const char*>(room.Squares.data()), room.Squares.size()));
    out.I32(static_cast<std::int32_t>(room.Ants.size()));
    for (const TAnt& a : room.Ants) {
        out.I32(HeroNumber(a.Hero));
        out.I32(a.X);
        out.I32(a.Y);
        out.I32(static_cast<std::int32_t>(a.Facing));
    }
    out.I32(static_cast<std::int32_t>(room.Objects.size()));
    for (std::size_t i = 0; i < room.Objects.size(); ++i) {
        const TObjekt& o = room.Objects[i];
        const std::string record = "object " + std::to_string(i);
        // Tested before any byte of the object is written, so the reported offset is the object's
        // start, as in the reader.
        if (!FitsInt8(o.X) || !FitsInt8(o.Y) || !FitsInt8(o.DrawDX) || !FitsInt8(o.DrawDY)) {
            Fail(error, out.Result().size(), record,
                 "origin or picture offset does not fit in -128..127");
            return error;
        }
        out.I16(o.Kind);
        out.I8(static_cast<std::int8_t>(o.X));
        out.I8(static_cast<std::int8_t>(o.Y));
        out.I8(static_cast<std::int8_t>(o.DrawDX));
        out.I8(static_cast<std::int8_t>(o.DrawDY));
        out.I32(o.LastFrame);
        out.I32(static_cast<std::int32_t>(o.Cells.size()));
        for (const TObjektCell& c : o.Cells) {
            // The object's head is already written here, so the offset points at the cell although
            // the record names only the object.
            if (!FitsInt8(c.DX) || !FitsInt8(c.DY)) {
                Fail(error, out.Result().size(), record, "cell offset does not fit in -128..127");
                return error;
            }
            out.I8(static_cast<std::int8_t>(c.DX));
            out.I8(static_cast<std::int8_t>(c.DY));
            out.I16(static_cast<std::int16_t>(c.Arrow));
        }
    }
    return std::move(out.Result());
}

// Takes the state as it stands at the call, and copies only the fields the file stores; the others
// keep the defaults of a new TAnt or TObjekt.
TCompiledRoom CompiledRoomFromState(const RoomState& state) {
    TCompiledRoom room;
    room.Width = state.RoomWidth;
    room.Height = state.RoomHeight;
    room.Style = state.RoomStyle;
    room.Background = state.RoomBackground;
    room.Squares.reserve(std::size_t{room.Width} * room.Height);
    // Columns must be the outer loop: square (x, y) has to land at x * Height + y, where the
    // reader looks for it.
    for (int x = 0; x < room.Width; ++x)
        for (int y = 0; y < room.Height; ++y)
            room.Squares.push_back(static_cast<std::uint8_t>(
                state.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]));
    for (const TAnt& a : state.Ants) {
        TAnt ant;
        ant.Hero = a.Hero;
        ant.X = a.X;
        ant.Y = a.Y;
        ant.Facing = a.Facing;
        room.Ants.push_back(ant);
    }
    for (const TObjekt& o : state.Objects) {
        TObjekt object;
        object.Kind = o.Kind;
        object.X = o.X;
        object.Y = o.Y;
        object.DrawDX = o.DrawDX;
        object.DrawDY = o.DrawDY;
        object.LastFrame = o.LastFrame;
        object.Cells = o.Cells;
        room.Objects.push_back(std::move(object));
    }
    return room;
}

}  // namespace vorn
