// vorn-texts: the game's start-up text files.
//   vorn-texts scramble SOURCE.txt OUT.vpk   check a bilingual UTF-8 source, write the game's file
//   vorn-texts show FILE.vpk                 print a scrambled file as UTF-8 lines
#include <iostream>

#include "platform/cli/cli.h"
#include "platform/text_files.h"
#include "tools/vorn-texts/text_scramble.h"

// Runs one subcommand and returns 0 on success, or 1 after a message on the error stream when a
// file cannot be read, fails its check or cannot be written.
int main(int argc, char** argv) {
    const auto command =
        vorn::NewCommandLine("Checks, scrambles and shows the game's bilingual start-up texts.");
    CLI::App& app = *command;
    // One subcommand has to be given, which is why the code after the scramble branch can take
    // show for granted.
    app.require_subcommand(1);
    std::string source;
    std::string out;
    CLI::App* scramble = vorn::AddSubcommand(app, "scramble", "Check SOURCE and write OUT");
    scramble->add_option("SOURCE", source, "bilingual UTF-8 text, English|Czech per line")
        ->required();
    scramble->add_option("OUT", out, "the scrambled Windows-1250 file (replaced atomically)")
        ->required();
    std::string file;
    CLI::App* show = vorn::AddSubcommand(app, "show", "Print FILE unscrambled, as UTF-8");
    show->add_option("FILE", file, "a scrambled text file")->required();
    // The options are bound to the strings above, which hold their values only after this call. A
    // returned code ends the run before any file is touched.
    if (const auto code = vorn::ParseCommandLine(app, argc, argv)) return *code;

    if (*scramble) {
        const auto bytes = vorn::ReadWholeFile(source);
        if (!bytes) {
            std::cerr << "vorn-texts: " << source << ": cannot be read\n";
            return 1;
        }
        // The check comes before the write, so a faulty source leaves OUT as it was.
        // ScrambleTextFile does not check its lines itself.
        const auto lines = vorn::CheckTextSource(*bytes, source);
        if (!lines) {
            std::cerr << "vorn-texts: " << lines.Error().Describe() << '\n';
            return 1;
        }
        if (const auto written = vorn::WriteFileAtomic(out, vorn::ScrambleTextFile(*lines));
            !written) {
            std::cerr << "vorn-texts: " << out << ": " << written.Error().Describe() << '\n';
            return 1;
        }
        return 0;
    }
    const auto bytes = vorn::ReadWholeFile(file);
    if (!bytes) {
        std::cerr << "vorn-texts: " << file << ": cannot be read\n";
        return 1;
    }
    // The contents are not checked here: a file that was never scrambled is printed as whatever
    // unscrambling makes of it.
    for (const std::string& line : vorn::UnscrambleTextFile(*bytes)) std::cout << line << '\n';
    return 0;
}
