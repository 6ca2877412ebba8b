#pragma once
// The command lines of the game and the tools, over CLI11. CLI11 is header-only: each file that
// builds or parses a CLI::App compiles the whole parser, help and configuration code again,
// which made every tool's main take many seconds to compile. Making, parsing and the
// subcommands go through here, so that code is compiled once (platform/cli/cli.cpp) and a main
// compiles only the options it declares.

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

// A command line with its description; NAME is the program's name in the help when given.
std::unique_ptr<CLI::App> NewCommandLine(std::string description, std::string name = "");

// A subcommand of APP (owned by APP).
CLI::App* AddSubcommand(CLI::App& app, std::string name, std::string description);

// Parses ARGV: nothing when the program goes on; otherwise the help, the version or the error
// has been printed and the value is CLI11's exit code for it (0 after --help or --version).
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv);
// The same for arguments given last first, as CLI11 takes them in a vector.
std::optional<int> ParseCommandLine(CLI::App& app, std::vector<std::string> reversedArguments);

}  // namespace vorn
