/*
 * Walks the chunks of a RIFF/WAVE header until it reaches the sample data, and works out the
 * length from the data chunk's stated size. The walk is a template over a small source with Read
 * and Skip, so a file on disk and bytes in memory go through the same checks. The format chunk has
 * to come before the data chunk, because the frame count is divided by a value found there.
 */
#include "platform/wave_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace vorn {

namespace {

// Built byte by byte, so the result does not depend on the machine's byte order: 44 AC 00 00 gives
// 0xAC44, which is 44100.
std::uint32_t Le32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Where the header is read from: a stream over the file, or bytes in memory.
class FileSource {
  public:
    explicit FileSource(const std::filesystem::path& file) : in_(file, std::ios::binary) {}
    bool Open() const { return static_cast<bool>(in_); }
    bool Read(unsigned char* to, std::size_t count) {
        return static_cast<bool>(
            in_.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(count)));
    }
    bool Skip(std::uint64_t count) {
        in_.ignore(static_cast<std::streamsize>(count));
        return static_cast<bool>(in_);
    }

  private:
    std::ifstream in_;
};

class BytesSource {
  public:
    explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
    bool Read(unsigned char* to, std::size_t count) {
        if (count > bytes_.size()) return false;
        std::memcpy(to, bytes_.data(), count);
        bytes_.remove_prefix(count);
        return true;
    }
    bool Skip(std::uint64_t count) {
        // Skipping past the end succeeds as a stream's ignore does; the next read fails.
        bytes_.remove_prefix(
            static_cast<std::size_t>(std::min<std::uint64_t>(count, bytes_.size())));
        return true;
    }

  private:
    // Only a view that shrinks as it is read: the caller's bytes must outlive the source.
    std::string_view bytes_;
};

template <typename Source>
std::optional<TWaveFormat> WaveFormatFrom(Source& in) {
    std::array<unsigned char, 12> riff{};
    if (!in.Read(riff.data(), riff.size())) return std::nullopt;
    if (std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff.data() + 8), 4) != "WAVE")
        return std::nullopt;

    TWaveFormat format;
    bool haveFormat = false;
    int blockAlign = 0;
    // Chunks follow one another; a bounded walk so a hostile file cannot loop forever.
    for (int chunk = 0; chunk < 64; ++chunk) {
        std::array<unsigned char, 8> head{};
        if (!in.Read(head.data(), head.size())) return std::nullopt;
        const std::string_view id(reinterpret_cast<char*>(head.data()), 4);
        const std::uint32_t size = Le32(head.data() + 4);
        if (id == "fmt ") {
            // The fields below reach up to byte 15, so 16 bytes are the least that will do; the
            // upper bound is the size of the buffer.
            if (size < 16 || size > 1024) return std::nullopt;
            std::array<unsigned char, 1024> body{};
            if (!in.Read(body.data(), size)) return std::nullopt;
            if (Le16(body.data()) != 1) return std::nullopt;  // PCM only
            format.Channels = Le16(body.data() + 2);
            format.SampleRate = static_cast<int>(Le32(body.data() + 4));
            blockAlign = Le16(body.data() + 12);
            format.BitsPerSample = Le16(body.data() + 14);
            // A sample rate too large for int has turned negative in the cast and is refused here.
            // Refusing a zero blockAlign keeps the division for Frames valid.
            if (format.Channels < 1 || format.SampleRate < 1 || blockAlign < 1 ||
                (format.BitsPerSample != 8 && format.BitsPerSample != 16))
                return std::nullopt;
            haveFormat = true;
            // Chunks start at even offsets, so an odd-sized one is followed by a padding byte that
            // its size does not count.
            if (size % 2 == 1) in.Skip(1);
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            // The size is taken from the chunk's head, without reading the samples: 176400 bytes
            // at 4 bytes per frame (16-bit stereo) make 44100 frames.
            format.Frames = size / static_cast<std::uint32_t>(blockAlign);
            return format;
        } else {
            // The sum is made in 64 bits; in 32 bits the size 0xFFFFFFFF plus its padding byte
            // would wrap to 0.
            if (!in.Skip(std::uint64_t{size} + size % 2)) return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<TWaveFormat> ReadWaveFormat(const std::filesystem::path& file) {
    FileSource in(file);
    if (!in.Open()) return std::nullopt;
    return WaveFormatFrom(in);
}

std::optional<TWaveFormat> ParseWaveFormat(std::string_view bytes) {
    BytesSource in(bytes);
    return WaveFormatFrom(in);
}

}  // namespace vorn
