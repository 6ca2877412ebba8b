#include "platform/sdl/sdl_kit.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <string_view>

#include "platform/picture_files.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/sdl_blend_modes.h"
#include "platform/sdl/sdl_fullscreen.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_window_picture.h"

namespace vorn {

TSdlClock::TSdlClock() : frequency_(SDL_GetPerformanceFrequency()) {
    // MicroSeconds divides by this, so it must not be zero.
    if (frequency_ == 0) frequency_ = 1000;
}

std::uint32_t TSdlClock::GetTickCount() const {
    return SDL_GetTicks();
}

std::uint64_t TSdlClock::MicroSeconds() const {
    const std::uint64_t counter = SDL_GetPerformanceCounter();
    // Multiplying the whole counter by a million could overflow, so whole seconds and the
    // remainder are converted apart. At 10,000,000 ticks a second, a counter of 25,000,005 gives
    // 2,000,000 + 500,000 = 2,500,000.
    return counter / frequency_ * 1000000u + counter % frequency_ * 1000000u / frequency_;
}

std::string StartSdlVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return "";
    return SDL_GetError();
}

void StopSdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string UnseenVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return "no video driver is running";
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked) asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked && SDL_strstr(asked, driver)) return "";
    return "there is no display to show a window on (SDL could only start its " + name +
           " driver; set DISPLAY or WAYLAND_DISPLAY)";
}

namespace {

// The window flag the renderer that SDL_CreateRenderer picks for these renderer flags needs:
// SDL destroys a window made without it and makes it again when that renderer opens (the
// player sees a window appear, vanish and come back, and the start loses the time of a
// second window). The order is SDL's own: the driver named by SDL_HINT_RENDER_DRIVER, then the
// first driver that offers every flag asked for.
Uint32 WindowFlagForRenderer(Uint32 rendererFlags) {
    const auto flagOf = [](std::string_view name) -> Uint32 {
        if (name.starts_with("opengl")) return SDL_WINDOW_OPENGL;
        if (name == "metal") return SDL_WINDOW_METAL;
        return 0;
    };
    const int count = SDL_GetNumRenderDrivers();
    if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER); hint && *hint) {
        for (int i = 0; i < count; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcasecmp(hint, info.name) == 0)
                return flagOf(info.name);
        }
    }
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & rendererFlags) == rendererFlags)
            return flagOf(info.name);
    }
    return 0;
}

// SDL's software renderer draws into the window's surface, which SDL on its own shows through
// a texture of an accelerated renderer: on X11 that makes the window anew for OpenGL, and
// brings in the very renderer the software one stands in for. The surface goes to the window
// directly instead (unless the player's environment says otherwise).
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    const bool asked = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) != nullptr;
    if (!asked) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!asked) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return renderer;
}

}  // namespace

TSdlKit::TSdlKit(TSdlKitOptions options) : options_(std::move(options)) {}

TSdlKit::~TSdlKit() {
    gamepads_.reset();
    StopDevice();
}

std::int32_t TSdlKit::StartDevice() {
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("SDL video does not start: ") + SDL_GetError();
            return 1;
        }
        videoStarted_ = true;
        if (const std::string unseen = UnseenVideoDriver(); !unseen.empty()) {
            error_ = unseen;
            return 1;
        }
    }
    if (!window_) {
        if (options_.Fullscreen) options_.Fullscreen = FullscreenAvailable();
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // The software renderer draws on the window's own surface and needs no flag.
        if (!options_.SoftwareRenderer) flags |= WindowFlagForRenderer(AcceleratedFlags());
        window_ = SDL_CreateWindow(options_.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, SurfaceWidth, SurfaceHeight, flags);
        if (!window_) {
            error_ = std::string("no window: ") + SDL_GetError();
            return 1;
        }
    }
    return 0;
}

bool TSdlKit::ShowPictureBeforeDevice(const TArchiveImage& picture) {
    if (!window_ || renderer_) return false;
    return PutPictureOnWindow(window_, picture, SurfaceWidth, SurfaceHeight);
}

std::uint32_t TSdlKit::AcceleratedFlags() const {
    const Uint32 vsync = options_.VSync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    return SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync;
}

std::int32_t TSdlKit::OpenDevice() {
    if (!window_) {
        error_ = "OpenDevice before StartDevice";
        return 1;
    }
    if (renderer_) return 0;
    if (!options_.SoftwareRenderer) renderer_ = SDL_CreateRenderer(window_, -1, AcceleratedFlags());
    if (!renderer_) renderer_ = CreateSoftwareRenderer(window_);
    if (!renderer_) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return 1;
    }
    // The picture keeps its proportions in any window: bars fill the rest.
    SDL_RenderSetLogicalSize(renderer_, SurfaceWidth, SurfaceHeight);
    integerScaled_ = false;
    FitScaling();
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               SurfaceWidth, SurfaceHeight);
    if (!frame_) {
        error_ = std::string("no drawing surface: ") + SDL_GetError();
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return 1;
    }
    // The letterboxed copy onto the window is filtered (unless it is pixel for pixel, see
    // DoPresentFrame); the game's own drawing decides its filtering per call (Smoothing).
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
    frameScaleMode_ = SDL_ScaleModeLinear;
    darkenMode_ = static_cast<std::int32_t>(DarkenMode());
    customDarken_ = !options_.NoCustomBlend &&
                    SDL_SetTextureBlendMode(frame_, static_cast<SDL_BlendMode>(darkenMode_)) == 0;
    // The premultiplied modes: for cached texts, layers and the atlas pages' pictures.
    const SDL_BlendMode premultiplied = PremultipliedMode();
    const SDL_BlendMode premultipliedAdd = PremultipliedAddMode();
    const bool premultipliedWorks = !options_.NoCustomBlend &&
                                    SDL_SetTextureBlendMode(frame_, premultiplied) == 0 &&
                                    SDL_SetTextureBlendMode(frame_, premultipliedAdd) == 0;
    premultipliedMode_ = premultipliedWorks ? static_cast<std::int32_t>(premultiplied) : 0;
    premultipliedAddMode_ = premultipliedWorks ? static_cast<std::int32_t>(premultipliedAdd) : 0;
    atlas_.SetPremultiplied(premultipliedWorks);
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    frameList_.Forget();
    frameList_.SetAlwaysWhole(options_.DrawFramesWhole);
    if (!options_.SwapWholeFrames) partialPresent_.Start(window_, renderer_);
    showAll_ = true;
    // SDL starts text input by itself on some systems; the game wants it only in input boxes.
    SDL_StopTextInput();
    UpdatePointerFromSystem();
    input_.Poll();
    input_.Poll();
    return 0;
}

// Textures go before the renderer that owns them, and the renderer before its window. The pointers
// are cleared, so a second call, such as the destructor's, finds nothing left to destroy.
void TSdlKit::StopDevice() {
    DropTextures();
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

std::string TSdlKit::RendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

bool TSdlKit::FullscreenAvailable() {
    const std::string refusal = FullscreenRefusal();
    if (refusal.empty()) return true;
    SDL_Log("%s", refusal.c_str());
    return false;
}

void TSdlKit::SetFullscreen(bool fullscreen) {
    if (fullscreen && !options_.Fullscreen && videoStarted_ && !FullscreenAvailable()) return;
    options_.Fullscreen = fullscreen;
    if (window_)
        SDL_SetWindowFullscreen(
            window_, fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
}

void TSdlKit::RaiseWindow() {
    if (window_) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }
}

bool TSdlKit::OpenUrl(std::string_view url) {
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    SDL_Log("cannot open %s: %s", address.c_str(), SDL_GetError());
    return false;
}

void TSdlKit::ShowMessageBox(std::string_view caption, std::string_view text, bool error) {
    const std::string c(caption), t(text);
    if (SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                                 c.c_str(), t.c_str(), window_) != 0)
        // No display at all, or no way to show a box on it: say it on the console.
        SDL_Log("%s: %s (%s)", c.c_str(), t.c_str(), SDL_GetError());
}

// --- events and input ------------------------------------------------------------------------

void TSdlKit::UpdatePointerFromSystem() {
    if (!renderer_) return;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
    // Rounding down, not towards zero, keeps a pointer just left of the surface outside it: -0.4
    // becomes -1, not 0.
    input_.SetPointer(static_cast<std::int32_t>(std::floor(lx)),
                      static_cast<std::int32_t>(std::floor(ly)));
}

void TSdlKit::HandleEvents() {
    if (gamepads_) gamepads_->ReleaseChords(input_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (gamepads_ && gamepads_->Handle(e, input_)) continue;
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.repeat) break;
                if (down && e.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                    (e.key.keysym.mod & KMOD_ALT)) {
                    SetFullscreen(!options_.Fullscreen);
                    break;
                }
                input_.SetKey(DirectInputCode(e.key.keysym.scancode), down);
                break;
            }
            case SDL_MOUSEMOTION:
                // With a logical size set, SDL reports positions in logical pixels.
                input_.SetPointer(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                              : e.button.button == SDL_BUTTON_RIGHT  ? 1
                              : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                     : -1;
                input_.SetButton(b, down);
                input_.SetPointer(e.button.x, e.button.y);
                break;
            }
            case SDL_TEXTINPUT:
                if (textEntry_) typed_ += e.text.text;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.ReleaseAll();
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                // Shown parts at a time, the window needs all of it again when the system has
                // lost what it showed, or its buffers were made anew.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    showAll_ = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && onBackBuffer_) {
                    frameList_.Forget();
                    showAll_ = true;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
                // The surface's content is gone (the next frame redraws it anyway), and so are
                // the atlas pages, which are render targets too: they fill again as drawn.
                batch_.Drop();
                frameList_.Forget();
                atlas_.Clear();
                textCache_.Clear();
                layerKey_.clear();
                break;
            case SDL_RENDER_DEVICE_RESET:
                // Every texture is gone: upload again on the next draw.
                batch_.Drop();
                DropTextures();
                if (frame_) SDL_DestroyTexture(frame_);
                frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, SurfaceWidth, SurfaceHeight);
                if (frame_) SDL_SetTextureScaleMode(frame_, frameScaleMode_);
                break;
            default:
                break;
        }
    }
}

bool TSdlKit::PumpEvents() {
    if (videoStarted_) HandleEvents();
    return !quit_;
}

std::int32_t TSdlKit::StartInput() {
    TKitCommon::StartInput();
    // Gamepads are a bonus: without SDL's controller part the keyboard and the mouse still work.
    if (videoStarted_ && !gamepads_) {
        gamepads_ = std::make_unique<TSdlGamepads>();
        if (!gamepads_->Start()) gamepads_.reset();
        if (gamepads_ && padKeys_) gamepads_->SetKeys(*padKeys_);
    }
    return 0;
}

void TSdlKit::SetPadKeys(const TPadKeyTable& keys) {
    padKeys_ = keys;
    if (gamepads_) gamepads_->SetKeys(keys);
}

void TSdlKit::StopInput() {
    gamepads_.reset();
    TKitCommon::StopInput();
}

std::int32_t TSdlKit::PollInput() {
    if (videoStarted_) HandleEvents();
    return TKitCommon::PollInput();
}

void TSdlKit::ShowSystemPointer(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void TSdlKit::WarpPointer(std::int32_t x, std::int32_t y) {
    if (!renderer_ || !window_) return;
    int wx = 0, wy = 0;
    // Aiming at the pixel's centre survives the rounding to window positions. In a 1536 x 1152
    // window, x = 3 goes to 5.25, cut to 5, which maps back to 3.33 and so to pixel 3; without the
    // half it would go to 4 and come back as 2.
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                              &wx, &wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
    input_.SetPointer(x, y);
}

void TSdlKit::StartTextEntry() {
    textEntry_ = true;
    typed_.clear();
    SDL_StartTextInput();
}

void TSdlKit::StopTextEntry() {
    textEntry_ = false;
    SDL_StopTextInput();
}

std::string TSdlKit::TakeTypedText() {
    if (videoStarted_) HandleEvents();
    std::string out;
    // Swapping empties typed_, so each piece of text is returned once.
    out.swap(typed_);
    return out;
}

// --- frame -----------------------------------------------------------------------------------

bool TSdlKit::PixelForPixel() const {
    int width = 0, height = 0;
    // With a render target set, SDL gives that target's size instead of the window's, so this must
    // be asked while the window is the target, as DoPresentFrame does. The size is in output
    // pixels, which can outnumber window units on a dense display.
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return width == SurfaceWidth && height == SurfaceHeight;
}

bool TSdlKit::FitScaling() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const bool integer = options_.IntegerScale && width >= SurfaceWidth && height >= SurfaceHeight;
    if (integer != integerScaled_) {
        SDL_RenderSetIntegerScale(renderer_, integer ? SDL_TRUE : SDL_FALSE);
        integerScaled_ = integer;
    }
    return integerScaled_;
}

SDL_Texture* TSdlKit::Surface() const {
    return onBackBuffer_ ? nullptr : frame_;
}

void TSdlKit::DoBeginFrame() {
    if (!renderer_) return;
    // Drawn straight onto the back buffer where parts of it can be shown (see
    // sdl_partial_present.h); a change of place starts the kept pixels afresh.
    const bool onBackBuffer = partialPresent_.Available() && PixelForPixel();
    if (onBackBuffer != onBackBuffer_) {
        onBackBuffer_ = onBackBuffer;
        frameList_.Forget();
        showAll_ = true;
    }
    SDL_SetRenderTarget(renderer_, Surface());
    DoClip(clip_);
    // DrawLayer keeps a layer only while this is set; outside a frame it runs its calls directly.
    inFrame_ = true;
}

void TSdlKit::DoPresentFrame() {
    if (!renderer_) return;
    batch_.Flush(renderer_);
    SDL_SetRenderTarget(renderer_, Surface());
    const TSdlTiles changed = frameList_.Finish(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (onBackBuffer_) {
        const std::vector<TRect> all{{0, 0, SurfaceWidth, SurfaceHeight}};
        partialPresent_.Show(renderer_, showAll_ ? all : changed.Rectangles(), SurfaceHeight);
        showAll_ = false;
        inFrame_ = false;
        textCache_.EndFrame(++framesPresented_);
        return;
    }
    // A window of exactly the surface's size takes the frame pixel for pixel: nothing to filter
    // and no bars to clear, and the rasteriser copies it at half the cost.
    const bool pixelForPixel = PixelForPixel();
    // Whole-number scaling copies each pixel to a square of pixels: no filtering either.
    const bool sharp = FitScaling() || pixelForPixel;
    const SDL_ScaleMode scaleMode = sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (frameScaleMode_ != scaleMode) {
        SDL_SetTextureScaleMode(frame_, scaleMode);
        frameScaleMode_ = scaleMode;
    }
    if (!pixelForPixel) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    inFrame_ = false;
    textCache_.EndFrame(++framesPresented_);
}

Result<void> TSdlKit::SaveFrame(const std::string& pngPath) {
    if (!renderer_ || !frame_) return ArchiveError(pngPath, "", "no device to read the frame from");
    DrawPendingFrame();
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, Surface());
    TPicture picture{
        SurfaceWidth, SurfaceHeight,
        std::vector<std::uint32_t>(static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight)};
    // ABGR8888 as a 32-bit value is exactly our colour layout (red in the low byte).
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888,
                                        picture.Pixels.data(), SurfaceWidth * 4);
    SDL_SetRenderTarget(renderer_, before);
    if (rc != 0)
        return ArchiveError(pngPath, "", std::string("frame cannot be read: ") + SDL_GetError());
    // The surface has no meaningful alpha for a viewer: the screen is opaque.
    for (std::uint32_t& p : picture.Pixels) p |= 0xFF000000u;
    return WritePng(picture, pngPath);
}

}  // namespace vorn
