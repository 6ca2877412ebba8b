#include "shell/message_text.h"

#include <vector>

namespace vorn {

namespace {

bool ContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t Letters(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += !ContinuationByte(c);
    return n;
}

// The byte length of the first letters of text (at most all of it).
std::size_t BytesOfLetters(std::string_view text, std::size_t letters) {
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size(); ++i) {
        if (!ContinuationByte(text[i]) && n++ == letters) break;
    }
    return i;
}

// Cuts a word longer than a line into pieces of at most columns letters, each ending after a
// folder separator where the piece has one.
std::vector<std::string_view> Pieces(std::string_view word, std::size_t columns) {
    std::vector<std::string_view> pieces;
    while (Letters(word) > columns) {
        std::size_t cut = BytesOfLetters(word, columns);
        const std::size_t separator = word.substr(0, cut).find_last_of("/\\");
        if (separator != std::string_view::npos && separator > 0) cut = separator + 1;
        pieces.push_back(word.substr(0, cut));
        word.remove_prefix(cut);
    }
    pieces.push_back(word);
    return pieces;
}

void WrapParagraph(std::string_view paragraph, std::size_t columns, std::string& out) {
    std::string line;
    std::size_t lineLetters = 0;
    bool wrote = false;
    auto endLine = [&] {
        wrote = true;
        out += line;
        out += '\n';
        line.clear();
        lineLetters = 0;
    };
    std::size_t start = 0;
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const std::vector<std::string_view> pieces = Pieces(word, columns);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::size_t letters = Letters(pieces[i]);
            if (lineLetters > 0 && lineLetters + 1 + letters > columns) endLine();
            if (lineLetters > 0) {
                line += ' ';
                ++lineLetters;
            }
            line += pieces[i];
            lineLetters += letters;
            // The pieces of one word follow each other on lines of their own, with no space
            // put between them.
            if (i + 1 < pieces.size()) endLine();
        }
    }
    if (!line.empty() || !wrote) endLine();
}

}  // namespace

std::string WrapMessageText(std::string_view text, std::size_t columns) {
    if (columns == 0) return std::string(text);
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (paragraph.empty())
            out += '\n';
        else
            WrapParagraph(paragraph, columns, out);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (!out.empty()) out.pop_back();  // the text's own end, not a line break of ours
    return out;
}

}  // namespace vorn
