// vorn-roomc: the room compiler of the built-in rooms (docs/room-authoring.md).
//   vorn-roomc ROOM.room -o OUT.vpk [--objects MANIFEST] [--terrain MANIFEST] [--code CODE]
//       the compiled room file; the code is the source's base name unless given
//   vorn-roomc ROOM.room --list [...]
//       prints the room's objects with their numbers (what the triggers count), writes nothing
//   vorn-roomc --lines ROOM.lines -o OUT.tlk [--code CODE]
//       the room's dialog lines, Windows-1250 and scrambled
// Every fault of a source is printed as FILE:LINE: message; nothing is written then.
#include <filesystem>
#include <iostream>

#include "platform/cli/cli.h"
#include "platform/text_files.h"
#include "rooms/dialog_lines.h"
#include "rooms/room_file.h"
#include "tools/vorn-roomc/room_source.h"

namespace {

namespace fs = std::filesystem;

// Returns the failing exit code, so a caller in main can report and stop in one statement. It
// serves faults that have no source line, such as a missing option or an unreadable file.
int Fail(const std::string& message) {
    std::cerr << "vorn-roomc: " << message << "\n";
    return 1;
}

// The errors already carry file and line, so they are printed without the program's name in front.
// A whole list comes out in one run, and the exit code is the same 1 that Fail gives.
int Refused(const std::vector<vorn::SourceError>& errors) {
    for (const vorn::SourceError& e : errors) std::cerr << e.Text() << "\n";
    return 1;
}

// On failure the result is empty and the reason is in message: set here when the file cannot be
// read, set by the parser when a line of it is bad.
std::optional<vorn::TPictureList> ReadList(const std::string& path, std::string& message) {
    const std::optional<std::string> text = vorn::ReadWholeFile(path);
    if (!text) {
        message = path + ": cannot be read";
        return std::nullopt;
    }
    return vorn::ParsePictureManifest(*text, path, message);
}

// The error_code overload keeps create_directories from throwing. Its result is not looked at,
// because a folder that could not be made shows up as a failed write just below.
bool WriteOut(const std::string& path, const std::string& bytes) {
    const fs::path out(path);
    if (out.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(out.parent_path(), ec);
    }
    return vorn::WriteFileAtomic(out, bytes).IsOk();
}

// The numbers printed are positions in room.Objects. compiled.Objects runs parallel to that list,
// which is how object i finds its letter and its source line. The int casts print sizes as numbers
// even from byte-wide fields.
void List(const vorn::CompiledRoomSource& compiled) {
    const vorn::TCompiledRoom& room = compiled.Room;
    std::cout << "room " << int(room.Width) << " x " << int(room.Height) << ", background "
              << int(room.Background) << "\n";
    for (std::size_t i = 0; i < room.Ants.size(); ++i)
        std::cout << "ant " << i << ": " << vorn::HeroLetter(room.Ants[i].Hero) << " at ("
                  << room.Ants[i].X << ", " << room.Ants[i].Y << ")\n";
    for (std::size_t i = 0; i < room.Objects.size(); ++i) {
        const vorn::TObjekt& o = room.Objects[i];
        std::cout << "object " << i << ": '" << compiled.Objects[i].Letter << "' kind " << o.Kind
                  << " at (" << o.X << ", " << o.Y << "), " << o.Cells.size() << " squares (line "
                  << compiled.Objects[i].Line << ")\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto command =
        vorn::NewCommandLine("vorn-roomc: compiles built-in room sources and dialog-line sources");
    CLI::App& app = *command;
    std::string source, linesSource, out, code;
    // Both defaults are fixed when the program is built; the options below replace them.
    std::string objects = VORN_DEFAULT_OBJECTS, terrain = VORN_DEFAULT_TERRAIN;
    bool list = false;
    app.add_option("room", source, "room source (.room)");
    app.add_option("--lines", linesSource, "dialog-line source (.lines)");
    app.add_option("-o,--output", out, "file to write (.vpk or .tlk)");
    app.add_option("--objects", objects, "the object list's manifest");
    app.add_option("--terrain", terrain, "the terrain list's manifest (\"\": not checked)");
    app.add_option("--code", code, "the room's code (default: the source's base name)");
    app.add_flag("--list", list, "print the objects with their numbers");
    // A value here means the command line has already settled the run, and it becomes the exit
    // code.
    if (const auto code = vorn::ParseCommandLine(app, argc, argv)) return *code;

    // Equal emptiness means that both sources were given or neither was; exactly one may pass.
    if (source.empty() == linesSource.empty())
        return Fail("give either a room source or --lines SOURCE");
    // Listing a room is the one job without an output file; --list does not excuse a dialog-line
    // source.
    if (out.empty() && !(list && !source.empty())) return Fail("-o OUT is needed");
    const std::string& input = source.empty() ? linesSource : source;
    // "rooms/abc.room" gives the code "abc". The code matters beyond naming: it selects the needs
    // and the triggers that the source is checked against.
    if (code.empty()) code = fs::path(input).stem().string();
    const std::optional<std::string> text = vorn::ReadWholeFile(input);
    if (!text) return Fail(input + ": cannot be read");

    // Dialog lines finish here, before the manifests are read, so they compile without picture
    // lists.
    if (!linesSource.empty()) {
        const auto lines = vorn::CompileLinesSource(*text, input, code);
        if (!lines) return Refused(lines.Error());
        const vorn::Result<std::string> bytes = vorn::EncodeDialogLines(*lines);
        if (!bytes) return Fail(input + ": " + bytes.Error().Message);
        if (!WriteOut(out, *bytes)) return Fail(out + ": cannot be written");
        return 0;
    }

    std::string message;
    const std::optional<vorn::TPictureList> objectList = ReadList(objects, message);
    if (!objectList) return Fail(message);
    std::optional<vorn::TPictureList> terrainList;
    if (!terrain.empty()) {
        terrainList = ReadList(terrain, message);
        if (!terrainList) return Fail(message);
    }
    // The input points into objectList and terrainList, so both must outlive the compile call. An
    // empty terrain path leaves the pointer null, which turns the background check off.
    vorn::RoomSourceInput in;
    in.Text = *text;
    in.FileName = input;
    in.Code = code;
    in.Objects = &*objectList;
    in.Terrain = terrainList ? &*terrainList : nullptr;
    const auto compiled = vorn::CompileRoomSource(in);
    if (!compiled) return Refused(compiled.Error());
    // Listing comes after a successful compile, so the numbers shown are the final ones. Without
    // an output path the run ends before encoding.
    if (list) List(*compiled);
    if (out.empty()) return 0;
    const auto bytes = vorn::EncodeCompiledRoom(compiled->Room);
    if (!bytes) return Fail(input + ": " + bytes.Error().Message);
    if (!WriteOut(out, *bytes)) return Fail(out + ": cannot be written");
    return 0;
}
