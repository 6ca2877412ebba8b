// The music the build packs into DATA: every tune source became a MIDI file in its style's pack,
// and every file is a well-formed standard MIDI file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/headless_music_device.h"
#include "shell/packs.h"
#include "sound/music_player.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

struct TStyle {
    const char* Source;  // below content/music
    const char* Place;   // below DATA
};
// The Game tunes go into MUSIC itself, and the other three styles into folders below it.
constexpr TStyle Styles[] = {{"Intro", "MUSIC/Intro"},
                             {"Game", "MUSIC"},
                             {"Outro", "MUSIC/Outro"},
                             {"Chambre", "MUSIC/Chambre"}};

// Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int. The caller makes sure that four bytes are there.
std::uint32_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// "" when the bytes are a standard MIDI file: a header chunk "MThd" of six bytes, then as many
// "MTrk" chunks as the header names, filling the file exactly; else what is wrong.
std::string MidiFault(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 14) return "too short";
    if (std::string(bytes.begin(), bytes.begin() + 4) != "MThd") return "no MThd header";
    // Insisting on six is what lets the tracks start at the fixed offset 14, eight bytes of chunk
    // head plus six.
    if (BigEndian(bytes, 4) != 6) return "header length is not 6";
    const unsigned tracks = (unsigned{bytes[10]} << 8) | bytes[11];
    if (tracks == 0) return "no track";
    std::size_t at = 14;
    for (unsigned k = 0; k < tracks; ++k) {
        if (at + 8 > bytes.size()) return "track " + std::to_string(k) + " missing";
        if (std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)) != "MTrk")
            return "track " + std::to_string(k) + " is no MTrk chunk";
        // The stored length leaves out the chunk's own eight bytes of name and length: a track of
        // 4 bytes at 14 ends at 26.
        at += 8 + BigEndian(bytes, at + 4);
        if (at > bytes.size()) return "track " + std::to_string(k) + " runs past the end";
    }
    if (at != bytes.size()) return "bytes after the last track";
    return {};
}

// A file that cannot be opened gives an empty list, which MidiFault then reports as "too short".
std::vector<unsigned char> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MidiFault, TellsAGoodFileFromBrokenOnes) {
    // The smallest useful file: a header naming one track with division 96, then a track of four
    // bytes holding only the end-of-track event, 26 bytes in all.
    const std::vector<unsigned char> good = {'M', 'T', 'h', 'd', 0,   0, 0, 6, 0, 0, 0,    1,    0,
                                             96,  'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
    EXPECT_EQ(MidiFault(good), "");
    std::vector<unsigned char> header = good;
    header[1] = 'X';
    EXPECT_EQ(MidiFault(header), "no MThd header");
    // The track still claims four bytes but only three are left, so its end at 26 lies past the
    // size of 25.
    std::vector<unsigned char> cut(good.begin(), good.end() - 1);
    EXPECT_EQ(MidiFault(cut), "track 0 runs past the end");
    std::vector<unsigned char> longer = good;
    longer.push_back(0);
    EXPECT_EQ(MidiFault(longer), "bytes after the last track");
}

class MusicDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number keeps test processes running side by side out of each other's folder.
        // Clearing it first removes what an earlier process with the same number may have left.
        unpacked_ = fs::temp_directory_path() / ("vorn-music-data-" + std::to_string(::getpid()));
        fs::remove_all(unpacked_);
    }
    void TearDown() override { fs::remove_all(unpacked_); }
    fs::path unpacked_;
};

TEST_F(MusicDataTest, EveryTuneIsAWellFormedMidiFileInItsStylesPack) {
    for (const TStyle& style : Styles) {
        std::set<std::string> expected;
        for (const auto& entry :
             fs::directory_iterator(fs::path(VORN_SOURCE_DIR) / "content/music" / style.Source))
            if (entry.path().extension() == ".abc")
                expected.insert(entry.path().stem().string() + ".mid");
        // Without this check a style with no sources and an empty pack would compare equal and
        // pass.
        ASSERT_FALSE(expected.empty()) << style.Source;

        const fs::path pack = fs::path(VORN_DATA_DIR) / style.Place / "Music.vpk";
        std::vector<PackEntryInfo> entries;
        ASSERT_TRUE(ListPack(pack, entries)) << pack;
        std::set<std::string> packed;
        for (const PackEntryInfo& entry : entries) packed.insert(entry.Name);
        // Comparing whole sets catches a tune missing from the pack as well as a packed file that
        // has no source.
        EXPECT_EQ(packed, expected) << pack;

        // Each style is unpacked into its own folder, so tunes of the same name in two styles
        // cannot overwrite each other.
        const fs::path folder = unpacked_ / style.Place;
        fs::create_directories(folder);
        ASSERT_TRUE(ExtractPack(pack, folder)) << pack;
        for (const std::string& name : expected) {
            const std::vector<unsigned char> bytes = ReadAll(folder / name);
            EXPECT_EQ(MidiFault(bytes), "") << style.Place << "/" << name;
        }
    }
}

TEST_F(MusicDataTest, ThePlayerFindsATuneForEveryBuiltInStyle) {
    std::string folders;
    for (const TStyle& style : Styles) {
        const fs::path pack = fs::path(VORN_DATA_DIR) / style.Place / "Music.vpk";
        fs::create_directories(unpacked_ / style.Place);
        ASSERT_TRUE(ExtractPack(pack, unpacked_ / style.Place)) << pack;
    }
    // The game's order of styles: the intro, the game, the closing sequence, the music room.
    const std::string base = (unpacked_ / "").string();
    // The player takes its folders as one text parted by '|', each ending in a backslash. The base
    // already ends in a separator, because joining an empty name to a path adds one.
    folders = base + "MUSIC\\Intro\\|" + base + "MUSIC\\|" + base + "MUSIC\\Outro\\|" + base +
              "MUSIC\\Chambre\\";
    HeadlessMusicDevice device;
    DiskMusicFolders disk(TGameFolder{unpacked_, {}, {}});
    TMusicPlayer player(device, disk, folders, 7);
    // The number of lists is settled first, so that the loop below asks only for lists that exist.
    ASSERT_EQ(player.ListCount(), 4);
    for (std::int32_t style = 0; style < 4; ++style)
        EXPECT_FALSE(player.PlayList(style).empty()) << "style " << style;
    // Filled lists alone do not show that a tune can be played, so the player must also have
    // opened a track.
    EXPECT_TRUE(player.Worker().TrackOpened());
}

}  // namespace
}  // namespace vorn
