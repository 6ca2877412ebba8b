#pragma once
// A room screen on the headless kit: picture lists with a plain coloured picture at every index
// the room screen draws (named "agf<N>", "ter<N>", "obj<N>" so recorded calls read clearly), a
// font whose glyphs are all 10 x 20 pixels, a room, and the seams the frame reaches.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/tick_context.h"
#include "platform/archive.h"
#include "platform/headless_kit.h"
#include "render/frame.h"

namespace vorn::test {

// The patterns lie side by side in one row: 16 patterns of 32 x 32 make a 512 x 32 picture. All
// share one colour, so pixels cannot show which pattern was drawn; the recorded call can.
inline TArchiveImage Sheet(const std::string& name, std::int32_t pw, std::int32_t ph,
                           std::int32_t count, TColour colour) {
    TArchiveImage image;
    image.Name = name;
    image.PatternWidth = pw;
    image.PatternHeight = ph;
    image.PatternCount = count;
    image.Width = pw * count;
    image.Height = ph;
    image.Pixels.assign(static_cast<std::size_t>(image.Width * image.Height), colour);
    return image;
}

// Writes one archive of pictures "prefix0".."prefix<count-1>" and loads it as a list.
inline void LoadList(THeadlessKit& kit, TImageList list, const std::string& prefix,
                     std::int32_t count, std::int32_t pw, std::int32_t ph, std::int32_t patterns) {
    TArchive archive;
    // The colour follows the index, so pixels can tell neighbouring pictures apart: picture 25
    // gets (165, 90, 100). The remainder keeps the parts within 40..235 and 44..200, but colours
    // repeat after 40 pictures, so 0 and 40 look the same.
    for (std::int32_t i = 0; i < count; ++i)
        archive.Images.push_back(Sheet(prefix + std::to_string(i), pw, ph, patterns,
                                       MakeColour(40 + 5 * (i % 40), 90, 200 - 4 * (i % 40))));
    // The process id keeps test programs running side by side from overwriting each other's
    // archive.
    const auto file = std::filesystem::temp_directory_path() /
                      ("vorn-render-" + prefix + "-" + std::to_string(::getpid()) + ".vtd");
    const Result<void> written = WriteArchive(archive, file.string());
    if (!written) throw std::runtime_error(written.Error().Describe());
    const Result<void> loaded = kit.LoadImages(list, file.string());
    // Removed after loading but before the check, so a failed load leaves no file behind when it
    // throws.
    std::filesystem::remove(file);
    if (!loaded) throw std::runtime_error(loaded.Error().Describe());
}

// Every glyph is a solid white block, so any pixel inside a drawn character shows the text's
// colour and a test can work out where a text starts and ends.
inline TArchiveFont EvenFont() {
    TArchiveFont font;
    font.Name = "MUFFERAWFONT";
    for (char32_t code : GameCharacterSet()) {
        TFontGlyph glyph;
        glyph.Code = code;
        glyph.Width = 10;
        glyph.Height = 20;
        // One entry for each of the 10 x 20 pixels; change it together with the width and height.
        glyph.Pixels.assign(200, ColourWhite);
        font.Glyphs.push_back(std::move(glyph));
    }
    // Puts the glyphs in ascending order of code, whatever order GameCharacterSet lists them in.
    std::sort(font.Glyphs.begin(), font.Glyphs.end(),
              [](const TFontGlyph& a, const TFontGlyph& b) { return a.Code < b.Code; });
    return font;
}

// Files exist just when the test lists them in Present. Writing always succeeds and is noted in
// Written, but does not make the path exist, and reading finds no line even for a path in Present.
class FakeFiles final : public IGameFiles {
  public:
    std::set<std::string> Present;
    std::vector<std::pair<std::string, std::string>> Written;
    bool Exists(const std::string& path) override { return Present.count(path) > 0; }
    std::optional<std::string> ReadFirstLine(const std::string&) override { return std::nullopt; }
    bool WriteLine(const std::string& path, std::string_view line) override {
        Written.emplace_back(path, std::string(line));
        return true;
    }
    std::string RealPath(const std::string& path) override { return path; }
};

// Notes the index of each ant that cries out, in order, repeats included.
class CountingDialog final : public DialogSeam {
  public:
    std::vector<std::int32_t> Cries;
    void CryOut(GameState&, TickContext&, std::int32_t antIndex) override {
        Cries.push_back(antIndex);
    }
};

// Keeps one list of names in playing order. PlayNamedWave adds the name it is given, so a wave
// named "Plop" looks the same here as a call of PlayPlop.
class CountingSound final : public SoundSeam {
  public:
    std::vector<std::string> Played;
    void PlayClick(GameState&) override { Played.emplace_back("Klik"); }
    void PlayCrunch(GameState&) override { Played.emplace_back("Chroust"); }
    void PlayPlop(GameState&) override { Played.emplace_back("Plop"); }
    void PlayStep(GameState&) override { Played.emplace_back("Step"); }
    void PlayMove(GameState&) override { Played.emplace_back("Move"); }
    void PlayNamedWave(GameState&, std::string_view name) override { Played.emplace_back(name); }
};

class CountingProgress final : public ProgressSeam {
  public:
    // Counts the requests; nothing is stored.
    std::int32_t Saves = 0;
    void SaveProgress(GameState&) override { ++Saves; }
};

// The hooks hold addresses of this rig's own members, so a rig must stay where it was built and
// not be copied or moved.
struct RenderRig {
    THeadlessKit kit;
    // The fixed seed gives each new rig the same sequence of random numbers.
    SeededRandom random{7};
    FakeFiles files;
    CountingDialog dialog;
    CountingSound sound;
    CountingProgress progress;
    ScreenPainters painters;
    GameState game;
    // Must stay below the members it is built from, since members are initialised in the order of
    // their declaration.
    TickContext context{kit, random, files, MakeHooks()};

    GameHooks MakeHooks() {
        GameHooks hooks;
        hooks.Dialog = &dialog;
        hooks.Sound = &sound;
        hooks.Progress = &progress;
        return hooks;
    }

    // A w x h room of floor in the room list under `code`, one ant of each hero given, at
    // (1, 1), (2, 1), ...
    explicit RenderRig(std::int32_t w = 10, std::int32_t h = 8, std::string code = "Test",
                       std::vector<Hero> heroes = {Hero::Pirk}) {
        // The indices run to agf39, ter5 and obj121. A test that needs a higher one or another
        // size clears the list and loads it again, as the desktop test does to get ter54.
        LoadList(kit, AGFImageList, "agf", 40, 32, 32, 16);
        LoadList(kit, TerrainList, "ter", 6, 32, 32, 1);
        LoadList(kit, ObjectList, "obj", 122, 32, 32, 8);
        kit.SetFont(EvenFont());
        game.screen.GameScreen = Screen::Room;
        // The code can switch on drawing of a particular room, as the tests with "Noty" and "SK"
        // do. It takes effect because CurrentRoom selects this first entry.
        game.room.Rooms.push_back({"Room", code, 0, 0, {}, 0, false});
        game.room.Rooms.push_back({"User created room", "", 0, 0, {}, 0, false});
        game.room.CurrentRoom = 0;
        // Sizes must fit 0..255, as 256 would become 0. The board is centred in a play area of 24
        // x 24 squares of 32 pixels, so the default 10 x 8 room has its corner at (224, 256).
        game.room.RoomWidth = static_cast<std::uint8_t>(w);
        game.room.RoomHeight = static_cast<std::uint8_t>(h);
        for (std::size_t i = 0; i < heroes.size(); ++i) {
            TAnt ant;
            ant.Hero = heroes[i];
            // Nothing checks that the ant fits: in a 1 x 1 room (1, 1) lies outside, so such a
            // test moves it to (0, 0).
            ant.X = static_cast<std::int32_t>(i) + 1;
            ant.Y = 1;
            game.room.Ants.push_back(ant);
        }
        // Long after the fade-in of a fresh room.
        SetNow(100000);
        // The room has been running for 99000 ms. A test that sets LostTime to 99000 therefore
        // draws the moment 1000 ms after the loss.
        game.moves.RoomStartTime = 1000;
    }

    // Sets the time outright and may also turn it back, as the PressAnyKey cases do from 54200 to
    // 52500.
    void SetNow(std::uint32_t ms) { kit.TestClock().SetTickCount(ms); }

    // Draws one frame and returns what it recorded.
    const std::vector<std::string>& Frame() {
        kit.ClearRecorded();
        PowerTimerRender(game, context, painters);
        return kit.Recorded();
    }
};

// The colour the player sees at (x, y) of the last frame, without its alpha: 0xBBGGRR.
inline std::uint32_t SeenAt(const THeadlessKit& kit, std::int32_t x, std::int32_t y) {
    const TPicture& frame = kit.Frame();
    // Checked before the casts below, which would turn a negative coordinate into a huge index.
    if (x < 0 || y < 0 || x >= frame.Width || y >= frame.Height)
        throw std::out_of_range("no pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") on the screen");
    // Pixels are stored row by row, so each step down skips a full frame width.
    return frame.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.Width) +
                        static_cast<std::size_t>(x)] &
           0xFFFFFFu;
}

// Matches a whole recorded call, arguments included, wherever it stands in the list.
inline bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Keeps order and repeats, so the size of the result counts the calls. End a picture name with its
// comma: "DrawImageScaledTinted(agf1" would also find agf17, while "DrawImageScaledTinted(agf1,"
// does not.
inline std::vector<std::string> Starting(const std::vector<std::string>& calls,
                                         const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
}

}  // namespace vorn::test
