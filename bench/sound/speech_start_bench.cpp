// Starting the 70 s map help clip: the time the game's thread spends in loading and playing it
// (the decoding runs beside it), against the decoding itself.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/sdl_sound_device.h"
#include "platform/sdl/sdl_speech_device.h"

namespace {

const std::filesystem::path LongClip = std::filesystem::path(VORN_CLIPS_DIR) / "AntHelp0_2.mp3";

// Times only the load and play calls. The mixer is declared before the speech device, so it is
// opened first and destroyed last.
void StartOnTheGameThread(benchmark::State& state) {
    vorn::SdlSoundDevice mixer;
    vorn::SdlSpeechDevice speech;
    if (!mixer.Ready() || !std::filesystem::exists(LongClip)) {
        state.SkipWithError("no mixer or no built clip");
        return;
    }
    for (auto _ : state) {
        const std::int32_t sample = speech.SampleLoad(LongClip);
        const std::int32_t play = speech.PlaySample(sample);
        benchmark::DoNotOptimize(play);
        // With the clock stopped, the decoding is waited out before the sample is freed, so it
        // cannot run on into the next timed start.
        state.PauseTiming();
        speech.WaitForDecoding();
        speech.SampleFree(sample);
        state.ResumeTiming();
    }
}
// A fixed count is needed because the library otherwise repeats until the timed part adds up, and
// each short start drags a whole untimed decoding along.
BENCHMARK(StartOnTheGameThread)->Unit(benchmark::kMillisecond)->Iterations(10);

// Mix_LoadWAV converts to the opened device's format, so a mixer must exist although nothing is
// played.
void DecodeWhole(benchmark::State& state) {
    vorn::SdlSoundDevice mixer;
    if (!mixer.Ready() || !std::filesystem::exists(LongClip)) {
        state.SkipWithError("no mixer or no built clip");
        return;
    }
    for (auto _ : state) {
        Mix_Chunk* chunk = Mix_LoadWAV(LongClip.string().c_str());
        benchmark::DoNotOptimize(chunk);
        Mix_FreeChunk(chunk);
    }
}
BENCHMARK(DecodeWhole)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
