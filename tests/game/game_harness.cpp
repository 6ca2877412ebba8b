#include "tests/game/game_harness.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "game/moves.h"
#include "game/room_entry.h"
#include "game/tick.h"
#include "platform/text_files.h"
#include "rooms/room_file.h"
#include "sound/wave_effects.h"

namespace vorn::testing {

std::string FixturePath(const std::string& name) {
    return std::string(VORN_SOURCE_DIR) + "/tests/game/fixtures/" + name;
}

std::optional<std::string> MemoryFiles::ReadFirstLine(const std::string& path) {
    const auto found = Files.find(path);
    if (found != Files.end()) return found->second;
    return std::nullopt;
}

std::string MemoryFiles::RealPath(const std::string& path) {
    const std::string levels = "DATA\\LEVELS\\";
    // Only a path that starts with the level folder is redirected: with RoomFolder "/tmp/r",
    // "DATA\LEVELS\Kapka.vpk" becomes "/tmp/r/Kapka.vpk". While RoomFolder is empty, paths come
    // back unchanged.
    if (!RoomFolder.empty() && path.rfind(levels, 0) == 0)
        return RoomFolder + "/" + path.substr(levels.size());
    return path;
}

bool MemoryFiles::WriteLine(const std::string& path, std::string_view line) {
    if (!FailWrites.empty()) return false;
    Files[path] = std::string(line);
    ++Writes[path];
    return true;
}

RecordingSound::RecordingSound(const THeadlessClock& clock) : clock_(clock) {
    // Half a second each at the rate it is recorded at.
    for (const TWaveInfo& info : WaveList)
        Device.AddWave(std::string(info.Name), static_cast<std::uint32_t>(info.SampleRate / 2),
                       info.Looped, info.MaxPlaying);
}

void RecordingSound::Heard(const std::function<void()>& play) {
    Device.SetNow(clock_.GetTickCount());
    const std::size_t before = Device.Played.size();
    play();
    for (std::size_t i = before; i < Device.Played.size(); ++i)
        Calls.push_back({Device.Played[i].Name, Device.Played[i].Rate, Device.Played[i].AtMs});
}

int RecordingSound::Count(const std::string& name) const {
    int n = 0;
    for (const WaveCall& call : Calls) n += call.Name == name;
    return n;
}

namespace {

// The hooks point at members of the harness, so they are valid only while it lives and stays in
// place.
GameHooks HooksOf(Harness& h) {
    GameHooks hooks;
    hooks.Draw = &h.drawing;
    hooks.Sound = &h.sound;
    hooks.Dialog = &h.dialog;
    hooks.Progress = &h.progress;
    hooks.Shell = &h.shell;
    hooks.Music = &h.music;
    hooks.Speech = &h.speech;
    return hooks;
}

}  // namespace

Harness::Harness() : context(kit, random, files) {
    context.hooks = HooksOf(*this);
    kit.SetRecording(false);
    // A machine's tick count is never near 0; 0 means "not set" to the rules.
    kit.TestClock().SetTickCount(5000000);
    game->screen.PointerX = 512;
    game->screen.PointerY = 384;
    game->screen.GameScreen = Screen::Room;
    game->screen.IntroSkippable = true;
    TMistnost user;
    user.Name = "User created room";
    game->room.Rooms = {user};
    game->room.CurrentRoom = 0;
}

bool Harness::Open(const std::string& fixture) {
    return OpenCustomRoom(*game, context, FixturePath(fixture)).Loaded;
}

void Harness::ActAsBuiltIn(const std::string& code, std::int32_t bestSteps) {
    TMistnost entry;
    entry.Code = code;
    entry.Name = code;
    entry.BestSteps = bestSteps;
    // The entry goes in front, so the user entry moves from index 0 to 1 and CurrentRoom 0 now
    // means the new one. The loaded board itself is untouched.
    game->room.Rooms.insert(game->room.Rooms.begin(), entry);
    game->room.CurrentRoom = 0;
    game->room.IsUserRoom = false;
}

Harness::~Harness() {
    if (!files.RoomFolder.empty()) {
        std::error_code error;
        // The error_code overload reports a failed delete without throwing; an exception leaving a
        // destructor would end the test program.
        std::filesystem::remove_all(files.RoomFolder, error);
    }
}

bool Harness::WriteRoomFiles(const std::vector<std::string>& codes) {
    const auto bytes = EncodeCompiledRoom(CompiledRoomFromState(game->room));
    if (!bytes) return false;
    if (files.RoomFolder.empty()) {
        files.RoomFolder = (std::filesystem::temp_directory_path() /
                            ("vorn-game-rooms-" + std::to_string(::getpid()) + "-" +
                             std::to_string(reinterpret_cast<std::uintptr_t>(this))))
                               .string();
    }
    std::filesystem::create_directories(files.RoomFolder);
    for (const std::string& code : codes)
        if (!WriteFileAtomic(files.RoomFolder + "/" + code + ".vpk", *bytes)) return false;
    return true;
}

bool Harness::InstallBuiltIn(const std::string& fixture, const std::string& code,
                             std::int32_t index, std::int32_t count) {
    if (!Open(fixture) || !WriteRoomFiles({code})) return false;
    std::vector<TMistnost> rooms(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        rooms[static_cast<std::size_t>(i)].Code = "R" + std::to_string(i);
        rooms[static_cast<std::size_t>(i)].Name = rooms[static_cast<std::size_t>(i)].Code;
    }
    rooms[static_cast<std::size_t>(index)].Code = code;
    TMistnost user;
    user.Name = "User created room";
    rooms.push_back(user);
    game->room.Rooms = rooms;
    game->screen.GameScreen = Screen::WorldMap;
    return true;
}

void Harness::Tick(int count) {
    for (int i = 0; i < count; ++i) {
        kit.TestClock().Advance(ReplayTickMs);
        PowerTimerProcess(*game, context);
        drawing.DrawFrame(*game, context);
    }
}

void Harness::TickFor(std::uint32_t ms) {
    // The division drops the remainder, so the clock may move by slightly less than ms, and not at
    // all when ms is shorter than one tick.
    Tick(static_cast<int>(ms / ReplayTickMs));
}

void Harness::Press(std::int32_t key) {
    kit.PressKey(key);
    Tick();
}

void Harness::Release(std::int32_t key) {
    kit.ReleaseKey(key);
    Tick();
}

void Harness::Tap(std::int32_t key) {
    Press(key);
    Release(key);
}

void Harness::ClickAt(std::int32_t x, std::int32_t y) {
    kit.MovePointer(x, y);
    Tick();
    kit.SetButton(0, true);
    Tick();
    kit.SetButton(0, false);
    Tick();
}

void Harness::ClickSquare(int x, int y) {
    // A square is 32 pixels wide and 16 reaches its middle: square (9, 1) is clicked 304 pixels
    // right of the board's left edge and 48 below its top.
    ClickAt(BoardLeft(game->room) + x * 32 + 16, BoardTop(game->room) + y * 32 + 16);
}

void Harness::Settle(int limit) {
    for (int i = 0; i < limit; ++i) {
        // Ticks before it looks, so that input given just before can start a move; a room still at
        // rest would otherwise return at once.
        Tick();
        if (!ReplayRunning(*game) && RoomAtRest(*game)) return;
        if (game->moves.SolvedTime != 0 || game->moves.LostTime != 0) return;
    }
    throw std::runtime_error("the room never came to rest");
}

void Harness::StepWith(std::vector<std::int32_t> keys) {
    const std::uint32_t before = game->moves.LastStepTime;
    for (std::int32_t key : keys) kit.PressKey(key);
    for (int i = 0; i < 200 && game->moves.LastStepTime == before; ++i) Tick();
    if (game->moves.LastStepTime == before) throw std::runtime_error("no step was taken");
    // A changed LastStepTime is the sign that the step was taken. The keys go up before Settle
    // ticks on, so that holding them does not start a second step.
    for (std::int32_t key : keys) kit.ReleaseKey(key);
    Settle();
}

ReplayRun Harness::Replay(const std::string& moves) {
    if (!StartRoomReplay(*game, context, moves)) throw std::runtime_error("room did not load");
    return RunReplay(*game, context, kit.TestClock(), drawing);
}

std::vector<std::string> Harness::Map() const {
    const RoomState& room = game->room;
    std::vector<std::string> rows(room.RoomHeight, std::string(room.RoomWidth, ' '));
    for (int y = 0; y < room.RoomHeight; ++y) {
        for (int x = 0; x < room.RoomWidth; ++x) {
            const Square square =
                room.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                square == Square::Wall       ? '*'
                : square == Square::LiftZone ? '?'
                                             : ' ';
        }
    }
    auto put = [&](int x, int y, char c) {
        if (x >= 0 && y >= 0 && x < room.RoomWidth && y < room.RoomHeight)
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c;
    };
    for (const TObjekt& object : room.Objects) {
        char c = object.Letter;
        if (c == 0) {
            switch (object.Kind) {
                case KindDrop:
                    c = 'b';
                    break;
                case KindSturdyDrop:
                    c = 'x';
                    break;
                case KindFire:
                    c = 'o';
                    break;
                case KindBurnable:
                    c = 'w';
                    break;
                case KindCatcher:
                    c = 'r';
                    break;
                default:
                    c = '#';
                    break;
            }
        }
        for (const TObjektCell& cell : object.Cells) {
            static constexpr char Arrows[5] = {0, '^', '>', 'v', '<'};
            const char shown = cell.Arrow >= Arrow::Up && cell.Arrow <= Arrow::Left
                                   ? Arrows[static_cast<std::size_t>(cell.Arrow)]
                                   : c;
            put(object.X + cell.DX, object.Y + cell.DY, shown);
        }
    }
    for (const TAnt& ant : room.Ants) {
        put(ant.X, ant.Y, HeroLetter(ant.Hero));
    }
    return rows;
}

std::vector<std::string> Harness::Board(int rows) const {
    std::vector<std::string> map = Map();
    map.resize(std::min(map.size(), static_cast<std::size_t>(rows)));
    return map;
}

const TAnt& Harness::CurrentAnt() const {
    return game->room.Ants.at(static_cast<std::size_t>(game->room.CurrentAnt));
}

}  // namespace vorn::testing
