/*
 * Builds one picture showing every pattern of every image in the given archives, each with a small
 * number below it. A first pass places the cells in rows, because the sheet's height is known only
 * once all are placed. The sheet is then filled with an opaque checkerboard, and a second pass
 * blends each pattern over it and writes its label. The blending relies on that opaque background
 * being there first.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <string>

namespace vorn {

namespace {

// 3 x 5 digits and a few signs, one row of 3 bits per line, for labels.
constexpr unsigned char Digits[12][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 0, 7, 0, 0},  // '-'
    {0, 0, 0, 0, 2},                                    // '.'
};
constexpr int LabelScale = 2;
// Ten pixels of digit plus two above and two below.
constexpr int LabelHeight = 5 * LabelScale + 4;
constexpr int Gap = 6;
constexpr int SheetWidth = 1024;

void Put(TPicture& p, int x, int y, std::uint32_t c) {
    if (x < 0 || y < 0 || x >= p.Width || y >= p.Height) return;
    p.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.Width) +
             static_cast<std::size_t>(x)] = c;
}

// A character whose index falls outside 0 to 11 is skipped and takes up no width. In a row the
// value 4 is the leftmost pixel, so 5 lights the first and third columns.
void Label(TPicture& p, int x, int y, const std::string& text) {
    for (char ch : text) {
        const int g = ch == '-' ? 10 : ch == '.' ? 11 : ch - '0';
        if (g < 0 || g > 11) continue;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (Digits[g][row] & (4 >> col))
                    for (int sy = 0; sy < LabelScale; ++sy)
                        for (int sx = 0; sx < LabelScale; ++sx)
                            Put(p, x + col * LabelScale + sx, y + row * LabelScale + sy,
                                0xFF000000u);
        // Three columns and one blank, doubled: 8 pixels a character.
        x += 4 * LabelScale;
    }
}

// Expects an opaque destination and returns an opaque colour. Adding 127 rounds to nearest: 200
// over 232 at alpha 128 gives 55064 / 255, stored as 216 rather than 215.
std::uint32_t Over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t a = src >> 24;
    std::uint32_t out = 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t s = (src >> (8 * i)) & 0xFFu, d = (dst >> (8 * i)) & 0xFFu;
        out |= ((s * a + d * (255u - a) + 127u) / 255u) << (8 * i);
    }
    return out;
}

// Image points into the caller's archives, so a cell is valid only as long as they are.
struct TCell {
    const TArchiveImage* Image;
    int Index;
    int Pattern;
    int X, Y;
};

}  // namespace

TPicture MakeContactSheet(const std::vector<TArchive>& archives) {
    // Lay the cells out in rows, left to right.
    std::vector<TCell> cells;
    int x = Gap, y = Gap, rowHeight = 0;
    for (const TArchive& archive : archives) {
        // Numbering restarts with each archive, so a label gives the position within its own
        // archive.
        int index = 0;
        for (const TArchiveImage& image : archive.Images) {
            for (int pattern = 0; pattern < image.PatternCount; ++pattern) {
                // At least 64 pixels, room for an eight-character label under a tiny picture, and
                // at most 1012, which with both gaps fills the 1024 exactly.
                const int w = std::max(std::min(image.PatternWidth, SheetWidth - 2 * Gap),
                                       8 * 4 * LabelScale);
                const int h = image.PatternHeight + LabelHeight;
                if (x + w + Gap > SheetWidth && x > Gap) {
                    x = Gap;
                    y += rowHeight + Gap;
                    rowHeight = 0;
                }
                cells.push_back({&image, index, pattern, x, y});
                x += w + Gap;
                rowHeight = std::max(rowHeight, h);
            }
            ++index;
        }
    }
    // With no cells the sum is only 12, so the minimum of 16 applies.
    TPicture sheet{SheetWidth, std::max(y + rowHeight + Gap, 16), {}};
    sheet.Pixels.resize(static_cast<std::size_t>(sheet.Width) *
                        static_cast<std::size_t>(sheet.Height));
    for (int py = 0; py < sheet.Height; ++py)
        for (int px = 0; px < sheet.Width; ++px)
            Put(sheet, px, py, ((px / 8 + py / 8) % 2) ? 0xFFC8C8C8u : 0xFFE8E8E8u);
    for (const TCell& c : cells) {
        const TArchiveImage& image = *c.Image;
        const int sx = image.PatternX(c.Pattern), sy = image.PatternY(c.Pattern);
        // Columns past the 1012-pixel limit are cut off, matching the width reserved in the
        // layout.
        for (int py = 0; py < image.PatternHeight; ++py)
            for (int px = 0; px < std::min(image.PatternWidth, SheetWidth - 2 * Gap); ++px) {
                const int tx = c.X + px, ty = c.Y + py;
                if (tx >= sheet.Width || ty >= sheet.Height) continue;
                std::uint32_t& d = sheet.Pixels[static_cast<std::size_t>(ty) *
                                                    static_cast<std::size_t>(sheet.Width) +
                                                static_cast<std::size_t>(tx)];
                d = Over(d, image.At(sx + px, sy + py));
            }
        // An image with one pattern is labelled "7"; with several, "18.0", "18.1" and so on.
        std::string label = std::to_string(c.Index);
        if (image.PatternCount > 1) label += "." + std::to_string(c.Pattern);
        Label(sheet, c.X, c.Y + image.PatternHeight + 2, label);
    }
    return sheet;
}

}  // namespace vorn
