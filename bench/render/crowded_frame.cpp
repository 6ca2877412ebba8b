// What a frame of the room screen costs in a real window: the most crowded room the game allows
// (24 x 24 squares, 100 objects, four ants, a subtitle and the help overlay) against an empty
// frame, 200 frames each, drawn with SDL's renderer. Run it with bench/render/run.sh, which
// starts a virtual X server so the renderer is OpenGL on the machine's software rasteriser.
//
// The window draws again only the tiles where a frame differs from the one before, so the room
// is measured three ways: as it stands (only its timed animations change: the speaking face,
// the subtitle's speaker), with an ant walking and the pointer moving, and drawn whole every
// frame (what a frame costs when all of it changes, as under a fade). The parts left out one at
// a time are drawn whole too, to show where a whole frame's time goes.
//
// The scenes take turns, ten frames at a time. Prints, for each scene, the median and the 90th
// percentile of the wall time from BeginFrame to the return of PresentFrame (which waits for the
// rasteriser), the same as a share of the 20 ms tick, and the median processor time of the drawing
// thread alone (our drawing calls and SDL's command building, without the rasteriser's threads).
// The machine's load average is printed too: the software rasteriser runs on every core, so a busy
// machine slows it down.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/game_files.h"
#include "platform/headless_kit.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_kit.h"
#include "render/frame.h"
#include "shell/game_look.h"

namespace vorn {
namespace {

constexpr int Frames = 200;

void CrowdedRoom(GameState& game, std::uint32_t now) {
    RoomState& room = game.room;
    // The room has been open for a minute: its fade-in is long over.
    game.moves.RoomStartTime = now - 60000;
    room.Rooms = {{"Bench", "Bench", 0, 0, {}, 120, false}, {"User", "", 0, 0, {}, 0, false}};
    room.CurrentRoom = 0;
    room.RoomWidth = 24;
    room.RoomHeight = 24;
    room.RoomBackground = 0;
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 24; ++y) {
            auto& square = room.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            square = (x == 0 || y == 0 || x == 23 || y == 23) ? Square::Wall
                     : (x * 7 + y * 3) % 17 == 0              ? Square::LiftZone
                                                              : Square::Floor;
        }
    // 100 objects: pictured kinds, animated ones, objects drawn by their cells, arrow cells.
    for (int i = 0; i < 100; ++i) {
        TObjekt object;
        object.Kind = static_cast<std::int16_t>(i % 5 == 4 ? 200 : (i * 13) % 60);
        object.X = static_cast<std::int16_t>(1 + (i * 5) % 22);
        object.Y = static_cast<std::int16_t>(1 + (i * 3 + i / 22) % 22);
        object.Frame = i % 3;
        object.Cells = {{0, 0, Arrow::None}};
        if (i % 4 == 0) object.Cells.push_back({1, 0, static_cast<Arrow>(1 + i % 4)});
        if (i % 7 == 0) object.ShiftX = -12;
        room.Objects.push_back(object);
    }
    for (const Hero hero : AllHeroes) {
        TAnt ant;
        ant.Hero = hero;
        ant.X = 2 + 5 * HeroNumber(hero);
        ant.Y = 20;
        ant.Facing = static_cast<Facing>(HeroNumber(hero) % 4);
        room.Ants.push_back(ant);
    }
    room.Ants[2].AnimFlags = AnimCaught;
    room.Ants[2].Frame = 3;
    room.DialogLines.push_back({0, HeroNumber(Hero::Zob),
                                "THIS IS A LONG SUBTITLE THAT A DIALOG LINE MIGHT SHOW WHILE AN "
                                "ANT SPEAKS, LONG ENOUGH TO BE FITTED|A CZECH ONE",
                                0, 1, 1000});
    game.lines.CurrentLine = 0;
    game.lines.LineStartTime = 1;
    game.screen.RoomHelpShown = true;
    for (int hero = 1; hero <= 4; ++hero)
        for (int n = 0; n < 12; ++n)
            game.presentation.NumberedTexts[static_cast<std::size_t>(hero)].push_back(
                "Help line " + std::to_string(n) + " of the room help overlay|Nápověda");
    game.screen.GameScreen = Screen::Room;
    game.screen.PointerX = 900;
    game.screen.PointerY = 700;
}

struct TFigures {
    double Median = 0;
    double P90 = 0;
    double ThreadMedian = 0;
};

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct TScene {
    std::string Name;
    GameState Game;
    bool Whole = false;                       // drawn whole every frame
    void (*Step)(GameState&, int) = nullptr;  // what changes from frame to frame
    std::vector<double> Wall;
    std::vector<double> Thread;
};

// An ant walking (a new pose every frame, a square every eight) and the pointer moving.
void Walk(GameState& game, int frame) {
    TAnt& ant = game.room.Ants[0];
    ant.Frame = frame % 4;
    ant.X = static_cast<std::int16_t>(2 + (frame / 8) % 18);
    game.screen.PointerX = 100 + (frame * 3) % 600;
    game.screen.PointerY = 300 + (frame * 2) % 300;
}

TFigures FiguresOf(TScene& scene) {
    std::sort(scene.Wall.begin(), scene.Wall.end());
    std::sort(scene.Thread.begin(), scene.Thread.end());
    return {scene.Wall[scene.Wall.size() / 2], scene.Wall[scene.Wall.size() * 9 / 10],
            scene.Thread[scene.Thread.size() / 2]};
}

// The scenes take turns, a few frames each, so a change in the machine's load falls on all of
// them alike rather than on whichever was being measured at the time.
void Measure(std::vector<TScene>& scenes, TSdlKit& kit, TickContext& context,
             ScreenPainters& painters) {
    constexpr int FramesPerTurn = 10;
    for (TScene& scene : scenes) {  // warm the textures and the text cache
        kit.DrawFramesWhole(scene.Whole);
        for (int i = 0; i < 20; ++i) {
            if (scene.Step) scene.Step(scene.Game, i);
            PowerTimerRender(scene.Game, context, painters);
        }
    }
    int frame = 0;
    for (int turn = 0; turn < Frames / FramesPerTurn; ++turn)
        for (TScene& scene : scenes) {
            kit.DrawFramesWhole(scene.Whole);
            // The first frame of a turn redraws what the scene before left different.
            PowerTimerRender(scene.Game, context, painters);
            for (int i = 0; i < FramesPerTurn; ++i) {
                if (scene.Step) scene.Step(scene.Game, ++frame);
                const auto start = std::chrono::steady_clock::now();
                const double threadStart = ThreadMs();
                PowerTimerRender(scene.Game, context, painters);
                scene.Thread.push_back(ThreadMs() - threadStart);
                scene.Wall.push_back(std::chrono::duration<double, std::milli>(
                                         std::chrono::steady_clock::now() - start)
                                         .count());
            }
        }
}

int Run() {
    TSdlKitOptions options;
    options.Fullscreen = false;
    options.VSync = false;  // the frame's own cost, not the display's pace
    TSdlKit kit(options);
    if (kit.StartDevice() != 0 || kit.OpenDevice() != 0 || kit.StartInput() != 0) {
        std::fprintf(stderr, "no window: %s\n", kit.LastError().c_str());
        return 1;
    }
    const TGameFolder folder = TGameFolder::FromExecutable();
    GameState crowded;
    GameLook look(folder.Base / "DATA", kit, nullptr, crowded.presentation);
    for (const std::string& problem : look.Problems())
        std::fprintf(stderr, "%s\n", problem.c_str());
    CrowdedRoom(crowded, kit.Clock().GetTickCount());
    GameState empty;
    // No screen: BeginFrame, EndFrame, PresentFrame only.
    empty.screen.GameScreen = static_cast<Screen>(255);

    DiskGameFiles files(folder);
    SeededRandom random(1);
    ScreenPainters painters;
    TickContext context(kit, random, files);
    kit.PumpEvents();

    // Where the time goes: the crowded room with one part left out.
    struct TVariant {
        const char* Name;
        void (*Change)(GameState&);
    };
    const TVariant variants[] = {
        {"  without the help overlay", [](GameState& g) { g.screen.RoomHelpShown = false; }},
        {"  without the subtitle", [](GameState& g) { g.room.DialogLines.clear(); }},
        {"  without the objects", [](GameState& g) { g.room.Objects.clear(); }},
    };
    std::vector<TScene> scenes;
    scenes.push_back({"empty (begin, end, present)", empty, false, nullptr, {}, {}});
    scenes.push_back({"crowded room (24x24, 100 objects)", crowded, false, nullptr, {}, {}});
    scenes.push_back({"  an ant walking, the pointer moving", crowded, false, Walk, {}, {}});
    scenes.push_back({"  drawn whole every frame", crowded, true, nullptr, {}, {}});
    for (const TVariant& v : variants) {
        scenes.push_back({std::string(v.Name) + ", whole", crowded, true, nullptr, {}, {}});
        v.Change(scenes.back().Game);
    }
    Measure(scenes, kit, context, painters);

    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("renderer: %s, %d frames each, load average %.1f\n", kit.RendererName().c_str(),
                Frames, load[0]);
    std::printf("%-40s %10s %10s %8s %14s\n", "frame", "median", "p90", "of 20 ms",
                "drawing thread");
    std::vector<TFigures> figures;
    for (TScene& scene : scenes) {
        const TFigures f = FiguresOf(scene);
        std::printf("%-40s %7.3f ms %7.3f ms %7.1f%% %11.3f ms\n", scene.Name.c_str(), f.Median,
                    f.P90, f.Median / 20.0 * 100.0, f.ThreadMedian);
        figures.push_back(f);
    }
    const char* ways[] = {"as it stands", "walking", "drawn whole"};
    for (int way = 0; way < 3; ++way)
        std::printf(
            "the crowded room (%s) beyond an empty frame: %.3f ms wall, %.3f ms drawing "
            "thread\n",
            ways[way], figures[static_cast<std::size_t>(1 + way)].Median - figures[0].Median,
            figures[static_cast<std::size_t>(1 + way)].ThreadMedian - figures[0].ThreadMedian);
    return 0;
}

}  // namespace
}  // namespace vorn

int main() {
    return vorn::Run();
}
