// The splash picture the window shows while the game starts ("DATA\GRAPHICS\Splash.jpg").
#pragma once

#include <filesystem>
#include <optional>

#include "platform/archive.h"

namespace vorn {

// Decodes a baseline or progressive JPEG into one pattern of opaque pixels; nullopt when the file
// is missing or not a JPEG the decoder accepts (a damaged file never ends the game).
std::optional<TArchiveImage> ReadJpegPicture(const std::filesystem::path& file);

}  // namespace vorn
