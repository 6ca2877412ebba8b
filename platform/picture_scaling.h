// Scaling a picture on the processor, filtered as the renderer's linear filter does, for what
// is shown before the renderer exists (the splash on the window itself).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/archive.h"

namespace vorn {

// The picture's first pattern scaled to width x height: each pixel samples at its centre,
// mixing the four nearest source pixels by distance (edges repeat), channel by channel.
std::vector<std::uint32_t> ScaleLinear(const TArchiveImage& picture, std::int32_t width,
                                       std::int32_t height);

}  // namespace vorn
