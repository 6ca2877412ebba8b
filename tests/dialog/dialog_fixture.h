// A small room built by hand for the spoken lines: a clock under the test's control, files in
// memory (a clip "exists" when its path is listed), and a speech seam that writes down what it
// played and plays each clip for as long as the test says.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/dialog.h"
#include "game/game_state.h"
#include "game/tick_context.h"
#include "platform/headless_kit.h"
#include "rooms/random_source.h"

namespace vorn::testing {

class ClipFiles final : public IGameFiles {
  public:
    bool Exists(const std::string& path) override { return Clips.count(path) != 0; }
    std::optional<std::string> ReadFirstLine(const std::string&) override { return std::nullopt; }
    bool WriteLine(const std::string&, std::string_view) override { return false; }
    std::string RealPath(const std::string& path) override { return path; }
    std::set<std::string> Clips;
};

class ClipSpeech final : public SpeechSeam {
  public:
    explicit ClipSpeech(const THeadlessClock& clock) : clock_(clock) {}
    void PlaySpeechFile(GameState&, const std::string& path) override {
        Played.push_back(path);
        started_ = clock_.GetTickCount();
        playing_ = true;
    }
    bool SpeechPlaying(GameState&) override {
        return playing_ && clock_.GetTickCount() - started_ < ClipLength;
    }
    void StopClip(GameState&) override {
        playing_ = false;
        ++Stops;
    }
    std::uint32_t ClipLength = 1000;
    std::vector<std::string> Played;
    int Stops = 0;

  private:
    const THeadlessClock& clock_;
    std::uint32_t started_ = 0;
    bool playing_ = false;
};

// A random source that answers from a list (then 0).
class ListRandom final : public IRandom {
  public:
    std::int32_t Random(std::int32_t range) override {
        if (next_ >= Answers.size()) return 0;
        const std::int32_t v = Answers[next_++];
        return v < range ? v : range - 1;
    }
    std::vector<std::int32_t> Answers;

  private:
    std::size_t next_ = 0;
};

struct DialogFixture {
    DialogFixture() : speech(kit.TestClock()), context(kit, random, files) {
        kit.SetRecording(false);
        kit.TestClock().SetTickCount(1000000);
        context.hooks.Speech = &speech;
        context.hooks.Dialog = &dialog;
        game.screen.GameScreen = Screen::Room;
        TMistnost entry;
        entry.Code = "Test";
        game.room.Rooms = {entry, TMistnost{}};
        game.room.CurrentRoom = 0;
        game.room.RoomWidth = game.room.RoomHeight = 24;
        game.moves.RoomStartTime = Now();
        game.moves.LastActivityTime = Now();
        game.lines.LineEndTime = Now();
    }

    void SetCode(const std::string& code) { game.room.Rooms[0].Code = code; }
    std::uint32_t Now() { return kit.TestClock().GetTickCount(); }
    void Advance(std::uint32_t ms) { kit.TestClock().Advance(ms); }

    TReplika& AddLine(std::int32_t trigger, std::int32_t delay = 0,
                      std::string text = "ABCDEFGHIJ|ABCDEFGHIJ", std::int32_t speaker = 1) {
        TReplika line;
        line.Trigger = trigger;
        line.Delay = delay;
        line.Text = std::move(text);
        line.Speaker = speaker;
        game.room.DialogLines.push_back(line);
        return game.room.DialogLines.back();
    }
    TObjekt& AddObject(int x, int y, std::int16_t kind = 0) {
        TObjekt object;
        object.Kind = kind;
        object.X = static_cast<std::int16_t>(x);
        object.Y = static_cast<std::int16_t>(y);
        object.Cells = {TObjektCell{}};
        game.room.Objects.push_back(object);
        return game.room.Objects.back();
    }
    TAnt& AddAnt(Hero hero, int x = 1, int y = 1) {
        TAnt ant;
        ant.Hero = hero;
        ant.X = x;
        ant.Y = y;
        game.room.Ants.push_back(ant);
        return game.room.Ants.back();
    }

    // One pass of the lines part of the tick, 20 ms after the last.
    void Tick() {
        Advance(20);
        kit.PollInput();
        dialog.FingerChord(game, context);
        dialog.RoomLines(game, context);
        dialog.IdleReminders(game, context);
    }
    // Ticks until the predicate holds (at most limit ticks); true when it did.
    template <class P>
    bool TickUntil(P done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }

    THeadlessKit kit;
    ListRandom random;
    ClipFiles files;
    ClipSpeech speech;
    TDialog dialog;
    GameState game;
    TickContext context;
};

}  // namespace vorn::testing
