/*
 * Builds command lines and turns CLI11's parse exceptions into an optional exit code for the
 * caller.
 */
#include "platform/cli/cli.h"

#include <utility>

namespace vorn {

std::unique_ptr<CLI::App> NewCommandLine(std::string description, std::string name) {
    return std::make_unique<CLI::App>(std::move(description), std::move(name));
}

CLI::App* AddSubcommand(CLI::App& app, std::string name, std::string description) {
    return app.add_subcommand(std::move(name), std::move(description));
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version requests arrive here as exceptions too, so a caller must test whether
        // the optional holds a value, not whether the code is nonzero.
        return app.exit(error);
    }
    return std::nullopt;
}

std::optional<int> ParseCommandLine(CLI::App& app, std::vector<std::string> reversedArguments) {
    try {
        app.parse(reversedArguments);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    return std::nullopt;
}

}  // namespace vorn
