/*
 * Measures a clip by running sox in a shell and reading what it prints. ClipLevels picks its
 * numbers out of two text reports, one on the whole clip and one with the silences cut; ClipStats
 * starts from that result and adds the pitch, worked out here from samples sox decodes to 8000 Hz
 * mono. A sox run that prints nothing useful ends as Measured false or a pitch of 0, not as an
 * exception.
 */
#include "tests/speech/clip_stats.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vorn::testing {
namespace {

// Returns what the command printed, or an empty string if it could not be started. Reading by
// count keeps zero bytes, which the raw samples contain.
std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[512];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

// The value after "<key>" in sox's "stats" report; false when it is missing.
bool StatsValue(const std::string& report, const std::string& key, double& value) {
    const auto at = report.find(key);
    if (at == std::string::npos) return false;
    try {
        value = std::stod(report.substr(at + key.size()));
    } catch (...) {
        return false;
    }
    return true;
}

// Median pitch by autocorrelation: 40 ms frames at 8000 Hz, lags of 50 to 500 Hz; a frame
// counts as voiced when it is loud enough and its best lag repeats at least half its energy.
double MedianPitch(const std::vector<std::int16_t>& samples) {
    constexpr int kRate = 8000, kFrame = 320, kMinLag = 16, kMaxLag = 160;
    std::vector<double> pitches;
    // The bound keeps x[i + lag] inside the samples, so a clip of 480 samples or fewer yields no
    // frame. Frames overlap by half.
    for (std::size_t start = 0; start + kFrame + kMaxLag < samples.size(); start += kFrame / 2) {
        const std::int16_t* x = samples.data() + start;
        double energy = 0;
        for (int i = 0; i < kFrame; ++i) energy += double(x[i]) * x[i];
        // Skips frames whose RMS is below 1000 of 32768, about -30 dB.
        if (energy < kFrame * 1000.0 * 1000.0) continue;
        double best = 0;
        int bestLag = 0;
        for (int lag = kMinLag; lag < kMaxLag; ++lag) {
            double c = 0;
            for (int i = 0; i < kFrame; ++i) c += double(x[i]) * x[i + lag];
            if (c > best) best = c, bestLag = lag;
        }
        if (bestLag > 0 && best > 0.5 * energy) pitches.push_back(double(kRate) / bestLag);
    }
    if (pitches.empty()) return 0;
    std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
    return pitches[pitches.size() / 2];
}

}  // namespace

TClipStats ClipLevels(const std::filesystem::path& clip) {
    TClipStats stats;
    const std::string sox = std::string(VORN_SOX) + " '" + clip.string() + "' -n ";
    // The stats report goes to standard error, hence the redirection.
    const std::string whole = Run(sox + "stats 2>&1");
    const std::string words = Run(sox + "silence 1 0.02 1% -1 0.1 1% stats 2>&1");
    stats.Measured = StatsValue(whole, "Length s", stats.Seconds) &&
                     StatsValue(whole, "RMS lev dB", stats.Level) &&
                     StatsValue(whole, "Pk lev dB", stats.Peak) &&
                     StatsValue(words, "RMS lev dB", stats.WordsLevel);
    return stats;
}

TClipStats ClipStats(const std::filesystem::path& clip) {
    TClipStats stats = ClipLevels(clip);
    const std::string raw = Run(std::string(VORN_SOX) + " '" + clip.string() +
                                "' -t raw -L -r 8000 -e signed -b 16 -c 1 - 2>/dev/null");
    std::vector<std::int16_t> samples(raw.size() / 2);
    // Low byte first; the unsigned casts stop a byte such as 0xF0 from spreading its sign over the
    // high byte.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(std::uint8_t(raw[2 * i]) | (std::uint8_t(raw[2 * i + 1]) << 8));
    stats.Pitch = MedianPitch(samples);
    return stats;
}

}  // namespace vorn::testing
