// How long the packed tunes play: enough intro music for the whole first-start intro whichever
// tune comes first, twenty minutes of game tunes, an outro covered by any two of its tunes in a
// row (the player never plays one twice in a row), and a choice of tunes in the music room.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "midi_seconds.h"
#include "shell/packs.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// A file of one track, 96 ticks a quarter note; the events follow the track's head.
std::vector<unsigned char> OneTrack(const std::vector<unsigned char>& events) {
    std::vector<unsigned char> bytes = {
        'M', 'T', 'h', 'd', 0,   0,   0,   6, 0, 0, 0,
        1,   0,   96,  'M', 'T', 'r', 'k', 0, 0, 0, static_cast<unsigned char>(events.size())};
    bytes.reserve(bytes.size() + events.size());
    for (const unsigned char event : events) bytes.push_back(event);
    return bytes;
}

TEST(MidiSeconds, FollowsTheTempoMapToTheLastEvent) {
    const unsigned char end[] = {0xFF, 0x2F, 0};
    struct Case {
        const char* What;
        std::vector<unsigned char> Events;
        double Seconds;
    };
    const Case cases[] = {
        // Two quarter notes at the default 120 beats a minute.
        {"default tempo",
         {0, 0x90, 60, 100, 0x81, 0x40, 0x80, 60, 0, 0, end[0], end[1], end[2]},
         1.0},
        // A quarter at 120, then a tempo of 60 for one more quarter (running status for the
        // note off).
        {"tempo change",
         {0,    0x90, 60,   100, 0x60, 60,   0,  0, 0xFF, 0x51, 3,    0x0F, 0x42,
          0x40, 0,    0x90, 62,  100,  0x60, 62, 0, 0,    0xFF, 0x2F, 0},
         1.5},
        // A program change has one data byte; a system exclusive its length.
        {"short events", {0, 0xC0, 5, 0x83, 0x00, 0xF0, 2, 1, 0xF7, 0, 0xFF, 0x2F, 0}, 2.0},
    };
    for (const Case& c : cases) {
        const auto seconds = MidiSeconds(OneTrack(c.Events));
        ASSERT_TRUE(seconds.has_value()) << c.What;
        EXPECT_NEAR(*seconds, c.Seconds, 1e-9) << c.What;
    }
    std::vector<unsigned char> cut = OneTrack({0, 0x90, 60, 100, 0x60, 0x80, 60, 0});
    cut[21] = 20;  // the track claims more bytes than there are
    EXPECT_FALSE(MidiSeconds(cut).has_value());
    EXPECT_FALSE(MidiSeconds(OneTrack({0, 60, 100})).has_value()) << "data without a status";
}

struct TTune {
    std::string Name;
    double Seconds;
};

class MusicLengthsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        unpacked_ =
            fs::temp_directory_path() / ("vorn-music-lengths-" + std::to_string(::getpid()));
        fs::remove_all(unpacked_);
    }
    void TearDown() override { fs::remove_all(unpacked_); }

    // The tunes of one pack below DATA, with their playing times, shortest first.
    std::vector<TTune> Tunes(const std::string& place) {
        const fs::path folder = unpacked_ / place;
        fs::create_directories(folder);
        const fs::path pack = fs::path(VORN_DATA_DIR) / place / "Music.vpk";
        EXPECT_TRUE(ExtractPack(pack, folder)) << pack;
        std::vector<TTune> tunes;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".mid") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>()};
            const auto seconds = MidiSeconds(bytes);
            EXPECT_TRUE(seconds.has_value()) << entry.path();
            tunes.push_back({entry.path().filename().string(), seconds.value_or(0)});
        }
        std::sort(tunes.begin(), tunes.end(),
                  [](const TTune& a, const TTune& b) { return a.Seconds < b.Seconds; });
        for (const TTune& tune : tunes)
            std::printf("%-16s %-28s %6.1f s\n", place.c_str(), tune.Name.c_str(), tune.Seconds);
        return tunes;
    }
    static double Total(const std::vector<TTune>& tunes) {
        return std::accumulate(tunes.begin(), tunes.end(), 0.0,
                               [](double sum, const TTune& tune) { return sum + tune.Seconds; });
    }

    fs::path unpacked_;
};

// A first start shows the intro until the map opens at 240 s; the closing sequence runs until
// the farewell room loads at 260 s (docs/data-layout.md, "The texts").
constexpr double IntroSeconds = 240;
constexpr double OutroSeconds = 260;

TEST_F(MusicLengthsTest, EveryIntroTuneLastsTheWholeFirstStartIntro) {
    const std::vector<TTune> tunes = Tunes("MUSIC/Intro");
    ASSERT_GE(tunes.size(), 3u);
    EXPECT_GE(tunes.front().Seconds, IntroSeconds) << tunes.front().Name;
}

TEST_F(MusicLengthsTest, TenGameTunesPlayTwentyMinutes) {
    const std::vector<TTune> tunes = Tunes("MUSIC");
    EXPECT_GE(tunes.size(), 10u);
    EXPECT_GE(Total(tunes), 20 * 60.0);
}

TEST_F(MusicLengthsTest, AnyTwoOutroTunesInARowLastTheClosingSequence) {
    const std::vector<TTune> tunes = Tunes("MUSIC/Outro");
    ASSERT_GE(tunes.size(), 2u);
    EXPECT_GE(tunes[0].Seconds + tunes[1].Seconds, OutroSeconds)
        << tunes[0].Name << " then " << tunes[1].Name;
}

TEST_F(MusicLengthsTest, TheMusicRoomHasThreeTunes) {
    const std::vector<TTune> tunes = Tunes("MUSIC/Chambre");
    EXPECT_GE(tunes.size(), 3u);
    for (const TTune& tune : tunes) EXPECT_GE(tune.Seconds, 60.0) << tune.Name;
}

}  // namespace
}  // namespace vorn
