#include "rooms/scramble.h"

namespace vorn {

std::string ScrambleLine(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ ScrambleKey);
    return out;
}

bool ScrambledLineSurvives(std::string_view text) {
    const std::string scrambled = ScrambleLine(text);
    for (char c : scrambled)
        if (c == '\n' || c == '\r') return false;
    // Reading trims blanks and control characters (codes up to 32) at both ends.
    auto trimmed = [](char c) { return static_cast<std::uint8_t>(c) <= 32; };
    return scrambled.empty() || (!trimmed(scrambled.front()) && !trimmed(scrambled.back()));
}

}  // namespace vorn
