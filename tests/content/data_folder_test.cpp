// The DATA folder a release build makes: every file the start-up check asks for, with real
// contents, and the packs holding what the game unpacks from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/archive.h"
#include "platform/text_files.h"
#include "shell/settings.h"
#include "tests/content/data_files.h"

namespace vorn {
namespace {

using testing::DataDir;
using testing::PackEntries;
using testing::UnpackedCopy;

// The start-up check, in its order. The room packs and the world come from the room sources.
struct RequiredFile {
    const char* Path;
    bool FromRoomSources;
};
constexpr RequiredFile StartUpCheck[] = {
    {"GRAPHICS/Graphics.vpk", false},
    {"GRAPHICS/Routines.vpk", false},
    {"LEVELS/Rooms.vrm", true},
    {"LEVELS/Dialogs.vrm", true},
    {"LEVELS/World.vdt", true},
    {"SPEECH/Speech.vpk", false},
    {"Data.vdt", false},
    {"Cursors.dat", false},
};

void ExpectFilled(const RequiredFile& file) {
    const std::filesystem::path path = DataDir() / file.Path;
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
}

TEST(DataFolder, HoldsTheStartUpFilesOfContent) {
    for (const RequiredFile& file : StartUpCheck)
        if (!file.FromRoomSources) ExpectFilled(file);
}

TEST(DataFolder, HoldsTheStartUpFilesOfTheRooms) {
    // The packs are empty until the designers' first room and first dialog lines exist.
    bool rooms = false, lines = false;
    const std::filesystem::path sources = std::filesystem::path(VORN_SOURCE_DIR) / "content/rooms";
    if (std::filesystem::exists(sources))
        for (const auto& entry : std::filesystem::directory_iterator(sources)) {
            rooms = rooms || entry.path().extension() == ".room";
            lines = lines || entry.path().extension() == ".lines";
        }
    if (!rooms || !lines) GTEST_SKIP() << "no rooms or no dialog lines in content/rooms yet";
    for (const RequiredFile& file : StartUpCheck)
        if (file.FromRoomSources) ExpectFilled(file);
}

TEST(DataFolder, PacksHoldTheFilesTheGameUnpacks) {
    struct Expected {
        const char* Pack;
        std::vector<std::string> Entries;
    };
    const Expected packs[] = {
        {"Data.vdt",
         {"Intro.vpk", "Outro.vpk", "Credits.vpk", "Legend.vpk", "1.vpk", "2.vpk", "3.vpk",
          "4.vpk"}},
        {"GRAPHICS/Routines.vpk",
         {"Chroust.wav", "Klik.wav", "Klikaklika.wav", "Move.wav", "Step.wav", "Note1.wav",
          "Note2.wav", "Note3.wav", "Note4.wav", "Tongue.wav", "Plop.wav", "BednaChroust.wav"}},
    };
    for (const Expected& pack : packs) EXPECT_EQ(PackEntries(pack.Pack), pack.Entries) << pack.Pack;

    const std::vector<std::string> speech = PackEntries("SPEECH/Speech.vpk");
    EXPECT_NE(std::find(speech.begin(), speech.end(), "Empty.mp3"), speech.end());
}

TEST(DataFolder, GraphicsPackHoldsReadableArchives) {
    const std::vector<std::string> entries = PackEntries("GRAPHICS/Graphics.vpk");
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Mufferaw.vtd"), entries.end());
    const std::filesystem::path folder = UnpackedCopy("GRAPHICS/Graphics.vpk");
    for (const std::string& name : entries) {
        const auto archive = ReadArchive((folder / name).string());
        EXPECT_TRUE(archive) << (archive ? "" : archive.Error().Describe());
    }
    const auto font = ReadFontRecord((folder / "Mufferaw.vtd").string(), "MUFFERAWFONT");
    EXPECT_TRUE(font) << (font ? "" : font.Error().Describe());
    std::filesystem::remove_all(folder);
}

// A real MP3: after an optional ID3v2 tag, MPEG frame headers (sync, layer III) follow one
// another, so a decoder finds audio, and the clip lasts well under a second.
TEST(DataFolder, EmptyMp3IsAShortRealMp3) {
    const std::filesystem::path folder = UnpackedCopy("SPEECH/Speech.vpk");
    const auto bytes = ReadWholeFile(folder / "Empty.mp3");
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(bytes);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>((*bytes)[i]); };
    std::size_t pos = 0;
    if (bytes->size() > 10 && bytes->compare(0, 3, "ID3") == 0)
        pos = 10 + ((byte(6) & 0x7F) << 21 | (byte(7) & 0x7F) << 14 | (byte(8) & 0x7F) << 7 |
                    (byte(9) & 0x7F));
    // Layer III bit rates of MPEG-1, and of MPEG-2 and 2.5.
    static constexpr int Kbps1[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                      112, 128, 160, 192, 224, 256, 320, 0};
    static constexpr int Kbps2[16] = {0,  8,  16, 24,  32,  40,  48,  56,
                                      64, 80, 96, 112, 128, 144, 160, 0};
    static constexpr int Rates[3] = {44100, 48000, 32000};
    int frames = 0;
    int sampleRate = 0;
    while (pos + 4 <= bytes->size()) {
        if (bytes->compare(pos, 3, "TAG") == 0) break;  // an ID3v1 tag closes the file
        ASSERT_EQ(byte(pos), 0xFF) << "no frame sync at byte " << pos;
        ASSERT_EQ(byte(pos + 1) & 0xE0, 0xE0) << "no frame sync at byte " << pos;
        ASSERT_EQ((byte(pos + 1) >> 1) & 3, 1) << "not layer III";
        const int version = (byte(pos + 1) >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        const int kbps = (version == 3 ? Kbps1 : Kbps2)[byte(pos + 2) >> 4];
        ASSERT_GT(kbps, 0) << "free or bad bit rate at byte " << pos;
        const int rateIndex = (byte(pos + 2) >> 2) & 3;
        ASSERT_LT(rateIndex, 3);
        sampleRate = Rates[rateIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
        // MPEG-1 frames hold 1152 samples, the later versions 576.
        const int samples = version == 3 ? 1152 : 576;
        const int length = samples / 8 * kbps * 1000 / sampleRate + ((byte(pos + 2) >> 1) & 1);
        ASSERT_GT(length, 4);
        pos += static_cast<std::size_t>(length);
        ++frames;
    }
    EXPECT_GT(frames, 2);
    const double seconds = frames * (sampleRate >= 32000 ? 1152.0 : 576.0) / sampleRate;
    EXPECT_LT(seconds, 1.0);
}

TEST(DataFolder, ShippedSettingsAreAFirstRun) {
    // The copy the build keeps of a fresh installation's settings (DATA's own may be a player's).
    const auto lines =
        ReadAnsiLines(std::filesystem::path(VORN_CONTENT_BINARY_DIR) / "Options.dat");
    ASSERT_TRUE(lines);
    const auto bytes =
        ReadWholeFile(std::filesystem::path(VORN_CONTENT_BINARY_DIR) / "Options.dat");
    EXPECT_EQ(*bytes, "EN\r\nx\r\n0\r\n65535\r\n65535\r\n");
    const TSettingsFile settings = ParseSettings(*lines);
    EXPECT_TRUE(settings.FirstRun);
    EXPECT_EQ(settings.Language, LanguageEnglish);
    EXPECT_EQ(settings.SoundVolume, 65535);
    EXPECT_EQ(settings.MusicVolume, 65535);
    EXPECT_TRUE(std::filesystem::is_regular_file(DataDir() / "Options.dat"));
}

TEST(DataFolder, HasThePlayersFolders) {
    for (const char* folder :
         {"UserLevels", "UserLevels/UserGraphics", "UserLevels/UserMusic", "UserLevels/UserSpeech"})
        EXPECT_TRUE(std::filesystem::is_directory(DataDir() / folder)) << folder;
}

}  // namespace
}  // namespace vorn
