// The picture the boss screen shows: the desktop as it looked when the game started. Under X11
// the screen is copied into memory before the game's window opens; elsewhere (or when the copy
// fails, or the screen is one blank colour) a plausible picture of work is drawn instead. The
// picture is never written to disk.
#pragma once

#include <cstdint>

#include "platform/archive.h"

struct _XDisplay;  // Xlib's Display

namespace vorn {

struct TDesktopPicture {
    TArchiveImage Picture;          // one pattern: the desktop, at most maxWidth wide
    std::int32_t DesktopWidth = 0;  // the desktop's own width in pixels
    bool Grabbed = false;           // a real copy of the screen, not the drawn stand-in
};

// An open connection to the X server, closed when this goes (or by Release).
class TDisplayConnection {
  public:
    TDisplayConnection() = default;
    explicit TDisplayConnection(::_XDisplay* display) : display_(display) {}
    ~TDisplayConnection() { Release(); }
    TDisplayConnection(TDisplayConnection&& other) noexcept : display_(other.display_) {
        other.display_ = nullptr;
    }
    TDisplayConnection& operator=(TDisplayConnection&& other) noexcept;
    TDisplayConnection(const TDisplayConnection&) = delete;
    TDisplayConnection& operator=(const TDisplayConnection&) = delete;
    bool Open() const { return display_ != nullptr; }
    ::_XDisplay* Get() const { return display_; }
    void Release();
    // A connection to the display DISPLAY names (none when it cannot be reached).
    static TDisplayConnection OpenDefault();

  private:
    ::_XDisplay* display_ = nullptr;
};

// Makes Xlib safe for use from several threads (the desktop is copied beside SDL's video
// start, which uses Xlib too). Must come before any other X11 call of the process.
void AllowDisplayThreads();

// Copies the X11 screen when there is one (DISPLAY set and reachable), brought down to at most
// maxWidth pixels wide: the boss screen shows it at the surface's width, so more pixels would
// only cost memory. With keep, the connection used for the copy is handed over instead of
// closed: an X server whose last client leaves starts afresh (a virtual one such as Xvfb does),
// and the game's window would wait for that, so the game holds it until its window is open.
TDesktopPicture GrabDesktop(std::int32_t maxWidth, TDisplayConnection* keep = nullptr);

// A spreadsheet-like picture of width x height, for systems without a screen copy.
TArchiveImage WorkPicture(std::int32_t width, std::int32_t height);

// The picture brought down to at most maxWidth pixels wide (averaging whole blocks of pixels,
// keeping its proportions); a picture no wider is returned as it is. The boss screen shows it
// at the surface's width, so more pixels than that only cost memory.
TArchiveImage ShrinkToWidth(const TArchiveImage& picture, std::int32_t maxWidth);

}  // namespace vorn
