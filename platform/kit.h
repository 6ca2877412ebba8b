// The graphics, input and timer kit as the game sees it.
//
// The game draws on a 1024 x 768 logical surface, reads the keyboard by DirectInput key codes
// and is paced by a frame timer. This header is the whole contract: the SDL kit
// (platform/sdl/sdl_kit.h) shows it in a window, the headless kit (platform/headless_kit.h)
// records it for tests. No SDL type appears here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/archive.h"
#include "platform/input_state.h"
#include "platform/key_codes.h"
#include "platform/kit_image.h"

namespace vorn {

// ---------------------------------------------------------------------------------------------
// Colours and effects

// 32-bit colour: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31 (255 opaque).
using TColour = std::uint32_t;

constexpr TColour MakeColour(std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                             std::uint32_t alpha = 255) {
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16) |
           ((alpha & 0xFFu) << 24);
}
constexpr std::uint8_t ColourRed(TColour c) {
    return static_cast<std::uint8_t>(c & 0xFFu);
}
constexpr std::uint8_t ColourGreen(TColour c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFFu);
}
constexpr std::uint8_t ColourBlue(TColour c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFFu);
}
constexpr std::uint8_t ColourAlpha(TColour c) {
    return static_cast<std::uint8_t>(c >> 24);
}

constexpr TColour ColourWhite = 0xFFFFFFFFu;  // opaque white, -1 as a signed value
constexpr TColour ColourBlack = 0xFF000000u;

// Blending of a drawing call (see docs/kit.md for the exact arithmetic).
//   EffectNone    source replaces the destination (alpha included)
//   EffectAdd     destination + source x alpha
//   EffectBlend   alpha blend: images by their own alpha, fills and lines by the colour's alpha
//   EffectBlendColour  alpha blend by image alpha x colour alpha
//   EffectDarken  destination x (1 - image alpha x colour alpha); source colour unused
// Any other code is drawn as EffectBlend.
enum TEffect : std::int32_t {
    EffectNone = 0,
    EffectAdd = 2,
    EffectBlend = 4,
    EffectBlendColour = 5,
    EffectDarken = 37,
};

// Rectangles are left, top, right, bottom; a point is inside when
// Left <= x < Right and Top <= y < Bottom.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// Size of the logical drawing surface.
constexpr std::int32_t SurfaceWidth = 1024;
constexpr std::int32_t SurfaceHeight = 768;

// ---------------------------------------------------------------------------------------------
// Images

// The three image lists of the game, each loaded from one archive.
enum TImageList : std::int32_t {
    AGFImageList = 0,  // interface pictures, sprites and pointer shapes (Ants.vtd)
    TerrainList = 1,   // floors, walls and backgrounds (Terrain.vtd)
    ObjectList = 2,    // object pictures by kind (Objects.vtd)
};
constexpr std::int32_t ImageListCount = 3;

// The bitmap font's settings (MufferawFont): Scale in 1/256, Spacing in pixels added after each
// glyph, TextTags: "#$" + 8 hex digits in a text set the colour for the rest of it.
struct TFontSettings {
    std::int32_t Scale = 256;
    std::int32_t Spacing = 0;
    bool TextTags = true;
};

// ---------------------------------------------------------------------------------------------
// Time

// Milliseconds like the system tick count, and a fine counter for the frame timer.
// The headless clock (platform/headless_kit.h) lets a test set both.
class TClock {
  public:
    virtual ~TClock() = default;
    // Milliseconds since an arbitrary start; wraps at 2^32 like the system tick count.
    virtual std::uint32_t GetTickCount() const = 0;
    // Microseconds since an arbitrary start, monotonic; drives the frame timer.
    virtual std::uint64_t MicroSeconds() const = 0;
};

// The frame timer: the idle loop calls Pass() over and over. Each pass raises OnRender once (if
// MayRender), then OnProcess once for every whole 1/FPS s that has accrued since the last tick
// (if MayProcess); when more than MaxBacklog ticks are due, the surplus is dropped so the game
// never races to catch up. With MayRealTime off, a pass raises exactly one OnProcess instead
// (a fixed step per drawn frame, for stepping and recording).
class TFrameTimer {
  public:
    static constexpr std::int32_t MaxBacklog = 8;

    explicit TFrameTimer(const TClock& clock, std::int32_t fps = 50);

    bool MayProcess = false;
    bool MayRender = false;
    bool MayRealTime = true;
    std::function<void()> OnProcess;
    std::function<void()> OnRender;

    std::int32_t FPS() const { return fps_; }
    void SetFPS(std::int32_t fps);
    // One pass of the idle loop. Returns the number of OnProcess calls it made.
    std::int32_t Pass();
    // Microseconds until the next tick is due (0 when one is due now); lets a loop sleep.
    std::uint64_t MicroSecondsToNextTick() const;
    // Forget the accrued time (after a long pause such as a modal box).
    void Restart();

  private:
    const TClock& clock_;
    std::int32_t fps_;
    std::uint64_t tickLength_;  // microseconds
    std::uint64_t nextTick_ = 0;
    bool started_ = false;
};

// ---------------------------------------------------------------------------------------------
// The kit

class TKit {
  public:
    virtual ~TKit() = default;

    // --- device -------------------------------------------------------------------------------
    // 0 = success. LastError() says why a call failed.
    virtual std::int32_t StartDevice() = 0;
    virtual std::int32_t OpenDevice() = 0;
    // Between StartDevice and OpenDevice: puts the picture on the window at once by the window
    // system's own path, filling the surface, until the first frame is presented; false where
    // there is no such path (nothing is shown then).
    virtual bool ShowPictureBeforeDevice(const TArchiveImage& /*picture*/) { return false; }
    virtual void StopDevice() = 0;
    virtual std::string LastError() const = 0;
    std::int32_t Width() const { return SurfaceWidth; }
    std::int32_t Height() const { return SurfaceHeight; }

    // Window or fullscreen (letterboxed); may be switched at any time (Alt+Enter does it too).
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool Fullscreen() const = 0;
    virtual void RaiseWindow() = 0;
    // A message box that works with or without a running device.
    virtual void ShowMessageBox(std::string_view caption, std::string_view text, bool error) = 0;
    // Opens an address in the desktop's browser; false when there is none (headless: never).
    virtual bool OpenUrl(std::string_view /*url*/) { return false; }
    // Hands the window system's events to the kit (input, close, resize); false once the window
    // was asked to close. The idle loop calls it before every timer pass.
    virtual bool PumpEvents() = 0;
    virtual void RequestQuit() = 0;

    // --- frame --------------------------------------------------------------------------------
    // Every frame: BeginFrame, drawing, EndFrame, PresentFrame. A lost surface is restored.
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    // Writes the frame drawn so far (between BeginFrame and PresentFrame), or the last presented
    // frame, as a 1024 x 768 PNG.
    virtual Result<void> SaveFrame(const std::string& pngPath) = 0;

    // --- drawing ------------------------------------------------------------------------------
    virtual void ClearScreen(TColour colour) = 0;
    // Later drawing is clipped to the rectangle (intersected with the surface).
    virtual void SetClip(const TRect& rect) = 0;
    virtual void ResetClip() = 0;
    // A one-pixel line from point 1 to point 2, both ends drawn, colours blended along it.
    virtual void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          TColour colour1, TColour colour2, TEffect effect) = 0;
    // One-pixel outline of the area.
    virtual void DrawFrame(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           TColour colour, TEffect effect) = 0;
    virtual void FillArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          TColour colour, TEffect effect) = 0;
    virtual void FillRect(const TRect& rect, TColour colour, TEffect effect) = 0;

    // Images: pattern numbered from 0; scale in 1/256 (256 natural); angle in 1/256 of a full
    // turn, clockwise on screen. No image or a pattern out of range draws nothing.
    virtual void DrawImage(TKitImage image, std::int32_t x, std::int32_t y, std::int32_t pattern,
                           TEffect effect) = 0;
    virtual void DrawImageScaled(TKitImage image, std::int32_t x, std::int32_t y,
                                 std::int32_t scale, std::int32_t pattern, TEffect effect) = 0;
    // Pixels multiplied by the colour.
    virtual void DrawImageTinted(TKitImage image, std::int32_t x, std::int32_t y, TColour colour,
                                 std::int32_t pattern, TEffect effect) = 0;
    virtual void DrawImageScaledTinted(TKitImage image, std::int32_t x, std::int32_t y,
                                       std::int32_t scale, TColour colour, std::int32_t pattern,
                                       TEffect effect) = 0;
    // The pattern's centre lands on (x, y).
    virtual void DrawImageRotated(TKitImage image, std::int32_t x, std::int32_t y,
                                  std::int32_t angle, std::int32_t scale, std::int32_t pattern,
                                  TEffect effect) = 0;
    // Smooth filtering of scaled and rotated images and of scaled text.
    virtual void SetSmoothing(bool on) = 0;
    virtual bool Smoothing() const = 0;
    // Draws what `draw` draws inside `area`, every call of it blended over what lies below
    // (no EffectNone, add or darken, no clear). A kit may keep the result under `key` and lay it
    // over the frame again, without calling `draw`, for as long as the same key comes back: the
    // key must name everything the drawing depends on, and `draw` must leave the clip, the font
    // settings and the smoothing as it found them. By default it simply draws.
    virtual void DrawLayer(std::string_view key, const TRect& area,
                           const std::function<void()>& draw) {
        (void)key;
        (void)area;
        draw();
    }

    // --- bitmap font --------------------------------------------------------------------------
    // Loads the font record (usually "MUFFERAWFONT") from an archive file.
    virtual Result<void> LoadFont(const std::string& archivePath,
                                  const std::string& recordName) = 0;
    TFontSettings& Font() { return font_; }
    const TFontSettings& Font() const { return font_; }
    // Text is UTF-8; top-left at (x, y); always blended (EffectAdd and EffectDarken are honoured,
    // every other code blends by glyph alpha x colour alpha). Characters the font lacks are
    // skipped; advance = glyph width x Scale / 256 + Spacing (integer division).
    virtual void DrawString(std::string_view text, std::int32_t x, std::int32_t y, TColour colour,
                            TEffect effect) = 0;
    // Sum of the advances / tallest glyph x Scale / 256; tags are not measured.
    virtual std::int32_t StringWidth(std::string_view text) const = 0;
    virtual std::int32_t StringHeight(std::string_view text) const = 0;

    // --- image lists --------------------------------------------------------------------------
    // No image (Id 0) when the index is out of range.
    virtual TKitImage ImageAt(TImageList list, std::int32_t index) const = 0;
    virtual std::int32_t ImageCount(TImageList list) const = 0;
    // The list image whose archive record has this name, or no image.
    virtual TKitImage ImageNamed(TImageList list, std::string_view name) const = 0;
    // Every image record of the archive is appended to the list, in archive order.
    virtual Result<void> LoadImages(TImageList list, const std::string& archivePath) = 0;
    // The same for records read already (ReadArchive, perhaps on another thread): each is
    // appended to the list, in order; records that are not a valid sheet give empty images.
    virtual void AddImages(TImageList list, std::vector<TArchiveImage> records) = 0;
    virtual void ClearImages(TImageList list) = 0;

    // --- single images ------------------------------------------------------------------------
    // A new empty image, owned by the caller until FreeImage.
    virtual TKitImage NewImage() = 0;
    virtual void FreeImage(TKitImage image) = 0;
    // Loads one image record (a pointer shape, say) by name into the image.
    virtual Result<void> LoadImageRecord(TKitImage image, const std::string& archivePath,
                                         const std::string& recordName) = 0;
    // Loads a BMP (always opaque) or TGA picture as 32-bit ARGB. Pattern width/height 0 = the whole
    // picture. Patterns are packed into textures of the given size (0 = just big enough),
    // left to right, top to bottom.
    virtual Result<void> LoadBitmapFile(TKitImage image, const std::string& fileName,
                                        std::int32_t patternWidth, std::int32_t patternHeight,
                                        std::int32_t textureWidth, std::int32_t textureHeight) = 0;
    // Fills an image from pixels in memory (a sheet of patterns as an archive holds it).
    virtual void SetImagePixels(TKitImage image, const TArchiveImage& pixels) = 0;
    // The same, taking the pixels over instead of copying them.
    virtual void TakeImagePixels(TKitImage image, TArchiveImage pixels) = 0;
    virtual std::int32_t PatternWidth(TKitImage image) const = 0;
    virtual std::int32_t PatternHeight(TKitImage image) const = 0;
    virtual std::int32_t PatternCount(TKitImage image) const = 0;
    virtual std::int32_t TextureCount(TKitImage image) const = 0;
    // Pixel of a texture in texture coordinates; 0 outside. Opaque white is 0xFFFFFFFF (-1).
    virtual TColour PixelAt(TKitImage image, std::int32_t x, std::int32_t y,
                            std::int32_t texture) const = 0;
    virtual void SetPixelAlpha(TKitImage image, std::int32_t x, std::int32_t y, std::uint8_t alpha,
                               std::int32_t texture) = 0;
    // Drops the pixels and textures; the handle stays and reads as an empty image.
    virtual void ReleaseImage(TKitImage image) = 0;

    // --- input --------------------------------------------------------------------------------
    // 0 = success. PollInput once per tick: key and button states below change only here.
    virtual std::int32_t StartInput() = 0;
    virtual void StopInput() = 0;
    virtual std::int32_t PollInput() = 0;
    // DirectInput key codes (platform/key_codes.h), 0..255. A key pressed and released between
    // two polls is not seen.
    virtual bool KeyDown(std::int32_t key) const = 0;      // held at this poll
    virtual bool KeyPressed(std::int32_t key) const = 0;   // up at the previous poll, down now
    virtual bool KeyReleased(std::int32_t key) const = 0;  // down at the previous poll, up now
    // Buttons 0 left, 1 right, 2 middle: the state the button's last event left (as of the poll).
    virtual bool MouseButtonDown(std::int32_t button) const = 0;
    virtual bool MouseButtonUp(std::int32_t button) const = 0;
    // Pointer motion between the last two polls, in logical pixels.
    virtual std::int32_t MouseDeltaX() const = 0;
    virtual std::int32_t MouseDeltaY() const = 0;
    // The system pointer's position at the last poll, in logical pixels (may lie outside the
    // surface when the window shows bars).
    virtual std::int32_t MouseX() const = 0;
    virtual std::int32_t MouseY() const = 0;
    // Game controllers as of the poll: their buttons, the left stick (-32768..32767 each way)
    // and the names of the connected pad's buttons ("" while no pad is connected). Their buttons
    // and stick also press keys (the pad's table in platform/sdl), marked as the pad's.
    virtual bool PadButtonDown(TPadButton /*button*/) const { return false; }
    virtual bool PadButtonReleased(TPadButton /*button*/) const { return false; }
    virtual std::int32_t PadStickX() const { return 0; }
    virtual std::int32_t PadStickY() const { return 0; }
    virtual std::string PadButtonName(TPadButton /*button*/) const { return {}; }
    virtual bool KeyFromPad(std::int32_t /*key*/) const { return false; }
    // The keys the pads' buttons press from now on (the game's keys in force); set before play.
    virtual void SetPadKeys(const TPadKeyTable& /*keys*/) {}
    // The system pointer: shown or hidden, and put at a logical position.
    virtual void ShowSystemPointer(bool show) = 0;
    virtual void WarpPointer(std::int32_t x, std::int32_t y) = 0;
    // Text typed since the last call (UTF-8), while text entry is on (for input boxes).
    virtual void StartTextEntry() = 0;
    virtual void StopTextEntry() = 0;
    virtual std::string TakeTypedText() = 0;

    // --- time ---------------------------------------------------------------------------------
    virtual const TClock& Clock() const = 0;
    std::uint32_t GetTickCount() const { return Clock().GetTickCount(); }

  protected:
    TFontSettings font_;
};

}  // namespace vorn
