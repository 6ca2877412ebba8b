// The command line: the game's own options all begin with "--"; of everything else only the
// first parameter is looked at, and only for the speech switches.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

struct TCommandLine {
    // Our options with their values, in the order given (for the option parser).
    std::vector<std::string> Options;
    // The first parameter that is not one of ours; nullopt when there is none.
    std::optional<std::string> FirstParameter;
};

// Options of ours (everything that begins with "--", and "-h") are kept for the option parser.
// Options of ours that take a value in the next argument (unless written "--name=value").
bool OptionTakesValue(const std::string& option);

// Splits the arguments after the program name.
TCommandLine SplitCommandLine(const std::vector<std::string>& arguments);

// A DATA folder given on the command line as one plain absolute path: "DIR", "DIR/" and
// "./DIR//" all name the same folder, and the folder above it is its parent. Empty stays empty.
std::filesystem::path DataFolderOption(const std::filesystem::path& data);

// True when the first parameter is one of the eight speech switches ("nospeech" or "nomp3",
// with "-", "/", "\" or nothing in front, in any case): the speech pack then stays packed and
// every clip the game asks for is simply not there.
bool KeepSpeechPacked(const std::optional<std::string>& firstParameter);

}  // namespace vorn
