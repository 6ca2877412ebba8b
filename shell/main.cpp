// The game's entry. Until the screens exist it opens the window and shows a placeholder: the
// 24 x 24 board area with a turning tile that follows the frame timer, the side panel, and the
// game's own pointer. Esc quits; --window starts in a window (Alt+Enter switches);
// --screenshot FILE saves the frame after one second as a PNG and quits.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/kit.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_kit.h"

namespace {

using namespace vorn;

struct TPlaceholder {
    std::int32_t Tick = 0;
    std::int32_t PointerX = SurfaceWidth / 2;
    std::int32_t PointerY = SurfaceHeight / 2;
    TKitImage Tile;
    bool HasFont = false;
    std::string Screenshot;  // --screenshot FILE: save the frame after one second and quit
};

TArchiveImage MakeTile() {
    TArchiveImage tile{"placeholder", 32, 32, 1, 32, 32, {}};
    for (std::int32_t y = 0; y < 32; ++y)
        for (std::int32_t x = 0; x < 32; ++x) {
            const bool edge = x < 2 || y < 2 || x > 29 || y > 29;
            tile.Pixels.push_back(edge ? MakeColour(255, 220, 120) : MakeColour(220, 120, 40, 200));
        }
    return tile;
}

void Process(TKit& kit, TPlaceholder& s) {
    kit.PollInput();
    if (kit.KeyReleased(DIK_ESCAPE)) kit.RequestQuit();
    s.PointerX = std::clamp(s.PointerX + kit.MouseDeltaX(), 0, SurfaceWidth - 1);
    s.PointerY = std::clamp(s.PointerY + kit.MouseDeltaY(), 0, SurfaceHeight - 1);
    ++s.Tick;
}

void Render(TKit& kit, const TPlaceholder& s) {
    kit.BeginFrame();
    kit.ClearScreen(MakeColour(24, 28, 40));
    for (std::int32_t y = 0; y < 24; ++y)
        for (std::int32_t x = 0; x < 24; ++x)
            kit.FillArea(x * 32, y * 32, 32, 32,
                         (x + y) % 2 ? MakeColour(52, 60, 80) : MakeColour(44, 50, 68), EffectNone);
    kit.FillArea(790, 0, 234, 768, MakeColour(70, 60, 50), EffectNone);
    kit.DrawLine(790, 0, 790, 767, MakeColour(255, 220, 120), MakeColour(120, 60, 20), EffectNone);
    const std::int32_t column = (s.Tick / 25) % 24;
    kit.DrawImageRotated(s.Tile, column * 32 + 16, 384 + 16, (s.Tick * 2) % 256, 256, 0,
                         EffectBlend);
    if (s.HasFont) {
        kit.DrawString("V.O.R.N.", 800, 20, ColourWhite, EffectBlend);
        kit.DrawString("Esc", 800, 60, MakeColour(255, 220, 120), EffectBlend);
    }
    kit.DrawFrame(s.PointerX - 4, s.PointerY - 4, 9, 9, ColourWhite, EffectNone);
    kit.EndFrame();
    if (!s.Screenshot.empty() && s.Tick >= 50) {
        if (TArchiveStatus st = kit.SaveFrame(s.Screenshot); !st)
            std::fprintf(stderr, "vorn: %s\n", st.Describe().c_str());
        kit.RequestQuit();
    }
    kit.PresentFrame();
}

}  // namespace

int main(int argc, char** argv) {
    TSdlKitOptions options;
    options.Title = "V.O.R.N - Vornia's Own Real (N)Heroes";
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) options.Fullscreen = false;
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) screenshot = argv[++i];
    }
    TSdlKit kit(options);
    if (kit.StartInput() != 0 || kit.StartDevice() != 0 || kit.OpenDevice() != 0) {
        std::fprintf(stderr, "vorn: %s\n", kit.LastError().c_str());
        kit.ShowMessageBox("DirectX Error",
                           "Please, update to DirectX 9.0 or higher and restart the game.", true);
        return 1;
    }
    TPlaceholder state;
    state.Screenshot = screenshot;
    state.Tile = kit.NewImage();
    kit.SetImagePixels(state.Tile, MakeTile());
    const std::filesystem::path font = ExecutableFolder() / "DATA" / "GRAPHICS" / "Mufferaw.vtd";
    state.HasFont = kit.LoadFont(font.string(), "MUFFERAWFONT", FormatA8R8G8B8).IsOk();
    kit.ShowSystemPointer(false);
    state.PointerX = kit.MouseX();
    state.PointerY = kit.MouseY();

    TFrameTimer timer(kit.Clock());
    timer.OnProcess = [&] { Process(kit, state); };
    timer.OnRender = [&] { Render(kit, state); };
    timer.MayProcess = timer.MayRender = true;
    while (kit.PumpEvents()) {
        timer.Pass();
        // Sleep until the next tick is due: the picture changes only with the ticks.
        std::this_thread::sleep_for(std::chrono::microseconds(timer.MicroSecondsToNextTick()));
    }
    kit.ShowSystemPointer(true);
    kit.StopDevice();
    return 0;
}
