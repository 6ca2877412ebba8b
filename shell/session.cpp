#include "shell/session.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

#include "game/game_files.h"
#include "game/hint_solver.h"
#include "game/hint_worker.h"
#include "game/room_entry.h"
#include "game/tick.h"
#include "platform/headless_sound_device.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sdl/sdl_sound_device.h"
#include "render/frame.h"
#include "render/volume_bars.h"
#include "shell/game.h"
#include "shell/game_look.h"
#include "shell/keys_file_reading.h"
#include "shell/run_adapters.h"
#include "shell/runner.h"
#include "shell/script.h"
#include "shell/session_seams.h"
#include "shell/settings.h"

namespace vorn {

namespace {

// A compiled room opened by its path: what the game keeps under "DATA\LEVELS\<code>" (the room
// file itself, its solution and its saved game) lives beside that file instead, so Restart
// reloads it and a room author's records stay with the room. Every other path goes to the game
// folder.
class OpenedRoomFiles final : public IGameFiles {
  public:
    OpenedRoomFiles(IGameFiles& inner, const std::filesystem::path& file)
        : inner_(inner), file_(file) {
        // For /rooms/cave.dat this is "DATA\LEVELS\cave.", with the dot included so that files of
        // a room called cave2 do not match. An empty path leaves the prefix empty, and everything
        // goes to the inner files.
        if (!file.empty()) prefix_ = "DATA\\LEVELS\\" + file.stem().string() + ".";
    }
    bool Exists(const std::string& path) override {
        const auto mine = Mine(path);
        return mine ? std::filesystem::is_regular_file(*mine) : inner_.Exists(path);
    }
    std::optional<std::string> ReadFirstLine(const std::string& path) override {
        const auto mine = Mine(path);
        return mine ? inner_.ReadFirstLine(mine->string()) : inner_.ReadFirstLine(path);
    }
    bool WriteLine(const std::string& path, std::string_view line) override {
        const auto mine = Mine(path);
        return inner_.WriteLine(mine ? mine->string() : path, line);
    }
    std::string RealPath(const std::string& path) override {
        const auto mine = Mine(path);
        return mine ? mine->string() : inner_.RealPath(path);
    }

  private:
    // Gives the path beside the room file, or nothing when the game folder should serve the
    // request. The match is case sensitive and needs at least one character after the dot.
    std::optional<std::filesystem::path> Mine(const std::string& path) const {
        if (prefix_.empty() || path.size() <= prefix_.size() || path.rfind(prefix_, 0) != 0)
            return std::nullopt;
        // Starting one before the end of the prefix keeps the dot: "DATA\LEVELS\cave.sav" gives
        // ".sav", and so /rooms/cave.sav.
        const std::string extension = path.substr(prefix_.size() - 1);
        // A separator after the dot means a path further down, not a file of this room.
        if (extension.find_first_of("\\/") != std::string::npos) return std::nullopt;
        return std::filesystem::path(file_).replace_extension(extension);
    }

    IGameFiles& inner_;
    std::filesystem::path file_;
    std::string prefix_;
};

// The volume keys and the close of the window, for a room opened on its own: volumes and the
// language change for this run only, the settings file is left alone.
class RoomShell final : public ShellSeam, public TVolumeOutput {
  public:
    RoomShell(TKit& kit, SoundDevice& sound, TSessionSeams& seams)
        : kit_(kit), sound_(sound), seams_(seams) {}
    void CloseMainWindow(GameState&) override { kit_.RequestQuit(); }
    void HandleVolumeKeys(GameState&, TickContext& context) override {
        vorn::HandleVolumeKeys(Settings, ReadVolumeKeys(kit_, false), context.Now(), *this);
    }
    void SetWaveVolume(std::uint16_t volume) override { sound_.SetWaveVolume(volume); }
    void SetSynthVolume(std::uint16_t volume) override { seams_.SetMusicVolume(volume); }

    SettingsState Settings;

  private:
    TKit& kit_;
    SoundDevice& sound_;
    TSessionSeams& seams_;
};

class RoomPainters final : public ScreenPainters {
  public:
    explicit RoomPainters(const SettingsState& settings) : settings_(settings) {}
    void DrawVolumeBars(GameState& game, TickContext& context, std::int32_t centreX) override {
        vorn::DrawVolumeBars(
            context.kit, game.language, {settings_.SoundVolume, settings_.SoundBarShownAt},
            {settings_.MusicVolume, settings_.MusicBarShownAt}, context.Now(), centreX);
    }

  private:
    const SettingsState& settings_;
};

bool IsCustomScript(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can give for non-ASCII names.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".usr";
}

// Puts the room into the room list and loads it into the room screen.
bool OpenRoom(GameState& game, TickContext& context, const std::filesystem::path& file) {
    RoomState& room = game.room;
    room.Rooms.clear();
    const bool custom = IsCustomScript(file);
    if (!custom)
        room.Rooms.push_back({file.stem().string(), file.stem().string(), 0, 0, {}, 0, false});
    room.Rooms.push_back(
        {"User created room|Vlastn\xC3\xAD m\xC3\xADstnost", "", 0, 0, {}, 0, false});
    game.screen.GameScreen = Screen::Room;
    game.screen.ReplayMode = false;
    if (custom)
        return OpenCustomRoom(game, context, std::filesystem::absolute(file).string()).Loaded;
    room.CurrentRoom = 0;
    return ReloadRoom(game, context);
}

}  // namespace

int RunSession(const TSessionOptions& options) {
    // The script first: a typing error should not open a window.
    TScript script;
    if (const auto status = ReadRunScript(options.Script, options.Headless, script)) return *status;
    const bool scripted = !options.Script.empty();
    if (options.Room.empty()) {
        std::cerr << "Give the room to open with --room FILE (a compiled room or a .usr script)\n";
        return 2;
    }

    TSdlKitOptions window;
    window.Fullscreen = !options.Window;
    TRunKits kits(options.Headless, scripted, window);
    TKit& kit = kits.Kit();
    if (kit.StartDevice() != 0 || kit.OpenDevice() != 0 || kit.StartInput() != 0) {
        kit.ShowMessageBox(DirectXErrorCaption, DirectXErrorText, true);
        std::cerr << "The window could not be opened: " << kit.LastError() << "\n";
        return 1;
    }
    kit.ShowSystemPointer(false);

    // Sound: the mixer in a window, the recording device otherwise (or when there is no audio).
    std::unique_ptr<SdlSoundDevice> mixer;
    HeadlessSoundDevice silent;
    SoundDevice* sound = &silent;
    if (!options.Headless) {
        mixer = std::make_unique<SdlSoundDevice>();
        if (mixer->Ready())
            sound = mixer.get();
        else
            std::cerr << "No sound: " << mixer->Error() << "\n";
    }

    const TGameFolder folder =
        options.Data.empty() ? TGameFolder::FromExecutable() : TGameFolder::OfData(options.Data);
    const std::filesystem::path dataFolder = ShippedDataFolder(folder);

    GameState game;
    // The player's own keys, as the game reads them.
    if (const auto keys =
            KeysFileOf(options.Data, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")))
        ReadKeysInto(*keys, game.input);
    kit.SetPadKeys(PadKeysOf(game.input));  // a pad follows the player's keys
    GameLook look(dataFolder, kit, sound, game.presentation);
    for (const std::string& problem : look.Problems()) std::cerr << problem << "\n";
    // The walkers of a room take their way from the intro text, as in the game.
    game.texts = look.Texts();

    DiskGameFiles disk(folder);
    const bool custom = IsCustomScript(options.Room);
    OpenedRoomFiles files(
        disk, custom ? std::filesystem::path() : std::filesystem::absolute(options.Room));
    const std::uint64_t seed = RunSeed(scripted);
    SeededRandom random(seed);
    DeviceSound soundSeam(*sound);
    TSessionSeams seams(kit, *sound, sound == mixer.get(), look, files, folder, seed);
    RoomShell shell(kit, *sound, seams);
    shell.SetWaveVolume(shell.Settings.SoundVolume);
    shell.SetSynthVolume(shell.Settings.MusicVolume);
    RoomPainters painters(shell.Settings);
    FrameDrawer frames(painters);
    ScriptedPauseDrawing scriptedFrames(frames, [&kits] { kits.AdvanceScriptClock(); });
    GameHooks hooks;
    hooks.Sound = &soundSeam;
    hooks.Draw = scripted ? static_cast<DrawSeam*>(&scriptedFrames) : &frames;
    hooks.Shell = &shell;
    HintWorker hints(SolverHintWork(scripted), scripted);
    hooks.Hint = &hints;
    seams.Fill(hooks);
    TickContext context(kit, random, files, hooks);

    // The lines start as on the game's first screen: nothing said, the idle reminder due later.
    const std::uint32_t now = kit.GetTickCount();
    game.lines.IdleDelay = 25000 + static_cast<std::uint32_t>(random.Random(8000));
    game.lines.CurrentLine = -1;
    game.moves.LastActivityTime = now;
    game.lines.LineEndTime = now;

    kit.PollInput();
    game.screen.PointerX = std::clamp(kit.MouseX(), 0, kit.Width() - 1);
    game.screen.PointerY = std::clamp(kit.MouseY(), 0, kit.Height() - 1);
    if (!OpenRoom(game, context, options.Room)) {
        std::cerr << options.Room.string() << ": the room could not be opened\n";
        return 1;
    }

    TFrameTimer timer(kit.Clock());
    bool speechWoken = false;
    timer.OnRender = [&] {
        PowerTimerRender(game, context, painters);
        if (!speechWoken) seams.WakeSpeech();
        speechWoken = true;
    };
    // The room leaves for the map a while after it is solved: the steps are kept for the report.
    std::int32_t solvedSteps = -1;
    timer.OnProcess = [&] {
        PowerTimerProcess(game, context);
        if (solvedSteps < 0 && game.moves.SolvedTime != 0) solvedSteps = game.room.StepCount;
    };
    timer.MayRender = true;
    timer.MayProcess = true;

    // The run lasts while the room is on the screen.
    TRunner runner(kits, script);
    TRunLoop loop;
    loop.KeepGoing = [&game] { return game.screen.GameScreen == Screen::Room; };
    loop.BeforePass = [&] { silent.SetNow(kit.GetTickCount()); };
    const int status = runner.Run(timer, loop);
    if (solvedSteps >= 0) std::cout << "Solved in " << solvedSteps << " steps." << std::endl;
    return status;
}

}  // namespace vorn
