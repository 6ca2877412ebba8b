/*
 * Turns the scrambled bytes of a dialog file into TReplika records and back. The reader takes one
 * line at a time through trimming, unscrambling, conversion to UTF-8, splitting and number checks;
 * a bad line leaves a message and the rest still load. The writer goes the opposite way and gives
 * up at the first line it cannot store faithfully.
 */
#include "rooms/dialog_lines.h"

#include "platform/text_encoding.h"
#include "platform/text_files.h"
#include "rooms/number_text.h"
#include "rooms/scramble.h"

namespace vorn {

namespace {

// The parts are views into text, so text must outlive them. Empty parts are kept: "1^2^^5" gives
// "1", "2", "" and "5", and an empty text gives one empty part.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

DialogLinesResult ParseDialogLines(std::string_view bytes, std::string_view fileName) {
    DialogLinesResult result;
    const std::vector<std::string> lines = SplitLines(bytes);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view raw = TrimText(lines[n]);
        if (raw.empty()) continue;
        // The bytes were scrambled as Windows-1250, so unscrambling has to come before the
        // conversion; the same ScrambleLine serves both directions.
        const std::string text = Cp1250ToUtf8(ScrambleLine(raw));
        const std::vector<std::string_view> parts = SplitAt(text, '^');
        auto problem = [&](const std::string& what) {
            result.Problems.push_back(std::string(fileName) + " line " + std::to_string(n + 1) +
                                      ": " + what + "; the line is skipped");
        };
        if (parts.size() < 4) {
            problem("it holds " + std::to_string(parts.size() - 1) +
                    " \"^\", at least 3 are needed");
            continue;
        }
        const auto trigger = ParseInt32(TrimText(parts[0]));
        const auto speaker = ParseInt32(TrimText(parts[1]));
        const auto param = ParseInt32(TrimText(parts[3]));
        // Preset so that a missing field passes the check below, while a field that is there but
        // unreadable empties it: "1^2^AHOJ^0" waits 1000, "1^2^AHOJ^0^" is reported for its delay.
        std::optional<std::int32_t> delay = 1000;
        if (parts.size() >= 5) delay = ParseInt32(TrimText(parts[4]));
        if (!trigger || !speaker || !param || !delay) {
            const char* field = !trigger   ? "trigger"
                                : !speaker ? "speaker"
                                : !param   ? "param"
                                           : "delay";
            problem(std::string("the ") + field + " is not a whole number");
            continue;
        }
        TReplika line;
        line.Trigger = *trigger;
        line.Speaker = *speaker;
        // Not trimmed, unlike the numbers, so spaces around the text are kept.
        line.Text = UpperCaseCzech(parts[2]);
        line.Param = *param;
        line.Said = 0;
        line.Delay = *delay;
        result.Lines.push_back(std::move(line));
    }
    return result;
}

Result<std::string> EncodeDialogLines(const std::vector<TReplika>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TReplika& l = lines[i];
        const std::string where = "dialog line " + std::to_string(i + 1) + ": ";
        // A "^" would shift the fields after it, and a line end would cut the record in two.
        if (l.Text.find_first_of("^\r\n") != std::string::npos) {
            return Error(where + "the text holds \"^\" or a line end");
        }
        const std::string text = std::to_string(l.Trigger) + "^" + std::to_string(l.Speaker) + "^" +
                                 l.Text + "^" + std::to_string(l.Param) + "^" +
                                 std::to_string(l.Delay);
        bool lossless = false;
        const std::string ansi = Utf8ToCp1250(text, &lossless);
        if (!lossless) {
            return Error(where + "the text holds a character Windows-1250 cannot hold");
        }
        if (!ScrambledLineSurvives(ansi)) {
            return Error(where + "the text holds a character that does not survive scrambling");
        }
        out += ScrambleLine(ansi);
        out += "\r\n";
    }
    return out;
}

}  // namespace vorn
