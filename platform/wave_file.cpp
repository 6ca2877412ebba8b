/*
 * Walks the chunks of a RIFF/WAVE file until it reaches "data", taking the sample layout from "fmt
 * " on the way. The frame count is worked out from the size in the "data" header, so no sample is
 * read. Any failed read or unsupported value ends the walk with nullopt.
 */
#include "platform/wave_file.h"

#include <array>
#include <fstream>

namespace vorn {

namespace {

// Lowest byte first, whatever the machine's own order: 44 AC 00 00 gives 0xAC44 = 44100.
std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::optional<TWaveFormat> ReadWaveFormat(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff.data() + 8), 4) != "WAVE")
        return std::nullopt;

    TWaveFormat format;
    bool haveFormat = false;
    int blockAlign = 0;
    // Chunks follow one another; a bounded walk so a hostile file cannot loop forever.
    for (int chunk = 0; chunk < 64; ++chunk) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
        const std::string_view id(reinterpret_cast<char*>(head.data()), 4);
        const std::uint32_t size = Le32(head.data() + 4);
        if (id == "fmt ") {
            // The fields used below fill the first 16 bytes, and `body` holds 1024; a size outside
            // that range would leave fields unread or overrun the array.
            if (size < 16 || size > 1024) return std::nullopt;
            std::array<unsigned char, 1024> body{};
            if (!in.read(reinterpret_cast<char*>(body.data()), size)) return std::nullopt;
            if (Le16(body.data()) != 1) return std::nullopt;  // PCM only
            format.Channels = Le16(body.data() + 2);
            format.SampleRate = static_cast<int>(Le32(body.data() + 4));
            blockAlign = Le16(body.data() + 12);
            format.BitsPerSample = Le16(body.data() + 14);
            if (format.Channels < 1 || format.SampleRate < 1 || blockAlign < 1 ||
                (format.BitsPerSample != 8 && format.BitsPerSample != 16))
                return std::nullopt;
            haveFormat = true;
            // Chunks start at even offsets, so an odd size is followed by one padding byte.
            if (size % 2 == 1) in.ignore(1);
        } else if (id == "data") {
            // Without "fmt " first, blockAlign is still 0 and the division below would be by zero.
            if (!haveFormat) return std::nullopt;
            // blockAlign is the size of one sample across all channels: 176400 bytes of 16-bit
            // stereo, 4 bytes each, make 44100 frames.
            format.Frames = size / static_cast<std::uint32_t>(blockAlign);
            return format;
        } else {
            // The sum is made in the wider signed type, so a size of 0xFFFFFFFF plus its padding
            // byte does not wrap to 0.
            in.ignore(static_cast<std::streamsize>(size) + size % 2);
            if (!in) return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace vorn
