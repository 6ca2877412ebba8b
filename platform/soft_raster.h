// A small software rasteriser for the headless kit: the same fills, lines and textured blits
// the window draws, into a picture in memory, with the same blending arithmetic.
//
// The picture is made only when something is drawn into it or it is read back: until then the
// surface is known to be one colour (black, or the colour of the last clear), so a run that never
// draws - a replay - does not pay for 1024 x 768 pixels it would never look at.
#pragma once

#include <vector>

#include "platform/kit_common.h"
#include "platform/picture_files.h"

namespace vorn {

class TSoftRaster {
  public:
    TSoftRaster();
    const TPicture& Frame() const;
    void Clear(TColour colour);
    void SetClip(const TRect& rect) { clip_ = rect; }
    void Fill(const TRect& rect, const TDrawMode& mode);
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, TColour colour1,
              TColour colour2, TBlend blend);
    void Blit(const TBlit& blit);

  private:
    void StraightBlit(const TBlit& blit);
    void Plot(std::int32_t x, std::int32_t y, std::uint32_t source, const TDrawMode& mode);
    // The pixels, made from the one colour on first use.
    std::vector<std::uint32_t>& Pixels() const;
    // Made on first use by Frame() and the drawing calls; Width and Height are always set.
    mutable TPicture frame_;
    // While frame_.Pixels is still empty: the colour the whole surface has.
    TColour uniform_ = ColourBlack;
    TRect clip_;
};

// dst (op) src under the mode, both colour values; exported for tests of the arithmetic.
std::uint32_t BlendPixel(std::uint32_t destination, std::uint32_t source, const TDrawMode& mode);

}  // namespace vorn
