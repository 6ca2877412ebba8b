// vorn-pack: makes, lists and unpacks the game's pack files.
//   vorn-pack create PACK FILE...   a pack of the files, each under its own file name
//   vorn-pack list PACK             one line per entry: data size and name
//   vorn-pack extract PACK DIR      unpack into DIR
#include <filesystem>
#include <iostream>

#include "platform/cli/cli.h"
#include "shell/packs.h"

int main(int argc, char** argv) {
    const auto command =
        vorn::NewCommandLine("Makes, lists and unpacks the game's pack files (.vpk, .vrm, .vdt).");
    CLI::App& app = *command;
    app.require_subcommand(1);

    std::string pack;
    std::vector<std::string> files;
    std::string dir;

    CLI::App* create = vorn::AddSubcommand(app, "create", "Write PACK holding the FILEs in order");
    create->add_option("PACK", pack, "the pack to write")->required();
    create->add_option("FILE", files, "files to put in, each under its own file name")->required();

    CLI::App* list = vorn::AddSubcommand(app, "list", "Print each entry's data size and name");
    list->add_option("PACK", pack, "the pack to read")->required()->check(CLI::ExistingFile);

    CLI::App* extract = vorn::AddSubcommand(app, "extract", "Unpack PACK into DIR");
    extract->add_option("PACK", pack, "the pack to read")->required()->check(CLI::ExistingFile);
    extract->add_option("DIR", dir, "the folder to unpack into")
        ->required()
        ->check(CLI::ExistingDirectory);

    if (const auto code = vorn::ParseCommandLine(app, argc, argv)) return *code;

    vorn::Result<void, vorn::PackError> done;
    if (*create) {
        std::vector<std::filesystem::path> paths(files.begin(), files.end());
        done = vorn::CreatePack(pack, paths);
    } else if (*list) {
        std::vector<vorn::PackEntryInfo> entries;
        done = vorn::ListPack(pack, entries);
        for (const vorn::PackEntryInfo& e : entries) std::cout << e.Size << ' ' << e.Name << '\n';
    } else if (*extract) {
        done = vorn::ExtractPack(pack, dir);
    }
    if (!done) {
        std::cerr << "vorn-pack: " << done.Error().Text() << '\n';
        return 1;
    }
    return 0;
}
