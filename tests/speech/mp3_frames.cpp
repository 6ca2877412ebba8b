/*
 * Steps over the tags at both ends of the bytes, then jumps from frame header to frame header by
 * the length each header implies, without decoding the audio. Every frame must begin exactly where
 * the previous one ended, so stray bytes show up as a missing sync at a known offset. The first
 * frame sets the sample rate and channel count, the later ones add to the totals, and the summary
 * is handed out only once the walk has reached the end.
 */
#include "tests/speech/mp3_frames.h"

#include <array>

namespace vorn::testing {

namespace {

// kbit/s by bitrate index; index 0 (free format) and 15 are not allowed.
constexpr std::array<int, 16> BitratesMpeg1 = {0,   32,  40,  48,  56,  64,  80,  96,
                                               112, 128, 160, 192, 224, 256, 320, 0};
constexpr std::array<int, 16> BitratesMpeg2 = {0,  8,  16, 24,  32,  40,  48,  56,
                                               64, 80, 96, 112, 128, 144, 160, 0};

std::string At(std::size_t offset, const std::string& what) {
    return "byte " + std::to_string(offset) + ": " + what;
}

}  // namespace

TMp3Result ReadMp3Frames(const std::vector<std::uint8_t>& bytes) {
    TMp3Result result;
    std::size_t pos = 0;
    std::size_t end = bytes.size();
    if (end >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        // The tag size is stored in four bytes of seven bits each, highest first: 0, 0, 2, 1 means
        // 2 * 128 + 1 = 257. It leaves out the ten header bytes, which are added below.
        const std::size_t size = (std::size_t(bytes[6] & 0x7F) << 21) |
                                 (std::size_t(bytes[7] & 0x7F) << 14) |
                                 (std::size_t(bytes[8] & 0x7F) << 7) | std::size_t(bytes[9] & 0x7F);
        pos = 10 + size;
    }
    if (end - pos >= 128 && bytes[end - 128] == 'T' && bytes[end - 127] == 'A' &&
        bytes[end - 126] == 'G') {
        end -= 128;
    }
    TMp3Summary summary;
    while (pos < end) {
        if (end - pos < 4) {
            result.Error = At(pos, "a frame header is cut off");
            return result;
        }
        const std::uint8_t* h = &bytes[pos];
        if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) {
            result.Error = At(pos, "no frame sync");
            return result;
        }
        const int version = (h[1] >> 3) & 3;  // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
        const int layer = (h[1] >> 1) & 3;    // 1 is layer III
        const int bitrateIndex = h[2] >> 4;
        const int rateIndex = (h[2] >> 2) & 3;
        const int padding = (h[2] >> 1) & 1;
        const int channelMode = h[3] >> 6;
        if (version == 1 || layer != 1 || rateIndex == 3 || bitrateIndex == 0 ||
            bitrateIndex == 15) {
            result.Error = At(pos, "not a layer III frame header");
            return result;
        }
        static constexpr int rates[3][3] = {
            {11025, 12000, 8000}, {22050, 24000, 16000}, {44100, 48000, 32000}};
        const bool mpeg1 = version == 3;
        const int rate = rates[mpeg1 ? 2 : version == 2 ? 1 : 0][rateIndex];
        const int kbit = (mpeg1 ? BitratesMpeg1 : BitratesMpeg2)[bitrateIndex];
        // The division must round down before the padding byte is added: 144 * 128 * 1000 / 44100
        // gives 417, or 418 with padding. The smallest result the tables allow is 24, so the walk
        // always moves on.
        const std::size_t length = std::size_t((mpeg1 ? 144 : 72) * kbit * 1000 / rate + padding);
        if (length > end - pos) {
            result.Error = At(pos, "the last frame is cut off");
            return result;
        }
        if (summary.Frames == 0) {
            summary.SampleRate = rate;
            summary.Channels = channelMode == 3 ? 1 : 2;
        } else if (rate != summary.SampleRate) {
            result.Error = At(pos, "the sample rate changes");
            return result;
        }
        ++summary.Frames;
        summary.Samples += mpeg1 ? 1152 : 576;
        pos += length;
    }
    if (summary.Frames == 0) {
        result.Error = "no frames";
        return result;
    }
    result.Summary = summary;
    return result;
}

}  // namespace vorn::testing
