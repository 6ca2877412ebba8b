/*
 * Turns game events into PlayWave calls, each with a wave name and a playing rate. LoadWaveList
 * registers the waves and prepares the rates that the play routines later ask for, so the two must
 * agree. PlayCrunch sets a flag in the shared effects state that PlayStep and PlayMove read;
 * nothing here clears it.
 */
#include "sound/wave_effects.h"

#include <string>

namespace vorn {

namespace {

// Gives 0 for a name outside the list, which PlayNote and PlayNamedWave take as the sign to play
// nothing.
int RateOf(std::string_view name) {
    for (const TWaveInfo& info : WaveList)
        if (info.Name == name) return info.SampleRate;
    return 0;
}

bool Fast(bool replayRunning, bool replayFinished) {
    return replayRunning || replayFinished;
}

}  // namespace

int LoadWaveList(SoundDevice& device, const std::filesystem::path& folder) {
    int loaded = 0;
    for (const TWaveInfo& info : WaveList) {
        TWaveLoad load;
        load.Name = std::string(info.Name);
        load.File = folder / (load.Name + ".wav");
        load.Looped = info.Looped;
        load.MaxPlaying = info.MaxPlaying;
        // NormalEffectRate is prepared only by way of the listed rate, so the waves played at it
        // must be listed at 22050. Step ends up with 22050 and 33075, Tongue with 22050 alone.
        load.PreparedRates = {info.SampleRate};
        // The routines that speed up in replays ask for the fast rate too.
        if (info.Name == "Chroust" || info.Name == "Plop" || info.Name == "Step" ||
            info.Name == "Move")
            load.PreparedRates.push_back(FastEffectRate);
        if (info.Name == "Klik") load.PreparedRates = {ClickRate};
        // A failed load only lowers the count, and the loop goes on to the next wave.
        if (device.LoadWave(load)) ++loaded;
    }
    return loaded;
}

void PlayClick(SoundDevice& device) {
    device.PlayWave("Klik", ClickRate);
}

void PlayCrunch(SoundDevice& device, TEffectsState& effects, bool replayRunning,
                bool replayFinished) {
    // From here on steps and moves given the same state play at 33075, even outside a replay.
    // Plops take no state and are unaffected.
    effects.CrunchActive = true;
    device.PlayWave("Chroust",
                    Fast(replayRunning, replayFinished) ? FastEffectRate : NormalEffectRate);
}

void PlayPlop(SoundDevice& device, bool replayRunning, bool replayFinished) {
    device.PlayWave("Plop",
                    Fast(replayRunning, replayFinished) ? FastEffectRate : NormalEffectRate);
}

void PlayStep(SoundDevice& device, const TEffectsState& effects, bool replayRunning,
              bool replayFinished) {
    device.PlayWave("Step", Fast(replayRunning, replayFinished) || effects.CrunchActive
                                ? FastEffectRate
                                : NormalEffectRate);
}

void PlayMove(SoundDevice& device, const TEffectsState& effects, bool replayRunning,
              bool replayFinished) {
    device.PlayWave("Move", Fast(replayRunning, replayFinished) || effects.CrunchActive
                                ? FastEffectRate
                                : NormalEffectRate);
}

void PlayNote(SoundDevice& device, int row) {
    // Stopping comes before the lookup, so a row such as 5, which has no wave, still cuts off the
    // note before it.
    for (std::string_view note : {"Note1", "Note2", "Note3", "Note4"}) device.StopWave(note);
    const std::string name = "Note" + std::to_string(row);
    const int rate = RateOf(name);
    if (rate > 0) device.PlayWave(name, rate);
}

void PlayNamedWave(SoundDevice& device, std::string_view name) {
    const int rate = RateOf(name);
    if (rate > 0) device.PlayWave(name, rate);
}

void StopAllEffects(SoundDevice& device) {
    // Walking the list also reaches the looped Klikaklika, and a wave added to the list is covered
    // without a change here.
    for (const TWaveInfo& info : WaveList) device.StopWave(info.Name);
}

}  // namespace vorn
