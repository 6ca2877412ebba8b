#pragma once
// Points SDL at the virtual X server of the "xvfb" test fixture (tests/display/xvfb.sh).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vorn::testing {

// Sets DISPLAY to the fixture's server; false (and DISPLAY untouched) when it is not running.
inline bool UseTestDisplay() {
    std::ifstream in(std::string(VORN_BINARY_DIR) + "/xvfb/display");
    std::string display;
    if (!(in >> display) || display.empty()) return false;
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
    return true;
}

// A virtual X server of one test's own, for a test that reads what the whole screen shows (the
// boss picture copies the desktop): on the fixture's server the windows of tests running beside
// it would be in the picture. Points SDL at it while it lives; Running() is false when it could
// not start.
class TOwnDisplay {
  public:
    TOwnDisplay()
        : dir_(std::filesystem::temp_directory_path() /
               ("vorn-own-display-" + std::to_string(::getpid()))) {
        const std::string script = std::string(VORN_SOURCE_DIR) + "/tests/display/xvfb.sh";
        if (std::system(("'" + script + "' start '" + dir_.string() + "' > /dev/null").c_str()) !=
            0)
            return;
        std::ifstream in(dir_ / "display");
        std::string display;
        if (!(in >> display) || display.empty()) return;
        if (const char* old = std::getenv("DISPLAY")) before_ = old;
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("WAYLAND_DISPLAY");
        running_ = true;
    }
    ~TOwnDisplay() {
        const std::string script = std::string(VORN_SOURCE_DIR) + "/tests/display/xvfb.sh";
        (void)std::system(("'" + script + "' stop '" + dir_.string() + "' > /dev/null").c_str());
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        if (!running_) return;
        if (before_.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", before_.c_str(), 1);
    }
    TOwnDisplay(const TOwnDisplay&) = delete;
    TOwnDisplay& operator=(const TOwnDisplay&) = delete;
    bool Running() const { return running_; }

  private:
    std::filesystem::path dir_;
    std::string before_;
    bool running_ = false;
};

}  // namespace vorn::testing
