/*
 * Plays a move text in a room through the game's rules without a window and reports the result as
 * JSON and an exit code. ReplayToolMain turns the command line into a ReplayToolInput;
 * RunReplayTool checks it, picks the intro text, builds the game state and its headless
 * surroundings, then starts and runs the replay. Outcome writes the final state out.
 * ChooseIntroText, called from here, comes back to ReadBuiltIntro for the text inside the game's
 * pack.
 */
#include "tools/vorn-replay/replay_tool.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "game/dialog.h"
#include "game/game_state.h"
#include "game/moves.h"
#include "game/replay_driver.h"
#include "game/scripted_rooms.h"
#include "platform/cli/cli.h"
#include "platform/headless_kit.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "platform/text_files.h"
#include "rooms/random_source.h"
#include "rooms/scramble.h"
#include "shell/packs.h"
#include "sound/number_words.h"
#include "tools/vorn-replay/intro_choice.h"

namespace vorn {

namespace {

// The room's companion files are looked up beside the room file; nothing is ever written.
class ToolFiles final : public IGameFiles {
  public:
    explicit ToolFiles(std::filesystem::path folder) : folder_{std::move(folder), {}, {}} {}

    // Only paths starting with exactly "DATA\" are redirected: all folders are cut off and the
    // bare name is looked up beside the room, so "DATA\Sub\Extra.txt" becomes "Extra.txt" there.
    // An empty result means not found; other paths come back unchanged.
    std::string RealPath(const std::string& path) override {
        std::string name = path;
        const std::size_t cut = name.find_last_of("\\/");
        if (name.rfind("DATA\\", 0) != 0) return path;
        if (cut != std::string::npos) name = name.substr(cut + 1);
        const std::optional<std::filesystem::path> real = ResolveGamePath(folder_, name);
        return real ? real->string() : std::string();
    }
    bool Exists(const std::string& path) override {
        // With an error code the check returns false for a path it cannot examine instead of
        // throwing.
        std::error_code error;
        const std::string real = RealPath(path);
        return !real.empty() && std::filesystem::is_regular_file(real, error);
    }
    std::optional<std::string> ReadFirstLine(const std::string& path) override {
        const std::optional<std::string> bytes = ReadWholeFile(RealPath(path));
        if (!bytes) return std::nullopt;
        const std::vector<std::string> lines = SplitLines(*bytes);
        // A file without lines gives an empty string, so callers can tell it from an unreadable
        // one, which gives nullopt.
        return lines.empty() ? std::string() : lines.front();
    }
    bool WriteLine(const std::string&, std::string_view) override { return false; }

  private:
    TGameFolder folder_;
};

bool IsScript(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // The cast matters: tolower is undefined for negative char values. "Room.USR" counts as a
    // script too.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".usr";
}

// The outcome as one JSON object, written directly: keys in sorted order and no blanks, the
// form nlohmann's dump() gives, without building a document of maps for a few numbers.
std::string Outcome(const GameState& game, bool solved, std::int64_t ticks) {
    std::string out;
    out.reserve(256 + 32 * game.room.Objects.size());
    const auto number = [&out](std::int64_t n) { out += std::to_string(n); };
    const auto flag = [&out](bool b) { out += b ? "true" : "false"; };
    // A new key has to be put in at its sorted place by hand; "solutionText" precedes "solved"
    // because u sorts before v.
    out += "{\"ants\":[";
    for (std::size_t i = 0; i < game.room.Ants.size(); ++i) {
        const TAnt& ant = game.room.Ants[i];
        out += i == 0 ? "[" : ",[";
        for (const std::int64_t n :
             {std::int64_t{HeroNumber(ant.Hero)}, std::int64_t{ant.X}, std::int64_t{ant.Y},
              static_cast<std::int64_t>(ant.Facing), std::int64_t{ant.Held}}) {
            // Right after the opening bracket no comma is due; later the last character is a
            // digit, so one is added, as in [1,5,7,0,0].
            if (out.back() != '[') out += ',';
            number(n);
        }
        out += ']';
    }
    out += "],\"leavesEaten\":";
    number(game.moves.LeavesEaten);
    out += ",\"lost\":";
    flag(game.moves.LostTime != 0);
    out += ",\"meals\":";
    number(game.lbb.LbbEndingCount);
    out += ",\"objects\":[";
    for (std::size_t i = 0; i < game.room.Objects.size(); ++i) {
        const TObjekt& object = game.room.Objects[i];
        out += i == 0 ? "{\"cells\":[" : ",{\"cells\":[";
        for (std::size_t c = 0; c < object.Cells.size(); ++c) {
            const TObjektCell& cell = object.Cells[c];
            out += c == 0 ? "[" : ",[";
            number(cell.DX);
            out += ',';
            number(cell.DY);
            out += ',';
            number(static_cast<std::int64_t>(cell.Arrow));
            out += ']';
        }
        out += "],\"kind\":";
        number(object.Kind);
        out += ",\"x\":";
        number(object.X);
        out += ",\"y\":";
        number(object.Y);
        out += '}';
    }
    out += "],\"solutionText\":";
    // The one text: escaped by the JSON library itself.
    out += nlohmann::json(game.room.SolutionText).dump();
    out += ",\"solved\":";
    flag(solved);
    out += ",\"steps\":";
    number(game.room.StepCount);
    out += ",\"ticks\":";
    number(ticks);
    out += '}';
    return out;
}

// The DATA folder the game beside this program reads.

}  // namespace

// Gives nullopt alike when the pack is missing, cannot be listed, has no intro entry or ends too
// early; ChooseIntroText decides whether that is an error.
std::optional<std::vector<std::string>> ReadBuiltIntro(const std::filesystem::path& dataFolder) {
    const std::optional<std::filesystem::path> pack =
        ResolveGamePath(TGameFolder{dataFolder, {}, {}}, "Data.vdt");
    if (!pack) return std::nullopt;
    std::vector<PackEntryInfo> entries;
    if (!ListPack(*pack, entries)) return std::nullopt;
    for (const PackEntryInfo& entry : entries) {
        if (LowerCaseCzech(entry.Name) != "intro.vpk") continue;
        std::ifstream in(*pack, std::ios::binary);
        // The offset points at the entry's head, so the data starts PackEntryHead bytes further
        // on.
        in.seekg(entry.Offset + static_cast<std::int64_t>(PackEntryHead));
        std::string bytes(static_cast<std::size_t>(entry.Size), '\0');
        if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
        // As the game reads its scrambled texts: Windows-1250 lines, each scrambled on its own.
        std::vector<std::string> lines;
        // The order matters: the line is trimmed before ScrambleLine sees it, and converted last,
        // because the scramble works on Windows-1250 bytes and UTF-8 would turn a Czech letter
        // into two.
        for (const std::string& line : SplitLines(bytes))
            lines.push_back(Cp1250ToUtf8(ScrambleLine(TrimText(line))));
        return lines;
    }
    return std::nullopt;
}

// Returns on bad input fill Error and leave ExitCode as constructed; ReplayToolMain prints Error
// only when that code is 2.
ReplayToolOutput RunReplayTool(const ReplayToolInput& input) {
    ReplayToolOutput output;
    std::error_code error;
    if (!std::filesystem::is_regular_file(input.Room, error)) {
        output.Error = "vorn-replay: no room file " + input.Room.string();
        return output;
    }
    std::string moves;
    // Moves given as text win over a file, and an empty text still counts as given.
    if (input.Moves) {
        moves = *input.Moves;
    } else if (input.MovesFile) {
        const std::optional<std::string> bytes = ReadWholeFile(*input.MovesFile);
        if (!bytes) {
            output.Error = "vorn-replay: cannot read the move file " + input.MovesFile->string();
            return output;
        }
        // Only the first line holds the moves; a file without lines plays none.
        const std::vector<std::string> lines = SplitLines(*bytes);
        if (!lines.empty()) moves = lines.front();
    } else {
        output.Error = "vorn-replay: give a move file or --moves TEXT";
        return output;
    }

    GameState game;
    // Error and Warning are filled directly in the output. A warning does not stop the run, which
    // goes on with an empty intro.
    const std::optional<std::vector<std::string>> intro =
        ChooseIntroText(IntroChoice{input.Intro, input.Data, input.NoIntro}, "vorn-replay",
                        output.Error, output.Warning);
    if (!intro) return output;
    game.texts.IntroText = *intro;
    // Made absolute because a bare file name has an empty parent_path, and ToolFiles needs the
    // room's folder below.
    const std::filesystem::path room = std::filesystem::absolute(input.Room, error);
    TMistnost userEntry;
    userEntry.Name = "User created room";
    // A script is entered under its full path as the user entry; a compiled room goes in first
    // under its bare stem, with the user entry after it. Either way the room to play has index 0.
    if (IsScript(room)) {
        userEntry.Code = room.string();
        game.room.Rooms = {userEntry};
        game.room.CurrentRoom = 0;
    } else {
        TMistnost entry;
        entry.Code = room.stem().string();
        entry.Name = entry.Code;
        game.room.Rooms = {entry, userEntry};
        game.room.CurrentRoom = 0;
    }

    THeadlessKit kit;
    kit.SetRecording(false);
    THeadlessClock& clock = kit.TestClock();
    // The system's tick count is never 0 in practice; 0 means "not set" to the rules.
    clock.SetTickCount(1000000);
    // The seed is fixed, so the same moves draw the same random numbers on every run.
    SeededRandom random(1);
    ToolFiles files(room.parent_path());
    ReplayDrawing drawing(clock);
    // The rooms speak and act as in the game (without clips, each line lasts by its text).
    TFarewellSources farewell;
    farewell.StepsToWords = StepsToWords;
    farewell.DurationToWords = DurationToWords;
    // Read after SetTickCount, so the start tick comes from the clock as the replay uses it.
    farewell.StartTick = clock.GetTickCount();
    TDialog dialog(farewell);
    TScripts scripts;
    GameHooks hooks;
    // The hooks hold plain pointers to locals of this function, which must live until RunReplay
    // has returned.
    hooks.Draw = &drawing;
    hooks.Dialog = &dialog;
    hooks.Script = &scripts;
    TickContext context(kit, random, files, hooks);

    if (!StartRoomReplay(game, context, moves)) {
        output.Error = "vorn-replay: the room " + input.Room.string() + " does not load";
        return output;
    }
    const ReplayRun run = RunReplay(game, context, clock, drawing);
    output.Ticks = run.Ticks;
    output.Json = Outcome(game, run.Solved, run.Ticks);
    output.ExitCode = run.Solved ? 0 : 1;
    return output;
}

int ReplayToolMain(int argc, char** argv) {
    const auto command = vorn::NewCommandLine(
        "Plays a move text in a room through the game's own rules, without a window, "
        "and prints the outcome as JSON. Exit status: 0 solved, 1 not solved, 2 "
        "unusable input. The final room \"LBB\" counts as solved after its sixth meal.");
    CLI::App& app = *command;
    std::string room, movesFile, moves, intro, data;
    bool noIntro = false;
    app.add_option("ROOM", room, "compiled room file or .usr script")->required();
    auto* fileOption = app.add_option("MOVES", movesFile, ".sol or .sav file");
    auto* textOption = app.add_option("--moves", moves, "the move text itself");
    fileOption->excludes(textOption);
    auto* introOption = app.add_option(
        "--intro", intro, "a text file to steer the walking objects instead of the game's intro");
    auto* noIntroOption = app.add_flag(
        "--no-intro", noIntro,
        "play without any intro text (the walkers then go other ways than in the game)");
    // --data excludes neither option: beside --intro or --no-intro it is accepted, but
    // ChooseIntroText returns before looking at it.
    introOption->excludes(noIntroOption);
    app.add_option("--data", data,
                   "the DATA folder whose intro text steers the walkers (default: the DATA "
                   "beside the program)");
    // Every parse failure becomes 2, because 1 already means "not solved".
    if (const auto code = vorn::ParseCommandLine(app, argc, argv)) return *code == 0 ? 0 : 2;
    ReplayToolInput input;
    input.Room = room;
    // Asks whether the option was given, not what it holds. With neither given both fields stay
    // unset, and RunReplayTool reports that.
    if (!textOption->empty())
        input.Moves = moves;
    else if (!fileOption->empty())
        input.MovesFile = movesFile;
    // Here the string itself is tested, so an empty path counts as not given.
    if (!intro.empty()) input.Intro = intro;
    if (!data.empty()) input.Data = data;
    input.NoIntro = noIntro;
    const ReplayToolOutput output = RunReplayTool(input);
    // Warnings go to the error stream, so standard output carries nothing but the JSON.
    if (!output.Warning.empty()) std::cerr << output.Warning << "\n";
    if (output.ExitCode == 2) {
        std::cerr << output.Error << "\n";
        return 2;
    }
    std::cout << output.Json << "\n";
    return output.ExitCode;
}

}  // namespace vorn
