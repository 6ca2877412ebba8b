// A contact sheet: every picture of one or more archives, pattern by pattern, with its list
// index written under it, on a checkerboard that shows transparency.
#pragma once

#include <vector>

#include "platform/archive.h"
#include "platform/picture_files.h"

namespace vorn {

TPicture MakeContactSheet(const std::vector<TArchive>& archives);

}  // namespace vorn
