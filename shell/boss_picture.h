// The picture the boss screen shows: the desktop as it looked when the game started. Under X11
// the screen is copied into memory before the game's window opens; elsewhere (or when the copy
// fails, or the screen is one blank colour) a plausible picture of work is drawn instead. The
// picture is never written to disk.
#pragma once

#include <cstdint>

#include "platform/archive.h"

namespace vorn {

struct TDesktopPicture {
    TArchiveImage Picture;  // one pattern the size of the desktop
    bool Grabbed = false;   // a real copy of the screen, not the drawn stand-in
};

// Copies the X11 screen when there is one (DISPLAY set and reachable).
TDesktopPicture GrabDesktop();

// A spreadsheet-like picture of width x height, for systems without a screen copy.
TArchiveImage WorkPicture(std::int32_t width, std::int32_t height);

}  // namespace vorn
