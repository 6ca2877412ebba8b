/*
 * Pins down the binary layout of a compiled room by encoding a small sample, comparing it with
 * bytes written out by hand and parsing it back. The same sample is then cut or patched at known
 * offsets to check that the parser names the place, the record and the reason. SampleRoom feeds
 * all these tests, so a change to it also changes the expected bytes, the offset constants and the
 * damage table.
 */
#include "rooms/room_file.h"

#include <gtest/gtest.h>

#include "room_fixtures.h"
#include "rooms/byte_reader.h"

namespace vorn {
namespace {

using test::MakeAnt;
using test::MakeObject;
using test::RoomFromRows;

TCompiledRoom SampleRoom() {
    TCompiledRoom room = RoomFromRows({"*****", "*  ?*", "*   *", "*****"});
    room.Style = 3;
    room.Background = 6;
    room.Ants = {MakeAnt(Hero::Zob, 1, 1, Facing::Left), MakeAnt(Hero::Harro, 2, 2, Facing::Down)};
    // From its origin (2, 1) the crate covers the squares (2, 1), (3, 1) and (3, 2).
    TObjekt crate =
        MakeObject(40, 2, 1, {{0, 0, Arrow::None}, {1, 0, Arrow::None}, {1, 1, Arrow::Up}});
    // Different values with different signs, so swapped fields or a lost sign would show in the
    // bytes.
    crate.DrawDX = -1;
    crate.DrawDY = 1;
    room.Objects = {MakeObject(KindDrop, 1, 2), crate, MakeObject(KindFire, 3, 2, {{}}, 7)};
    return room;
}

TEST(CompiledRoom, WritesTheFieldsInFileOrderAndReadsThemBack) {
    const TCompiledRoom room = SampleRoom();
    const auto bytes = EncodeCompiledRoom(room);
    ASSERT_TRUE(bytes) << bytes.Error().Text();

    // The layout, spelled out field by field.
    ByteWriter w;
    for (std::uint8_t b : {5, 4, 3, 6}) w.U8(b);
    // Squares are stored column by column, top to bottom. The fourth string is x = 3: wall, lift
    // zone (2), floor (0), wall. The length 4 is passed explicitly because a floor's zero byte
    // would otherwise end the string.
    const char* columns[] = {"\1\1\1\1", "\1\0\0\1", "\1\0\0\1", "\1\2\0\1", "\1\1\1\1"};
    for (const char* c : columns) w.Bytes(std::string_view(c, 4));
    w.I32(2);
    // Four values per ant: hero, x, y, facing. The first ant is hero 2 at (1, 1) with facing 3.
    for (std::int32_t v : {2, 1, 1, 3, 4, 2, 2, 2}) w.I32(v);
    w.I32(3);
    // An object has 14 fixed bytes: kind (2), x, y and the two picture offsets (1 each), last
    // frame (4) and cell count (4). Each cell adds 4 bytes: two one-byte offsets and a two-byte
    // arrow.
    w.I16(0);
    for (std::int8_t v : {1, 2, 0, 0}) w.I8(v);
    w.I32(0);
    w.I32(1);
    w.I8(0);
    w.I8(0);
    w.I16(0);
    w.I16(40);
    for (std::int8_t v : {2, 1, -1, 1}) w.I8(v);
    w.I32(0);
    w.I32(3);
    w.I8(0);
    w.I8(0);
    w.I16(0);
    w.I8(1);
    w.I8(0);
    w.I16(0);
    w.I8(1);
    w.I8(1);
    w.I16(1);
    w.I16(11);
    for (std::int8_t v : {3, 2, 0, 0}) w.I8(v);
    w.I32(7);
    w.I32(1);
    w.I8(0);
    w.I8(0);
    w.I16(0);
    EXPECT_EQ(*bytes, w.Result());

    const auto back = ParseCompiledRoom(*bytes, "sample.vpk");
    ASSERT_TRUE(back) << back.Error().Text();
    EXPECT_EQ(*back, room);
}

TEST(CompiledRoom, RoomsWithoutAntsOrObjectsAreFine) {
    for (bool ants : {false, true}) {
        TCompiledRoom room = SampleRoom();
        if (ants)
            room.Objects.clear();
        else
            room.Ants.clear();
        const auto bytes = EncodeCompiledRoom(room);
        ASSERT_TRUE(bytes);
        const auto back = ParseCompiledRoom(*bytes, "r.vpk");
        ASSERT_TRUE(back) << back.Error().Text();
        EXPECT_EQ(*back, room);
    }
}

// Byte offsets of the sample's fields, for the damage table below.
constexpr std::size_t AntCountAt = 4 + 20;
constexpr std::size_t ObjectCountAt = AntCountAt + 4 + 32;
// The first object starts at 64 and takes 14 + 4 bytes, so the crate starts at 82. With its three
// cells it takes 26 bytes, which puts the last object at 108 and the end of the sample at 126.
constexpr std::size_t Object1At = ObjectCountAt + 4 + 14 + 4;
constexpr std::size_t Object1CellsAt = Object1At + 14;

std::string SampleBytes() {
    return *EncodeCompiledRoom(SampleRoom());
}

// Writes the low byte first, as the file stores it: 5 becomes 05 00 00 00. The unsigned cast gives
// negative values their two's complement bytes.
std::string Patch32(std::string bytes, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
    return bytes;
}

std::string Patch8(std::string bytes, std::size_t at, int v) {
    bytes[at] = static_cast<char>(v);
    return bytes;
}

TEST(CompiledRoom, DamagedFilesAreRefusedWithWhereAndWhat) {
    const std::string good = SampleBytes();
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t offset;
        const char* record;
        const char* message;  // a part of the message
    };
    // The expected offset is where the faulty record starts, often before the patched byte: an
    // ant's bad x at AntCountAt + 8 is reported at AntCountAt + 4. Square byte 6 is (1, 2) because
    // columns are 4 high. Five ants would fit in the bytes left, so that case tests the limit on
    // the number itself. Three objects need at least 42 bytes: 23 left fail at the count, while 49
    // get as far as object 2. Without its final byte, the last object has 3 bytes left for a
    // 4-byte cell.
    const Case cases[] = {
        {"empty", "", 0, "header", "shorter than its 4-byte header"},
        {"cut in the squares", good.substr(0, 10), 4, "squares",
         "needs 20 square bytes, 6 are left"},
        {"unknown square code", Patch8(good, 4 + 6, 7), 10, "squares",
         "square (1, 2) has the unknown code 7"},
        {"no ant count", good.substr(0, AntCountAt + 2), AntCountAt, "ant count", "ends here"},
        {"negative ant count", Patch32(good, AntCountAt, -1), AntCountAt, "ant count",
         "impossible ant count -1"},
        {"five ants", Patch32(good, AntCountAt, 5), AntCountAt, "ant count",
         "impossible ant count 5"},
        {"ants cut short", good.substr(0, AntCountAt + 20), AntCountAt, "ant count",
         "impossible ant count 2"},
        {"hero 0", Patch32(good, AntCountAt + 4, 0), AntCountAt + 4, "ant 0",
         "hero 0 is not 1 to 4"},
        {"hero twice", Patch32(good, AntCountAt + 20, 2), AntCountAt + 20, "ant 1", "hero 2 twice"},
        {"ant outside", Patch32(good, AntCountAt + 8, 5), AntCountAt + 4, "ant 0",
         "(5, 1) lies outside"},
        {"ant above", Patch32(good, AntCountAt + 12, -1), AntCountAt + 4, "ant 0",
         "(1, -1) lies outside"},
        {"two ants on a square", Patch32(Patch32(good, AntCountAt + 24, 1), AntCountAt + 28, 1),
         AntCountAt + 20, "ant 1", "two ants on one square"},
        {"facing 4", Patch32(good, AntCountAt + 16, 4), AntCountAt + 4, "ant 0",
         "facing 4 is not 0 to 3"},
        {"absurd object count", Patch32(good, ObjectCountAt, 1000000), ObjectCountAt,
         "object count", "impossible object count 1000000"},
        {"negative object count", Patch32(good, ObjectCountAt, -3), ObjectCountAt, "object count",
         "impossible object count -3"},
        {"objects cut short", good.substr(0, Object1At + 5), ObjectCountAt, "object count",
         "impossible object count 3 (23 bytes left)"},
        {"cut inside an object", good.substr(0, Object1At + 26 + 5), Object1At + 26, "object 2",
         "ends inside the object"},
        {"negative last frame", Patch32(good, Object1At + 6, -2), Object1At, "object 1",
         "negative last frame -2"},
        {"absurd cell count", Patch32(good, Object1At + 10, 0x7FFFFFFF), Object1At, "object 1",
         "impossible cell count 2147483647"},
        {"cell outside", Patch8(good, Object1CellsAt + 4, 3), Object1CellsAt + 4, "object 1 cell 1",
         "(5, 1) lies outside"},
        {"origin outside", Patch8(good, Object1At + 3, -1), Object1CellsAt, "object 1 cell 0",
         "(2, -1) lies outside"},
        {"arrow 5", Patch8(good, Object1CellsAt + 10, 5), Object1CellsAt + 8, "object 1 cell 2",
         "arrow 5 is not 0 to 4"},
        {"cut in the last object", good.substr(0, good.size() - 1), good.size() - 18, "object 2",
         "impossible cell count 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto room = ParseCompiledRoom(c.bytes, "bad.vpk");
        ASSERT_FALSE(room);
        const RoomFileError& error = room.Error();
        EXPECT_EQ(error.File, "bad.vpk");
        EXPECT_EQ(error.Offset, static_cast<std::int64_t>(c.offset));
        EXPECT_EQ(error.Record, c.record);
        EXPECT_NE(error.Message.find(c.message), std::string::npos) << error.Message;
    }
}

TEST(CompiledRoom, BytesAfterTheLastObjectAreIgnored) {
    const auto back = ParseCompiledRoom(SampleBytes() + "tail", "r.vpk");
    ASSERT_TRUE(back) << back.Error().Text();
    EXPECT_EQ(*back, SampleRoom());
}

TEST(CompiledRoom, TheWriterRefusesValuesItsFieldsCannotHold) {
    struct Case {
        const char* what;
        std::function<void(TCompiledRoom&)> change;
    };
    // The first two values lie just outside a signed byte, which holds -128 to 127; cut to one
    // byte, 128 would read back as -128. With a square missing, 19 bytes would stand where the
    // header promises 20, and everything after them would be read one byte off.
    const Case cases[] = {
        {"origin 128", [](TCompiledRoom& r) { r.Objects[0].X = 128; }},
        {"picture offset -129", [](TCompiledRoom& r) { r.Objects[1].DrawDY = -129; }},
        {"cell offset 200", [](TCompiledRoom& r) { r.Objects[1].Cells[1].DX = 200; }},
        {"too few squares", [](TCompiledRoom& r) { r.Squares.pop_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh sample for each case keeps one change from causing the next refusal.
        TCompiledRoom room = SampleRoom();
        c.change(room);
        const auto bytes = EncodeCompiledRoom(room);
        ASSERT_FALSE(bytes);
        EXPECT_FALSE(bytes.Error().Message.empty());
    }
}

}  // namespace
}  // namespace vorn
