// The first start of the game plays its intro to the end (four minutes, no key skips it): the
// built intro text, the built title pictures and the game's font, through the real tick and the
// real intro drawing, headless. Every frame from 10 s until the map opens shows words: the title,
// and from the moment the veil is complete the story rising through the picture. The closing
// text of the outro likewise fills its time until the farewell room.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/game_state.h"
#include "game/tick.h"
#include "game/tick_context.h"
#include "game/world_map_screen.h"
#include "platform/headless_kit.h"
#include "platform/text_files.h"
#include "render/intro_outro_drawing.h"
#include "render/world_map_drawing.h"
#include "rooms/random_source.h"
#include "tests/content/data_files.h"
#include "tools/vorn-texts/text_scramble.h"

namespace vorn {
namespace {

class NoFiles final : public IGameFiles {
  public:
    bool Exists(const std::string&) override { return false; }
    std::optional<std::string> ReadFirstLine(const std::string&) override { return std::nullopt; }
    bool WriteLine(const std::string&, std::string_view) override { return true; }
    std::string RealPath(const std::string& path) override { return path; }
};

// The drawing calls are what this test reads: the frames are recorded, not painted, so that four
// minutes of frames take a moment.
class RecordingOnlyKit final : public THeadlessKit {
  protected:
    void DoClear(TColour) override {}
    void DoFill(const TRect&, const TDrawMode&) override {}
    void DoLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, TColour, TColour,
                TBlend) override {}
    void DoBlit(const TBlit&) override {}
};

std::vector<std::string> BuiltText(const std::string& name) {
    const std::filesystem::path folder = testing::UnpackedCopy("Data.vdt");
    const auto bytes = ReadWholeFile(folder / (name + ".vpk"));
    std::filesystem::remove_all(folder);
    return bytes ? UnscrambleTextFile(*bytes) : std::vector<std::string>{};
}

// The y of a recorded DrawString call with a non-empty text, or nothing.
std::optional<long> StringTop(const std::string& call) {
    const std::string head = "DrawString(\"";
    if (call.rfind(head, 0) != 0) return std::nullopt;
    const std::size_t end = call.find("\", ", head.size());
    if (end == std::string::npos || end == head.size()) return std::nullopt;
    const std::size_t comma = call.find(", ", end + 3);
    if (comma == std::string::npos) return std::nullopt;
    return std::strtol(call.c_str() + comma + 2, nullptr, 10);
}

TEST(FirstStartIntro, ShowsWordsInEveryFrameFromTenSecondsUntilTheMap) {
    RecordingOnlyKit kit;
    const std::filesystem::path graphics = testing::UnpackedCopy("GRAPHICS/Graphics.vpk");
    ASSERT_FALSE(graphics.empty());
    ASSERT_TRUE(kit.LoadImages(AGFImageList, (graphics / "Ants.vtd").string()).IsOk());
    kit.SetFont(testing::GameFont());
    std::filesystem::remove_all(graphics);
    THeadlessClock& clock = kit.TestClock();
    clock.SetTickCount(500000);

    GameState game;
    game.texts.IntroText = BuiltText("Intro");
    ASSERT_FALSE(game.texts.IntroText.empty());
    game.screen.GameScreen = Screen::Intro;
    game.screen.IntroSkippable = false;  // the very first start
    game.map.MapHelpShown = true;
    SeededRandom random(1);
    NoFiles files;
    TickContext context(kit, random, files);

    const std::int32_t height = kit.Height();
    const std::int32_t lineHeight = kit.StringHeight("Řj");
    const TKitImage title = kit.ImageAt(AGFImageList, 7);
    const std::string titleCall = "DrawImageTinted(" + kit.ImageLabel(title) + ", ";
    std::uint32_t start = 0;
    std::uint32_t textFrom = 0;
    int frames = 0, framesWithStory = 0;
    for (int tick = 0; tick < 50 * 300 && game.screen.GameScreen == Screen::Intro; ++tick) {
        clock.Advance(20);
        PowerTimerProcess(game, context);
        if (game.screen.GameScreen != Screen::Intro) break;
        const std::uint32_t now = clock.GetTickCount();
        if (start == 0) start = game.screen.IntroStart;
        kit.ClearRecorded();
        DrawIntro(kit, game, now);
        if (textFrom == 0 && game.screen.IntroTextStart != 0) textFrom = now - start;
        if (now - start < 10000) continue;

        bool story = false, titleShown = false;
        for (const std::string& call : kit.Recorded()) {
            if (const auto top = StringTop(call); top && *top<height&& * top> - lineHeight)
                story = true;
            if (call.rfind(titleCall, 0) == 0) titleShown = true;
        }
        ++frames;
        framesWithStory += story;
        // Until the story rises into view the title is the words on the screen, and it is drawn
        // fully faded in by then.
        if (game.screen.IntroTextStart == 0 || now - game.screen.IntroTextStart < 1000) {
            ASSERT_TRUE(titleShown || story) << "no words at " << (now - start) << " ms";
            ASSERT_EQ(game.screen.IntroFade, 255) << "the title is still fading at 10 s";
        } else {
            ASSERT_TRUE(story) << "no line of the story on the screen at " << (now - start)
                               << " ms (it began rising at " << textFrom << " ms), "
                               << game.texts.IntroText.size() << " lines of " << lineHeight + 3
                               << " pixels";
        }
    }
    EXPECT_EQ(game.screen.GameScreen, Screen::WorldMap) << "the intro never ended";
    const std::uint32_t ended = clock.GetTickCount() - start;
    EXPECT_GT(ended, 240000u) << "the first-start intro ends after four minutes";
    EXPECT_LT(ended, 241000u);
    EXPECT_GT(textFrom, 0u);
    EXPECT_LT(textFrom, 20000u) << "the story should start rising soon after the title";
    std::cout << "the story rises from " << textFrom << " ms; " << framesWithStory << " of "
              << frames << " frames from 10 s show a line of it; " << game.texts.IntroText.size()
              << " lines; the map opened at " << ended << " ms\n";
}

class NoRoomFolder final : public ICustomRoomFolder {
  public:
    std::string UserLevelsFolder() override { return "/nonexistent/"; }
    std::vector<TChooserEntry> List(const std::string&) override { return {}; }
};

// Speech that lasts: each clip plays for four seconds, and the clips played are written down.
class TimedSpeech final : public SpeechSeam {
  public:
    explicit TimedSpeech(const THeadlessClock& clock) : clock_(clock) {}
    bool SpeechPlaying(GameState&) override { return clock_.GetTickCount() < until_; }
    void PlaySpeechFile(GameState&, const std::string& path) override {
        Played.push_back(path);
        until_ = clock_.GetTickCount() + 4000;
    }
    void StopSpeech(GameState&) override { until_ = 0; }
    std::vector<std::string> Played;

  private:
    const THeadlessClock& clock_;
    std::uint32_t until_ = 0;
};

// The Czech credits speak nineteen asides, the last one 345 s after they open: the credits roll
// long enough for all of them, and close by themselves after the last.
TEST(Credits, RollLongEnoughForEveryAsideOfTheCzechCredits) {
    RecordingOnlyKit kit;
    const std::filesystem::path graphics = testing::UnpackedCopy("GRAPHICS/Graphics.vpk");
    ASSERT_FALSE(graphics.empty());
    ASSERT_TRUE(kit.LoadImages(AGFImageList, (graphics / "Ants.vtd").string()).IsOk());
    kit.SetFont(testing::GameFont());
    std::filesystem::remove_all(graphics);
    THeadlessClock& clock = kit.TestClock();
    clock.SetTickCount(900000);

    GameState game;
    game.texts.CreditsText = BuiltText("Credits");
    ASSERT_GT(game.texts.CreditsText.size(), 24u);
    game.language.Language = 2;
    TMistnost user;
    user.Name = "User created room";
    game.room.Rooms = {user};
    game.screen.GameScreen = Screen::WorldMap;
    game.map.MapHelpShown = false;
    game.map.CreditsStart = clock.GetTickCount();
    const std::uint32_t opened = game.map.CreditsStart;
    SeededRandom random(1);
    NoFiles files;
    TimedSpeech speech(clock);
    NoRoomFolder folder;
    WorldMapScreen map(folder);
    GameHooks hooks;
    hooks.Speech = &speech;
    hooks.Map = &map;
    TickContext context(kit, random, files, hooks);

    while (game.map.CreditsStart != 0 && clock.GetTickCount() - opened < 600000) {
        clock.Advance(20);
        PowerTimerProcess(game, context);
        kit.ClearRecorded();
        DrawWorldMap(kit, game, clock.GetTickCount());
    }
    const std::uint32_t closed = clock.GetTickCount() - opened;
    EXPECT_EQ(game.map.CreditsStart, 0u) << "the credits never closed";
    std::vector<std::string> expected;
    for (int n = 1; n <= 19; ++n)
        expected.push_back("DATA\\SPEECH\\error" + std::to_string(n) + "_2.mp3");
    EXPECT_EQ(speech.Played, expected) << "the credits closed after " << closed << " ms, "
                                       << game.texts.CreditsText.size() << " lines";
    // The last aside has its four seconds before the credits close.
    EXPECT_GT(closed, 345000u + 4000u);
    std::cout << "the credits closed after " << closed << " ms with "
              << game.texts.CreditsText.size() << " lines and " << speech.Played.size()
              << " asides spoken\n";
}

// The closing text rises over the closing picture until the farewell room loads at 260 s.
TEST(Outro, ShowsALineOfItsTextInEveryFrameUntilTheFarewellRoom) {
    RecordingOnlyKit kit;
    const std::filesystem::path graphics = testing::UnpackedCopy("GRAPHICS/Graphics.vpk");
    ASSERT_FALSE(graphics.empty());
    ASSERT_TRUE(kit.LoadImages(AGFImageList, (graphics / "Ants.vtd").string()).IsOk());
    kit.SetFont(testing::GameFont());
    std::filesystem::remove_all(graphics);
    GameState game;
    game.texts.OutroText = BuiltText("Outro");
    ASSERT_FALSE(game.texts.OutroText.empty());
    const std::uint32_t start = 700000;
    game.screen.GameScreen = Screen::Outro;
    game.screen.OutroStart = start;
    const std::int32_t lineHeight = kit.StringHeight("Řj");
    for (std::uint32_t t = 100; t <= 260000; t += 20) {
        kit.ClearRecorded();
        DrawOutro(kit, game, start + t);
        bool shown = false;
        for (const std::string& call : kit.Recorded())
            if (const auto top = StringTop(call); top && *top < kit.Height() && *top > -lineHeight)
                shown = true;
        ASSERT_TRUE(shown) << "no line of the closing text at " << t << " ms, "
                           << game.texts.OutroText.size() << " lines";
    }
}

}  // namespace
}  // namespace vorn
