// The line scrambling of the world file, the dialog-line files and the start-up text files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// Every byte of a scrambled line is XORed with this key. It works on the file's own bytes
// (Windows-1250): scramble after converting to Windows-1250, unscramble before converting back.
// The key has its high bit set, so every ASCII character scrambles to a byte above 127 and never
// to a line end or a blank that reading the file would trim away.
inline constexpr std::uint8_t ScrambleKey = 0xA8;

// XORs every byte with ScrambleKey; applying it twice gives the line back.
std::string ScrambleLine(std::string_view text);

// True when the scrambled form of this Windows-1250 line reads back unchanged from a text file:
// it holds no line-end byte and does not begin or end with a byte that trimming removes.
bool ScrambledLineSurvives(std::string_view text);

// The bytes of a scrambled text file (the start-up texts) as UTF-8 lines: each line trimmed,
// unscrambled and read as Windows-1250.
std::vector<std::string> ScrambledTextLines(std::string_view bytes);

}  // namespace vorn
