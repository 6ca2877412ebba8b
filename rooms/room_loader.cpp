/*
 * Replaces the model's room with a built-in one in two stages. The room file is first parsed into
 * a separate TCompiledRoom, and a missing or refused file returns before the model is touched.
 * Then the old squares, objects and ants are emptied, the parsed ones stored, and the dialog lines
 * and spare drop count filled last. Trouble with the dialog lines is only reported on standard
 * error; the room still counts as loaded.
 */
#include "rooms/room_loader.h"

#include <iostream>
#include <system_error>

#include "platform/paths.h"
#include "platform/text_files.h"
#include "rooms/dialog_lines.h"
#include "rooms/room_codes.h"
#include "rooms/room_file.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

// Covers the area given by RoomWidth and RoomHeight, so it must run while they still hold the old
// room's size; once they are 0 it clears nothing.
void ClearSquares(RoomState& state) {
    for (int x = 0; x < state.RoomWidth; ++x)
        for (int y = 0; y < state.RoomHeight; ++y)
            state.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = Square::Floor;
}

}  // namespace

std::optional<fs::path> RoomFilePath(const TGameFolder& game, std::string_view code) {
    return ResolveGamePath(game, "DATA\\LEVELS\\" + std::string(code) + ".vpk");
}

LoadOutcome LoadRoom(RoomState& state, const fs::path& path, IRandom& random,
                     IRoomLoadEvents& events) {
    LoadOutcome outcome;
    std::error_code ec;
    // The overload with ec does not throw on a file system error, so a path that cannot be
    // examined also ends as Missing, the default Status.
    if (!fs::is_regular_file(path, ec)) return outcome;  // Missing: the old room stays
    const std::optional<std::string> bytes = ReadWholeFile(path);
    RoomFileError unreadable;
    unreadable.File = path.string();
    unreadable.Message = "the file cannot be read";
    Result<TCompiledRoom, RoomFileError> room =
        bytes ? ParseCompiledRoom(*bytes, path.string())
              : Result<TCompiledRoom, RoomFileError>(unreadable);
    if (!room) {
        outcome.Status = LoadStatus::Refused;
        outcome.Error = room.Error().Text();
        std::cerr << "Room refused: " << outcome.Error << '\n';
        return outcome;
    }

    state.IsUserRoom = false;
    // The code follows CurrentRoom, which is not set here from path: the caller must point it at
    // the new room before the call.
    events.SwitchMusic(CurrentCode(state));

    ClearSquares(state);
    state.RoomWidth = 0;
    state.RoomHeight = 0;
    ClearObjects(state);
    state.Ants.clear();
    state.SolutionText.clear();
    state.ReplayPos = 0;

    state.RoomWidth = room->Width;
    state.RoomHeight = room->Height;
    state.RoomStyle = room->Style;
    state.RoomBackground = room->Background;
    for (int x = 0; x < room->Width; ++x)
        for (int y = 0; y < room->Height; ++y)
            state.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                room->SquareAt(x, y);
    state.StepCount = 0;
    for (const TAnt& a : room->Ants) {
        TAnt ant;
        ant.Hero = a.Hero;
        ant.X = a.X;
        ant.Y = a.Y;
        ant.Facing = a.Facing;
        ant.Held = -1;
        state.Ants.push_back(ant);
    }
    for (TObjekt& o : room->Objects) {
        // LastFrame 0 means no animation: the object starts at frame 0 and takes no number from
        // random.
        o.Frame = o.LastFrame > 0 ? random.Random(o.LastFrame) : 0;
        o.Letter = 0;
        o.Moving = o.Cleared = o.PushedOk = o.PushedByDrop = o.Touched = 0;
        o.ShiftX = o.ShiftY = 0;
        state.Objects.push_back(std::move(o));
    }

    state.CurrentAnt = 0;
    events.StopSpeech();
    events.ResetRoomTimers();
    state.DialogLines.clear();

    // The dialog lines share the room file's base name; the folder's own spelling of the name
    // is found whatever its case, as for every game file.
    fs::path linesPath = path;
    linesPath.replace_extension(".tlk");
    if (const auto found =
            ResolveGamePath(TGameFolder{path.parent_path()}, linesPath.filename().string()))
        linesPath = *found;
    if (fs::is_regular_file(linesPath, ec)) {
        if (const std::optional<std::string> text = ReadWholeFile(linesPath)) {
            DialogLinesResult lines = ParseDialogLines(*text, linesPath.string());
            for (const std::string& problem : lines.Problems) std::cerr << problem << '\n';
            state.DialogLines = std::move(lines.Lines);
        } else {
            std::cerr << linesPath.string() << ": the file cannot be read\n";
        }
    }

    // Needs the new squares and objects in place, since the count is taken from the model.
    state.SpareDrops = CurrentCode(state) == CodeLbb ? 0 : CountSpareDrops(state);
    outcome.Status = LoadStatus::Loaded;
    return outcome;
}

}  // namespace vorn
