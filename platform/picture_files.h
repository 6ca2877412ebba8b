// Picture files without SDL: PNG writing (screenshots, contact sheets) and BMP/TGA reading
// (player pictures of custom rooms), so the headless kit and the tools behave like the window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"

namespace vorn {

// A picture in memory: row-major colour values (red bits 0-7 ... alpha 24-31).
struct TPicture {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// An 8-bit RGBA PNG of the picture.
std::string EncodePng(const TPicture& picture);
Result<void> WritePng(const TPicture& picture, const std::string& path);

// Uncompressed BMP (24 or 32 bits, bottom-up or top-down; always opaque) and TGA (types 2 and
// 10, 24 or 32 bits; a 24-bit one reads as opaque).
Result<TPicture> DecodeBmpOrTga(std::string_view bytes, const std::string& sourceName);
Result<TPicture> ReadBmpOrTga(const std::string& path);

}  // namespace vorn
