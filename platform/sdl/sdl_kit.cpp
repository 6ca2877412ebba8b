#include "platform/sdl/sdl_kit.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/picture_files.h"
#include "platform/sdl/key_map.h"

namespace vorn {

namespace {

SDL_BlendMode ToSdl(TBlend blend) {
    switch (blend) {
        case TBlend::None:
            return SDL_BLENDMODE_NONE;
        case TBlend::Add:
            return SDL_BLENDMODE_ADD;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

// destination x (1 - source alpha); source colour unused; destination alpha kept.
SDL_BlendMode DarkenMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

SDL_Color ToColor(TColour c) {
    return SDL_Color{ColourRed(c), ColourGreen(c), ColourBlue(c), ColourAlpha(c)};
}

}  // namespace

TSdlClock::TSdlClock() : frequency_(SDL_GetPerformanceFrequency()) {
    if (frequency_ == 0) frequency_ = 1000;
}

std::uint32_t TSdlClock::GetTickCount() const {
    return SDL_GetTicks();
}

std::uint64_t TSdlClock::MicroSeconds() const {
    const std::uint64_t counter = SDL_GetPerformanceCounter();
    return counter / frequency_ * 1000000u + counter % frequency_ * 1000000u / frequency_;
}

TSdlKit::TSdlKit(TSdlKitOptions options) : options_(std::move(options)) {}

TSdlKit::~TSdlKit() {
    StopDevice();
}

std::int32_t TSdlKit::StartDevice() {
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("SDL video does not start: ") + SDL_GetError();
            return 1;
        }
        videoStarted_ = true;
    }
    if (!window_) {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options_.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, SurfaceWidth, SurfaceHeight, flags);
        if (!window_) {
            error_ = std::string("no window: ") + SDL_GetError();
            return 1;
        }
    }
    return 0;
}

std::int32_t TSdlKit::OpenDevice() {
    if (!window_) {
        error_ = "OpenDevice before StartDevice";
        return 1;
    }
    if (renderer_) return 0;
    const Uint32 vsync = options_.VSync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    if (!options_.SoftwareRenderer)
        renderer_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!renderer_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer_, SurfaceWidth, SurfaceHeight);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               SurfaceWidth, SurfaceHeight);
    if (!frame_) {
        error_ = std::string("no drawing surface: ") + SDL_GetError();
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return 1;
    }
    // The letterboxed copy onto the window is filtered; the game's own drawing decides its
    // filtering per call (Smoothing).
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
    darkenMode_ = static_cast<std::int32_t>(DarkenMode());
    customDarken_ = !options_.NoCustomBlend &&
                    SDL_SetTextureBlendMode(frame_, static_cast<SDL_BlendMode>(darkenMode_)) == 0;
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    // SDL starts text input by itself on some systems; the game wants it only in input boxes.
    SDL_StopTextInput();
    UpdatePointerFromSystem();
    input_.Poll();
    input_.Poll();
    return 0;
}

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

void TSdlKit::SetFullscreen(bool fullscreen) {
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

void TSdlKit::ShowMessageBox(std::string_view caption, std::string_view text, bool error) {
    const std::string c(caption), t(text);
    if (SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                                 c.c_str(), t.c_str(), window_) != 0)
        SDL_Log("%s: %s", c.c_str(), t.c_str());  // no display at all: say it on the console
}

// --- events and input ------------------------------------------------------------------------

void TSdlKit::UpdatePointerFromSystem() {
    if (!renderer_) return;
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
    input_.SetPointer(static_cast<std::int32_t>(std::floor(lx)),
                      static_cast<std::int32_t>(std::floor(ly)));
}

void TSdlKit::HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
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
                break;
            case SDL_RENDER_TARGETS_RESET:
                // The surface's content is gone; the next frame redraws it anyway.
                break;
            case SDL_RENDER_DEVICE_RESET:
                // Every texture is gone: upload again on the next draw.
                DropTextures();
                if (frame_) SDL_DestroyTexture(frame_);
                frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, SurfaceWidth, SurfaceHeight);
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
    return 0;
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
    out.swap(typed_);
    return out;
}

// --- frame -----------------------------------------------------------------------------------

void TSdlKit::DoBeginFrame() {
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, frame_);
    DoClip(clip_);
    inFrame_ = true;
}

void TSdlKit::DoPresentFrame() {
    if (!renderer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    inFrame_ = false;
}

TArchiveStatus TSdlKit::SaveFrame(const std::string& pngPath) {
    if (!renderer_ || !frame_)
        return TArchiveError{pngPath, "", "no device to read the frame from"};
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    TPicture picture{
        SurfaceWidth, SurfaceHeight,
        std::vector<std::uint32_t>(static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight)};
    // ABGR8888 as a 32-bit value is exactly our colour layout (red in the low byte).
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888,
                                        picture.Pixels.data(), SurfaceWidth * 4);
    SDL_SetRenderTarget(renderer_, before);
    if (rc != 0)
        return TArchiveError{pngPath, "", std::string("frame cannot be read: ") + SDL_GetError()};
    // The surface has no meaningful alpha for a viewer: the screen is opaque.
    for (std::uint32_t& p : picture.Pixels) p |= 0xFF000000u;
    return WritePng(picture, pngPath);
}

// --- drawing ---------------------------------------------------------------------------------

void TSdlKit::DoClear(TColour colour) {
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ColourRed(colour), ColourGreen(colour), ColourBlue(colour),
                           ColourAlpha(colour));
    SDL_RenderClear(renderer_);
    DoClip(clip_);
}

void TSdlKit::DoClip(const TRect& rect) {
    clip_ = rect;
    if (!renderer_) return;
    if (rect == TRect{0, 0, SurfaceWidth, SurfaceHeight}) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top};
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};  // nothing passes
    SDL_RenderSetClipRect(renderer_, &r);
}

void TSdlKit::ApplyDrawBlend(TBlend blend) {
    // Shapes darken by drawing black with the colour's alpha: the same arithmetic as the
    // custom mode (destination x (1 - alpha)) on every renderer.
    SDL_SetRenderDrawBlendMode(renderer_,
                               blend == TBlend::Darken ? SDL_BLENDMODE_BLEND : ToSdl(blend));
}

void TSdlKit::DoFill(const TRect& rect, const TDrawMode& mode) {
    if (!renderer_) return;
    ApplyDrawBlend(mode.Blend);
    if (mode.Blend == TBlend::Darken)
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, mode.Alpha);
    else
        SDL_SetRenderDrawColor(renderer_, mode.Red, mode.Green, mode.Blue, mode.Alpha);
    SDL_Rect r{rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top};
    SDL_RenderFillRect(renderer_, &r);
}

void TSdlKit::DoLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     TColour colour1, TColour colour2, TBlend blend) {
    if (!renderer_) return;
    ApplyDrawBlend(blend);
    if (blend == TBlend::Darken) {
        colour1 &= 0xFF000000u;
        colour2 &= 0xFF000000u;
    }
    // A quad one pixel wide through the pixel centres, half a pixel beyond each end, so both
    // end pixels are covered; the vertex colours blend along it.
    const float ax = static_cast<float>(x1) + 0.5f, ay = static_cast<float>(y1) + 0.5f;
    const float bx = static_cast<float>(x2) + 0.5f, by = static_cast<float>(y2) + 0.5f;
    float dx = bx - ax, dy = by - ay;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
        dx /= length;
        dy /= length;
    } else {
        dx = 1;
        dy = 0;
    }
    const float hx = dx * 0.5f, hy = dy * 0.5f;  // half a pixel along the line
    const float nx = -hy, ny = hx;               // half a pixel across it
    const SDL_Color c1 = ToColor(colour1), c2 = ToColor(colour2);
    const SDL_Vertex v[4] = {
        {{ax - hx + nx, ay - hy + ny}, c1, {0, 0}},
        {{ax - hx - nx, ay - hy - ny}, c1, {0, 0}},
        {{bx + hx - nx, by + hy - ny}, c2, {0, 0}},
        {{bx + hx + nx, by + hy + ny}, c2, {0, 0}},
    };
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

SDL_Texture* TSdlKit::Upload(const TBlit& b) {
    if (uploaded_.size() <= b.ImageId) uploaded_.resize(b.ImageId + 1);
    auto& perImage = uploaded_[b.ImageId];
    if (perImage.size() <= static_cast<std::size_t>(b.TextureIndex))
        perImage.resize(static_cast<std::size_t>(b.TextureIndex) + 1);
    TUploaded& u = perImage[static_cast<std::size_t>(b.TextureIndex)];
    if (u.Texture && u.Version == b.Texture->Version) return u.Texture;
    if (u.Texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(u.Texture, nullptr, nullptr, &w, &h);
        if (w != b.Texture->Width || h != b.Texture->Height) {
            SDL_DestroyTexture(u.Texture);
            u.Texture = nullptr;
        }
    }
    if (!u.Texture) {
        u.Texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                      b.Texture->Width, b.Texture->Height);
        u.ScaleMode = -1;
        if (!u.Texture) return nullptr;
        u.BlendMode = -1;
        u.ModulationSet = false;
    }
    SDL_UpdateTexture(u.Texture, nullptr, b.Texture->Pixels.data(), b.Texture->Width * 4);
    u.Version = b.Texture->Version;
    return u.Texture;
}

void TSdlKit::DoBlit(const TBlit& b) {
    if (!renderer_) return;
    SDL_Texture* texture = Upload(b);
    if (!texture) return;
    TUploaded& u = uploaded_[b.ImageId][static_cast<std::size_t>(b.TextureIndex)];
    const int scaleMode = b.Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (u.ScaleMode != scaleMode) {
        // The scale mode is texture state that SDL reads when it runs its batched commands,
        // not per command: run what is queued first, or earlier draws of this texture in the
        // frame would take the new filtering too.
        if (u.ScaleMode != -1) SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(texture, static_cast<SDL_ScaleMode>(scaleMode));
        u.ScaleMode = scaleMode;
    }
    int blendMode;
    std::uint8_t red = b.Mode.Red, green = b.Mode.Green, blue = b.Mode.Blue;
    if (b.Mode.Blend == TBlend::Darken) {
        if (customDarken_) {
            blendMode = darkenMode_;
            red = green = blue = 255;
        } else {
            // Fallback: black through the image's alpha x the colour's alpha gives the same
            // destination x (1 - alpha) on every renderer.
            blendMode = SDL_BLENDMODE_BLEND;
            red = green = blue = 0;
        }
    } else {
        blendMode = ToSdl(b.Mode.Blend);
    }
    if (u.BlendMode != blendMode) {
        SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blendMode));
        u.BlendMode = blendMode;
    }
    const std::uint32_t modulation = MakeColour(red, green, blue, b.Mode.Alpha);
    if (!u.ModulationSet || u.Modulation != modulation) {
        SDL_SetTextureColorMod(texture, red, green, blue);
        SDL_SetTextureAlphaMod(texture, b.Mode.Alpha);
        u.Modulation = modulation;
        u.ModulationSet = true;
    }
    const SDL_Rect src{b.SourceX, b.SourceY, b.SourceWidth, b.SourceHeight};
    const SDL_FRect dst{b.DestX, b.DestY, b.DestWidth, b.DestHeight};
    if (b.AngleDegrees == 0.0)
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, b.AngleDegrees, nullptr, SDL_FLIP_NONE);
}

void TSdlKit::OnImageChanged(std::uint32_t imageId) {
    if (imageId >= uploaded_.size()) return;
    for (TUploaded& u : uploaded_[imageId])
        if (u.Texture) SDL_DestroyTexture(u.Texture);
    uploaded_[imageId].clear();
}

void TSdlKit::DropTextures() {
    for (auto& perImage : uploaded_)
        for (TUploaded& u : perImage)
            if (u.Texture) SDL_DestroyTexture(u.Texture);
    uploaded_.clear();
}

}  // namespace vorn
