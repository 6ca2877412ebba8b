/*
 * Feeds the frame reader byte streams built in memory and compares its counts or its exact error
 * text. A frame here is a header followed by zeros, which is enough because the reader looks at
 * headers and lengths but not at the audio. Each frame's length is written out by hand, so the
 * reader's length formula is checked against independent numbers.
 */
#include "tests/speech/mp3_frames.h"

#include <gtest/gtest.h>

namespace vorn::testing {
namespace {

// One layer III frame: header bytes for the version, the bitrate and rate indices and the
// padding bit, then zeros to the frame's length.
std::vector<std::uint8_t> Frame(int version, int bitrateIndex, int rateIndex, int padding,
                                std::size_t length, bool mono = true) {
    // The length must be at least 4, since the header is written over the first four bytes.
    // Frame(2, 4, 0, 0, 104) starts with FF F3 40 C0.
    std::vector<std::uint8_t> f(length, 0);
    f[0] = 0xFF;
    f[1] = std::uint8_t(0xE0 | (version << 3) | (1 << 1) | 1);
    f[2] = std::uint8_t((bitrateIndex << 4) | (rateIndex << 2) | (padding << 1));
    f[3] = mono ? 0xC0 : 0x00;
    return f;
}

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(Mp3Frames, CountsFramesOfEachVersion) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int frames;
        int rate;
        std::int64_t samples;
    };
    const Case cases[] = {
        // MPEG-2, 32 kbit/s, 22050 Hz: 72 * 32000 / 22050 = 104 bytes, 105 with padding.
        {"mpeg2", Join({Frame(2, 4, 0, 0, 104), Frame(2, 4, 0, 1, 105)}), 2, 22050, 1152},
        // MPEG-1, 128 kbit/s, 44100 Hz: 417 bytes.
        {"mpeg1", Join({Frame(3, 9, 0, 0, 417)}), 1, 44100, 1152},
        // MPEG-2.5, 8 kbit/s, 8000 Hz: 72 bytes.
        {"mpeg2.5", Join({Frame(0, 1, 2, 0, 72), Frame(0, 1, 2, 0, 72), Frame(0, 1, 2, 0, 72)}), 3,
         8000, 1728},
    };
    for (const Case& c : cases) {
        const TMp3Result r = ReadMp3Frames(c.bytes);
        // Stops here on an error, because the lines below read through Summary.
        ASSERT_TRUE(r.Summary) << c.what << ": " << r.Error;
        EXPECT_EQ(r.Summary->Frames, c.frames) << c.what;
        EXPECT_EQ(r.Summary->SampleRate, c.rate) << c.what;
        EXPECT_EQ(r.Summary->Samples, c.samples) << c.what;
        EXPECT_EQ(r.Summary->Channels, 1) << c.what;
    }
}

TEST(Mp3Frames, SkipsTags) {
    // The size field says 5, so the frame starts at 10 + 5 = 15 and, once the 128 bytes at the end
    // are taken off, stops at 119.
    std::vector<std::uint8_t> id3v2 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5};
    std::vector<std::uint8_t> id3v1(128, ' ');
    id3v1[0] = 'T';
    id3v1[1] = 'A';
    id3v1[2] = 'G';
    const TMp3Result r = ReadMp3Frames(Join({id3v2, Frame(2, 4, 0, 0, 104), id3v1}));
    ASSERT_TRUE(r.Summary) << r.Error;
    EXPECT_EQ(r.Summary->Frames, 1);
}

TEST(Mp3Frames, RefusesWhatIsNotWholeFrames) {
    const auto good = Frame(2, 4, 0, 0, 104);
    auto noSync = good;
    noSync[1] = 0x00;
    auto layerTwo = good;
    layerTwo[1] = std::uint8_t(0xE0 | (2 << 3) | (2 << 1) | 1);
    auto cut = Join({good, good});
    // 207 bytes remain, so the second frame has 103 of the 104 bytes its header calls for.
    cut.pop_back();
    // Five bytes are enough to pass the check for a whole header, so the missing sync is what gets
    // reported.
    std::vector<std::uint8_t> junkAfter = Join({good, {0x12, 0x34, 0x56, 0x78, 0x9A}});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, "no frames"},
        {"no sync", noSync, "byte 0: no frame sync"},
        {"layer II", layerTwo, "byte 0: not a layer III frame header"},
        {"cut", cut, "byte 104: the last frame is cut off"},
        {"junk", junkAfter, "byte 104: no frame sync"},
        {"rate change", Join({good, Frame(2, 4, 1, 0, 96)}), "byte 104: the sample rate changes"},
        {"free format", Frame(2, 0, 0, 0, 104), "byte 0: not a layer III frame header"},
    };
    for (const Case& c : cases) {
        const TMp3Result r = ReadMp3Frames(c.bytes);
        EXPECT_FALSE(r.Summary) << c.what;
        EXPECT_EQ(r.Error, c.error) << c.what;
    }
}

}  // namespace
}  // namespace vorn::testing
