// The kit in a real window over SDL2's renderer. The game draws on a 1024 x 768 target
// texture; PresentFrame scales it, letterboxed, onto the window (fullscreen-desktop or a
// resizable window).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit_common.h"
#include "platform/sdl/sdl_atlas.h"
#include "platform/sdl/sdl_frame_list.h"
#include "platform/sdl/sdl_partial_present.h"
#include "platform/sdl/sdl_quad_batch.h"
#include "platform/sdl/sdl_text_cache.h"

namespace vorn {

class TSdlGamepads;

// Milliseconds from SDL_GetTicks, microseconds from the performance counter.
class TSdlClock : public TClock {
  public:
    TSdlClock();
    std::uint32_t GetTickCount() const override;
    std::uint64_t MicroSeconds() const override;

  private:
    std::uint64_t frequency_;
};

struct TSdlKitOptions {
    std::string Title = "V.O.R.N.";
    bool Fullscreen = true;
    bool VSync = true;
    // Use SDL's software renderer even where an accelerated one exists (tests, comparisons).
    bool SoftwareRenderer = false;
    // Do not use the custom darken blend mode even where the renderer has it (tests of the
    // fallback).
    bool NoCustomBlend = false;
    // Draw every frame whole, not only what changed since the frame before (comparisons).
    bool DrawFramesWhole = false;
    // Always draw on the surface texture and swap whole frames, even where only the changed
    // parts could be shown (comparisons).
    bool SwapWholeFrames = false;
    // Scale the picture by whole numbers only (sharp pixels, wider bars) where the window or
    // screen holds it at least once; a smaller one still gets the whole picture, shrunk.
    bool IntegerScale = false;
};

// Empty when the video driver SDL started shows its windows to someone; otherwise why it does
// not. Without a display SDL falls back to its offscreen driver, and a game would run unseen:
// the offscreen and dummy drivers serve only when SDL_VIDEODRIVER asks for them.
std::string UnseenVideoDriver();

// Starts SDL's video and event parts: empty when they run, otherwise SDL's reason. The shell
// starts them early (before the window) without seeing SDL itself.
std::string StartSdlVideo();
// Stops what StartSdlVideo started.
void StopSdlVideo();

class TSdlKit : public TKitCommon {
  public:
    explicit TSdlKit(TSdlKitOptions options = {});
    ~TSdlKit() override;
    TSdlKit(const TSdlKit&) = delete;
    TSdlKit& operator=(const TSdlKit&) = delete;

    std::int32_t StartDevice() override;
    std::int32_t OpenDevice() override;
    bool ShowPictureBeforeDevice(const TArchiveImage& picture) override;
    void StopDevice() override;
    std::string LastError() const override { return error_; }
    void SetFullscreen(bool fullscreen) override;
    bool Fullscreen() const override { return options_.Fullscreen; }
    void RaiseWindow() override;
    void ShowMessageBox(std::string_view caption, std::string_view text, bool error) override;
    bool OpenUrl(std::string_view url) override;
    bool PumpEvents() override;
    void RequestQuit() override { quit_ = true; }
    Result<void> SaveFrame(const std::string& pngPath) override;

    std::int32_t StartInput() override;
    void StopInput() override;
    std::int32_t PollInput() override;
    void ShowSystemPointer(bool show) override;
    void WarpPointer(std::int32_t x, std::int32_t y) override;
    void SetPadKeys(const TPadKeyTable& keys) override;
    void DrawLayer(std::string_view key, const TRect& area,
                   const std::function<void()>& draw) override;
    void StartTextEntry() override;
    void StopTextEntry() override;
    std::string TakeTypedText() override;

    const TClock& Clock() const override { return clock_; }

    // What the renderer turned out to be, for logs and docs.
    std::string RendererName() const;
    bool CustomDarken() const { return customDarken_; }
    // Texts and pictures drawn as one copy from the cache so far.
    std::uint64_t CopiesFromCache() const { return copiesFromCache_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // Whether frames are drawn straight onto the window's back buffer and shown a part at a
    // time (see sdl_partial_present.h); known from the first frame on.
    bool ShowsChangedParts() const { return onBackBuffer_; }
    SDL_Window* Window() const { return window_; }
    // Every frame drawn whole from now on (or again only where it changed).
    void DrawFramesWhole(bool on) { frameList_.SetAlwaysWhole(on); }
    // Quads the last frame drew onto the surface (fewer than it has when little changed).
    std::size_t QuadsDrawnLastFrame() const { return frameList_.QuadsDrawn(); }

  protected:
    void DoBeginFrame() override;
    void DoPresentFrame() override;
    void DoClear(TColour colour) override;
    void DoClip(const TRect& rect) override;
    void DoFill(const TRect& rect, const TDrawMode& mode) override;
    void DoLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, TColour colour1,
                TColour colour2, TBlend blend) override;
    void DoBlit(const TBlit& blit) override;
    void DoString(const TStringDraw& text) override;
    void OnImageChanged(std::uint32_t imageId) override;

  private:
    std::unique_ptr<TSdlGamepads> gamepads_;  // while the input runs
    std::optional<TPadKeyTable> padKeys_;     // the game's, once it gave them
    struct TUploaded {
        SDL_Texture* Texture = nullptr;
        std::uint64_t Version = 0;
        std::uint64_t Content = 0;  // names its pixels for the frame list
    };
    // A quad for the frame list, or (while drawing onto a page or the layer) for the batch.
    void AddQuad(SDL_Texture* texture, std::uint64_t content, std::int32_t width,
                 std::int32_t height, std::int32_t scaleMode, SDL_BlendMode blend,
                 const SDL_Vertex (&corners)[4]);
    bool DrawingOffFrame() const { return drawingOnPage_ || drawingLayer_; }
    // Names the atlas pages' pixels: new whenever the pages start afresh.
    std::uint64_t PageContent();
    // Draws the frame's quads kept so far, before something they sample changes.
    void DrawPendingFrame();
    SDL_Texture* Upload(const TBlit& blit);
    void DropTextures();
    // Copies what the cache holds under key, drawing the blits (placed from the origin) onto an
    // atlas page first when it holds nothing yet; false when the blits are to be drawn as
    // they are (seen for the first time, or no room).
    bool DrawCached(const std::string& key, const std::vector<TBlit>& blits, std::int32_t originX,
                    std::int32_t originY);
    bool DrawIntoCache(const std::vector<TBlit>& blits, std::int32_t originX, std::int32_t originY,
                       const std::string& key);
    // A smooth picture at another size or angle, copied from the cache; false when it is to be
    // drawn from its own texture.
    bool DrawTransformedFromCache(const TBlit& blit);
    bool PlaceOnOwnTexture(const TBlit& blit, TSdlAtlas::TPlace& place);
    // A fill or line quad (corners clockwise; colour 1 at corners 0 and 3).
    void AddShape(const SDL_FPoint (&corners)[4], SDL_Color colour1, SDL_Color colour2,
                  TBlend blend);
    // The blending and vertex colour of a blit from a premultiplied page; false when the page
    // cannot give it (copying pixels that are not all opaque needs them straight).
    bool PageBlend(const TBlit& blit, bool opaque, SDL_BlendMode& blend, SDL_Color& tint) const;
    // The same for a blit from a picture's own texture (straight pixels).
    void StraightBlend(const TBlit& blit, SDL_BlendMode& blend, SDL_Color& tint) const;
    void HandleEvents();
    // False (and why, on the console) when the window system would not let the window cover
    // the screen.
    bool FullscreenAvailable();
    bool PixelForPixel() const;
    // Whole-number scaling on or off for the window's present size; true when it is on.
    bool FitScaling();
    // The renderer flags asked of SDL for an accelerated renderer.
    std::uint32_t AcceleratedFlags() const;
    // What the frame is drawn on: the surface texture, or the back buffer (nullptr).
    SDL_Texture* Surface() const;
    void UpdatePointerFromSystem();

    TSdlKitOptions options_;
    TSdlClock clock_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    SDL_ScaleMode frameScaleMode_ = SDL_ScaleModeLinear;  // of the copy onto the window
    TSdlQuadBatch batch_;         // quads for a page or the layer not yet handed to SDL
    TSdlFrameList frameList_;     // the frame's quads, drawn where they changed when it is shown
    std::uint64_t contents_ = 0;  // the last name given to a texture's pixels
    std::uint64_t pageContent_ = 0;
    std::uint64_t pageGeneration_ = ~0ull;
    std::uint64_t layerContent_ = 0;
    TSdlPartialPresent partialPresent_;
    bool integerScaled_ = false;  // the picture is scaled by a whole number
    bool onBackBuffer_ = false;   // frames are drawn on the back buffer, shown a part at a time
    bool showAll_ = true;         // the next frame is shown whole
    TSdlAtlas atlas_;
    TSdlTextCache textCache_;
    std::uint64_t framesPresented_ = 0;
    std::uint64_t copiesFromCache_ = 0;
    bool drawingOnPage_ = false;  // a cached text is being drawn onto an atlas page
    TRect pageClip_{};            // the area of the page it is drawn on
    // The layer kept by DrawLayer: its pixels (premultiplied, surface-sized) and what they show.
    SDL_Texture* layer_ = nullptr;
    std::string layerKey_;
    bool drawingLayer_ = false;
    std::vector<std::vector<TUploaded>> uploaded_;  // by image id, then texture index
    std::string error_;
    std::string typed_;
    bool videoStarted_ = false;
    bool customDarken_ = false;
    bool quit_ = false;
    bool inFrame_ = false;
    bool textEntry_ = false;
    TRect clip_{0, 0, SurfaceWidth, SurfaceHeight};
    std::int32_t darkenMode_ = 0;  // SDL_BlendMode of the custom darken blend
    // SDL_BlendMode that lays premultiplied pixels over the frame (0 when the renderer has
    // none, and texts are then drawn glyph by glyph).
    std::int32_t premultipliedMode_ = 0;
    std::int32_t premultipliedAddMode_ = 0;
};

}  // namespace vorn
