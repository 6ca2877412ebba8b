// The game's start-up text files: bilingual UTF-8 sources ("English|Czech" on every line)
// turned into scrambled Windows-1250 files, and back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace vorn {

// What is wrong with a source text, where: the file, the line (from 1, 0 for the whole file).
// Not an Error: authors' tools and their tests read "FILE:0:" for a fault of the whole file.
struct TTextSourceError {
    std::string File;
    int Line = 0;
    std::string What;
    std::string Describe() const;  // "FILE:LINE: WHAT"
};

// Checks a source and returns its lines. Every line holds exactly one "|" between its English
// and its Czech text; both halves are empty (a blank line) or neither is; no half begins or
// ends with a blank (the game would draw it and shift the centred line); the text is valid
// UTF-8 without control characters, and every character exists in Windows-1250; each line's
// scrambled form reads back unchanged. A leading byte-order mark is dropped, CR LF or LF ends
// lines, and a last line end is optional. An empty file is an error too.
Result<std::vector<std::string>, TTextSourceError> CheckTextSource(std::string_view utf8,
                                                                   const std::string& fileName);

// The file the game reads: every line in Windows-1250, scrambled, ended by CR LF.
std::string ScrambleTextFile(const std::vector<std::string>& utf8Lines);

// The reverse, as the game does it: split into lines, unscramble each, to UTF-8.
std::vector<std::string> UnscrambleTextFile(std::string_view bytes);

}  // namespace vorn
