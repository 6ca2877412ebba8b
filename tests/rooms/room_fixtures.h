// Small rooms for the tests of the room model, built from a picture of the map.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "rooms/random_source.h"
#include "rooms/room_events.h"
#include "rooms/room_file.h"
#include "rooms/room_model.h"

namespace vorn::test {

// Rows of the map: '*' wall, '?' lift zone, anything else floor.
inline TCompiledRoom RoomFromRows(const std::vector<std::string>& rows) {
    TCompiledRoom room;
    room.Height = static_cast<std::uint8_t>(rows.size());
    room.Width = static_cast<std::uint8_t>(rows.empty() ? 0 : rows[0].size());
    for (int x = 0; x < room.Width; ++x)
        for (int y = 0; y < room.Height; ++y) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const Square square = c == '*'   ? Square::Wall
                                  : c == '?' ? Square::LiftZone
                                             : Square::Floor;
            room.Squares.push_back(static_cast<std::uint8_t>(square));
        }
    return room;
}

// A model holding the rows as its current room (for the path search).
inline RoomState StateFromRows(const std::vector<std::string>& rows, std::string code = "Test") {
    RoomState state;
    TMistnost entry;
    entry.Name = "Test";
    entry.Code = std::move(code);
    state.Rooms.push_back(entry);
    state.CurrentRoom = 0;
    const TCompiledRoom room = RoomFromRows(rows);
    state.RoomWidth = room.Width;
    state.RoomHeight = room.Height;
    for (int x = 0; x < room.Width; ++x)
        for (int y = 0; y < room.Height; ++y)
            state.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                room.SquareAt(x, y);
    return state;
}

inline TAnt MakeAnt(Hero hero, std::int32_t x, std::int32_t y, Facing facing = Facing::Up) {
    TAnt a;
    a.Hero = hero;
    a.X = x;
    a.Y = y;
    a.Facing = facing;
    return a;
}

inline TObjekt MakeObject(std::int16_t kind, int x, int y, std::vector<TObjektCell> cells = {{}},
                          std::int32_t lastFrame = 0) {
    TObjekt o;
    o.Kind = kind;
    o.X = static_cast<std::int16_t>(x);
    o.Y = static_cast<std::int16_t>(y);
    o.Cells = std::move(cells);
    o.LastFrame = lastFrame;
    return o;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, std::string_view bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A random source that returns the given values in turn (modulo the range) and records the
// ranges it was asked for.
class ScriptedRandom final : public IRandom {
  public:
    explicit ScriptedRandom(std::vector<std::int32_t> values = {0}) : values_(std::move(values)) {}
    std::int32_t Random(std::int32_t range) override {
        Ranges.push_back(range);
        const std::int32_t v = values_[next_++ % values_.size()];
        return range <= 1 ? 0 : v % range;
    }
    std::vector<std::int32_t> Ranges;

  private:
    std::vector<std::int32_t> values_;
    std::size_t next_ = 0;
};

// Records what a load asked of the game.
class RecordingEvents final : public IRoomLoadEvents {
  public:
    void SwitchMusic(std::string_view code) override {
        Calls.push_back("music " + std::string(code));
    }
    void StopSpeech() override { Calls.push_back("stop speech"); }
    void ResetRoomTimers() override { Calls.push_back("reset timers"); }
    std::vector<std::string> Calls;
};

// A fresh folder below the test temp folder, named after the running test.
std::filesystem::path FreshFolder(const std::string& tag);

}  // namespace vorn::test
