// A whole game on the headless kit for the rules' tests: files in memory, seams that write down
// what they were asked, scripted keys and clicks, and the room drawn as text.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/replay_driver.h"
#include "game/tick_context.h"
#include "platform/headless_kit.h"
#include "platform/headless_sound_device.h"
#include "rooms/random_source.h"
#include "sound/effects_seam.h"

namespace vorn::testing {

std::string FixturePath(const std::string& name);

// Files in memory. Reads of paths it does not hold fall through to the disk (the fixtures).
class MemoryFiles final : public IGameFiles {
  public:
    bool Exists(const std::string& path) override { return Files.count(path) != 0; }
    std::optional<std::string> ReadFirstLine(const std::string& path) override;
    bool WriteLine(const std::string& path, std::string_view line) override;
    std::string LastWriteError() override { return FailWrites; }
    // "DATA\LEVELS\name" is RoomFolder/name, where the tests put compiled rooms.
    std::string RealPath(const std::string& path) override;

    std::map<std::string, std::string> Files;  // path -> first line
    std::map<std::string, int> Writes;         // path -> times written
    std::string RoomFolder;
    // When not empty, every write fails with this reason (a full disk, a read-only folder).
    std::string FailWrites;
};

class SpeechLog final : public SpeechSeam {
  public:
    void StopSpeech(GameState&) override { ++Stops; }
    void PlaySpeechFile(GameState&, const std::string& path) override { Played.push_back(path); }
    int Stops = 0;
    std::vector<std::string> Played;
};

struct WaveCall {
    std::string Name;
    std::int32_t Frequency;
    std::uint32_t Time;
};

// The game's own effects on a headless device that knows every wave of the list: each wave that
// sounds is written down with the rate the device was asked to play it at.
class RecordingSound final : public SoundSeam {
  public:
    explicit RecordingSound(const THeadlessClock& clock);
    void PlayClick(GameState& game) override {
        Heard([&] { effects_.PlayClick(game); });
    }
    void PlayCrunch(GameState& game) override {
        Heard([&] { effects_.PlayCrunch(game); });
    }
    void PlayPlop(GameState& game) override {
        Heard([&] { effects_.PlayPlop(game); });
    }
    void PlayStep(GameState& game) override {
        Heard([&] { effects_.PlayStep(game); });
    }
    void PlayMove(GameState& game) override {
        Heard([&] { effects_.PlayMove(game); });
    }
    void PlayNote(GameState& game, std::int32_t row) override {
        Heard([&] { effects_.PlayNote(game, row); });
    }
    void PlayNamedWave(GameState& game, std::string_view name) override {
        Heard([&] { effects_.PlayNamedWave(game, name); });
    }
    int Count(const std::string& name) const;
    std::vector<WaveCall> Calls;
    HeadlessSoundDevice Device;

  private:
    void Heard(const std::function<void()>& play);
    const THeadlessClock& clock_;
    DeviceEffects effects_{Device};
};

class RecordingDialog final : public DialogSeam {
  public:
    void AnswerSelection(GameState&, TickContext&, std::int32_t ant) override {
        Answers.push_back(ant);
    }
    void Cheer(GameState&, TickContext&, bool record) override { Cheers.push_back(record); }
    void Regret(GameState&, TickContext&) override { ++Regrets; }
    void CryOut(GameState&, TickContext&, std::int32_t ant) override { Cries.push_back(ant); }

    std::vector<std::int32_t> Answers;
    std::vector<bool> Cheers;
    int Regrets = 0;
    std::vector<std::int32_t> Cries;
};

class RecordingProgress final : public ProgressSeam {
  public:
    void SaveProgress(GameState&) override { ++Saves; }
    int Saves = 0;
};

class RecordingShell final : public ShellSeam {
  public:
    void CloseMainWindow(GameState&) override { ++Closes; }
    void SaveSettings(GameState&) override { ++SettingsSaved; }
    int Closes = 0;
    int SettingsSaved = 0;
};

class RecordingMusic final : public MusicSeam {
  public:
    void Pause(GameState&) override { ++Pauses; }
    void Resume(GameState&) override { ++Resumes; }
    void NextPiece(GameState&) override { ++NextPieces; }
    void OutroStyle(GameState&) override { ++OutroStyles; }
    int Pauses = 0;
    int Resumes = 0;
    int NextPieces = 0;
    int OutroStyles = 0;
};

// A started game on the room screen.
class Harness {
  public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Opens a fixture script as the current room (as the custom-room entry).
    bool Open(const std::string& fixture);
    // Gives the current room a room code, as if it were that built-in room.
    void ActAsBuiltIn(const std::string& code, std::int32_t bestSteps = 0);
    // Makes a world of count built-in rooms "R0", "R1", ... (and the user room entry) whose
    // room index holds the fixture, compiled, under the code given. Returns false when the
    // fixture does not load or compile.
    bool InstallBuiltIn(const std::string& fixture, const std::string& code, std::int32_t index,
                        std::int32_t count);
    // Compiles the current room model as the room file "DATA\LEVELS\<code>.vpk" of each code.
    bool WriteRoomFiles(const std::vector<std::string>& codes);

    void Tick(int count = 1);
    void TickFor(std::uint32_t ms);
    // Press / release one key, each followed by a tick.
    void Press(std::int32_t key);
    void Release(std::int32_t key);
    // Press and release: the key acts on the release.
    void Tap(std::int32_t key);
    // Moves the pointer to (x, y) and clicks the left button there.
    void ClickAt(std::int32_t x, std::int32_t y);
    // Clicks the centre of a board square.
    void ClickSquare(int x, int y);
    // Holds the keys until the room is at rest again after one step.
    void StepWith(std::vector<std::int32_t> keys);
    // Ticks until nothing moves and no replay runs, or the room is solved or lost.
    void Settle(int limit = 2000);

    // Plays moves as a replay of the loaded room, to its end.
    ReplayRun Replay(const std::string& moves);

    // The room drawn as text: "*" walls, "?" lift zones, ants by hero letter, objects by their
    // letter or kind ("b" drop, "x" sturdy drop, "o" fire, "w" burnable, "r" flytrap), arrow
    // cells as "^" ">" "v" "<".
    std::vector<std::string> Map() const;
    // The rows of the map above its pocket of spare walls: just the play area of a fixture.
    std::vector<std::string> Board(int rows) const;

    const TAnt& Ant(std::size_t index) const { return game->room.Ants.at(index); }
    const TAnt& CurrentAnt() const;

    THeadlessKit kit;
    SeededRandom random{7};
    MemoryFiles files;
    ReplayDrawing drawing{kit.TestClock()};
    RecordingSound sound{kit.TestClock()};
    RecordingDialog dialog;
    RecordingProgress progress;
    RecordingShell shell;
    RecordingMusic music;
    SpeechLog speech;
    std::unique_ptr<GameState> game = std::make_unique<GameState>();
    TickContext context;
};

}  // namespace vorn::testing
