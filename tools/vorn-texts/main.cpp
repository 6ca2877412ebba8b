// vorn-texts: the game's start-up text files.
//   vorn-texts scramble SOURCE.txt OUT.vpk   check a bilingual UTF-8 source, write the game's file
//   vorn-texts show FILE.vpk                 print a scrambled file as UTF-8 lines
#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/text_files.h"
#include "tools/vorn-texts/text_scramble.h"

int main(int argc, char** argv) {
    CLI::App app{"Checks, scrambles and shows the game's bilingual start-up texts."};
    app.require_subcommand(1);
    std::string source;
    std::string out;
    CLI::App* scramble = app.add_subcommand("scramble", "Check SOURCE and write OUT");
    scramble->add_option("SOURCE", source, "bilingual UTF-8 text, English|Czech per line")
        ->required();
    scramble->add_option("OUT", out, "the scrambled Windows-1250 file (replaced atomically)")
        ->required();
    std::string file;
    CLI::App* show = app.add_subcommand("show", "Print FILE unscrambled, as UTF-8");
    show->add_option("FILE", file, "a scrambled text file")->required();
    CLI11_PARSE(app, argc, argv);

    if (*scramble) {
        const auto bytes = vorn::ReadWholeFile(source);
        if (!bytes) {
            std::cerr << "vorn-texts: " << source << ": cannot be read\n";
            return 1;
        }
        vorn::TTextSourceError error;
        const auto lines = vorn::CheckTextSource(*bytes, source, error);
        if (!lines) {
            std::cerr << "vorn-texts: " << error.Describe() << '\n';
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
    for (const std::string& line : vorn::UnscrambleTextFile(*bytes)) std::cout << line << '\n';
    return 0;
}
