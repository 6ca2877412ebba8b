// The whole game's seams (volumes, progress, drawing of its screens) and its frames; the start
// is in shell/game_startup.cpp, the close is the end of TGame (shell/whole_game.h).
#include "shell/game.h"

#include <algorithm>
#include <ctime>
#include <iostream>
#include <memory>
#include <vector>

#include "game/dialog.h"
#include "game/game_files.h"
#include "game/hint_solver.h"
#include "game/hint_worker.h"
#include "game/message_box.h"
#include "game/reactions.h"
#include "game/scripted_rooms.h"
#include "game/tick.h"
#include "game/world_map_screen.h"
#include "platform/headless_speech_device.h"
#include "platform/player_folder.h"
#include "platform/sdl/sdl_music_device.h"
#include "platform/sdl/sdl_speech_device.h"
#include "platform/text_encoding.h"
#include "render/intro_outro_drawing.h"
#include "render/volume_bars.h"
#include "render/world_map_drawing.h"
#include "rooms/world.h"
#include "shell/game_speech.h"
#include "shell/late_music_seam.h"
#include "shell/score_box.h"
#include "shell/whole_game.h"
#include "sound/number_words.h"
#include "sound/speech.h"

namespace vorn {

namespace {

// The custom-room folder on disk: its subfolders and ".usr" files, hidden ones left out.
class DiskRoomFolder final : public ICustomRoomFolder {
  public:
    explicit DiskRoomFolder(const TGameFolder& folder) : folder_(folder) {}
    std::string UserLevelsFolder() override {
        // Without a DATA\UserLevels that resolves to a real path, the player's own data folder is
        // named instead. The trailing slash lets a caller append a name directly.
        const auto real = ResolveGamePath(folder_, "DATA\\UserLevels");
        return (real ? real->string() : (PlayerDataFolder(folder_) / "UserLevels").string()) + "/";
    }
    std::vector<TChooserEntry> List(const std::string& subfolder) override {
        std::vector<TChooserEntry> folders;
        std::vector<TChooserEntry> files;
        // Errors are taken as codes, not exceptions: a folder that is missing or cannot be opened
        // gives an empty list, and an error on the way ends the list with what was read so far.
        std::error_code error;
        const std::filesystem::path where = std::filesystem::path(UserLevelsFolder()) / subfolder;
        for (std::filesystem::directory_iterator it(where, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.') continue;
            std::error_code kindError;
            if (it->is_directory(kindError)) {
                // The companion folders of custom rooms hold pictures, music and voices only.
                const std::string lower = LowerCaseCzech(name);
                // Only the top level hides these four names; a folder called "UserMusic" inside a
                // subfolder is listed like any other.
                if (subfolder.empty() && (lower == "usergraphics" || lower == "usermusic" ||
                                          lower == "userspeech" || lower == "userdialogs"))
                    continue;
                folders.push_back({name, true});
            } else if (it->is_regular_file(kindError) && name.size() > 4 &&
                       LowerCaseCzech(name.substr(name.size() - 4)) == ".usr") {
                files.push_back({name, false});
            }
        }
        // Both lists are sorted by lower-cased name, since the directory gives its entries in no
        // particular order.
        auto byName = [](const TChooserEntry& a, const TChooserEntry& b) {
            return LowerCaseCzech(a.Name) < LowerCaseCzech(b.Name);
        };
        std::sort(folders.begin(), folders.end(), byName);
        std::sort(files.begin(), files.end(), byName);
        // Folders come first, then the room files, each group in its own order.
        folders.insert(folders.end(), files.begin(), files.end());
        return folders;
    }

  private:
    TGameFolder folder_;
};

}  // namespace

void TGame::HandleVolumeKeys(GameState& game, TickContext& context) {
    // The keys of the finger chord (held in a room) also hold back the volume keys.
    const bool chord = game.screen.GameScreen == Screen::Room && ChordKeyHeld(game);
    // The prefix picks the free function; the bare name would mean this method itself.
    vorn::HandleVolumeKeys(settings_, ReadVolumeKeys(kit(), chord), context.Now(), *this);
}

bool TGame::IsFirstOfApril(GameState&) {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills a struct of our own, so no other thread's time call can change it while it
    // is read. Months count from 0, so 3 below is April.
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mon == 3 && local.tm_mday == 1;
}

void TGame::SaveProgress(GameState& game) {
    // Declared before the submission that is given its address, so it is destroyed after it.
    TKitScorePrompt prompt(kit(), game.screen.PointerX, game.screen.PointerY, scriptPace_);
    TScoreSubmission score({folder_, ScoreServiceSetting(), &md5_, &prompt,
                            [&game] { return game.language.Language; }, TodayForScore});
    // A failed save is logged and shown to the player, but the method goes on: the score's own
    // error is checked either way and goes to standard error only.
    if (const Result<void> saved = vorn::SaveProgress(folder_, game.room, score); !saved) {
        std::cerr << saved.Error().Describe() << "\n";
        ShowSaveFailure(game, saved.Error().Describe());
    }
    if (!score.LastError().empty())
        std::cerr << "The online score was not written: " << score.LastError() << "\n";
}

// Unlike SaveProgress, a failure here is only logged and the player sees no message.
void TGame::SaveWorld(GameState& game) {
    if (const Result<void> saved = vorn::SaveWorld(folder_, game.room); !saved)
        std::cerr << saved.Error().Describe() << "\n";
}

void TGame::DrawIntro(GameState& game, TickContext& context) {
    vorn::DrawIntro(context.kit, game, context.Now());
    // The bars are drawn after the screen so that they lie on top of it.
    DrawVolumeBars(game, context, context.kit.Width() / 2);
}

void TGame::DrawOutro(GameState& game, TickContext& context) {
    vorn::DrawOutro(context.kit, game, context.Now());
    DrawVolumeBars(game, context, context.kit.Width() / 2);
}

void TGame::DrawWorldMap(GameState& game, TickContext& context) {
    vorn::DrawWorldMap(context.kit, game, context.Now());
    DrawMapDialogs(context.kit, game);
    // The map centres its bars on the fixed x 384, where the intro and outro take half the kit's
    // width. The pointer is drawn last so that neither dialogs nor bars cover it.
    DrawVolumeBars(game, context, 384);
    DrawPointer(context.kit, game);
}

void TGame::DrawBossScreen(GameState& game, TickContext& context) {
    vorn::DrawBossScreen(context.kit, game, boss_);
}

void TGame::DrawVolumeBars(GameState& game, TickContext& context, std::int32_t centreX) {
    vorn::DrawVolumeBars(
        context.kit, game.language, {settings_.SoundVolume, settings_.SoundBarShownAt},
        {settings_.MusicVolume, settings_.MusicBarShownAt}, context.Now(), centreX);
}

void TGame::SetWaveVolume(std::uint16_t volume) {
    mix_.SetSoundVolume(volume);
}

void TGame::SetSynthVolume(std::uint16_t volume) {
    // The sound thread may still be creating the music device, so it is joined before the device
    // is looked at. Once joined, JoinMusic returns at once.
    JoinMusic();
    ApplyMusicVolume(volume);
}

// Sets the volume without joining, because StartEffects calls this on the sound thread itself:
// waiting there for that thread's own end would never return. The price is that any other caller
// must have joined first, as SetSynthVolume does.
void TGame::ApplyMusicVolume(std::uint16_t volume) {
    mix_.SetMusicVolume(volume);
    // Before a music device exists the mix has none attached, so the level is also given to the
    // mixer directly.
    if (!musicDevice_) SetMixerMusicVolume(volume);
}

// Runs on a first start, where false ends the start-up, and again from the settings step of the
// close, which ignores the result.
bool TGame::WriteSettings(GameState& game) {
    const Result<void> saved =
        vorn::SaveSettings(folder_, game.language, settings_, RunMilliseconds());
    if (saved) return true;
    std::cerr << "The settings could not be saved: " << saved.Error().Describe() << "\n";
    ShowSaveFailure(game, saved.Error().Describe());
    return false;
}

// Builds the seams as locals, hands their addresses to the hooks and blocks in runner.Run until
// the game ends. The hooks and the timer's callbacks refer to these locals, so none of them may be
// moved into a narrower scope or used after this method.
void TGame::RunFrames() {
    DiskGameFiles files(folder_);
    SeededRandom random(RunSeed(!options_.Script.empty()));
    DeviceSound soundSeam(*sound_);
    FrameDrawer frames(*this);
    ScriptedPauseDrawing scriptedFrames(frames, [this] { kits_->AdvanceScriptClock(); });
    // The cast gives both arms of the conditional one type, so that a reference can bind to either
    // drawer. A scripted run draws through the one that can move the script clock on.
    DrawSeam& drawer = options_.Script.empty() ? static_cast<DrawSeam&>(frames) : scriptedFrames;
    DiskRoomFolder roomFolder(folder_);
    WorldMapScreen mapScreen(roomFolder);
    // Speech through the mixer when there is one; otherwise each clip only takes its time.
    std::unique_ptr<SpeechDevice> speechDevice;
    // sound_ points at the mixer only if the mixer was ready at start-up, so a mixer that did not
    // open gets the headless speech device too.
    if (mixer_ && sound_ == mixer_.get())
        speechDevice = std::make_unique<SdlSpeechDevice>();
    else
        speechDevice = std::make_unique<HeadlessSpeechDevice>(kit().Clock());
    // Turns a game path into a real one for the player; a clip that does not exist becomes an
    // empty string.
    TSpeechPlayer speechPlayer(*speechDevice, [&files](const std::string& path) {
        return files.Exists(path) ? files.RealPath(path) : std::string();
    });
    TGameSpeech speechSeam(speechPlayer, *sound_, kit().Clock());
    // The speech device goes with this run of frames; so does the mix's hold on it.
    mix_.AttachSpeech(speechDevice.get());
    // Declared after speechDevice and so destroyed before it: the mix lets go of the device while
    // it still exists.
    TCloseStep speechDetach;
    speechDetach.Set([this] { mix_.AttachSpeech(nullptr); });
    TFarewellSources farewell;
    farewell.StepsToWords = StepsToWords;
    farewell.DurationToWords = DurationToWords;
    farewell.StartTick = startTick_;
    farewell.StoredPlayTime = settings_.StoredPlayTime;
    TDialog dialog(farewell);
    TScripts scripts;
    GameHooks hooks;
    hooks.Sound = &soundSeam;
    hooks.Speech = &speechSeam;
    hooks.Dialog = &dialog;
    hooks.Script = &scripts;
    hooks.Draw = &drawer;
    hooks.Map = &mapScreen;
    hooks.Progress = this;
    hooks.Shell = this;
    // The music seam is made on the sound thread and may not exist yet when the hooks are filled.
    // Asking for it through this function joins that thread first, so the pointer is read only
    // once it is set.
    TLateMusicSeam lateMusic([this]() -> MusicSeam* {
        JoinMusic();
        return musicSeam_.get();
    });
    hooks.Music = &lateMusic;
    HintWorker hints(SolverHintWork(!options_.Script.empty()), !options_.Script.empty());
    hooks.Hint = &hints;
    TickContext context(kit(), random, files, hooks);
    trace_.Mark("speech and tick context");

    TFrameTimer timer(kit().Clock());
    // Starting as already reported when no report is wanted keeps the render callback to a single
    // test.
    bool reported = !options_.ReportFirstFrame;
    bool speechWoken = false;
    timer.OnRender = [&] {
        PowerTimerRender(game_, context, *this);
        if (!reported) {
            trace_.Mark("first frame");
            std::cerr << "first frame" << std::endl;
            reported = true;
        }
        // The silent clip wakes the speech output once, so the first spoken line starts at
        // once. Its loading waits until the first frame is shown: the ticks, the first that
        // could speak, come after it.
        if (!speechWoken) {
            speechWoken = true;
            if (!speechPlayer.IsPlayingMP3()) speechPlayer.PlayMP3("DATA\\SPEECH\\Empty.mp3");
        }
    };
    timer.OnProcess = [&] { PowerTimerProcess(game_, context); };
    timer.MayRender = timer.MayProcess = true;

    TRunner runner(*kits_, script_);
    TRunLoop loop;
    // A requested close is noticed between passes, so the pass under way is finished first.
    loop.KeepGoing = [this] { return !closeSignals_.Requested(); };
    loop.BeforePass = [this, &runner] {
        // A second start asks this one to come to the front.
        if (!runner.Scripted() && instance_->RaiseRequested()) kit().RaiseWindow();
        silent_.SetNow(kit().GetTickCount());
    };
    loop.AfterPass = [this, &speechPlayer] {
        // The music player, once it has started beside the first frames.
        if (!musicJoined_ && soundStart_.valid() &&
            soundStart_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            JoinMusic();
        // Comes after the possible join above, so music attached in this pass already follows the
        // voice in the same pass.
        mix_.FollowSpeech(speechPlayer.IsPlayingMP3(), kit().GetTickCount());
    };
    loop.DrawSomeFrames = true;
    // SaveProgress hands this to the score prompt while the frames run. It comes from the local
    // runner, so it is cleared below before the runner goes.
    scriptPace_ = runner.ScriptPace();
    runner.Run(timer, loop);
    scriptPace_ = nullptr;
}

int TGame::Run() {
    // A status here means the run ends at once with that exit code, before any folder is chosen or
    // file touched.
    if (const auto status = ReadRunScript(options_.Script, options_.Headless, script_))
        return *status;
    // Must come before StartUp, whose single-instance lock is taken on the folder chosen here. A
    // failure has already been written to standard error and gets no message box.
    if (!ChooseFolders()) return 1;
    if (StartUp()) {
        RunFrames();
        return 0;
    }
    // A second copy only asked the first to show itself.
    if (instance_ && !instance_->First()) return 0;
    // KeepForNextStart sets up the message box for the close and cancels the steps that would save
    // the settings and delete the unpacked files. The exit code is 1 with or without a box.
    if (Failed()) KeepForNextStart();
    return 1;
}

int RunGame(const TGameOptions& options) {
    // The close is the end of the game object: every step of it in its order.
    TGame game(options);
    // The result is fixed before the game object is destroyed, so the close runs after Run has
    // returned and cannot change the exit code.
    return game.Run();
}

}  // namespace vorn
