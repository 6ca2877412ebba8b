// The twelve wave effects in Routines.vpk: the names, sample rates and sample sizes of the
// game's wave list, mono PCM, short, and actually audible.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/text_files.h"
#include "platform/wave_file.h"
#include "sound/wave_effects.h"
#include "tests/content/data_files.h"

namespace vorn {
namespace {

// Holds the built wave effects, the sound code's list and the recipes to one expected table. The
// first test unpacks the archive, reads each file's header and lets Peak scan its samples, so
// format, length and loudness come from the built files. The second opens no wave file and
// compares the table with WaveList and with each recipe's text; Looped and Limit are checked only
// there. A changed rate or sample size therefore has to change in the table, the list, the recipe
// and the built file together.
struct WaveRow {
    const char* Name;
    int Rate;
    int Bits;
    bool Looped;
    int Limit;
};
// The rows stand in the order of WaveList, since the second test pairs the two by index.
constexpr WaveRow Table[] = {
    {"Chroust", 22050, 8, false, 1},   {"Klik", 11025, 8, false, 1},
    {"Klikaklika", 11025, 8, true, 1}, {"Move", 22050, 8, false, 1},
    {"Step", 22050, 8, false, 1},      {"Note1", 2000, 8, false, 1},
    {"Note2", 2000, 8, false, 1},      {"Note3", 2000, 8, false, 1},
    {"Note4", 2000, 8, false, 1},      {"Tongue", 22050, 16, false, 1},
    {"Plop", 22050, 8, false, 2},      {"BednaChroust", 22050, 16, false, 1},
};

// The peak of the samples, 0 to 1, from the file's "data" chunk.
double Peak(const std::string& bytes, int bits) {
    // Skips the 12-byte RIFF header; after it come chunks, each with a four-byte id and a
    // four-byte size.
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::string id = bytes.substr(pos, 4);
        std::uint32_t size = 0;
        // The size is stored low byte first, so the loop begins at the high byte: 44 AC 00 00
        // becomes 0xAC44, or 44100.
        for (int i = 3; i >= 0; --i)
            size = size << 8 |
                   static_cast<unsigned char>(bytes[pos + 4 + static_cast<std::size_t>(i)]);
        if (id == "data") {
            double peak = 0;
            // A size that runs past the end of the file is cut to the bytes present, and the loop
            // leaves out a half sample at the end.
            const std::size_t end = std::min(bytes.size(), pos + 8 + size);
            for (std::size_t i = pos + 8; i + (bits / 8) <= end;
                 i += static_cast<std::size_t>(bits / 8)) {
                double v = 0;
                if (bits == 8) {
                    // Eight-bit samples are unsigned with silence at 128: 0 gives -1.0 and 255
                    // gives 127 / 128.
                    v = (static_cast<unsigned char>(bytes[i]) - 128) / 128.0;
                } else {
                    // Sixteen-bit samples are signed, low byte first; the cast brings back the
                    // sign, so 00 C0 is -16384 and gives -0.5.
                    const auto s =
                        static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
                    v = s / 32768.0;
                }
                peak = std::max(peak, std::fabs(v));
            }
            return peak;
        }
        // A chunk of odd size is followed by a pad byte its size leaves out: size 5 moves on by 8
        // + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    // Without a data chunk the peak is 0, which fails the loudness check.
    return 0;
}

TEST(WaveEffects, EveryWaveHasTheFormatOfTheWaveList) {
    const std::filesystem::path folder = testing::UnpackedCopy("GRAPHICS/Routines.vpk");
    for (const WaveRow& row : Table) {
        SCOPED_TRACE(row.Name);
        const std::filesystem::path file = folder / (std::string(row.Name) + ".wav");
        const auto format = ReadWaveFormat(file);
        ASSERT_TRUE(format) << "not a readable PCM wave";
        EXPECT_EQ(format->SampleRate, row.Rate);
        EXPECT_EQ(format->BitsPerSample, row.Bits);
        EXPECT_EQ(format->Channels, 1);
        // At 2000 Hz the two limits below mean more than 20 and fewer than 3000 frames.
        const double seconds = static_cast<double>(format->Frames) / row.Rate;
        EXPECT_GT(seconds, 0.01);
        EXPECT_LT(seconds, 1.5) << "effects are short";
        const double peak = Peak(ReadWholeFile(file).value_or(""), row.Bits);
        EXPECT_GT(peak, 0.3) << "too quiet to hear";
        EXPECT_LE(peak, 1.0);
    }
    std::filesystem::remove_all(folder);
}

// Loop setting and copy limit are the sound code's business, but the recipes say them too:
// the two must agree with each other and with the list.
TEST(WaveEffects, RecipesAndTheSoundCodeAgreeOnLoopsAndLimits) {
    ASSERT_EQ(WaveList.size(), std::size(Table));
    for (std::size_t i = 0; i < WaveList.size(); ++i) {
        const WaveRow& row = Table[i];
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(WaveList[i].Name, row.Name);
        EXPECT_EQ(WaveList[i].SampleRate, row.Rate);
        EXPECT_EQ(WaveList[i].Bits, row.Bits);
        EXPECT_EQ(WaveList[i].Looped, row.Looped);
        EXPECT_EQ(WaveList[i].MaxPlaying, row.Limit);
        const auto recipe = ReadAnsiLines(std::filesystem::path(VORN_SOURCE_DIR) /
                                          "content/sounds" / (std::string(row.Name) + ".wave"));
        ASSERT_TRUE(recipe);
        // Compares whole lines, so "limit 1" is not satisfied by "limit 10".
        const auto has = [&](const std::string& line) {
            return std::find(recipe->begin(), recipe->end(), line) != recipe->end();
        };
        EXPECT_TRUE(has("rate " + std::to_string(row.Rate)));
        EXPECT_TRUE(has("bits " + std::to_string(row.Bits)));
        EXPECT_TRUE(has(std::string("loop ") + (row.Looped ? "yes" : "no")));
        EXPECT_TRUE(has("limit " + std::to_string(row.Limit)));
    }
}

}  // namespace
}  // namespace vorn
