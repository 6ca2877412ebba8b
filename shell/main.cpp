// The entry: reads the command line, then runs the game.
//
//   vorn --room FILE [--window] [--script FILE]   a room in the room screen
//   vorn --room FILE --headless --script FILE     the same without a window
//
// The first parameter may also be one of the game's speech switches ("nospeech", "-nomp3", ...);
// our own options all begin with "--" and never count as that parameter.

#include <CLI/CLI.hpp>

#include "shell/session.h"

int main(int argc, char** argv) {
    CLI::App app{"V.O.R.N., a puzzle game of four ants"};
    vorn::TSessionOptions options;
    std::string room;
    std::string script;
    std::string data;
    std::vector<std::string> legacy;
    auto* window =
        app.add_flag("--window", options.Window, "play in a window instead of the whole screen");
    auto* headless =
        app.add_flag("--headless", options.Headless, "run without a window (needs --script)");
    app.add_option("--script", script,
                   "follow a script of timed input; the clock moves 20 ms a tick")
        ->check(CLI::ExistingFile);
    app.add_option("--room", room, "open this compiled room or custom room script")
        ->check(CLI::ExistingFile);
    app.add_option("--data", data, "the DATA folder to read (default: beside the program)")
        ->check(CLI::ExistingDirectory);
    app.add_option("switch", legacy, "nospeech / nomp3 (keeps the game silent)");
    window->excludes(headless);
    CLI11_PARSE(app, argc, argv);
    options.Room = room;
    options.Script = script;
    options.Data = data;
    return vorn::RunSession(options);
}
