// Which intro text the walking objects steer by when a tool plays a room: a text file the
// player names, none at all, or the game's own from a DATA folder (the one named, or else the
// DATA beside the program). vorn-replay and vorn-solve choose alike, so a solution found by
// the one plays the same in the other.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

struct IntroChoice {
    std::optional<std::filesystem::path> Intro;  // a text file of the player's kind
    std::optional<std::filesystem::path> Data;   // a DATA folder holding Data.vdt
    bool NoIntro = false;
};

// The lines chosen; nothing (and error set) when a file named cannot be read. When no DATA
// folder was named and none with an intro text stands beside the program, the lines are empty
// and warning says so. tool names the program in the messages.
std::optional<std::vector<std::string>> ChooseIntroText(const IntroChoice& choice,
                                                        const std::string& tool, std::string& error,
                                                        std::string& warning);

}  // namespace vorn
