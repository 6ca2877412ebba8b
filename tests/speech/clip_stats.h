// What a spoken clip sounds like, measured by sox: its length, its level over the whole clip
// and over its words alone (the pauses left out, as the build measures it), its loudest peak
// and the median pitch of its voiced parts.
#pragma once

#include <filesystem>

namespace vorn::testing {

struct TClipStats {
    bool Measured = false;  // sox could read the clip
    double Seconds = 0;
    double Level = 0;       // RMS, dB of full scale
    double WordsLevel = 0;  // RMS of the words alone, dB of full scale
    double Peak = 0;        // dB of full scale
    double Pitch = 0;       // Hz, 0 when no part of the clip is voiced
};

TClipStats ClipStats(const std::filesystem::path& clip);

// Only the levels and the length (no pitch): quicker, for measuring every clip of the pack.
TClipStats ClipLevels(const std::filesystem::path& clip);

}  // namespace vorn::testing
