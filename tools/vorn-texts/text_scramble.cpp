/*
 * Turns bilingual UTF-8 sources into the scrambled Windows-1250 form and back. CheckTextSource
 * stops at the first fault and otherwise returns the lines still in UTF-8; ScrambleTextFile then
 * converts and scrambles them without checking again, so it relies on lines that passed.
 * UnscrambleTextFile goes the other way with the same ScrambleLine, which undoes itself when
 * applied a second time.
 */
#include "tools/vorn-texts/text_scramble.h"

#include "platform/text_encoding.h"
#include "platform/text_files.h"
#include "rooms/scramble.h"

namespace vorn {

std::string TTextSourceError::Describe() const {
    return File + ":" + std::to_string(Line) + ": " + What;
}

Result<std::vector<std::string>, TTextSourceError> CheckTextSource(std::string_view utf8,
                                                                   const std::string& fileName) {
    const auto fail = [&](int line, std::string what) {
        return TTextSourceError{fileName, line, std::move(what)};
    };
    // Left in place, the mark would become part of the first English text and fail as a character
    // Windows-1250 lacks.
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    if (!IsValidUtf8(utf8)) return fail(0, "not valid UTF-8");
    std::vector<std::string> lines = SplitLines(utf8);
    if (lines.empty()) return fail(0, "the text is empty");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string& line = lines[i];
        // The cast matters: where char is signed, the bytes of an accented letter are negative and
        // would pass for control characters. A tab is 9 and is refused.
        for (char c : line)
            if (static_cast<unsigned char>(c) < 32 || c == 127)
                return fail(n, "a control character (a tab?) in the line");
        const std::size_t bar = line.find('|');
        if (bar == std::string::npos)
            return fail(n, "no \"|\" between the English and the Czech text");
        if (line.find('|', bar + 1) != std::string::npos)
            return fail(n, "more than one \"|\" (only English|Czech)");
        const std::string english = line.substr(0, bar);
        const std::string czech = line.substr(bar + 1);
        // "|" alone has two empty halves and passes as a blank line, while "Hello|" is refused. A
        // line with nothing in it has already failed for want of a bar.
        if (english.empty() != czech.empty())
            return fail(
                n, english.empty() ? "the English text is missing" : "the Czech text is missing");
        for (const std::string* half : {&english, &czech})
            if (!half->empty() && (half->front() == ' ' || half->back() == ' '))
                return fail(n, "a blank at the start or end of \"" + *half + "\"");
        bool lossless = true;
        const std::string ansi = Utf8ToCp1250(line, &lossless);
        if (!lossless) return fail(n, "a character that Windows-1250 does not have");
        // Tested on the Windows-1250 bytes, since those are what gets scrambled and later split
        // into lines again.
        if (!ScrambledLineSurvives(ansi))
            return fail(n,
                        "the scrambled line would not read back (a line end or a trimmed "
                        "blank at either end); change its first or last character");
    }
    return lines;
}

std::string ScrambleTextFile(const std::vector<std::string>& utf8Lines) {
    std::string out;
    for (const std::string& line : utf8Lines) {
        // No lossless flag is asked for here, so a character without a Windows-1250 form would go
        // unreported.
        out += ScrambleLine(Utf8ToCp1250(line));
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> UnscrambleTextFile(std::string_view bytes) {
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(bytes))
        lines.push_back(Cp1250ToUtf8(ScrambleLine(line)));
    return lines;
}

}  // namespace vorn
