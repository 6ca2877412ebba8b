/*
 * Moves the game between the world map and a room, and starts, loads and saves move texts. The
 * ways in from the map set CurrentRoom first, call ReloadRoom, which reads that index, and switch
 * the screen only once the load has worked. While a room loads, the loader can call back through
 * LoadEvents to switch the music, stop speech and reset the timers. A replay is started after the
 * load, because ResetRoomTimers and StartReplay write some of the same fields and the later one
 * has to win.
 */
#include "game/room_entry.h"

#include <cstddef>

#include "game/moves.h"
#include "rooms/room_loader.h"
#include "rooms/user_room.h"

namespace vorn {

namespace {

// What the room loaders ask of the game while they load.
class LoadEvents final : public IRoomLoadEvents {
  public:
    LoadEvents(GameState& game, TickContext& context) : game_(game), context_(context) {}
    void SwitchMusic(std::string_view code) override { context_.Music().EnterRoom(game_, code); }
    void StopSpeech() override { context_.Speech().StopSpeech(game_); }
    void ResetRoomTimers() override { vorn::ResetRoomTimers(game_, context_); }

  private:
    GameState& game_;
    TickContext& context_;
};

}  // namespace

void ResetLineState(GameState& game, std::uint32_t now) {
    LineState& lines = game.lines;
    lines.CurrentLine = -1;
    lines.LineIsUser = false;
    lines.LineStartTime = 0;
    // The end is set to now and not to 0, so the waits that count from it start over;
    // SelectByClick, for one, gives no spoken answer until more than 2000 ms have passed.
    lines.LineEndTime = now;
    lines.SpeechStarted = false;
    lines.BunkersPending = false;
}

namespace {

// Null when CurrentRoom is negative or past the end of the table, so callers test it before use.
TMistnost* CurrentEntry(GameState& game) {
    RoomState& room = game.room;
    if (room.CurrentRoom < 0 || static_cast<std::size_t>(room.CurrentRoom) >= room.Rooms.size())
        return nullptr;
    return &room.Rooms[static_cast<std::size_t>(room.CurrentRoom)];
}

bool IsUserEntry(const GameState& game) {
    return !game.room.Rooms.empty() && game.room.CurrentRoom == UserRoomEntry(game.room);
}

void PlayRoomHelp(GameState& game, TickContext& context) {
    if (context.Speech().SpeechPlaying(game) || game.room.Ants.empty()) return;
    // A negative CurrentAnt turns into a huge number in the cast, so the one test catches it as
    // well as an index past the end; both fall back to the first ant.
    const std::size_t ant = static_cast<std::size_t>(game.room.CurrentAnt) < game.room.Ants.size()
                                ? static_cast<std::size_t>(game.room.CurrentAnt)
                                : 0;
    context.Speech().PlaySpeechFile(
        game, "DATA\\SPEECH\\AntHelp" + std::to_string(HeroNumber(game.room.Ants[ant].Hero)) + "_" +
                  std::to_string(game.language.Language) + ".mp3");
}

}  // namespace

void ResetRoomTimers(GameState& game, TickContext& context) {
    const std::uint32_t now = context.Now();
    MoveState& moves = game.moves;
    moves.FreshStart = true;
    moves.RoomStartTime = now;
    moves.LastActivityTime = now;
    moves.SolvedTime = 0;
    moves.LostTime = 0;
    moves.ReplayDouble = false;
    moves.AntMoved = false;
    moves.WalkerPushed = false;
    game.lines.IdleDelay = 25000 + static_cast<std::uint32_t>(context.random.Random(8000));
    ResetLineState(game, now);
    game.screen.SkMinimized = false;
    game.lbb = LbbState{};
    game.noty = NotyState{};
    game.presentation.GoodbyeFadeStart = 0;
    game.undo.Clear();
}

namespace {

UserRoomLoad LoadScript(GameState& game, TickContext& context, const std::string& script) {
    LoadEvents events(game, context);
    return LoadUserRoom(game.room, script, UserRoomFoldersBeside(script), &context.kit,
                        context.random, events);
}

}  // namespace

namespace {

std::string RoomFileGamePath(const TMistnost& entry) {
    return "DATA\\LEVELS\\" + entry.Code + ".vpk";
}

// A room that cannot be loaded is not entered: the map stays, with a box naming the file, so
// nothing of the previous room is played or recorded under the clicked one.
bool EnterRoom(GameState& game, TickContext& context, std::int32_t index, bool replay) {
    const std::int32_t previous = game.room.CurrentRoom;
    // ReloadRoom takes the room from CurrentRoom, so the index goes in before the load and is put
    // back if the load fails.
    game.room.CurrentRoom = index;
    if (!ReloadRoom(game, context)) {
        // Fetched before CurrentRoom goes back, so the box names the room that was clicked and not
        // the previous one. It is null for an index outside the table, and then no box is shown.
        const TMistnost* entry = CurrentEntry(game);
        game.room.CurrentRoom = previous;
        if (entry) {
            const std::string real = context.files.RealPath(RoomFileGamePath(*entry));
            game.map.MessageText = RoomFileFaultText(real.empty() ? RoomFileGamePath(*entry) : real,
                                                     game.language.Language);
        }
        return false;
    }
    game.screen.ReplayMode = replay;
    game.screen.GameScreen = Screen::Room;
    return true;
}

}  // namespace

std::string RoomFileFaultText(const std::string& file, std::int32_t language) {
    // Each language on its own, so a "|" in the file's name cannot split the text.
    if (language == LanguageCzech) return "Soubor místnosti je poškozený nebo chybí:\r\n" + file;
    return "The room file is damaged or missing:\r\n" + file;
}

bool ReloadRoom(GameState& game, TickContext& context) {
    const TMistnost* entry = CurrentEntry(game);
    if (!entry) return false;
    // The user entry's Code is the path of its script and not a room code, so it must not be made
    // into a level file's name.
    if (IsUserEntry(game)) return LoadScript(game, context, entry->Code).Loaded;
    LoadEvents events(game, context);
    const std::string path = context.files.RealPath(RoomFileGamePath(*entry));
    return LoadRoom(game.room, path, context.random, events).Status == LoadStatus::Loaded;
}

void EnterRoomToPlay(GameState& game, TickContext& context, std::int32_t index) {
    if (!EnterRoom(game, context, index, false)) return;
    if (RoomIs(game, CodeTelocvicna)) {
        // The training room always plays its own solution, with commentary.
        LoadMoves(game, context, RoomCompanionPath(game, ".sol"));
        context.Speech().StopSpeech(game);
    }
    // The indices 17, 18, 19 and 20 open with their help; any other index clears the flag a former
    // room may have left.
    game.screen.RoomHelpShown = index >= 17 && index <= 20;
    if (game.screen.RoomHelpShown) PlayRoomHelp(game, context);
}

void EnterRoomToReplay(GameState& game, TickContext& context, std::int32_t index) {
    // ReplayMode is true after this, which lets SolvedStep leave a solved room without a key; the
    // two rooms below turn it off again.
    if (!EnterRoom(game, context, index, true)) return;
    LoadMoves(game, context, RoomCompanionPath(game, ".sol"));
    if (RoomIs(game, CodeTelocvicna)) {
        context.Speech().StopSpeech(game);
        game.screen.ReplayMode = false;
    }
    if (RoomIs(game, CodeLbb)) game.screen.ReplayMode = false;
}

UserRoomLoad OpenCustomRoom(GameState& game, TickContext& context, const std::string& scriptPath) {
    if (game.room.Rooms.empty()) return {};
    game.room.CurrentRoom = UserRoomEntry(game.room);
    game.room.Rooms.back().Code = scriptPath;
    game.screen.ReplayMode = false;
    // The screen switches before the load, unlike in EnterRoom: a refused script still leaves the
    // room screen up, and the caller has to act on the verdict returned.
    game.screen.GameScreen = Screen::Room;
    const UserRoomLoad load = LoadScript(game, context, scriptPath);
    game.screen.RoomHelpShown = false;
    return load;
}

void LeaveRoomForMap(GameState& game, TickContext& context) {
    context.Speech().StopSpeech(game);
    game.screen.GameScreen = Screen::WorldMap;
    game.screen.ReplayMode = true;
    game.screen.MapEnterTime = context.Now();
    context.Music().LeaveRoom(game, CurrentCode(game.room));
}

bool SaveMoves(GameState& game, TickContext& context, const std::string& path) {
    return context.files.WriteLine(path, game.room.SolutionText);
}

void StartReplay(GameState& game, TickContext& context, const std::string& moves) {
    const std::uint32_t now = context.Now();
    game.room.SolutionText = moves;
    // Positions count from 1, and 0 means no replay is under way: position 1 plays
    // SolutionText[0].
    game.room.ReplayPos = 1;
    game.moves.FreshStart = false;
    // With 0 here the pace test in MoveStep compares against the whole clock value, so in practice
    // the first move waits only for the settle time after RoomStartTime.
    game.moves.LastStepTime = 0;
    game.moves.LastActivityTime = now;
    ResetLineState(game, now);
}

bool LoadMoves(GameState& game, TickContext& context, const std::string& path) {
    if (!context.files.Exists(path)) return false;
    const std::optional<std::string> line = context.files.ReadFirstLine(path);
    if (!line) return false;
    StartReplay(game, context, *line);
    return true;
}

}  // namespace vorn
