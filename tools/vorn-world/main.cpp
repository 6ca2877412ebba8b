// vorn-world: writes and lists the world file.
//   vorn-world build TABLE -o World.vdt [--keep-unlocks OLD]
//       the world file of the rooms in TABLE (docs/world-table.md); with --keep-unlocks the
//       rooms the player unlocked in OLD (matched by code) stay unlocked
//   vorn-world list World.vdt [--progress World.sol] [--json]
//       one table line per room: index; code; name; x,y; requirements; unlocked
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/cli/cli.h"
#include "platform/text_files.h"
#include "rooms/world.h"
#include "rooms/world_table.h"

namespace {

namespace fs = std::filesystem;
using vorn::TMistnost;

// Prints the message and gives the exit code 1, so that callers can write "return Fail(...)".
int Fail(const std::string& message) {
    std::cerr << "vorn-world: " << message << "\n";
    return 1;
}

// The rooms of a world file, or a message.
std::optional<std::vector<TMistnost>> ReadWorld(const std::string& path, std::string& message) {
    // On failure the result is empty and message says why; on success message is left alone. The
    // caller decides whether that is fatal: List stops, Build only warns.
    std::optional<std::string> bytes = vorn::ReadWholeFile(path);
    if (!bytes) {
        message = path + ": cannot be read";
        return std::nullopt;
    }
    vorn::WorldParse parsed = vorn::ParseWorldFile(*bytes, path);
    if (parsed.Error) {
        message = parsed.Error->Describe();
        return std::nullopt;
    }
    return parsed.Rooms;
}

// Reads and checks everything before the output is written, so a failure on the way leaves outPath
// untouched. Because the old file is read in full before that write, oldPath and outPath may name
// the same file, which rebuilds a world in place.
int Build(const std::string& tablePath, const std::string& outPath, const std::string& oldPath) {
    std::optional<std::string> text = vorn::ReadWholeFile(tablePath);
    if (!text) return Fail(tablePath + ": cannot be read");
    vorn::WorldTable table = vorn::ParseWorldTable(*text, tablePath);
    if (table.Error) return Fail(table.Error->Describe());
    if (table.Rooms.empty()) return Fail(tablePath + ": the table holds no room");
    // An empty path means the option was not given. A file that does not exist is passed over
    // without a warning, so the same command also serves for the first build.
    if (!oldPath.empty() && fs::exists(oldPath)) {
        std::string message;
        std::optional<std::vector<TMistnost>> old = ReadWorld(oldPath, message);
        // The player's old file is damaged: build anyway, nothing more can be kept from it.
        if (!old) {
            std::cerr << "vorn-world: warning: unlocks not kept: " << message << "\n";
        } else {
            // Changes the table's rooms in place, so it has to run before they are turned into
            // bytes below.
            vorn::KeepUnlocks(table.Rooms, *old);
        }
    }
    std::string bytes;
    if (const auto stored = vorn::WorldFileBytes(table.Rooms, bytes); !stored) {
        vorn::Error error = stored.Error();
        error.File = tablePath;
        error.Line = 0;
        return Fail(error.Describe());
    }
    if (const auto written = vorn::WriteFileAtomic(outPath, bytes); !written)
        return Fail(written.Error().Describe());
    return 0;
}

// Prints the rooms in file order, as JSON or as table lines. The best counts appear only when a
// progress path was given, so output without one has no "best" at all rather than a made-up count.
int List(const std::string& worldPath, const std::string& progressPath, bool json) {
    std::string message;
    std::optional<std::vector<TMistnost>> rooms = ReadWorld(worldPath, message);
    if (!rooms) return Fail(message);
    const bool withProgress = !progressPath.empty();
    if (withProgress) {
        std::optional<std::string> progress = vorn::ReadWholeFile(progressPath);
        // ReadWholeFile gives an empty result both for a missing file and for one that cannot be
        // read; the exists test tells them apart. Only a file that is there but unreadable is an
        // error.
        if (!progress && fs::exists(progressPath)) return Fail(progressPath + ": cannot be read");
        // A missing progress file is passed on as nullopt, and the best counts are still printed
        // afterwards. The view points into progress, which outlives the call.
        vorn::ApplyProgress(*rooms,
                            progress ? std::optional<std::string_view>(*progress) : std::nullopt);
    }
    if (json) {
        nlohmann::json out = nlohmann::json::array();
        for (size_t i = 0; i < rooms->size(); ++i) {
            const TMistnost& room = (*rooms)[i];
            // The index is the room's position in the file, counted from 0, the same number that
            // the table lines get.
            nlohmann::json entry = {{"index", i},
                                    {"code", room.Code},
                                    {"name", room.Name},
                                    {"x", room.MapX},
                                    {"y", room.MapY},
                                    {"requires", room.Requires},
                                    {"unlocked", room.Unlocked}};
            if (withProgress) entry["best"] = room.BestSteps;
            out.push_back(std::move(entry));
        }
        std::cout << out.dump(2) << "\n";
        return 0;
    }
    for (size_t i = 0; i < rooms->size(); ++i) {
        // The line comes without its line end, which leaves room to append the best count: a room
        // with 120 steps ends in "; best 120".
        std::cout << vorn::WorldTableLine((*rooms)[i], i);
        if (withProgress) std::cout << "; best " << (*rooms)[i].BestSteps;
        std::cout << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto command =
        vorn::NewCommandLine("Writes and lists the world file (World.vdt) of the game.");
    CLI::App& app = *command;
    app.require_subcommand(1);

    // These are bound to the options below and filled by the parse, so they must stay alive until
    // it is done.
    std::string table;
    std::string out;
    std::string old;
    std::string world;
    std::string progress;
    bool json = false;

    CLI::App* build =
        vorn::AddSubcommand(app, "build", "Write the world file of the rooms in TABLE");
    build->add_option("TABLE", table, "the readable room table (docs/world-table.md)")
        ->required()
        ->check(CLI::ExistingFile);
    build->add_option("-o,--output", out, "the world file to write")->required();
    // Unlike TABLE, this path has no ExistingFile check, because Build accepts a file that is not
    // there.
    build->add_option("--keep-unlocks", old,
                      "an earlier world file whose unlocked rooms stay unlocked (skipped when "
                      "it does not exist)");

    CLI::App* list =
        vorn::AddSubcommand(app, "list", "Print one table line per room of a world file");
    list->add_option("WORLD", world, "the world file to read")
        ->required()
        ->check(CLI::ExistingFile);
    // Also left unchecked here: List itself sorts out a missing progress file from an unreadable
    // one.
    list->add_option("--progress", progress, "a progress file (World.sol) for the best counts");
    list->add_flag("--json", json, "print JSON instead of table lines");

    if (const auto code = vorn::ParseCommandLine(app, argc, argv)) return *code;
    // With one subcommand required, a run that is not build must be list.
    if (*build) return Build(table, out, old);
    return List(world, progress, json);
}
