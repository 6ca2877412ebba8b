// Every built-in room smaller than the play area stands in its own place: its background is a
// picture of the whole play area (24 x 24 squares at a quarter), which the game centres on the
// board, instead of a picture of the board alone with flat grey round it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/archive.h"
#include "platform/text_files.h"
#include "rooms/room_file.h"

namespace vorn {
namespace {

constexpr int PlayAreaAtAQuarter = 24 * 8;
constexpr int WindowBackground = 6;  // the window room's own window, drawn at its natural size

TEST(RoomPlaces, EverySmallRoomHasItsSurroundingsPainted) {
    auto terrain = ReadArchive(VORN_TERRAIN_VTD);
    ASSERT_TRUE(terrain.IsOk()) << terrain.Error().Describe();
    int rooms = 0, small = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VORN_ROOMS_STAGE)) {
        if (entry.path().extension() != ".vpk") continue;
        const std::string code = entry.path().stem().string();
        const auto bytes = ReadWholeFile(entry.path());
        ASSERT_TRUE(bytes) << code;
        const auto room = ParseCompiledRoom(*bytes, code);
        ASSERT_TRUE(room) << room.Error().Text();
        ++rooms;
        if (room->Background == WindowBackground) continue;
        SCOPED_TRACE(code + ", " + std::to_string(room->Width) + " x " +
                     std::to_string(room->Height) + " squares, background " +
                     std::to_string(room->Background));
        ASSERT_GT(room->Background, 0) << "no picture: grey walls on grey";
        ASSERT_LE(room->Background, terrain.Value().Images.size());
        const TArchiveImage& picture = terrain.Value().Images[room->Background - 1];
        if (room->Width < 24 || room->Height < 24) ++small;
        EXPECT_EQ(picture.PatternWidth, PlayAreaAtAQuarter);
        EXPECT_EQ(picture.PatternHeight, PlayAreaAtAQuarter);
    }
    EXPECT_GE(rooms, 34);
    EXPECT_GE(small, 17);
}

}  // namespace
}  // namespace vorn
