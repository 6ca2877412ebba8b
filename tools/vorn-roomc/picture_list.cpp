/*
 * Parses a picture manifest, one picture per line, into sizes keyed by index, stopping at the
 * first bad line.
 */
#include "tools/vorn-roomc/picture_list.h"

#include <sstream>

#include "platform/text_encoding.h"
#include "platform/text_files.h"

namespace vorn {

std::optional<TPictureList> ParsePictureManifest(std::string_view text, std::string_view fileName,
                                                 std::string& error) {
    TPictureList list;
    const std::vector<std::string> lines = SplitLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = TrimText(lines[n]);
        // Skipped lines still count in n, so the number in an error matches the file.
        if (line.empty() || line.front() == '#') continue;
        std::istringstream in{std::string(line)};
        std::int32_t index = 0;
        std::string file;
        TPictureSize size;
        // A failed read ends the test before the ranges are looked at. "3 a.bmp 32 0 1" reads well
        // but is refused for its height of 0.
        if (!(in >> index >> file >> size.Width >> size.Height >> size.Patterns) || index < 0 ||
            size.Width <= 0 || size.Height <= 0 || size.Patterns <= 0) {
            error = std::string(fileName) + ":" + std::to_string(n + 1) +
                    ": expected \"index file width height patterns\"";
            return std::nullopt;
        }
        // A repeated index replaces the earlier size.
        list.Pictures[index] = size;
    }
    return list;
}

}  // namespace vorn
