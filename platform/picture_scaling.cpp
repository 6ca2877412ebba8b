/*
 * ScaleLinear resizes a picture by working out, once per target column and once per target row,
 * which two source positions to blend and how much, then mixing four source pixels for each target
 * pixel: two across the upper row, two across the lower, then those results vertically. The
 * arithmetic is all integer, with weights in 1/256.
 */
#include "platform/picture_scaling.h"

#include <algorithm>

namespace vorn {

namespace {

// Where a target pixel's centre falls on the source, in 1/256 of a source pixel, and the two
// source columns (or rows) it lies between.
struct TSample {
    std::int32_t Low = 0;
    std::int32_t High = 0;
    std::uint32_t Weight = 0;  // of High, 0..256
};

// The clamp makes the outer target pixels repeat the edge instead of reading outside the source.
// Going from 2 to 4, the raw positions are -64, 64, 192 and 320; clamped to 0..256 they give
// weights 0, 64 and 192 between columns 0 and 1, then column 1 alone with weight 0.
std::vector<TSample> Samples(std::int32_t from, std::int32_t to) {
    std::vector<TSample> samples(static_cast<std::size_t>(std::max(0, to)));
    for (std::int32_t i = 0; i < to; ++i) {
        // (i + 0.5) * from / to - 0.5, in fixed point.
        const std::int64_t at =
            ((2 * static_cast<std::int64_t>(i) + 1) * from * 256) / (2 * to) - 128;
        const std::int64_t clamped = std::clamp<std::int64_t>(at, 0, (from - 1) * 256);
        TSample& s = samples[static_cast<std::size_t>(i)];
        s.Low = static_cast<std::int32_t>(clamped / 256);
        s.High = std::min(s.Low + 1, from - 1);
        s.Weight = static_cast<std::uint32_t>(clamped % 256);
    }
    return samples;
}

// The weights of a and b sum to 256 and the added 128 rounds to nearest, so two channels of 255
// give 255 again and nothing carries into the neighbouring channel.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t ca = (a >> shift) & 255u, cb = (b >> shift) & 255u;
        result |= ((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
    }
    return result;
}

}  // namespace

std::vector<std::uint32_t> ScaleLinear(const TArchiveImage& picture, std::int32_t width,
                                       std::int32_t height) {
    const std::int32_t fromW = picture.PatternWidth > 0 ? picture.PatternWidth : picture.Width;
    const std::int32_t fromH = picture.PatternHeight > 0 ? picture.PatternHeight : picture.Height;
    // An empty result means nothing could be scaled: a size was not positive, or fewer pixels are
    // held than full picture rows down to the pattern's height need.
    if (width <= 0 || height <= 0 || fromW <= 0 || fromH <= 0 ||
        picture.Pixels.size() <
            static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(fromH))
        return {};
    const std::vector<TSample> columns = Samples(fromW, width);
    const std::vector<TSample> rows = Samples(fromH, height);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        const TSample& row = rows[static_cast<std::size_t>(y)];
        for (std::int32_t x = 0; x < width; ++x) {
            const TSample& column = columns[static_cast<std::size_t>(x)];
            const std::uint32_t top = Mix(picture.At(column.Low, row.Low),
                                          picture.At(column.High, row.Low), column.Weight);
            const std::uint32_t bottom = Mix(picture.At(column.Low, row.High),
                                             picture.At(column.High, row.High), column.Weight);
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)] = Mix(top, bottom, row.Weight);
        }
    }
    return out;
}

}  // namespace vorn
