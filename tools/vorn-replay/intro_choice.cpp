/*
 * Settles the intro text by trying the sources in a fixed order; one the player named fails with
 * an error when it cannot be read, while the default folder only causes a warning and an empty
 * text.
 */
#include "tools/vorn-replay/intro_choice.h"

#include "platform/paths.h"
#include "platform/text_files.h"
#include "tools/vorn-replay/replay_tool.h"

namespace vorn {

std::optional<std::vector<std::string>> ChooseIntroText(const IntroChoice& choice,
                                                        const std::string& tool, std::string& error,
                                                        std::string& warning) {
    // Tested first, so it wins over the other two fields. An empty list is a valid answer; only
    // nullopt means failure.
    if (choice.NoIntro) return std::vector<std::string>{};
    if (choice.Intro) {
        std::optional<std::vector<std::string>> lines = ReadPlayerLines(*choice.Intro);
        if (!lines) error = tool + ": cannot read the intro text " + choice.Intro->string();
        return lines;
    }
    const std::filesystem::path data =
        choice.Data ? *choice.Data : ShippedDataFolder(TGameFolder::FromExecutable());
    std::optional<std::vector<std::string>> lines = ReadBuiltIntro(data);
    if (lines) return lines;
    // Only a folder the player named makes a missing text an error.
    if (choice.Data) {
        error = tool + ": no intro text in " + (*choice.Data / "Data.vdt").string();
        return std::nullopt;
    }
    warning = tool +
              ": the game's intro text was not found (no DATA/Data.vdt beside the program); "
              "walking objects may go other ways than in the game. Give --data DIR or "
              "--intro FILE.";
    return std::vector<std::string>{};
}

}  // namespace vorn
