#pragma once
// Runs the game on a small fixture room with a script, and reads back its screenshots.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_files.h"
#include "rooms/room_file.h"

namespace vorn::test {

// A screenshot as opaque RGB values (0xRRGGBB).
struct TShot {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Rgb;
    std::uint32_t At(int x, int y) const {
        return Rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                   static_cast<std::size_t>(x)];
    }
    // Pixels of the 32 x 32 square at (left, top) that are not the grey `floor`.
    int Marked(int left, int top, std::uint32_t floor) const {
        int count = 0;
        for (int y = top; y < top + 32; ++y)
            for (int x = left; x < left + 32; ++x) count += At(x, y) != floor;
        return count;
    }
};

inline std::optional<TShot> ReadShot(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    TShot shot;
    shot.Width = rgba->w;
    shot.Height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            shot.Rgb.push_back(std::uint32_t{row[4 * x]} << 16 |
                               std::uint32_t{row[4 * x + 1]} << 8 | row[4 * x + 2]);
    }
    SDL_FreeSurface(rgba);
    return shot;
}

// An 8 x 6 room walled all round: Zob at (2, 2) facing right, a drop at (4, 2) and the lift
// zone at (5, 2), so two steps right solve it. The board's corner is (256, 288).
inline std::string FixtureRoomBytes() {
    TCompiledRoom room;
    room.Width = 8;
    room.Height = 6;
    room.Squares.assign(48, SquareByte(Square::Floor));
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 6; ++y)
            if (x == 0 || y == 0 || x == 7 || y == 5)
                room.Squares[static_cast<std::size_t>(x * 6 + y)] = SquareByte(Square::Wall);
    room.Squares[5 * 6 + 2] = SquareByte(Square::LiftZone);
    TAnt zob;
    zob.Hero = Hero::Zob;
    zob.X = 2;
    zob.Y = 2;
    zob.Facing = Facing::Right;
    room.Ants = {zob};
    TObjekt drop;
    drop.Kind = KindDrop;
    drop.X = 4;
    drop.Y = 2;
    drop.Cells = {{0, 0, Arrow::None}};
    room.Objects = {drop};
    const auto bytes = EncodeCompiledRoom(room);
    return bytes ? *bytes : std::string();
}

struct TRun {
    std::filesystem::path Folder;
    int Status = -1;
};

// Writes the room and the script into a fresh folder and runs the game there.
inline TRun RunGame(const std::string& name, const std::string& mode, const std::string& script) {
    TRun run;
    run.Folder = std::filesystem::temp_directory_path() /
                 ("vorn-run-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(run.Folder);
    std::filesystem::create_directories(run.Folder);
    std::ofstream(run.Folder / "Fixture.vpk", std::ios::binary) << FixtureRoomBytes();
    std::ofstream(run.Folder / "script.txt") << script;
    const std::string command = "cd '" + run.Folder.string() +
                                "' && '" VORN_BINARY_DIR "/bin/vorn' " + mode +
                                " --room Fixture.vpk --script script.txt > log.txt 2>&1";
    const int raw = std::system(command.c_str());
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

inline bool GameDataBuilt() {
    return std::filesystem::exists(VORN_BINARY_DIR "/bin/DATA/GRAPHICS/Graphics.vpk");
}

inline std::string ReadLog(const TRun& run) {
    return ReadWholeFile(run.Folder / "log.txt").value_or("(no log)");
}

}  // namespace vorn::test
