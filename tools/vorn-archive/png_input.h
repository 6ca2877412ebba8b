// Reading PNG (and any other picture SDL2_image knows) into memory for the archive writer.
#pragma once

#include <string>

#include "platform/archive.h"
#include "platform/picture_files.h"

namespace vorn {

Result<TPicture> ReadPictureFile(const std::string& path);

}  // namespace vorn
