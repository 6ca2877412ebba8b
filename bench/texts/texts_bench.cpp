// How much the game pays for a game path and for its texts.
//   ResolveGamePath on a folder of 200 files: an existing file in the right case, one in another
//   case, and a missing one (the drawing asks for a saved game every frame).
//   Cp1250ToUtf8 / Utf8ToCp1250 of a 60-line text file, UpperCaseCzech and PickField of a
//   subtitle (done for every text drawn).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "render/texts.h"

namespace {

namespace fs = std::filesystem;

struct TFolder {
    TFolder() {
        base = fs::temp_directory_path() / ("vorn-bench-texts-" + std::to_string(getpid()));
        fs::create_directories(base / "DATA" / "LEVELS");
        for (int i = 0; i < 200; ++i) {
            std::ofstream(base / "DATA" / "LEVELS" / ("Room" + std::to_string(i) + ".vpk")) << "x";
        }
    }
    ~TFolder() { fs::remove_all(base); }
    fs::path base;
};

TFolder& Folder() {
    static TFolder folder;
    return folder;
}

void ResolveExisting(benchmark::State& state) {
    const vorn::TGameFolder folder{Folder().base};
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorn::ResolveGamePath(folder, "DATA\\LEVELS\\Room150.vpk"));
    }
}
BENCHMARK(ResolveExisting);

void ResolveOtherCase(benchmark::State& state) {
    const vorn::TGameFolder folder{Folder().base};
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorn::ResolveGamePath(folder, "data\\levels\\ROOM150.VPK"));
    }
}
BENCHMARK(ResolveOtherCase);

void ResolveMissing(benchmark::State& state) {
    const vorn::TGameFolder folder{Folder().base};
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorn::GameFileExists(folder, "DATA\\LEVELS\\Kapka.sav"));
    }
}
BENCHMARK(ResolveMissing);

std::string SampleText() {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "Příliš žluťoučký kůň úpěl ďábelské ódy, řádek " + std::to_string(i) + "\r\n";
    return text;
}

void ToUtf8(benchmark::State& state) {
    const std::string ansi = vorn::Utf8ToCp1250(SampleText());
    for (auto _ : state) benchmark::DoNotOptimize(vorn::Cp1250ToUtf8(ansi));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ansi.size()));
}
BENCHMARK(ToUtf8);

void ToCp1250(benchmark::State& state) {
    const std::string utf8 = SampleText();
    for (auto _ : state) benchmark::DoNotOptimize(vorn::Utf8ToCp1250(utf8));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(ToCp1250);

void PickAndCapitalise(benchmark::State& state) {
    const vorn::TLanguageState czech{vorn::LanguageCzech};
    const std::string line =
        "I wonder what the boss would say about this room.|Zajímalo by mě, co by na tuhle "
        "místnost řekl šéf.";
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorn::UpperCaseCzech(vorn::PickLanguage(line, czech)));
    }
}
BENCHMARK(PickAndCapitalise);

}  // namespace

BENCHMARK_MAIN();
