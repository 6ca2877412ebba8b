// Any move text, replayed through the real tick in a few small rooms, must end: no crash, no
// endless tick, every ant and object cell either in the room or taken away by the tongue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/game_state.h"
#include "game/moves.h"
#include "game/replay_driver.h"
#include "game/room_entry.h"
#include "platform/headless_kit.h"
#include "rooms/random_source.h"

namespace {

using namespace vorn;

// Stands in for the disk: no file is ever found, and a write reports success but stores nothing,
// so one replay cannot leave a file behind that changes the next.
class NoFiles final : public IGameFiles {
  public:
    bool Exists(const std::string&) override { return false; }
    std::optional<std::string> ReadFirstLine(const std::string&) override { return {}; }
    bool WriteLine(const std::string&, std::string_view) override { return true; }
    std::string RealPath(const std::string& p) override { return p; }
};

const char* const Fixtures[] = {"party.usr", "fire.usr", "catch.usr", "lbb.usr", "walker.usr"};
const char* const Codes[] = {"", "LBB", "Telocvicna", "SK"};

struct Rooms {
    Rooms() {
        kit.SetRecording(false);
        kit.TestClock().SetTickCount(1000000);
        for (std::size_t i = 0; i < std::size(Fixtures); ++i) {
            loaded[i] = std::make_unique<GameState>();
            TMistnost user;
            user.Code = std::string(VORN_SOURCE_DIR) + "/tests/game/fixtures/" + Fixtures[i];
            loaded[i]->room.Rooms = {user};
            loaded[i]->screen.GameScreen = Screen::Room;
            TickContext context(kit, random, files);
            if (!ReloadRoom(*loaded[i], context)) std::abort();
            loaded[i]->texts.IntroText = {"The intro text", "steers the walkers."};
        }
    }
    THeadlessKit kit;
    SeededRandom random{1};
    NoFiles files;
    std::unique_ptr<GameState> loaded[std::size(Fixtures)];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rooms rooms;
    if (size < 1) return 0;
    const std::size_t fixture = data[0] % std::size(Fixtures);
    const std::size_t code = (data[0] / std::size(Fixtures)) % std::size(Codes);
    // Every character costs a few ticks of the whole game: 160 of them reach every corner of
    // these small rooms, and keep an input cheap enough for thousands of runs a second.
    const std::string moves(reinterpret_cast<const char*>(data + 1),
                            std::min<std::size_t>(size - 1, 160));

    auto game = std::make_unique<GameState>(*rooms.loaded[fixture]);
    if (Codes[code][0] != 0) {
        TMistnost entry;
        entry.Code = Codes[code];
        game->room.Rooms.insert(game->room.Rooms.begin(), entry);
        game->room.IsUserRoom = false;
        // The demonstration plays on while its commentary allows.
        game->room.DialogLines.resize(39);
        game->room.DialogLines[38].Said = 1;
    }
    ReplayDrawing drawing(rooms.kit.TestClock());
    GameHooks hooks;
    hooks.Draw = &drawing;
    TickContext context(rooms.kit, rooms.random, rooms.files, hooks);
    ResetRoomTimers(*game, context);
    StartReplay(*game, context, moves);
    RunReplay(*game, context, rooms.kit.TestClock(), drawing, 500);

    for (const TAnt& ant : game->room.Ants) {
        if (!InsideRoom(game->room, ant.X, ant.Y) && !(ant.X == -10 && ant.Y == -10)) std::abort();
    }
    for (const TObjekt& object : game->room.Objects) {
        if (object.X == -10 && object.Y == -10) continue;
        for (const TObjektCell& cell : object.Cells)
            if (!InsideRoom(game->room, object.X + cell.DX, object.Y + cell.DY)) std::abort();
    }
    return 0;
}
