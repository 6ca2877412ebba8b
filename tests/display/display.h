#pragma once
// Points SDL at the virtual X server of the "xvfb" test fixture (tests/display/xvfb.sh).

#include <cstdlib>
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

}  // namespace vorn::testing
