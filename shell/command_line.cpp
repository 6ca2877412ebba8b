/*
 * Sorts program arguments into options and a first plain parameter, and interprets two such
 * values: a data folder path and a speech switch. SplitCommandLine asks OptionTakesValue whether
 * the next argument belongs to the option before it; single-dash words such as "-nospeech" fall
 * through to FirstParameter, the form KeepSpeechPacked tests.
 */
#include "shell/command_line.h"

#include <array>
#include <string_view>

#include "platform/text_encoding.h"

namespace vorn {

bool OptionTakesValue(const std::string& option) {
    static constexpr std::array<std::string_view, 4> withValue = {"--script", "--room", "--data",
                                                                  "--screenshot"};
    for (std::string_view name : withValue)
        if (option == name) return true;
    return false;
}

TCommandLine SplitCommandLine(const std::vector<std::string>& arguments) {
    TCommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "-h" is the one short option: whoever types it wants the help, not the game.
        if ((argument.rfind("--", 0) == 0 && argument.size() > 2) || argument == "-h") {
            line.Options.push_back(argument);
            // The value is taken whatever it looks like: "--room --data x" gives --room the value
            // "--data" and leaves x as a plain parameter. A value option that comes last is stored
            // alone.
            if (OptionTakesValue(argument) && i + 1 < arguments.size())
                line.Options.push_back(arguments[++i]);
            continue;
        }
        // Later plain parameters are dropped; a bare "--" counts as plain.
        if (!line.FirstParameter) line.FirstParameter = argument;
    }
    return line;
}

std::filesystem::path DataFolderOption(const std::filesystem::path& data) {
    // Empty stays empty rather than being resolved against the current directory.
    if (data.empty()) return data;
    std::filesystem::path folder = std::filesystem::absolute(data).lexically_normal();
    // "DIR/" names the same folder as "DIR": its last part is then empty.
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
        folder = folder.parent_path();
    return folder;
}

bool KeepSpeechPacked(const std::optional<std::string>& firstParameter) {
    if (!firstParameter) return false;
    static constexpr std::array<std::string_view, 8> switches = {
        "-nospeech", "-nomp3", "/nospeech", "/nomp3", "\\nospeech", "\\nomp3", "nospeech", "nomp3"};
    const std::string lower = LowerCaseCzech(*firstParameter);
    for (std::string_view name : switches)
        if (lower == name) return true;
    return false;
}

}  // namespace vorn
