// The entry: reads the command line, then runs the game.
//
//   vorn [nospeech] [--window]                    the game
//   vorn --window|--headless --script FILE        the game following timed input
//   vorn --room FILE [--window] [--script FILE]   a room in the room screen
//   vorn --room FILE --headless --script FILE     the same without a window
//
// The first parameter may also be one of the game's speech switches ("nospeech", "-nomp3", ...);
// our own options all begin with "--" and never count as that parameter.

#include <algorithm>

#include "platform/cli/cli.h"
#include "platform/heap_limits.h"
#include "shell/command_line.h"
#include "shell/game.h"
#include "shell/session.h"

int main(int argc, char** argv) {
    vorn::LimitHeapGrowth();  // before any thread: speech clips go back to the system
    const vorn::TCommandLine line =
        vorn::SplitCommandLine(std::vector<std::string>(argv + 1, argv + argc));

    const auto command = vorn::NewCommandLine("V.O.R.N., a puzzle game of four ants", "vorn");
    CLI::App& app = *command;
    app.set_version_flag("--version", std::string("vorn ") + VORN_VERSION);
    bool windowed = false;
    bool headlessRun = false;
    std::string room;
    std::string script;
    std::string data;
    auto* window =
        app.add_flag("--window", windowed, "play in a window instead of the whole screen");
    auto* headless =
        app.add_flag("--headless", headlessRun, "run without a window (needs --script)");
    app.add_option("--script", script,
                   "follow a script of timed input; the clock moves 20 ms a tick")
        ->check(CLI::ExistingFile);
    app.add_option("--room", room, "open this compiled room or custom room script")
        ->check(CLI::ExistingFile);
    app.add_option("--data", data, "the DATA folder to read (default: beside the program)")
        ->check(CLI::ExistingDirectory);
    app.footer(
        "A first parameter nospeech or nomp3 (with -, / or \\ in front, or nothing) keeps "
        "the game silent.");
    bool reportFirstFrame = false;
    bool integerScale = false;
    app.add_flag("--integer-scale", integerScale,
                 "scale the picture by whole numbers only, for sharp pixels");
    app.add_flag("--report-first-frame", reportFirstFrame,
                 "say \"first frame\" on standard error once the first frame is shown");
    window->excludes(headless);
    // CLI11 takes the arguments last first.
    std::vector<std::string> options(line.Options.rbegin(), line.Options.rend());
    if (const auto code = vorn::ParseCommandLine(app, options)) return *code;
    if (!room.empty()) {
        vorn::TSessionOptions session;
        session.Window = windowed;
        session.Headless = headlessRun;
        session.Room = room;
        session.Script = script;
        session.Data = vorn::DataFolderOption(data);
        return vorn::RunSession(session);
    }
    vorn::TGameOptions game;
    game.Window = windowed;
    game.Headless = headlessRun;
    game.Script = script;
    game.Data = vorn::DataFolderOption(data);
    game.FirstParameter = line.FirstParameter;
    game.ReportFirstFrame = reportFirstFrame;
    game.IntegerScale = integerScale;
    return vorn::RunGame(game);
}
