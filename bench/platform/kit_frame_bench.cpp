// One typical busy frame, drawn two ways on the same renderer:
//   KitFrame  through the kit (effect rules, pattern lookup, font layout, recording off)
//   SdlFrame  the same pictures and glyphs written directly against SDL2
// Both draw onto a 1024 x 768 target texture and copy it to the window, as the kit does.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless_kit.h"
#include "platform/sdl/sdl_kit.h"

namespace {

using namespace vorn;

// The kit, SDL and headless frames all take their workload from these counts, so a change here
// keeps the sides comparable.
constexpr int Blits = 600;
constexpr int Strings = 40;
constexpr int Patterns = 8;

// The sheet is one 256 x 32 image with its patterns side by side, so the pixels are pushed row by
// row across all patterns, not pattern by pattern. The upload in Scene relies on that order.
TArchiveImage MakeSprites() {
    TArchiveImage image{"sprites", 32, 32, Patterns, 32 * Patterns, 32, {}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32 * Patterns; ++x) {
            // The pattern and the column inside it: x = 70 gives p = 2 and lx = 6.
            const int p = x / 32, lx = x % 32;
            const int dx = lx - 16, dy = y - 16;
            // An opaque disc with a half-transparent rim and clear corners, so blending meets all
            // three cases. On the middle row (dy = 0), lx = 2 gives 196, which is no longer below
            // 196, hence 128; lx = 3 gives 169, hence 255; lx = 0 gives 256, hence 0.
            const std::uint32_t alpha =
                dx * dx + dy * dy < 196 ? 255u : (dx * dx + dy * dy < 256 ? 128u : 0u);
            image.Pixels.push_back(MakeColour(static_cast<std::uint32_t>(40 * p),
                                              static_cast<std::uint32_t>(8 * lx),
                                              static_cast<std::uint32_t>(8 * y), alpha));
        }
    return image;
}

// Glyphs are added in code point order without gaps, so the glyph for c sits at index c - 32.
// DrawSdlFrame looks glyphs up by that rule.
TArchiveFont MakeFont() {
    TArchiveFont font;
    font.Name = "MUFFERAWFONT";
    for (char32_t c = 32; c < 127; ++c) {
        // Widths run from 6 to 9 so that text layout has to add up real advances: 'P' (80) is 6
        // wide, 'r' (114) is 8.
        TFontGlyph g{c, 6 + static_cast<std::int32_t>(c % 4), 14, {}};
        for (int y = 0; y < g.Height; ++y)
            for (int x = 0; x < g.Width; ++x)
                g.Pixels.push_back(
                    MakeColour(255, 255, 255, ((x + y + static_cast<int>(c)) % 3) ? 255u : 0u));
        font.Glyphs.push_back(std::move(g));
    }
    return font;
}

// Keep these texts within code points 32 to 126: DrawSdlFrame indexes its glyph tables with them
// and has no range check.
const char* Text(int i) {
    static const char* texts[] = {"Press any key to continue...", "Steps: 1234  Best: 987",
                                  "Pirk, Zob, Gorandic and Harro", "Room 17: Telocvicna"};
    return texts[i % 4];
}

// The textures are created on the kit's renderer and can be used only with it, so they depend on
// Kit staying alive.
struct TScene {
    std::unique_ptr<TSdlKit> Kit;
    TKitImage Sprites;
    // Direct SDL resources on the same renderer.
    SDL_Texture* Target = nullptr;
    SDL_Texture* SpriteTexture = nullptr;
    SDL_Texture* FontTexture = nullptr;
    std::vector<SDL_Rect> GlyphRects;  // by code point 32..126
    // Indexed like GlyphRects; serves both as the drawn width and as the step to the next glyph.
    std::vector<int> GlyphWidths;
};

// Built once, on the first call, and then shared by the windowed benchmarks. They call it before
// their timing loop, so opening the device and uploading textures is not measured. Without a
// device the whole process exits with 1.
TScene& Scene() {
    static TScene scene = [] {
        TScene s;
        TSdlKitOptions options;
        options.Fullscreen = false;
        // With vertical sync on, presenting would wait for the display and hide the difference
        // between the two sides.
        options.VSync = false;
        // VORN_BENCH_SOFTWARE=1 measures SDL's software renderer instead of the accelerated one.
        const char* software = std::getenv("VORN_BENCH_SOFTWARE");
        // Unset, empty or starting with '0' keeps the accelerated renderer; any other value
        // selects the software one.
        options.SoftwareRenderer = software && *software && *software != '0';
        s.Kit = std::make_unique<TSdlKit>(options);
        if (s.Kit->StartDevice() != 0 || s.Kit->OpenDevice() != 0) {
            std::fprintf(stderr, "no device: %s\n", s.Kit->LastError().c_str());
            std::exit(1);
        }
        s.Sprites = s.Kit->NewImage();
        const TArchiveImage sprites = MakeSprites();
        s.Kit->SetImagePixels(s.Sprites, sprites);
        const TArchiveFont font = MakeFont();
        s.Kit->SetFont(font);

        SDL_Renderer* r = s.Kit->Renderer();
        s.Target =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1024, 768);
        s.SpriteTexture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                            sprites.Width, sprites.Height);
        // The pitch is in bytes: 256 pixels of 4 bytes make 1024.
        SDL_UpdateTexture(s.SpriteTexture, nullptr, sprites.Pixels.data(), sprites.Width * 4);
        SDL_SetTextureBlendMode(s.SpriteTexture, SDL_BLENDMODE_BLEND);
        // A glyph atlas: one row.
        int atlasWidth = 0;
        // The glyph widths add up to 711, so the atlas is 711 x 14.
        for (const TFontGlyph& g : font.Glyphs) atlasWidth += g.Width;
        std::vector<std::uint32_t> atlas(static_cast<std::size_t>(atlasWidth) * 14);
        int x = 0;
        for (const TFontGlyph& g : font.Glyphs) {
            // Copies the glyph's rows into the atlas from column x. '!' starts at column 6, after
            // the space, so its first pixel in row 1 lands at 711 + 6 = 717.
            for (int yy = 0; yy < 14; ++yy)
                for (int xx = 0; xx < g.Width; ++xx)
                    atlas[static_cast<std::size_t>(yy * atlasWidth + x + xx)] =
                        g.Pixels[static_cast<std::size_t>(yy * g.Width + xx)];
            s.GlyphRects.push_back({x, 0, g.Width, 14});
            s.GlyphWidths.push_back(g.Width);
            x += g.Width;
        }
        s.FontTexture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                          atlasWidth, 14);
        SDL_UpdateTexture(s.FontTexture, nullptr, atlas.data(), atlasWidth * 4);
        SDL_SetTextureBlendMode(s.FontTexture, SDL_BLENDMODE_BLEND);
        std::fprintf(stderr, "renderer: %s\n", s.Kit->RendererName().c_str());
        return s;
    }();
    return scene;
}

// Positions, patterns, texts and colours here must match DrawSdlFrame, or the ratio compares
// different pictures. HeadlessFrame repeats the same calls.
void DrawKitFrame(TScene& s) {
    TSdlKit& kit = *s.Kit;
    {
        kit.BeginFrame();
        kit.ClearScreen(MakeColour(30, 30, 40));
        // 992 and 736 are the target's size less one 32-pixel sprite, so no blit is clipped. For i
        // = 27 the sprite is pattern 3 at (7, 695).
        for (int i = 0; i < Blits; ++i)
            kit.DrawImage(s.Sprites, (i * 37) % 992, (i * 53) % 736, i % Patterns, EffectBlend);
        // Four columns and ten rows; the last string, i = 39, starts at (740, 650).
        for (int i = 0; i < Strings; ++i)
            kit.DrawString(Text(i), 20 + (i % 4) * 240, 20 + (i / 4) * 70,
                           MakeColour(255, 240, 200), EffectBlend);
        kit.EndFrame();
        kit.PresentFrame();
    }
}

void DrawSdlFrame(TScene& s) {
    SDL_Renderer* r = s.Kit->Renderer();
    {
        SDL_SetRenderTarget(r, s.Target);
        SDL_SetRenderDrawColor(r, 30, 30, 40, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < Blits; ++i) {
            const SDL_Rect src{(i % Patterns) * 32, 0, 32, 32};
            const SDL_FRect dst{static_cast<float>((i * 37) % 992),
                                static_cast<float>((i * 53) % 736), 32, 32};
            SDL_RenderCopyF(r, s.SpriteTexture, &src, &dst);
        }
        // The glyphs are white, so the colour modulation turns them into exactly the text colour
        // the kit frame asks for.
        SDL_SetTextureColorMod(s.FontTexture, 255, 240, 200);
        for (int i = 0; i < Strings; ++i) {
            float x = static_cast<float>(20 + (i % 4) * 240);
            const float y = static_cast<float>(20 + (i / 4) * 70);
            // The pen moves by each glyph's width: in "Press" starting at x = 20, 'r' is drawn at
            // 26 and 'e' at 34.
            for (const char* c = Text(i); *c; ++c) {
                const std::size_t g = static_cast<std::size_t>(*c - 32);
                const SDL_FRect dst{x, y, static_cast<float>(s.GlyphWidths[g]), 14};
                SDL_RenderCopyF(r, s.FontTexture, &s.GlyphRects[g], &dst);
                x += static_cast<float>(s.GlyphWidths[g]);
            }
        }
        // A null target switches drawing back to the window; without it the copy below would not
        // reach the screen.
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, s.Target, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
}

void KitFrame(benchmark::State& state) {
    TScene& s = Scene();
    for (auto _ : state) DrawKitFrame(s);
    // One item is one frame, so the reported item rate is frames per second.
    state.SetItemsProcessed(state.iterations());
}

void SdlFrame(benchmark::State& state) {
    TScene& s = Scene();
    for (auto _ : state) DrawSdlFrame(s);
    state.SetItemsProcessed(state.iterations());
}

// Kit and SDL frames taken in turns, each timed on its own, so a machine whose load drifts
// disturbs both sides alike; reports the median frame of each side and their ratio.
void KitVersusSdl(benchmark::State& state) {
    TScene& s = Scene();
    const auto now = [] { return SDL_GetPerformanceCounter(); };
    // Microseconds per counter step, so that counter differences need only a multiplication.
    const double toMicro = 1e6 / static_cast<double>(SDL_GetPerformanceFrequency());
    std::vector<double> kit, sdl;
    bool kitFirst = true;
    for (auto _ : state) {
        // Alternate which side goes first, so neither always follows the other's present.
        const auto t0 = now();
        kitFirst ? DrawKitFrame(s) : DrawSdlFrame(s);
        const auto t1 = now();
        kitFirst ? DrawSdlFrame(s) : DrawKitFrame(s);
        const auto t2 = now();
        // t1 - t0 belongs to whichever side went first, so kitFirst may flip only after both times
        // are stored.
        kit.push_back(static_cast<double>(kitFirst ? t1 - t0 : t2 - t1) * toMicro);
        sdl.push_back(static_cast<double>(kitFirst ? t2 - t1 : t1 - t0) * toMicro);
        kitFirst = !kitFirst;
    }
    // Takes a copy, so sorting leaves the samples in order. With an even count it returns the
    // upper of the two middle values, and with no samples 0.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double k = median(kit), d = median(sdl);
    state.counters["kit_us"] = k;
    state.counters["sdl_us"] = d;
    state.counters["kit_per_sdl"] = d > 0 ? k / d : 0;
}

// The same frame drawn by the headless kit in software (what screen tests pay per frame).
void HeadlessFrame(benchmark::State& state) {
    // Uses its own kit instead of Scene, so it needs no window or renderer.
    THeadlessKit kit;
    kit.SetRecording(false);
    const TKitImage sprites = kit.NewImage();
    kit.SetImagePixels(sprites, MakeSprites());
    kit.SetFont(MakeFont());
    for (auto _ : state) {
        kit.BeginFrame();
        kit.ClearScreen(MakeColour(30, 30, 40));
        for (int i = 0; i < Blits; ++i)
            kit.DrawImage(sprites, (i * 37) % 992, (i * 53) % 736, i % Patterns, EffectBlend);
        for (int i = 0; i < Strings; ++i)
            kit.DrawString(Text(i), 20 + (i % 4) * 240, 20 + (i / 4) * 70,
                           MakeColour(255, 240, 200), EffectBlend);
        kit.EndFrame();
        kit.PresentFrame();
        // Keeps the finished pixels observable, so the compiler cannot drop the drawing as unused
        // work.
        benchmark::DoNotOptimize(kit.Frame().Pixels.data());
    }
}
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond);

// Interleaved repetitions, so a busy machine disturbs both sides alike; compare the medians.
BENCHMARK(KitFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);
BENCHMARK(SdlFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime()->Repetitions(5);
// No repetitions here: the benchmark already takes medians over its own frames.
BENCHMARK(KitVersusSdl)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must run before the first Scene call, since SDL reads the driver name when its video starts.
    // The final 0 keeps a driver the user has already set.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
