#include "shell/game.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <thread>
#include <variant>
#include <vector>

#include "game/dialog.h"
#include "game/game_files.h"
#include "game/message_box.h"
#include "game/reactions.h"
#include "game/scripted_rooms.h"
#include "game/tick.h"
#include "game/world_map_screen.h"
#include "platform/close_signals.h"
#include "platform/headless_kit.h"
#include "platform/headless_music_device.h"
#include "platform/headless_sound_device.h"
#include "platform/headless_speech_device.h"
#include "platform/paths.h"
#include "platform/player_folder.h"
#include "platform/run_folder.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sdl/sdl_music_device.h"
#include "platform/sdl/sdl_sound_device.h"
#include "platform/sdl/sdl_speech_device.h"
#include "platform/stale_temporaries.h"
#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "platform/text_files.h"
#include "render/frame.h"
#include "render/intro_outro_drawing.h"
#include "render/volume_bars.h"
#include "render/world_map_drawing.h"
#include "rooms/world.h"
#include "shell/boss_picture.h"
#include "shell/command_line.h"
#include "shell/cursor_list.h"
#include "shell/game_look.h"
#include "shell/game_speech.h"
#include "shell/message_text.h"
#include "shell/packs.h"
#include "shell/run_adapters.h"
#include "shell/score_box.h"
#include "shell/script.h"
#include "shell/script_input.h"
#include "shell/settings.h"
#include "shell/single_instance.h"
#include "shell/splash.h"
#include "shell/startup_trace.h"
#include "sound/music_player.h"
#include "sound/music_seam.h"
#include "sound/number_words.h"
#include "sound/sound_mix.h"
#include "sound/speech.h"
#include "sound/wave_effects.h"

namespace vorn {

namespace {

constexpr std::uint32_t ScriptTickMs = 20;
// A scripted clock starts well away from 0 (a stamp of 0 means "not set").
constexpr std::uint32_t ScriptClockStart = 100000;
constexpr std::int64_t ScriptFrameEvery = 10;

// The files without which the game cannot start, checked in this order.
constexpr std::array<const char*, 8> RequiredFiles = {"DATA\\GRAPHICS\\Graphics.vpk",
                                                      "DATA\\GRAPHICS\\Routines.vpk",
                                                      "DATA\\LEVELS\\Rooms.vrm",
                                                      "DATA\\LEVELS\\Dialogs.vrm",
                                                      "DATA\\LEVELS\\World.vdt",
                                                      "DATA\\SPEECH\\Speech.vpk",
                                                      "DATA\\Data.vdt",
                                                      "DATA\\Cursors.dat"};

struct TPackPlace {
    const char* Folder;
    const char* Pack;
    const char* Holds = "";  // the names its files may have (masks joined by "|")
};

// Every pack is unpacked into the folder it lies in, in this order. The music packs may be
// missing (the game is then silent between the rooms). Each writes only files of its own kind,
// the kinds the close deletes again.
constexpr std::array<TPackPlace, 9> Packs = {{{"DATA\\GRAPHICS\\", "Graphics.vpk", "*.vtd"},
                                              {"DATA\\GRAPHICS\\", "Routines.vpk", "*.dll|*.wav"},
                                              {"DATA\\LEVELS\\", "Rooms.vrm", "*.vpk"},
                                              {"DATA\\LEVELS\\", "Dialogs.vrm", "*.tlk"},
                                              {"DATA\\MUSIC\\", "Music.vpk", "*.mid"},
                                              {"DATA\\MUSIC\\Outro\\", "Music.vpk", "*.mid"},
                                              {"DATA\\MUSIC\\Intro\\", "Music.vpk", "*.mid"},
                                              {"DATA\\MUSIC\\Chambre\\", "Music.vpk", "*.mid"},
                                              {"DATA\\", "Data.vdt", "*.vpk"}}};

// The picture archives and the lists they fill.
constexpr std::array<const char*, 3> PictureArchives = {
    "DATA\\GRAPHICS\\Ants.vtd", "DATA\\GRAPHICS\\Terrain.vtd", "DATA\\GRAPHICS\\Objects.vtd"};
constexpr std::array<TImageList, 3> PictureLists = {AGFImageList, TerrainList, ObjectList};

// What the close deletes: every kind of file the packs hold, in this order.
constexpr std::array<TPackPlace, 11> UnpackedFiles = {{{"DATA\\SPEECH\\", "*.mp3"},
                                                       {"DATA\\GRAPHICS\\", "*.vtd"},
                                                       {"DATA\\GRAPHICS\\", "*.dll"},
                                                       {"DATA\\GRAPHICS\\", "*.wav"},
                                                       {"DATA\\LEVELS\\", "*.vpk"},
                                                       {"DATA\\LEVELS\\", "*.tlk"},
                                                       {"DATA\\MUSIC\\", "*.mid"},
                                                       {"DATA\\MUSIC\\Outro\\", "*.mid"},
                                                       {"DATA\\MUSIC\\Intro\\", "*.mid"},
                                                       {"DATA\\MUSIC\\Chambre\\", "*.mid"},
                                                       {"DATA\\", "*.vpk"}}};

// The custom-room folder on disk: its subfolders and ".usr" files, hidden ones left out.
class DiskRoomFolder final : public ICustomRoomFolder {
  public:
    explicit DiskRoomFolder(const TGameFolder& folder) : folder_(folder) {}
    std::string UserLevelsFolder() override {
        const auto real = ResolveGamePath(folder_, "DATA\\UserLevels");
        return (real ? real->string() : (PlayerDataFolder(folder_) / "UserLevels").string()) + "/";
    }
    std::vector<TChooserEntry> List(const std::string& subfolder) override {
        std::vector<TChooserEntry> folders;
        std::vector<TChooserEntry> files;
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
                if (subfolder.empty() && (lower == "usergraphics" || lower == "usermusic" ||
                                          lower == "userspeech" || lower == "userdialogs"))
                    continue;
                folders.push_back({name, true});
            } else if (it->is_regular_file(kindError) && name.size() > 4 &&
                       LowerCaseCzech(name.substr(name.size() - 4)) == ".usr") {
                files.push_back({name, false});
            }
        }
        auto byName = [](const TChooserEntry& a, const TChooserEntry& b) {
            return LowerCaseCzech(a.Name) < LowerCaseCzech(b.Name);
        };
        std::sort(folders.begin(), folders.end(), byName);
        std::sort(files.begin(), files.end(), byName);
        folders.insert(folders.end(), files.begin(), files.end());
        return folders;
    }

  private:
    TGameFolder folder_;
};

struct TKits {
    std::unique_ptr<THeadlessKit> headless;
    std::unique_ptr<TSdlKit> window;
    ScriptedSdlKit* scripted = nullptr;
    TKit* kit = nullptr;
};

// The pointer used when the cursor list gives none: a small dark arrow.
TArchiveImage FallbackPointer() {
    TArchiveImage arrow{"arrow", 12, 18, 1, 12, 18, {}};
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x <= y * 2 / 3 && y < 17;
            const bool edge = inside && (x == 0 || x == y * 2 / 3 || y == 16);
            arrow.Pixels.push_back(!inside ? 0u : edge ? 0xFFFFFFFFu : 0xFF303030u);
        }
    return arrow;
}

}  // namespace

// One run of the game, from the first start-up step to the end of the close.
class TGame final : public ShellSeam,
                    public ProgressSeam,
                    public ScreenPainters,
                    public TVolumeOutput {
  public:
    explicit TGame(const TGameOptions& options) : options_(options) {}

    int Run();

    // ShellSeam
    void CloseMainWindow(GameState&) override { kit().RequestQuit(); }
    void PlaceSystemCursor(GameState&, std::int32_t x, std::int32_t y) override {
        kit().WarpPointer(x, y);
    }
    void HandleVolumeKeys(GameState& game, TickContext& context) override {
        // The keys of the finger chord (held in a room) also hold back the volume keys.
        const bool chord = game.screen.GameScreen == Screen::Room && ChordKeyHeld(game);
        vorn::HandleVolumeKeys(settings_, ReadVolumeKeys(kit(), chord), context.Now(), *this);
    }
    void SaveSettings(GameState& game) override { WriteSettings(game); }
    bool IsFirstOfApril(GameState&) override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return local.tm_mon == 3 && local.tm_mday == 1;
    }

    // ProgressSeam
    void SaveProgress(GameState& game) override {
        TKitScorePrompt prompt(kit(), game.screen.PointerX, game.screen.PointerY, scriptPace_);
        TScoreSubmission score({folder_, ScoreServiceSetting(), &md5_, &prompt,
                                [&game] { return game.language.Language; }, TodayForScore});
        if (const auto error = vorn::SaveProgress(folder_, game.room, score)) {
            std::cerr << error->Message() << "\n";
            ShowSaveFailure(game, error->Message());
        }
        if (!score.LastError().empty())
            std::cerr << "The online score was not written: " << score.LastError() << "\n";
    }
    void SaveWorld(GameState& game) override {
        if (const auto error = vorn::SaveWorld(folder_, game.room)) {
            std::cerr << error->Message() << "\n";
            ShowSaveFailure(game, error->Message());
        }
    }

    // ScreenPainters
    void DrawIntro(GameState& game, TickContext& context) override {
        vorn::DrawIntro(context.kit, game, context.Now());
        DrawVolumeBars(game, context, context.kit.Width() / 2);
    }
    void DrawOutro(GameState& game, TickContext& context) override {
        vorn::DrawOutro(context.kit, game, context.Now());
        DrawVolumeBars(game, context, context.kit.Width() / 2);
    }
    void DrawWorldMap(GameState& game, TickContext& context) override {
        vorn::DrawWorldMap(context.kit, game, context.Now());
        DrawMapDialogs(context.kit, game);
        DrawVolumeBars(game, context, 384);
        DrawPointer(context.kit, game);
    }
    void DrawBossScreen(GameState& game, TickContext& context) override {
        vorn::DrawBossScreen(context.kit, game, boss_);
    }
    void DrawVolumeBars(GameState& game, TickContext& context, std::int32_t centreX) override {
        vorn::DrawVolumeBars(
            context.kit, game.language, {settings_.SoundVolume, settings_.SoundBarShownAt},
            {settings_.MusicVolume, settings_.MusicBarShownAt}, context.Now(), centreX);
    }

    // TVolumeOutput: the speech and effects, and the music, through the mixer.
    void SetWaveVolume(std::uint16_t volume) override { mix_.SetSoundVolume(volume); }
    void SetSynthVolume(std::uint16_t volume) override {
        mix_.SetMusicVolume(volume);
        if (!musicDevice_) Mix_VolumeMusic(MixerMusicVolume(volume));
    }

  private:
    TKit& kit() { return *kits_.kit; }
    std::uint32_t RunMilliseconds() { return kit().GetTickCount() - startTick_; }
    bool WriteSettings(GameState& game);
    bool StartUp();
    void RunFrames();
    void AdvanceScriptClock();
    void Close();
    bool ChooseFolders();
    bool MakeRunFolder();
    bool Unpack();
    void PrepareFiles();
    void ReleaseVideo();
    void StartSound();
    void StartReadingArchives();
    void LoadCursors();
    // Ends the start with the "Data Files Missing" box, saying which file and why.
    bool DataFault(std::string what) {
        dataFault_ = std::move(what);
        dataMissing_ = true;
        return false;
    }
    std::string Real(std::string_view gamePath) const {
        const auto real = ResolveGamePath(folder_, gamePath);
        return real ? real->string() : std::string();
    }

    TGameOptions options_;
    // Taken before SDL starts, so SDL leaves these signals to us (it takes them only when
    // nobody has).
    TCloseSignals closeSignals_;
    TGameFolder folder_;
    std::filesystem::path dataFolder_;  // the player's folder, where the game writes
    std::unique_ptr<TRunFolder> run_;   // the shipped DATA and the unpacked files of this run
    std::string migrationNote_;         // said once when an older build's records were copied
    std::unique_ptr<TSingleInstance> instance_;
    TKits kits_;
    TLibcryptoMd5 md5_;
    std::unique_ptr<SdlSoundDevice> mixer_;
    HeadlessSoundDevice silent_;
    SoundDevice* sound_ = &silent_;
    // The volumes over the effects, the speech and the music, and the music's dip under a voice.
    TSoundMix mix_{silent_};
    TScript script_;

    GameState game_;
    SettingsState settings_;
    TBossPicture boss_;
    TDesktopPicture desktop_;
    TDisplayConnection desktopConnection_;  // kept from the desktop copy until the window is open
    std::uint32_t startTick_ = 0;
    // The music styles' folders and the player's own music folders, for the music player.
    std::string musicFolders_;
    std::vector<std::string> userMusicNames_;
    // The music player and what it plays on (declared after the mixer, so they go first).
    std::unique_ptr<MusicDevice> musicDevice_;
    std::unique_ptr<DiskMusicFolders> musicDisk_;
    std::unique_ptr<TMusicPlayer> music_;
    std::unique_ptr<PlayerMusicSeam> musicSeam_;
    std::vector<TKitImage> ownedImages_;
    // A scripted run's next tick (its input, its screenshots, 20 ms on the clock) for a box that
    // waits for input inside the tick; false once the script is over. Empty otherwise.
    std::function<bool()> scriptPace_;

    bool directXError_ = false;
    bool dataMissing_ = false;
    std::string dataFault_;    // which data file is missing or damaged, and how
    std::string notWritable_;  // why the DATA folder could not be written
    bool unpacked_ = false;
    bool deviceStarted_ = false;
    bool videoHeld_ = false;  // SDL's video part started by the platform check
    // The picture archives, read on threads of their own while the start goes on.
    std::array<std::future<TArchiveResult<TArchive>>, 3> archives_;
    TStartupTrace trace_;
};

bool TGame::WriteSettings(GameState& game) {
    std::string error;
    if (vorn::SaveSettings(folder_, game.language, settings_, RunMilliseconds(), &error))
        return true;
    std::cerr << "The settings could not be saved: " << error << "\n";
    ShowSaveFailure(game, error);
    return false;
}

bool TGame::Unpack() {
    const bool speechSilent = KeepSpeechPacked(options_.FirstParameter);
    std::vector<TPackPlace> order;
    if (!speechSilent) order.push_back({"DATA\\SPEECH\\", "Speech.vpk", "*.mp3"});
    order.insert(order.end(), Packs.begin(), Packs.end());
    unpacked_ = true;
    for (const TPackPlace& place : order) {
        const std::string folder = Real(place.Folder);
        if (folder.empty() || !std::filesystem::is_regular_file(folder + "/" + place.Pack))
            continue;
        if (const auto error = UnpackPack(folder + "/", place.Pack, place.Holds)) {
            // A pack that cannot be read whole is damaged data, not a folder to make writable.
            if (error->Fault == PackFault::Damaged) {
                dataFault_ =
                    std::string(place.Folder) + place.Pack + " is damaged: " + error->Text();
                dataMissing_ = true;
            } else {
                notWritable_ = error->Text();
            }
            return false;
        }
        // The picture archives are complete once the last graphics pack is out: they are read
        // while the rest is unpacked.
        if (std::string_view(place.Pack) == "Routines.vpk") StartReadingArchives();
    }
    return true;
}

void TGame::StartReadingArchives() {
    for (std::size_t list = 0; list < PictureArchives.size(); ++list)
        archives_[list] = std::async(
            std::launch::async, [path = Real(PictureArchives[list])] { return ReadArchive(path); });
}

void TGame::PrepareFiles() {
    for (const char* file : RequiredFiles) {
        if (!GameFileExists(folder_, file)) {
            std::cerr << "Missing: " << file << "\n";
            dataFault_ = std::string(file) + " is missing.";
            dataMissing_ = true;
            return;
        }
    }
    if (!Unpack()) return;
    trace_.Mark("unpacking (beside the window)");

    settings_.SoundVolume = settings_.MusicVolume = VolumeFull;
    bool introSkippable = true;
    const TSettingsFile read = LoadSettings(folder_, game_.language, introSkippable, settings_);
    settings_.SettingsRead = true;
    game_.screen.IntroSkippable = introSkippable;
    if (read.FirstRun && !WriteSettings(game_)) {
        notWritable_ = "DATA\\Options.dat could not be written";
        return;
    }

    // The music styles: Intro, the game, Outro, Chambre, then each folder of the player's own.
    musicFolders_.clear();
    for (const char* style : {"DATA\\MUSIC\\Intro\\", "DATA\\MUSIC\\", "DATA\\MUSIC\\Outro\\",
                              "DATA\\MUSIC\\Chambre\\"}) {
        if (!musicFolders_.empty()) musicFolders_ += "|";
        musicFolders_ += (folder_.Base / "").string() + style;
    }
    userMusicNames_.clear();
    std::error_code error;
    const std::string userMusic = Real("DATA\\UserLevels\\UserMusic");
    for (std::filesystem::directory_iterator it(userMusic, error), end;
         !userMusic.empty() && !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (!it->is_directory(kindError)) continue;
        const std::string name = it->path().filename().string();
        musicFolders_ +=
            "|" + (folder_.Base / "").string() + "DATA\\UserLevels\\UserMusic\\" + name + "\\";
        userMusicNames_.push_back(name);
    }
    trace_.Mark("settings and music folders (beside the window)");
}

void TGame::LoadCursors() {
    PresentationState& presentation = game_.presentation;
    const std::string ants = Real("DATA\\GRAPHICS\\Ants.vtd");
    // The drawn arrow stands in for every pointer whose picture is not there: a pointer drawn
    // from an empty image is invisible, and the player could not see where he clicks.
    TKitImage arrow;
    auto drawnArrow = [&] {
        if (!arrow) {
            arrow = kit().NewImage();
            ownedImages_.push_back(arrow);
            kit().SetImagePixels(arrow, FallbackPointer());
        }
        return arrow;
    };
    if (const auto lines = ReadAnsiLines(Real("DATA\\Cursors.dat"), LineTrim::Trim)) {
        for (const TCursorLine& line : ParseCursorList(*lines)) {
            TCursorEntry entry;
            // The pointer shapes are records of the interface archive, which is loaded already:
            // the list's own image serves, so the archive is not read once more per pointer.
            const std::string& name = line.Record;
            entry.Image = kit().ImageNamed(AGFImageList, name);
            if (!entry.Image) {
                const TKitImage own = kit().NewImage();
                if (const TArchiveStatus loaded =
                        kit().LoadImageRecord(own, ants, name)) {
                    ownedImages_.push_back(own);
                    entry.Image = own;
                } else {
                    std::cerr << "DATA\\Cursors.dat: no pointer picture \"" << name
                              << "\"; the drawn arrow stands in (" << loaded.Describe() << ")\n";
                    kit().FreeImage(own);
                    entry.Image = drawnArrow();
                }
            }
            entry.HotX = line.HotX;
            entry.HotY = line.HotY;
            if (entry.Image == arrow) entry.HotX = entry.HotY = 0;  // the arrow's tip
            presentation.CursorTable.push_back(entry);
        }
    }
    if (presentation.CursorTable.empty()) {
        TCursorEntry entry;
        entry.Image = drawnArrow();
        presentation.CursorTable.push_back(entry);
    }
    presentation.CurrentCursor = 0;
}

void TGame::StartSound() {
    SetWaveVolume(settings_.SoundVolume);
    SetSynthVolume(settings_.MusicVolume);

    // The music player: its creation returns once the first track is open (or none can be).
    if (mixer_ && mixer_->Ready())
        musicDevice_ = std::make_unique<SdlMusicDevice>();
    else
        musicDevice_ = std::make_unique<HeadlessMusicDevice>();
    mix_.AttachMusic(musicDevice_.get());
    musicDisk_ = std::make_unique<DiskMusicFolders>(folder_);
    music_ = std::make_unique<TMusicPlayer>(
        *musicDevice_, *musicDisk_, musicFolders_,
        options_.Script.empty() ? static_cast<std::uint64_t>(
                                      std::chrono::steady_clock::now().time_since_epoch().count())
                                : 1);
    music_->Rescan();
    music_->SelectStyle(IntroMusicStyle, false);
    musicSeam_ = std::make_unique<PlayerMusicSeam>(*music_, userMusicNames_);
    trace_.Mark("music player");

    if (LoadWaveList(*sound_, Real("DATA\\GRAPHICS")) < static_cast<int>(WaveList.size()))
        std::cerr << "Some wave effects are missing.\n";
    trace_.Mark("waves");
}

bool TGame::StartUp() {
    // Entry: one copy per DATA folder. A second start touches no file.
    instance_ = std::make_unique<TSingleInstance>(dataFolder_);
    if (!instance_->First()) {
        if (!instance_->AskFirstToRaise()) std::cerr << "Another copy of the game is running.\n";
        return false;
    }
    // What writes killed in earlier runs left behind; the lock keeps every other run out.
    SweepStaleTemporaries(dataFolder_);
    trace_.Mark("single instance");
    if (!MakeRunFolder()) return false;
    trace_.Mark("run folder");
    // The desktop as it is before the game's window covers it, kept in memory only. It is copied
    // on a connection of its own while SDL's video starts on another; the window opens only
    // once the copy is done.
    std::future<void> desktopCopy;
    if (options_.Headless) {
        desktop_ = TDesktopPicture{WorkPicture(1024, 768), 1024, false};
    } else {
        AllowDisplayThreads();
        desktopCopy = std::async(std::launch::async, [this] {
            desktop_ = GrabDesktop(SurfaceWidth, &desktopConnection_);
            trace_.Mark("desktop picture (beside the video start)");
        });
    }

    // The window (or the headless kit), then the platform check: video and a renderer.
    if (options_.Headless) {
        kits_.headless = std::make_unique<THeadlessKit>();
        kits_.headless->SetRecording(false);
        kits_.headless->TestClock().SetTickCount(ScriptClockStart);
        kits_.kit = kits_.headless.get();
    } else {
        TSdlKitOptions sdl;
        sdl.Title = "V.O.R.N - Vornia's Own Real (N)Heroes";
        sdl.Fullscreen = !options_.Window;
        sdl.IntegerScale = options_.IntegerScale;
        // A scripted run keeps its own clock: nothing to wait for between frames.
        sdl.VSync = options_.Script.empty();
        if (!options_.Script.empty()) {
            auto scripted = std::make_unique<ScriptedSdlKit>(sdl);
            kits_.scripted = scripted.get();
            scripted->ScriptClock().SetTickCount(ScriptClockStart);
            kits_.window = std::move(scripted);
        } else {
            kits_.window = std::make_unique<TSdlKit>(sdl);
        }
        kits_.kit = kits_.window.get();
    }
    startTick_ = kit().GetTickCount();
    // The platform check proper: SDL's video part starts. Nothing is unpacked without it.
    if (!options_.Headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::cerr << "The window could not be opened: SDL video does not start: "
                      << SDL_GetError() << "\n";
            desktopCopy.wait();
            directXError_ = true;
            return false;
        }
        videoHeld_ = true;
        if (const std::string unseen = UnseenVideoDriver(); !unseen.empty()) {
            std::cerr << "The window could not be opened: " << unseen << "\n";
            desktopCopy.wait();
            directXError_ = true;
            return false;
        }
    }
    trace_.Mark("video start");

    // The data check, the unpacking, the settings and the reading of the picture archives run
    // beside the opening of the window and its renderer, which takes a good part of the start.
    // Until it is joined, that work alone touches the flags, the settings, the language and
    // the music folders.
    std::promise<void> filesDone;
    std::shared_future<void> filesReady = filesDone.get_future().share();
    std::thread files([this, &filesDone] {
        PrepareFiles();
        filesDone.set_value();
    });
    auto splashPicture = std::async(
        std::launch::async, [this] { return ReadJpegPicture(Real("DATA\\GRAPHICS\\Splash.jpg")); });
    if (desktopCopy.valid()) desktopCopy.wait();
    const bool windowOpen = kit().StartDevice() == 0;
    // The sound starts on a thread of its own while the renderer starts: the audio output (SDL's
    // parts are all started by now, so no two start at the same time), then, once the files are
    // ready, the volumes, the music player with its first track and the wave effects. Until it
    // is joined, that thread alone touches the sound and the music.
    std::future<void> sound;
    if (windowOpen && !options_.Headless)
        sound = std::async(std::launch::async, [this, filesReady] {
            mixer_ = std::make_unique<SdlSoundDevice>();
            if (mixer_->Ready()) {
                sound_ = mixer_.get();
                mix_.AttachEffects(*sound_);
            }
            filesReady.wait();
            if (!dataMissing_ && notWritable_.empty()) StartSound();
        });
    const bool deviceOpen = windowOpen && kit().OpenDevice() == 0 && kit().StartInput() == 0;
    if (deviceOpen) deviceStarted_ = true;
    desktopConnection_.Release();  // the window has a connection of its own now
    trace_.Mark("window and renderer");

    // The splash fills the window while the rest starts.
    if (deviceOpen) {
        if (const auto splash = splashPicture.get()) {
            const TKitImage picture = kit().NewImage();
            kit().SetImagePixels(picture, *splash);
            kit().BeginFrame();
            kit().ClearScreen(ColourWhite);
            kit().SetSmoothing(true);
            kit().DrawImageScaled(picture, 0, 0, kit().Width() * 256 / std::max(1, splash->Width),
                                  0, EffectNone);
            kit().SetSmoothing(false);
            kit().EndFrame();
            kit().PresentFrame();
            kit().FreeImage(picture);
        }
        trace_.Mark("splash");
        // Once, after an older build's records were copied: where they are kept from now on.
        if (!migrationNote_.empty() && options_.Script.empty())
            kit().ShowMessageBox("V.O.R.N", migrationNote_, false);
    }

    SeededRandom seed(options_.Script.empty()
                          ? static_cast<std::uint64_t>(
                                std::chrono::steady_clock::now().time_since_epoch().count())
                          : 1);

    if (splashPicture.valid()) splashPicture.wait();

    files.join();
    for (auto& archive : archives_)
        if (archive.valid()) archive.wait();
    trace_.Mark("files ready");
    // The sound: the mixer in a window; without an audio device the game is silent.
    if (sound.valid()) {
        sound.get();
        if (!mixer_->Ready()) std::cerr << "No sound: " << mixer_->Error() << "\n";
        trace_.Mark("sound ready");
    }
    // A missing file or an unwritable folder is found before the window's device would be
    // started, so its message wins over a window that did not open.
    if (dataMissing_ || !notWritable_.empty()) return false;
    if (!deviceOpen) {
        std::cerr << "The window could not be opened: " << kit().LastError() << "\n";
        directXError_ = true;
        return false;
    }

    if (!music_) StartSound();  // no sound thread: a run without a window

    game_.map.MapHelpShown = !game_.screen.IntroSkippable;

    // Pictures, font, waves. The archives were read beside the window. Without one of them,
    // or without the font, the game would show a blank screen: that is damaged data (a cut
    // archive, or graphics packs that do not hold it).
    const std::string font = Real("DATA\\GRAPHICS\\Mufferaw.vtd");
    if (const TArchiveStatus loaded = kit().LoadFont(font, "MUFFERAWFONT"); !loaded)
        return DataFault("DATA\\GRAPHICS\\Mufferaw.vtd (from the graphics packs) cannot be read: " +
                         loaded.Describe());
    for (std::size_t list = 0; list < PictureArchives.size(); ++list) {
        if (!archives_[list].valid())
            return DataFault(std::string(PictureArchives[list]) +
                             " (from the graphics packs) is missing.");
        TArchiveResult<TArchive> archive = archives_[list].get();
        if (!archive)
            return DataFault(
                std::string(PictureArchives[list]) +
                " (from the graphics packs) cannot be read: " + archive.Error().Describe());
        kit().AddImages(PictureLists[list], std::move(archive.Value().Images));
    }
    trace_.Mark("font and pictures");
    game_.room.UserSentences.clear();
    game_.room.UserGraphics.clear();

    boss_.Desktop = kit().NewImage();
    boss_.DesktopWidth = desktop_.DesktopWidth;
    kit().TakeImagePixels(boss_.Desktop, std::move(desktop_.Picture));
    desktop_.Picture = TArchiveImage{};
    kit().ShowSystemPointer(false);
    LoadCursors();
    boss_.Cursor = game_.presentation.CursorTable[0].Image;
    boss_.HotX = game_.presentation.CursorTable[0].HotX;
    boss_.HotY = game_.presentation.CursorTable[0].HotY;
    kit().PollInput();
    game_.screen.PointerX = std::clamp(kit().MouseX(), 0, kit().Width() - 1);
    game_.screen.PointerY = std::clamp(kit().MouseY(), 0, kit().Height() - 1);
    trace_.Mark("boss picture and pointers");

    // The tick starts on the intro with every stamp clear.
    const std::uint32_t now = kit().GetTickCount();
    game_.screen.GameScreen = Screen::Intro;
    game_.lines.IdleDelay = 25000 + static_cast<std::uint32_t>(seed.Random(8000));
    game_.lines.CurrentLine = -1;
    game_.moves.LastActivityTime = now;
    game_.lines.LineEndTime = now;

    // A world file that cannot be read is damaged data; one that reads but holds no room
    // ends the start without a word.
    if (const auto worldError = LoadWorld(folder_, game_.room))
        return DataFault("DATA\\LEVELS\\World.vdt is damaged: " + worldError->Message());
    // Without a single built-in room (only the custom-room entry) there is nothing to play.
    if (game_.room.Rooms.size() <= 1) return false;
    trace_.Mark("world");

    game_.texts.IntroText = ReadScrambledLines(Real("DATA\\Intro.vpk"));
    game_.texts.OutroText = ReadScrambledLines(Real("DATA\\Outro.vpk"));
    game_.texts.CreditsText = ReadScrambledLines(Real("DATA\\Credits.vpk"));
    game_.texts.LegendText = ReadScrambledLines(Real("DATA\\Legend.vpk"));
    for (int hero = 1; hero <= 4; ++hero)
        game_.presentation.NumberedTexts[static_cast<std::size_t>(hero)] =
            ReadScrambledLines(Real("DATA\\" + std::to_string(hero) + ".vpk"));
    trace_.Mark("texts");
#if defined(__GLIBC__)
    // The archives were read on threads of their own; the memory their reading freed would
    // otherwise stay with those threads' heaps for the whole run.
    malloc_trim(0);
#endif
    return true;
}

void TGame::RunFrames() {
    DiskGameFiles files(folder_);
    SeededRandom random(options_.Script.empty()
                            ? static_cast<std::uint64_t>(
                                  std::chrono::steady_clock::now().time_since_epoch().count())
                            : 1);
    DeviceSound soundSeam(*sound_);
    FrameDrawer frames(*this);
    ScriptedPauseDrawing scriptedFrames(frames, [this] { AdvanceScriptClock(); });
    DrawSeam& drawer = options_.Script.empty() ? static_cast<DrawSeam&>(frames) : scriptedFrames;
    DiskRoomFolder roomFolder(folder_);
    WorldMapScreen mapScreen(roomFolder);
    // Speech through the mixer when there is one; otherwise each clip only takes its time.
    std::unique_ptr<SpeechDevice> speechDevice;
    if (mixer_ && sound_ == mixer_.get())
        speechDevice = std::make_unique<SdlSpeechDevice>();
    else
        speechDevice = std::make_unique<HeadlessSpeechDevice>(kit().Clock());
    TSpeechPlayer speechPlayer(*speechDevice, [&files](const std::string& path) {
        return files.Exists(path) ? files.RealPath(path) : std::string();
    });
    TGameSpeech speechSeam(speechPlayer, *sound_, kit().Clock());
    // The speech device goes with this run of frames; so does the mix's hold on it.
    mix_.AttachSpeech(speechDevice.get());
    struct TSpeechDetach {
        TSoundMix& mix;
        ~TSpeechDetach() { mix.AttachSpeech(nullptr); }
    } speechDetach{mix_};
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
    hooks.Music = musicSeam_.get();
    TickContext context(kit(), random, files, hooks);
    trace_.Mark("speech and tick context");

    TFrameTimer timer(kit().Clock());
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

    if (options_.Script.empty()) {
        while (kit().PumpEvents() && !closeSignals_.Requested()) {
            if (instance_->RaiseRequested()) kit().RaiseWindow();
            silent_.SetNow(kit().GetTickCount());
            timer.Pass();
            mix_.FollowSpeech(speechPlayer.IsPlayingMP3(), kit().GetTickCount());
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::min<std::uint64_t>(timer.MicroSecondsToNextTick(), 5000)));
        }
        return;
    }

    // Scripted: one frame and one tick per pass, the clock 20 ms further each time.
    timer.MayRealTime = false;
    std::unique_ptr<ScriptInput> input;
    if (kits_.headless)
        input = std::make_unique<HeadlessScriptInput>(*kits_.headless);
    else
        input = std::make_unique<WindowScriptInput>(*kits_.window);
    TScriptFeed feed(script_, *input);
    std::int64_t tick = 0;
    bool over = false;
    auto saveShots = [this](const TScriptFeed::TTickEvents& events) {
        for (const std::string& shot : events.Shots) {
            const TArchiveStatus saved = kit().SaveFrame(shot);
            if (!saved) std::cerr << "screenshot " << shot << ": " << saved.Describe() << "\n";
        }
    };
    // A box that waits inside the tick (the score's name and address) goes on with the script:
    // each of its frames takes the next tick's input and moves the clock.
    scriptPace_ = [&] {
        if (over) return false;
        if (++tick > feed.LastTick()) {
            over = true;
            return false;
        }
        const TScriptFeed::TTickEvents events = feed.Apply(tick);
        saveShots(events);
        AdvanceScriptClock();
        over = events.Quit;
        return !over;
    };
    for (; !over && tick <= feed.LastTick(); ++tick) {
        const TScriptFeed::TTickEvents events = feed.Apply(tick);
        if (!kit().PumpEvents() || closeSignals_.Requested()) break;
        silent_.SetNow(kit().GetTickCount());
        // Minutes of script run in seconds: every tenth frame is drawn, and every frame that is
        // photographed. The drawing's own stamps (the intro's) then fall on drawn frames only.
        timer.MayRender = !events.Shots.empty() || tick % ScriptFrameEvery == 0;
        timer.Pass();
        mix_.FollowSpeech(speechPlayer.IsPlayingMP3(), kit().GetTickCount());
        saveShots(events);
        if (events.Quit) break;
        AdvanceScriptClock();
    }
    scriptPace_ = nullptr;
}

void TGame::AdvanceScriptClock() {
    if (kits_.headless) kits_.headless->TestClock().Advance(ScriptTickMs);
    if (kits_.scripted) kits_.scripted->ScriptClock().Advance(ScriptTickMs);
}

void TGame::Close() {
    // The music goes first: its worker ends and closes its track while the mixer still runs.
    musicSeam_.reset();
    music_.reset();
    if (deviceStarted_) kit().ShowSystemPointer(true);
    if (directXError_ || dataMissing_ || !notWritable_.empty()) {
        std::string caption, text;
        if (directXError_) {
            caption = DirectXErrorCaption;
            text = DirectXErrorText;
        } else if (dataMissing_) {
            caption = DataMissingCaption;
            text = std::string(DataMissingText) + "\n\n" + dataFault_;
        } else {
            caption = DataNotWritableCaption;
            text = "The game cannot write into its DATA folder:\n" + dataFolder_.string() + "\n\n" +
                   notWritable_ + "\n\nPlease, make the folder writable and restart the game.";
        }
        std::cerr << caption << ": " << text << "\n";
        // Everything is undone before the box shows: it waits for a click, and a request to end
        // meanwhile (SIGTERM, SIGHUP) may then simply end the program.
        if (deviceStarted_) kit().StopDevice();
        deviceStarted_ = false;
        ReleaseVideo();
        run_.reset();
        instance_.reset();
        closeSignals_.EndAtOnce();
        if (closeSignals_.Requested()) return;  // asked to end already: nobody waits for a box
        kit().ShowMessageBox(caption, WrapMessageText(text, MessageBoxColumns), true);
        return;
    }
    if (!kits_.kit) return;
    // The normal close.
    game_.texts = StoryTexts{};
    if (sound_) sound_->StopAllWaves();
    game_.room.Objects.clear();
    // Pointer shapes that are images of their own (the others belong to the interface list).
    for (TKitImage image : ownedImages_) {
        kit().ReleaseImage(image);
        kit().FreeImage(image);
    }
    ownedImages_.clear();
    game_.presentation.CursorTable.clear();
    for (TUserGraphic& graphic : game_.room.UserGraphics) {
        kit().ReleaseImage(graphic.Picture);
        kit().FreeImage(graphic.Picture);
    }
    game_.room.UserGraphics.clear();
    userMusicNames_.clear();
    game_.room.UserSentences.clear();
    if (game_.room.UserBackground) kit().FreeImage(game_.room.UserBackground);
    if (boss_.Desktop) kit().FreeImage(boss_.Desktop);
    kit().ClearImages(AGFImageList);
    kit().ClearImages(TerrainList);
    kit().ClearImages(ObjectList);
    if (deviceStarted_) {
        kit().StopDevice();
        kit().StopInput();
    }
    // The close removes every unpacked file.
    if (unpacked_) {
        for (const TPackPlace& place : UnpackedFiles) {
            const std::string folder = Real(place.Folder);
            if (!folder.empty()) DeleteByMask(folder + "/", place.Pack);
        }
    }
    if (settings_.SettingsRead) WriteSettings(game_);
    game_.room.Rooms.clear();
    game_.room.Ants.clear();
    ReleaseVideo();
}

void TGame::ReleaseVideo() {
    if (videoHeld_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoHeld_ = false;
}

int TGame::Run() {
    if (!options_.Script.empty()) {
        const auto text = ReadWholeFile(options_.Script);
        if (!text) {
            std::cerr << options_.Script.string() << ": cannot be read\n";
            return 2;
        }
        auto parsed = ParseScript(*text, options_.Script.string());
        if (auto* error = std::get_if<TScriptError>(&parsed)) {
            std::cerr << error->Message() << "\n";
            return 2;
        }
        script_ = std::move(std::get<TScript>(parsed));
    } else if (options_.Headless) {
        std::cerr << "--headless needs a --script to follow\n";
        return 2;
    }
    if (!ChooseFolders()) return 1;

    const bool started = StartUp();
    if (!started && instance_ && !instance_->First()) return 0;
    if (started) RunFrames();
    Close();
    return started ? 0 : 1;
}

bool TGame::ChooseFolders() {
    if (!options_.Data.empty()) {
        // One folder for everything, as a portable copy or a test wants it.
        folder_ = TGameFolder::OfData(options_.Data);
        dataFolder_ = folder_.Data;
        return true;
    }
    folder_ = TGameFolder::FromExecutable();
    const std::filesystem::path shipped = ShippedDataFolder(folder_);
    const auto player = UserPlayerFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!player) {
        std::cerr << "Neither XDG_DATA_HOME nor HOME is set: the game has no folder for the "
                     "player's files (start it with --data DIR to name one).\n";
        return false;
    }
    const TPlayerFolderResult prepared = PreparePlayerFolder(shipped, *player, folder_.Base);
    if (prepared.Outcome == TPlayerFolderResult::EOutcome::Failed) {
        std::cerr << "The player's folder could not be made: " << prepared.Message << "\n";
        return false;
    }
    if (prepared.Outcome == TPlayerFolderResult::EOutcome::Migrated) {
        std::cout << prepared.Message << "\n";
        migrationNote_ = prepared.Message;
    }
    folder_.Player = *player;
    folder_.Data = shipped;
    dataFolder_ = *player;
    return true;
}

bool TGame::MakeRunFolder() {
    // Only the game itself reads through a folder of its own; with --data the packs are unpacked
    // where they lie, as they always were.
    if (!options_.Data.empty()) return true;
    std::string error;
    run_ = TRunFolder::Make(RunFolderParent(std::getenv("XDG_RUNTIME_DIR")), folder_.Data, &error);
    if (!run_) {
        notWritable_ = "No folder for the unpacked files: " + error;
        return false;
    }
    folder_.Data = run_->Data();
    return true;
}

int RunGame(const TGameOptions& options) {
    TGame game(options);
    return game.Run();
}

}  // namespace vorn
