/*
 * Converts lines between their plain form and the XORed form kept in files, and tells whether a
 * scrambled line would survive a reader's line splitting and trimming.
 */
#include "rooms/scramble.h"

#include "platform/text_encoding.h"
#include "platform/text_files.h"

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

std::vector<std::string> ScrambledTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    // Trimming must precede unscrambling: a blank of the text itself is stored as 0x20 ^ 0xA8 =
    // 0x88, which trimming leaves alone.
    for (const std::string& line : SplitLines(bytes))
        lines.push_back(Cp1250ToUtf8(ScrambleLine(TrimText(line))));
    return lines;
}

}  // namespace vorn
