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

// A bilingual text (UTF-8, "English|Czech" per line) as the screens draw it: each language in
// capitals, every line centred on a panel `width` pixels wide, one font height plus 3 pixels
// apart, at `scale` (1/256), English on the left and Czech on the right.
bool DrawTextPage(const std::string& archivePath, const std::string& name,
                  const std::string& textFile, int scale, int width, const std::string& pngPath,
                  std::string& error);

}  // namespace vorn
