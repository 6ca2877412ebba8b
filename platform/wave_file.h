#pragma once
// Reads the format of a RIFF/WAVE file without decoding its samples.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vorn {

struct TWaveFormat {
    int SampleRate = 0;
    int Channels = 0;
    int BitsPerSample = 0;
    std::uint32_t Frames = 0;  // samples per channel
};

// Empty for a missing file, a file that is not PCM WAVE, or a broken header.
std::optional<TWaveFormat> ReadWaveFormat(const std::filesystem::path& file);
// The same from the file's first bytes (the header; the samples need not be there).
std::optional<TWaveFormat> ParseWaveFormat(std::string_view bytes);

}  // namespace vorn
