// vorn-fontgen: turns a TrueType/OpenType font into the game's bitmap-font record, and draws a
// sample of a font record for review.
//   vorn-fontgen build OUT.vtd --font FILE --size PX --chars CHARS.txt [--name NAME]
//   vorn-fontgen sample OUT.png FONT.vtd --text SAMPLE.txt [--name NAME]
//   vorn-fontgen page OUT.png FONT.vtd --text TEXT.txt [--scale 224] [--width 789]
#include <iostream>
#include <string>

#include "platform/cli/cli.h"
#include "tools/vorn-fontgen/font_raster.h"
#include "tools/vorn-fontgen/font_sample.h"

int main(int argc, char** argv) {
    const auto command = vorn::NewCommandLine(
        "Makes the game's bitmap font from a scalable font, and draws font samples.");
    CLI::App& app = *command;
    // Exactly one subcommand is required, which lets the last branch below stand for "page"
    // without a test.
    app.require_subcommand(1);

    std::string out;
    std::string fontFile;
    std::string charsFile;
    // One variable serves --name in all three subcommands; since a single one runs, they can share
    // it and its default.
    std::string name = "MUFFERAWFONT";
    int size = 0;
    CLI::App* build =
        vorn::AddSubcommand(app, "build", "Rasterise FONT into a font record in OUT.vtd");
    build->add_option("OUT", out, "the archive to write (replaced atomically)")->required();
    build->add_option("--font", fontFile, "the scalable font file")->required();
    build->add_option("--size", size, "pixel size (em height) to rasterise at")
        ->required()
        ->check(CLI::Range(6, 128));
    build
        ->add_option("--chars", charsFile,
                     "UTF-8 file whose characters the font must have besides the game's set")
        ->required();
    build->add_option("--name", name, "record name");

    // Shared by "sample" and "page", which take the same picture, archive and text arguments.
    std::string png;
    std::string archive;
    std::string textFile;
    CLI::App* sample =
        vorn::AddSubcommand(app, "sample", "Draw the lines of SAMPLE.txt with a font");
    sample->add_option("OUT", png, "the PNG to write")->required();
    sample->add_option("FONT", archive, "the archive holding the font record")->required();
    sample->add_option("--text", textFile, "UTF-8 lines to draw")->required();
    sample->add_option("--name", name, "record name");

    int scale = 256;
    int width = 789;
    CLI::App* page =
        vorn::AddSubcommand(app, "page", "Draw a bilingual text as the screens draw it");
    page->add_option("OUT", png, "the PNG to write")->required();
    page->add_option("FONT", archive, "the archive holding the font record")->required();
    page->add_option("--text", textFile, "bilingual UTF-8 text, English|Czech per line")
        ->required();
    // DrawTextPage divides by the scale, so the lower limit also keeps 0 out. At 64 a panel of 789
    // is drawn 3156 pixels wide before it is shrunk.
    page->add_option("--scale", scale, "font scale in 1/256")->check(CLI::Range(64, 1024));
    page->add_option("--width", width, "width of the panel the lines are centred on")
        ->check(CLI::Range(16, 4096));
    page->add_option("--name", name, "record name");

    // A value here ends the program with that exit code, before any file is read or written.
    // Otherwise the variables bound above are now filled.
    if (const auto code = vorn::ParseCommandLine(app, argc, argv)) return *code;

    std::string error;
    bool ok = false;
    // A subcommand converts to true when it was the one given on the command line.
    if (*build) {
        // The braces fill TFontBuildRequest by position, so their order must follow its fields; a
        // swap of two strings would still compile.
        ok = vorn::BuildFontArchive({fontFile, size, charsFile, name}, out, error);
    } else if (*sample) {
        ok = vorn::DrawFontSample(archive, name, textFile, png, error);
    } else {
        ok = vorn::DrawTextPage(archive, name, textFile, scale, width, png, error);
    }
    // The text in `error` is printed here alone, with the program's name in front.
    if (!ok) {
        std::cerr << "vorn-fontgen: " << error << '\n';
        return 1;
    }
    return 0;
}
