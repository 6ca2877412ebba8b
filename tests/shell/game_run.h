// Runs the whole game on a fresh copy of the built DATA folder with a small world of three rooms,
// following a script, and reads back its screenshots and files.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/shell/room_run.h"

namespace vorn::test {

inline const std::string Tools = VORN_BINARY_DIR "/bin/";

// Every file below a folder, as paths relative to it.
inline std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.insert(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

// A game folder: DATA copied from the build, its rooms replaced by three small ones.
//   0 "First"  open from the start; Zob two steps right solves it
//   1 "Second" needs room 0
//   2 "Third"  needs room 1
// Icons at (150, 200), (300, 260), (450, 330). The settings are those of a fresh installation.
struct TGameData {
    std::filesystem::path Root;
    std::filesystem::path Data() const { return Root / "DATA"; }

    // room: the source of all three rooms (the default is the one described above).
    explicit TGameData(
        const std::string& name,
        const std::string& room = "**********\n*Z b?    *\n*        *\n**********\nzob: >\n") {
        Root = std::filesystem::temp_directory_path() /
               ("vorn-game-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root / "src");
        std::filesystem::copy(VORN_BINARY_DIR "/bin/DATA", Data(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(Data() / "LEVELS");
        std::filesystem::create_directories(Data() / "LEVELS");
        std::ofstream(Data() / "Options.dat", std::ios::binary)
            << "EN\r\nx\r\n0\r\n65535\r\n65535\r\n";
        const std::filesystem::path src = Root / "src";
        std::string rooms;
        for (const char* code : {"First", "Second", "Third"}) {
            std::ofstream(src / (std::string(code) + ".room")) << room;
            Run(Tools + "vorn-roomc '" + (src / code).string() +
                ".room' --objects '" VORN_SOURCE_DIR
                "/content/graphics/objects/manifest.txt' --terrain '' -o '" +
                (src / code).string() + ".vpk'");
            rooms += " '" + (src / code).string() + ".vpk'";
        }
        Run(Tools + "vorn-pack create '" + (Data() / "LEVELS/Rooms.vrm").string() + "'" + rooms);
        std::ofstream(src / "First.tlk");
        Run(Tools + "vorn-pack create '" + (Data() / "LEVELS/Dialogs.vrm").string() + "' '" +
            (src / "First.tlk").string() + "'");
        std::ofstream(src / "world.txt") << "0; First; First room|Prvni; 150,200; -\n"
                                            "1; Second; Second room|Druha; 300,260; 0\n"
                                            "2; Third; Third room|Treti; 450,330; 1\n";
        Run(Tools + "vorn-world build '" + (src / "world.txt").string() + "' -o '" +
            (Data() / "LEVELS/World.vdt").string() + "'");
    }
    ~TGameData() { std::filesystem::remove_all(Root); }

    static void Run(const std::string& command) {
        if (std::system((command + " > /dev/null").c_str()) != 0) Failed = true;
    }
    static inline bool Failed = false;

    // Runs the game with a script; screenshots land in Root. Returns the exit status.
    int Play(const std::string& script, const std::string& mode = "--window",
             const std::string& extra = "") const {
        std::ofstream(Root / "script.txt") << script;
        const std::string command = "cd '" + Root.string() +
                                    "' && '" VORN_BINARY_DIR "/bin/vorn' " + mode +
                                    " --script script.txt --data DATA " + extra + " > log.txt 2>&1";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Log() const { return ReadWholeFile(Root / "log.txt").value_or("(no log)"); }
    std::optional<TShot> Shot(const std::string& name) const { return ReadShot(Root / name); }
};

// Colours the screens are told apart by.
constexpr std::uint32_t PanelGrey = 0xF8F8F8;  // the side panel, the legend, the credits

// The intro: its background picture fills the side panel's place.
inline bool IsIntro(const TShot& s) {
    return s.At(900, 300) != PanelGrey;
}
// The map: the side panel beside the map picture.
inline bool IsMap(const TShot& s) {
    return s.At(900, 300) == PanelGrey && s.At(20, 20) != PanelGrey;
}
// An overlay over the play area (the legend, or the credits once faded in).
inline bool IsOverlay(const TShot& s) {
    return s.At(900, 300) == PanelGrey && s.At(20, 20) == PanelGrey && s.At(700, 20) == PanelGrey;
}

// Pixels that differ between two shots in a rectangle.
inline int Differences(const TShot& a, const TShot& b, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += a.At(x, y) != b.At(x, y);
    return n;
}

}  // namespace vorn::test
