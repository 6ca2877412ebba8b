// A picture of a font record for review: lines of text drawn with it, as the game draws them.
#pragma once

#include <string>

namespace vorn {

// Draws every line of textFile (UTF-8) with the font record `name` of `archivePath`, grey 96 on
// the panel grey 248 at natural size, then each line once more in capitals, then a zoomed copy
// of the first line (four times, square pixels) to judge the edges. Characters missing from the
// font are drawn as red boxes, so a gap is seen at once. Writes a PNG (replaced atomically).
bool DrawFontSample(const std::string& archivePath, const std::string& name,
                    const std::string& textFile, const std::string& pngPath, std::string& error);

}  // namespace vorn
