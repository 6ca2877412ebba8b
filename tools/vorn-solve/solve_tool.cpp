/*
 * Searches a room for a solution and reports the outcome as JSON. SolveToolMain turns the command
 * line into a SolveToolInput, RunSolveTool does the work without printing anything, and its
 * SolveToolOutput comes back with the result, the messages and the exit status. Only the JSON goes
 * to standard output; warnings, errors and the readable summary go to standard error, so the
 * output can be piped.
 */
#include "tools/vorn-solve/solve_tool.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/cli/cli.h"
#include "platform/paths.h"
#include "platform/text_files.h"
#include "solver/room_input.h"
#include "tools/vorn-replay/intro_choice.h"

namespace vorn {

// Without a value the run cannot go on and error holds the reason. A warning is passed on
// separately and does not stop the search.
std::optional<std::vector<std::string>> IntroForRoom(const SolveToolInput& input,
                                                     std::string& error, std::string& warning) {
    return ChooseIntroText(IntroChoice{input.Intro, input.Data, input.NoIntro}, "vorn-solve", error,
                           warning);
}

SolveToolOutput RunSolveTool(const SolveToolInput& input) {
    SolveToolOutput output;
    const std::optional<std::vector<std::string>> intro =
        IntroForRoom(input, output.Error, output.Warning);
    // The early returns here and below fill in Error at most and leave ExitCode and Json as
    // SolveToolOutput initialises them.
    if (!intro) return output;
    const SolverRoom room = LoadSolverRoom(input.Room);
    if (!room.Room) {
        output.Error = "vorn-solve: " + room.Error;
        return output;
    }
    // Comes after the null check, since it looks inside the loaded room.
    if (room.Room->Ants.empty()) {
        output.Error = "vorn-solve: the room has no ant";
        return output;
    }
    const StepAdapter adapter(*room.Room, *intro);
    SolveOptions options;
    options.MaxSeconds = input.MaxSeconds;
    options.Threads = input.Threads;
    options.ImproveSeconds = input.ImproveSeconds;
    output.Result = Solve(adapter, options);
    const SolveResult& r = output.Result;
    nlohmann::json json;
    json["solved"] = r.Solved;
    json["steps"] = r.Steps;
    json["pushes"] = r.Pushes;
    json["solutionText"] = r.SolutionText;
    json["nodes"] = r.Nodes;
    // Rounds to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235.
    json["seconds"] = std::round(r.Seconds * 1000) / 1000;
    json["optimal"] = r.Optimal;
    json["unsolvable"] = r.Unsolvable;
    output.Json = json.dump();
    // Status 1 covers both a room proven unsolvable and a search that gave up; the "unsolvable"
    // field tells them apart.
    output.ExitCode = r.Solved ? 0 : 1;
    return output;
}

int SolveToolMain(int argc, char** argv) {
    const auto command = vorn::NewCommandLine(
        "Searches a room for a solution with the game's own rules and prints it as JSON: "
        "solved, steps, pushes, solutionText (a move text vorn-replay plays), nodes, seconds "
        "and optimal (true only when no shorter solution exists). Exit status: 0 solved, 1 "
        "proven unsolvable or given up, 2 unusable input.");
    CLI::App& app = *command;
    std::string room, intro, data;
    bool json = false, noIntro = false;
    double seconds = 60;
    // Taken from the solver's own options, so that without --improve-seconds the tool searches as
    // the solver does by default.
    double improve = SolveOptions{}.ImproveSeconds;
    int threads = 4;
    app.add_option("ROOM", room, "compiled room file or .usr script")->required();
    // Only drops the summary line; a warning is still printed.
    app.add_flag("--json", json, "print only the JSON object (the default prints it too)");
    app.add_option("--max-seconds", seconds, "give up after this long (default 60)")
        ->check(CLI::PositiveNumber);
    app.add_option("--improve-seconds", improve,
                   "after each shorter solution, look this long for a shorter one still (or "
                   "as long again as it took; default 1)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--threads", threads, "search threads, 1 to 4 (default 4)")
        ->check(CLI::Range(1, 4));
    auto* introOption = app.add_option(
        "--intro", intro, "a text file to steer the walking objects instead of the game's intro");
    // Kept so that --intro can exclude it: a command line with both is refused while parsing.
    auto* noIntroOption =
        app.add_flag("--no-intro", noIntro, "search without any intro text steering the walkers");
    introOption->excludes(noIntroOption);
    app.add_option("--data", data,
                   "the DATA folder whose intro text steers the walkers (default: the DATA "
                   "beside the program)");
    if (const auto code = vorn::ParseCommandLine(app, argc, argv)) return *code == 0 ? 0 : 2;
    SolveToolInput input;
    input.Room = room;
    input.MaxSeconds = seconds;
    input.Threads = threads;
    input.ImproveSeconds = improve;
    // Assigned only when given, so that a missing option stays distinct from an empty path when
    // the intro is chosen; the same goes for --data.
    if (!intro.empty()) input.Intro = intro;
    if (!data.empty()) input.Data = data;
    input.NoIntro = noIntro;
    const SolveToolOutput output = RunSolveTool(input);
    if (!output.Warning.empty()) std::cerr << output.Warning << "\n";
    // Unusable input prints its reason and no JSON, so a reader of standard output gets nothing to
    // parse.
    if (output.ExitCode == 2) {
        std::cerr << output.Error << "\n";
        return 2;
    }
    if (!json) {
        const SolveResult& r = output.Result;
        // Three outcomes: solved, with a note when no shorter solution exists; proven to have
        // none; or out of time, which proves nothing about the room.
        std::cerr << (r.Solved ? "solved in " + std::to_string(r.Steps) + " steps" +
                                     (r.Optimal ? " (fewest possible)" : "")
                      : r.Unsolvable ? std::string("no solution exists")
                                     : std::string("no solution found in time"))
                  << ", " << r.Nodes << " positions, " << r.Seconds << " s\n";
    }
    std::cout << output.Json << "\n";
    return output.ExitCode;
}

}  // namespace vorn
