/*
 * Answers questions about a RoomState without changing it: the current room's code, a 64-bit hash
 * of the position, and the balance of drops against lift zones. The hash runs the fields in a
 * fixed order through one PositionHasher, so adding or reordering fields changes its values.
 */
#include "rooms/room_model.h"

namespace vorn {

// The view points into the Code of the Rooms entry and is valid only while that string stays
// unchanged.
std::string_view CurrentCode(const RoomState& state) {
    if (state.CurrentRoom < 0 || static_cast<std::size_t>(state.CurrentRoom) >= state.Rooms.size())
        return {};
    return state.Rooms[static_cast<std::size_t>(state.CurrentRoom)].Code;
}

namespace {

// FNV-1a over the fields fed to it, 64 bits.
class PositionHasher {
  public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 0x100000001B3ull;
        }
    }
    // Widening to 64 bits gives every field 8 bytes whatever its type; they go in by the machine's
    // byte order.
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    std::uint64_t Value() const { return value_; }

  private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t HashRoomPosition(const RoomState& state) {
    PositionHasher h;
    h.Int(state.RoomWidth);
    h.Int(state.RoomHeight);
    for (int x = 0; x < state.RoomWidth; ++x)
        h.Bytes(state.Squares[static_cast<std::size_t>(x)].data(), state.RoomHeight);
    h.Int(static_cast<std::int64_t>(state.Objects.size()));
    for (const TObjekt& o : state.Objects) {
        h.Int(o.Kind);
        h.Int(o.Letter);
        h.Int(o.X);
        h.Int(o.Y);
        h.Int(o.ShiftX);
        h.Int(o.ShiftY);
        // The count goes in ahead of the cells, so equal numbers split differently between objects
        // make different input.
        h.Int(static_cast<std::int64_t>(o.Cells.size()));
        for (const TObjektCell& c : o.Cells) {
            h.Int(c.DX);
            h.Int(c.DY);
            h.Int(static_cast<std::int16_t>(c.Arrow));
        }
    }
    h.Int(static_cast<std::int64_t>(state.Ants.size()));
    for (const TAnt& a : state.Ants) {
        h.Int(HeroNumber(a.Hero));
        h.Int(a.X);
        h.Int(a.Y);
        h.Int(a.Held);
        h.Int(static_cast<std::int32_t>(a.Facing));
        h.Int(a.ShiftX);
        h.Int(a.ShiftY);
        h.Int(a.AnimFlags);
    }
    h.Int(state.CurrentAnt);
    h.Int(state.StepCount);
    h.Bytes(state.SolutionText.data(), state.SolutionText.size());
    return h.Value();
}

// 3 drops and 2 lift zones give 1; 1 drop and 2 lift zones give -1.
std::int32_t CountSpareDrops(const RoomState& state) {
    std::int32_t spare = 0;
    for (const TObjekt& o : state.Objects)
        if (IsDropKind(o.Kind)) ++spare;
    for (int x = 0; x < state.RoomWidth; ++x)
        for (int y = 0; y < state.RoomHeight; ++y)
            if (state.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] ==
                Square::LiftZone)
                --spare;
    return spare;
}

}  // namespace vorn
