// A world map on the headless kit: a few rooms with known icons, the map screen wired into the
// tick, and seams that write down what the map asked for.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/world_map_screen.h"
#include "platform/archive.h"
#include "tests/game/game_harness.h"

namespace vorn::testing {

class MapSpeech final : public SpeechSeam {
  public:
    void StopSpeech(GameState&) override { ++Stops; }
    bool SpeechPlaying(GameState&) override { return Playing; }
    void PlaySpeechFile(GameState&, const std::string& path) override { Played.push_back(path); }
    int Stops = 0;
    bool Playing = false;
    std::vector<std::string> Played;
};

class RecordingWorld final : public ProgressSeam {
  public:
    void SaveWorld(GameState&) override { ++WorldSaves; }
    int WorldSaves = 0;
};

class MapShell final : public ShellSeam {
  public:
    void CloseMainWindow(GameState&) override { ++Closes; }
    void SaveSettings(GameState&) override { ++SettingsSaves; }
    int Closes = 0;
    int SettingsSaves = 0;
};

// A custom-room folder in memory: folder (relative, "" top) -> entries.
class MemoryRoomFolder final : public ICustomRoomFolder {
  public:
    std::string UserLevelsFolder() override { return Top; }
    std::vector<TChooserEntry> List(const std::string& subfolder) override {
        const auto found = Entries.find(subfolder);
        return found == Entries.end() ? std::vector<TChooserEntry>{} : found->second;
    }
    std::string Top = "/game/DATA/UserLevels/";
    std::map<std::string, std::vector<TChooserEntry>> Entries;
};

// The interface list up to the room icon (picture 18, 40 x 40, four patterns); every other
// picture a single pixel.
inline std::filesystem::path WriteIconArchive(const std::filesystem::path& folder) {
    TArchive archive;
    for (int i = 0; i <= 40; ++i) {
        TArchiveImage image;
        image.Name = "picture" + std::to_string(i);
        const bool icon = i == RoomIconPicture || i == ClosedRoomPicture;
        image.PatternWidth = image.PatternHeight = icon ? 40 : 1;
        image.PatternCount = i == RoomIconPicture ? 4 : 1;
        image.Width = image.PatternWidth * image.PatternCount;
        image.Height = image.PatternHeight;
        image.Pixels.assign(static_cast<std::size_t>(image.Width * image.Height), 0xFF808080u);
        archive.Images.push_back(image);
    }
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "Ants.vtd";
    if (const Result<void> written = WriteArchive(archive, path.string()); !written)
        throw std::runtime_error(written.Error().Describe());
    return path;
}

// Rooms: 0 open (no requirements), 1 needs 0, 2 needs 1, 3 needs an index beyond the list,
// then rooms up to 34 (the farewell room) and the user room entry. Icons 100 pixels apart.
struct MapFixture {
    MapFixture() : map(folder) {
        h.game->screen.GameScreen = Screen::WorldMap;
        h.game->map.MapHelpShown = false;
        h.context.hooks.Map = &map;
        h.context.hooks.Speech = &speech;
        h.context.hooks.Progress = &world;
        h.context.hooks.Shell = &shell;
        // Every room has a file to enter (the same small room under each code).
        std::vector<std::string> codes;
        for (int i = 0; i <= 33; ++i) codes.push_back("R" + std::to_string(i));
        codes.push_back("Goodbye");
        if (!h.Open("open.usr") || !h.WriteRoomFiles(codes)) throw std::runtime_error("room files");
        h.game->screen.GameScreen = Screen::WorldMap;
        h.game->room.IsUserRoom = false;
        auto& rooms = h.game->room.Rooms;
        rooms.clear();
        for (int i = 0; i <= 34; ++i) {
            TMistnost room;
            room.Name = "Room " + std::to_string(i);
            room.Code = "R" + std::to_string(i);
            room.MapX = 50 + (i % 7) * 100;
            room.MapY = 50 + (i / 7) * 100;
            room.Requires = {-1};
            rooms.push_back(room);
        }
        rooms[1].Requires = {0};
        rooms[2].Requires = {1};
        rooms[3].Requires = {99};
        rooms[34].Code = "Goodbye";
        TMistnost user;
        user.Name = "User created room";
        rooms.push_back(user);
        const auto dir = std::filesystem::temp_directory_path() /
                         ("vorn-map-test-" + std::to_string(::getpid()));
        if (const Result<void> loaded =
                h.kit.LoadImages(AGFImageList, WriteIconArchive(dir).string());
            !loaded)
            throw std::runtime_error(loaded.Error().Describe());
        std::filesystem::remove_all(dir);
    }

    // The centre of a room's icon.
    std::pair<int, int> IconOf(int room) const {
        const TMistnost& r = h.game->room.Rooms[static_cast<std::size_t>(room)];
        return {r.MapX, r.MapY};
    }
    void PointAt(int x, int y) {
        h.game->screen.PointerX = x;
        h.game->screen.PointerY = y;
    }
    void Click(int button, int x, int y) {
        PointAt(x, y);
        h.kit.SetButton(button, true);
        h.Tick();
        PointAt(x, y);
        h.kit.SetButton(button, false);
        h.Tick();
    }
    void LeftClick(int x, int y) { Click(0, x, y); }
    void LeftClick(const TRect& r) { Click(0, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
    void RightClickRoom(int room) {
        const auto [x, y] = IconOf(room);
        Click(1, x, y);
    }
    void LeftClickRoom(int room) {
        const auto [x, y] = IconOf(room);
        Click(0, x, y);
    }

    Harness h;
    MemoryRoomFolder folder;
    WorldMapScreen map;
    MapSpeech speech;
    RecordingWorld world;
    MapShell shell;
};

}  // namespace vorn::testing
