// The whole game's start, one step a function, in its fixed order: single copy, run folder,
// desktop picture, the window and the platform check, beside them the data check, speech switch,
// unpacking, settings and music folders, then the splash, the sound, the pictures and the font,
// the boss picture, the pointers, the tick's first state, the world and the texts.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <string>

// After a C++ header: glibc's own headers define __GLIBC__.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "game/game_files.h"
#include "platform/headless_music_device.h"
#include "platform/player_folder.h"
#include "platform/sdl/sdl_gl_warm_up.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sdl/sdl_music_device.h"
#include "platform/stale_temporaries.h"
#include "platform/text_fields.h"
#include "platform/text_files.h"
#include "shell/command_line.h"
#include "shell/cursor_list.h"
#include "shell/game_look.h"
#include "shell/keys_file_reading.h"
#include "shell/message_text.h"
#include "shell/packs.h"
#include "shell/splash.h"
#include "shell/whole_game.h"
#include "sound/wave_effects.h"

namespace vorn {

namespace {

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

bool TGame::StartUp() {
    if (!TakeSingleInstance()) return false;
    if (!MakeRunFolder()) return false;
    ReadKeys();
    StartDesktopCopy();
    MakeKit();
    if (!CheckPlatform()) return false;
    StartFileWork();
    OpenWindow();
    ShowSplash();
    if (!JoinStartWork()) return false;
    if (!soundStart_.valid()) StartSound();  // no sound thread: a run without a window
    game_.map.MapHelpShown = !game_.screen.IntroSkippable;
    if (!LoadPicturesAndFont()) return false;
    game_.room.UserSentences.clear();
    game_.room.UserGraphics.clear();
    LoadBossPicture();
    LoadCursors();
    PlacePointer();
    ResetTickState();
    if (!LoadTheWorld()) return false;
    if (!LoadTexts()) return false;
    if (trace_.Enabled()) {
        traceCloseBegins_.Set([this] { trace_.Mark("close begins"); });
        traceMusicClosed_.Set([this] { trace_.Mark("close: music player"); });
        traceSoundClosed_.Set([this] { trace_.Mark("close: sound output"); });
        traceUnpackedGone_.Set([this] { trace_.Mark("close: unpacked files removed"); });
        traceKitCloses_.Set([this] { trace_.Mark("close: run folder and lock"); });
        traceCloseEnds_.Set([this] { trace_.Mark("close: the kit; close ends"); });
    }
#if defined(__GLIBC__)
    // The archives were read on threads of their own; the memory their reading freed would
    // otherwise stay with those threads' heaps for the whole run.
    malloc_trim(0);
#endif
    return true;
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

bool TGame::TakeSingleInstance() {
    // One copy per DATA folder. A second start touches no file.
    instance_ = std::make_unique<TSingleInstance>(dataFolder_);
    if (!instance_->First()) {
        if (!instance_->AskFirstToRaise()) std::cerr << "Another copy of the game is running.\n";
        return false;
    }
    // What writes killed in earlier runs left behind; the lock keeps every other run out.
    SweepStaleTemporaries(dataFolder_);
    trace_.Mark("single instance");
    return true;
}

void TGame::ReadKeys() {
    // The player's own keys, beside the settings; a line not taken keeps its action's default.
    keysNote_ = ReadKeysInto(PlayerDataFolder(folder_) / "keys.txt", game_.input);
}

bool TGame::MakeRunFolder() {
    // Only the game itself reads through a folder of its own; with --data the packs are unpacked
    // where they lie, as they always were.
    if (options_.Data.empty()) {
        Result<std::unique_ptr<TRunFolder>> made =
            TRunFolder::Make(RunFolderParent(std::getenv("XDG_RUNTIME_DIR")), folder_.Data);
        if (!made) {
            notWritable_ = "No folder for the unpacked files: " + made.Error().Describe();
            return false;
        }
        run_ = std::move(made).Value();
        folder_.Data = run_->Data();
    }
    trace_.Mark("run folder");
    return true;
}

void TGame::StartDesktopCopy() {
    // The desktop as it is before the game's window covers it, kept in memory only. It is copied
    // on a connection of its own while SDL's video starts on another; the window opens only
    // once the copy is done.
    if (options_.Headless) {
        desktop_ = TDesktopPicture{WorkPicture(1024, 768), 1024, false};
        return;
    }
    AllowDisplayThreads();
    // In real time, the OpenGL driver loads beside the video start (scripted runs keep to
    // SDL's own order, which their window tests know).
    if (options_.Script.empty() && RendererWantsOpenGl() && std::getenv("DISPLAY"))
        openGlLoad_ = std::async(std::launch::async, [this] {
            openGlConnection_ = TDisplayConnection::OpenDefault();
            LoadOpenGlDriver(openGlConnection_.Get());
            trace_.Mark("OpenGL driver (beside the video start)");
        });
    desktopCopy_ = std::async(std::launch::async, [this] {
        desktop_ = GrabDesktop(SurfaceWidth, &desktopConnection_);
        trace_.Mark("desktop picture (beside the video start)");
    });
}

void TGame::MakeKit() {
    TSdlKitOptions sdl;
    sdl.Title = "V.O.R.N - Vornia's Own Real (N)Heroes";
    sdl.Fullscreen = !options_.Window;
    sdl.IntegerScale = options_.IntegerScale;
    // A scripted run keeps its own clock: nothing to wait for between frames.
    sdl.VSync = options_.Script.empty();
    kits_ = std::make_unique<TRunKits>(options_.Headless, !options_.Script.empty(), sdl);
    startTick_ = kit().GetTickCount();
}

bool TGame::CheckPlatform() {
    // The platform check proper: SDL's video part starts. Nothing is unpacked without it.
    if (!options_.Headless) {
        auto refused = [this](const std::string& why) {
            std::cerr << "The window could not be opened: " << why << "\n";
            if (desktopCopy_.valid()) desktopCopy_.wait();
            directXError_ = true;
            return false;
        };
        if (const std::string why = StartSdlVideo(); !why.empty())
            return refused("SDL video does not start: " + why);
        videoHold_.Set([this] {
            StopSdlVideo();
            trace_.Mark("close: video");
        });
        if (const std::string unseen = UnseenVideoDriver(); !unseen.empty()) return refused(unseen);
    }
    trace_.Mark("video start");
    return true;
}

void TGame::StartFileWork() {
    // The data check, the unpacking, the settings and the reading of the picture archives run
    // beside the opening of the window and its renderer, which takes a good part of the start.
    // Until it is joined, that work alone touches the flags, the settings, the language and
    // the music folders.
    filesReady_ = std::async(std::launch::async, [this] { PrepareFiles(); }).share();
    splashPicture_ = std::async(
        std::launch::async, [this] { return ReadJpegPicture(Real("DATA\\GRAPHICS\\Splash.jpg")); });
}

void TGame::OpenWindow() {
    if (desktopCopy_.valid()) desktopCopy_.wait();
    // SDL's window loads the driver too: never both at once.
    if (openGlLoad_.valid()) openGlLoad_.wait();
    const bool windowOpen = kit().StartDevice() == 0;
    // The splash at once, through the window system itself: the renderer's opening is the
    // longest step of the start, and the window would stay empty meanwhile.
    if (windowOpen && splashPicture_.valid()) {
        splash_ = splashPicture_.get();
        splashShown_ = splash_ && kit().ShowPictureBeforeDevice(*splash_);
        if (splashShown_) trace_.Mark("splash on the window");
    }
    // The sound starts on a thread of its own while the renderer starts: the audio output (SDL's
    // parts are all started by now, so no two start at the same time), then, once the files are
    // ready, the volumes, the music player with its first track and the wave effects. Until it
    // is joined, that thread alone touches the sound and the music.
    if (windowOpen && !options_.Headless) {
        auto effects = std::make_shared<std::promise<void>>();
        effectsReady_ = effects->get_future();
        soundStart_ = std::async(std::launch::async, [this, effects] {
            mixer_ = std::make_unique<SdlSoundDevice>();
            soundOutputEnds_.Set([this] { mixer_->EndWithProgram(std::chrono::milliseconds(5)); });
            if (mixer_->Ready()) {
                sound_ = mixer_.get();
                mix_.AttachEffects(*sound_);
            }
            filesReady_.wait();
            const bool start = !dataMissing_ && notWritable_.empty();
            if (start) StartEffects();
            // The speech's MP3 decoder is readied here, before the music player loads its
            // first track beside the first frames: SDL_mixer readies its decoders unguarded.
            if (mixer_->Ready()) ReadyMp3Decoder();
            effects->set_value();
            if (start) StartMusic();
        });
        musicStartJoined_.Set([this] {
            if (soundStart_.valid()) soundStart_.wait();
        });
    }
    deviceOpen_ = windowOpen && kit().OpenDevice() == 0 && kit().StartInput() == 0;
    kit().SetPadKeys(PadKeysOf(game_.input));  // a pad follows the player's keys
    if (deviceOpen_) {
        stopDevice_.Set([this] {
            kit().StopDevice();
            kit().StopInput();
            trace_.Mark("close: window and renderer");
        });
        showPointer_.Set([this] {
            kit().ShowSystemPointer(true);
            trace_.Mark("close: system pointer");
        });
    }
    desktopConnection_.Release();  // the window has a connection of its own now
    openGlConnection_.Release();
    trace_.Mark("window and renderer");
}

void TGame::ShowSplash() {
    // The splash fills the window while the rest starts.
    if (!deviceOpen_) return;
    if (splashPicture_.valid()) splash_ = splashPicture_.get();
    // Shown already: it stays until the first frame of the intro replaces it.
    if (splash_ && !splashShown_) {
        const TKitImage picture = kit().NewImage();
        kit().SetImagePixels(picture, *splash_);
        kit().BeginFrame();
        kit().ClearScreen(ColourWhite);
        kit().SetSmoothing(true);
        kit().DrawImageScaled(picture, 0, 0, kit().Width() * 256 / std::max(1, splash_->Width), 0,
                              EffectNone);
        kit().SetSmoothing(false);
        kit().EndFrame();
        kit().PresentFrame();
        kit().FreeImage(picture);
    }
    splash_.reset();
    trace_.Mark("splash");
    // Once, after an older build's records were copied: where they are kept from now on.
    if (!migrationNote_.empty() && options_.Script.empty())
        kit().ShowMessageBox("V.O.R.N", migrationNote_, false);
    if (!keysNote_.empty() && options_.Script.empty())
        kit().ShowMessageBox(
            "V.O.R.N",
            WrapMessageText("Some lines of the keys file were not taken:\n" + keysNote_,
                            MessageBoxColumns),
            false);
}

bool TGame::JoinStartWork() {
    if (splashPicture_.valid()) splashPicture_.wait();
    filesReady_.wait();
    for (auto& archive : archives_)
        if (archive.valid()) archive.wait();
    trace_.Mark("files ready");
    // The sound: the mixer in a window; without an audio device the game is silent.
    if (soundStart_.valid()) {
        // In real time the music player starts beside the first frames; a script's run has
        // it from the first tick on, as its tests expect.
        effectsReady_.wait();
        if (!options_.Script.empty()) JoinMusic();
        if (!mixer_->Ready()) std::cerr << "No sound: " << mixer_->Error() << "\n";
        trace_.Mark("sound ready");
    }
    // A missing file or an unwritable folder is found before the window's device would be
    // started, so its message wins over a window that did not open.
    if (dataMissing_ || !notWritable_.empty()) return false;
    if (!deviceOpen_) {
        std::cerr << "The window could not be opened: " << kit().LastError() << "\n";
        directXError_ = true;
        return false;
    }
    return true;
}

void TGame::PrepareFiles() {
    if (!CheckDataFiles()) return;
    if (!Unpack()) return;
    trace_.Mark("unpacking (beside the window)");
    if (!ReadSettings()) return;
    ListMusicFolders();
    trace_.Mark("settings and music folders (beside the window)");
}

bool TGame::CheckDataFiles() {
    for (const char* file : RequiredFiles) {
        if (!GameFileExists(folder_, file)) {
            std::cerr << "Missing: " << file << "\n";
            dataFault_ = std::string(file) + " is missing.";
            dataMissing_ = true;
            return false;
        }
    }
    return true;
}

bool TGame::ReadSettings() {
    settings_.SoundVolume = settings_.MusicVolume = VolumeFull;
    bool introSkippable = true;
    const TSettingsFile read = LoadSettings(folder_, game_.language, introSkippable, settings_);
    settings_.SettingsRead = true;
    saveSettings_.Set([this] {
        if (settings_.SettingsRead) WriteSettings(game_);
        trace_.Mark("close: settings");
    });
    game_.screen.IntroSkippable = introSkippable;
    if (read.FirstRun && !WriteSettings(game_)) {
        notWritable_ = "DATA\\Options.dat could not be written";
        return false;
    }
    return true;
}

void TGame::ListMusicFolders() {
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
}

bool TGame::Unpack() {
    const bool speechSilent = KeepSpeechPacked(options_.FirstParameter);
    // The close removes every unpacked file.
    // They go on a thread of their own, beside the saving of the settings and the end of the
    // video.
    deleteUnpacked_.Set([this] {
        unpackedRemoval_ = std::jthread([this] {
            for (const TPackPlace& place : UnpackedFiles) {
                const std::string folder = Real(place.Folder);
                if (!folder.empty()) DeleteByMask(folder + "/", place.Pack);
            }
            trace_.Mark("close: unpacked files deleted (beside)");
        });
    });
    // What one pack's unpacking found wrong: damaged data, or a folder that cannot be written.
    struct TFault {
        bool Damaged = false;
        std::string Text;
    };
    const auto unpack = [this](const TPackPlace& place) -> std::optional<TFault> {
        const std::string folder = Real(place.Folder);
        if (folder.empty() || !std::filesystem::is_regular_file(folder + "/" + place.Pack))
            return std::nullopt;
        if (const auto done = UnpackPack(folder + "/", place.Pack, place.Holds); !done) {
            const PackError& error = done.Error();
            // A pack that cannot be read whole is damaged data, not a folder to make writable.
            if (error.Fault == PackFault::Damaged)
                return TFault{
                    true, std::string(place.Folder) + place.Pack + " is damaged: " + error.Text()};
            return TFault{false, error.Text()};
        }
        return std::nullopt;
    };
    // The speech clips (nine files in ten) go out on a thread of their own beside the other
    // packs; a fault of theirs is told first, as the speech pack comes first.
    std::future<std::optional<TFault>> speech;
    if (!speechSilent)
        speech = std::async(std::launch::async, [&unpack] {
            return unpack({"DATA\\SPEECH\\", "Speech.vpk", "*.mp3"});
        });
    std::optional<TFault> fault;
    for (const TPackPlace& place : Packs) {
        fault = unpack(place);
        if (fault) break;
        // The picture archives are complete once the last graphics pack is out: they are read
        // while the rest is unpacked.
        if (std::string_view(place.Pack) == "Routines.vpk") StartReadingArchives();
    }
    if (speech.valid())
        if (auto speechFault = speech.get()) fault = std::move(speechFault);
    if (!fault) return true;
    if (fault->Damaged) {
        dataFault_ = fault->Text;
        dataMissing_ = true;
    } else {
        notWritable_ = fault->Text;
    }
    return false;
}

void TGame::StartReadingArchives() {
    for (std::size_t list = 0; list < PictureArchives.size(); ++list)
        archives_[list] = std::async(
            std::launch::async, [path = Real(PictureArchives[list])] { return ReadArchive(path); });
}

void TGame::StartSound() {
    StartEffects();
    StartMusic();
    JoinMusic();
}

void TGame::StartEffects() {
    SetWaveVolume(settings_.SoundVolume);
    ApplyMusicVolume(settings_.MusicVolume);
    if (LoadWaveList(*sound_, Real("DATA\\GRAPHICS")) < static_cast<int>(WaveList.size()))
        std::cerr << "Some wave effects are missing.\n";
    trace_.Mark("waves");
}

void TGame::JoinMusic() {
    if (musicJoined_) return;
    if (soundStart_.valid()) soundStart_.wait();
    // The mix sets the music's volume and dips it under a voice from now on.
    if (musicDevice_) mix_.AttachMusic(musicDevice_.get());
    musicJoined_ = true;
}

void TGame::StartMusic() {
    // The music player: its creation returns once the first track is open (or none can be).
    if (mixer_ && mixer_->Ready())
        musicDevice_ = std::make_unique<SdlMusicDevice>();
    else
        musicDevice_ = std::make_unique<HeadlessMusicDevice>();
    musicDisk_ = std::make_unique<DiskMusicFolders>(folder_);
    music_ = std::make_unique<TMusicPlayer>(*musicDevice_, *musicDisk_, musicFolders_,
                                            RunSeed(!options_.Script.empty()));
    music_->Rescan();
    music_->SelectStyle(IntroMusicStyle, false);
    musicSeam_ = std::make_unique<PlayerMusicSeam>(*music_, userMusicNames_);
    trace_.Mark("music player");
}

bool TGame::LoadPicturesAndFont() {
    // The pictures and the waves go with the texts at the close, before the device stops.
    stopSpeech_.Set([this] {
        game_.texts = StoryTexts{};
        if (sound_) sound_->StopAllWaves();
        // SDL's audio part takes its time to stop: it does so beside the rest of the close.
        if (mixer_) mixer_->BeginCloseBeside();
        game_.room.Objects.clear();
        trace_.Mark("close: texts and waves");
    });
    releaseImages_.Set([this] {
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
        trace_.Mark("close: pictures");
    });
    // The archives were read beside the window. Without one of them, or without the font, the
    // game would show a blank screen: that is damaged data (a cut archive, or graphics packs
    // that do not hold it).
    const std::string font = Real("DATA\\GRAPHICS\\Mufferaw.vtd");
    if (const Result<void> loaded = kit().LoadFont(font, "MUFFERAWFONT"); !loaded)
        return DataFault("DATA\\GRAPHICS\\Mufferaw.vtd (from the graphics packs) cannot be read: " +
                         loaded.Error().Describe());
    for (std::size_t list = 0; list < PictureArchives.size(); ++list) {
        if (!archives_[list].valid())
            return DataFault(std::string(PictureArchives[list]) +
                             " (from the graphics packs) is missing.");
        Result<TArchive> archive = archives_[list].get();
        if (!archive)
            return DataFault(
                std::string(PictureArchives[list]) +
                " (from the graphics packs) cannot be read: " + archive.Error().Describe());
        kit().AddImages(PictureLists[list], std::move(archive.Value().Images));
    }
    trace_.Mark("font and pictures");
    return true;
}

void TGame::LoadBossPicture() {
    boss_.Desktop = kit().NewImage();
    boss_.DesktopWidth = desktop_.DesktopWidth;
    kit().TakeImagePixels(boss_.Desktop, std::move(desktop_.Picture));
    desktop_.Picture = TArchiveImage{};
}

void TGame::LoadCursors() {
    kit().ShowSystemPointer(false);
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
                if (const Result<void> loaded = kit().LoadImageRecord(own, ants, name)) {
                    ownedImages_.push_back(own);
                    entry.Image = own;
                } else {
                    std::cerr << "DATA\\Cursors.dat: no pointer picture \"" << name
                              << "\"; the drawn arrow stands in (" << loaded.Error().Describe()
                              << ")\n";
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
    boss_.Cursor = presentation.CursorTable[0].Image;
    boss_.HotX = presentation.CursorTable[0].HotX;
    boss_.HotY = presentation.CursorTable[0].HotY;
}

void TGame::PlacePointer() {
    kit().PollInput();
    game_.screen.PointerX = std::clamp(kit().MouseX(), 0, kit().Width() - 1);
    game_.screen.PointerY = std::clamp(kit().MouseY(), 0, kit().Height() - 1);
    trace_.Mark("boss picture and pointers");
}

void TGame::ResetTickState() {
    // The tick starts on the intro with every stamp clear.
    SeededRandom seed(RunSeed(!options_.Script.empty()));
    const std::uint32_t now = kit().GetTickCount();
    game_.screen.GameScreen = Screen::Intro;
    game_.lines.IdleDelay = 25000 + static_cast<std::uint32_t>(seed.Random(8000));
    game_.lines.CurrentLine = -1;
    game_.moves.LastActivityTime = now;
    game_.lines.LineEndTime = now;
}

bool TGame::LoadTheWorld() {
    // A world file that cannot be read is damaged data; one that reads but holds no room
    // ends the start without a word.
    if (const Result<void> loaded = LoadWorld(folder_, game_.room); !loaded)
        return DataFault("DATA\\LEVELS\\World.vdt is damaged: " + loaded.Error().Describe());
    // Without a single built-in room (only the custom-room entry) there is nothing to play.
    if (game_.room.Rooms.size() <= 1) return false;
    trace_.Mark("world");
    return true;
}

bool TGame::LoadTexts() {
    // Every start-up text comes out of Data.vdt. A pack that reads whole but lacks one (an
    // emptied pack) would leave the intro, the credits or the legend blank without a word.
    const auto read = [this](const std::string& name, std::vector<std::string>& lines) {
        const std::string gamePath = "DATA\\" + name;
        const std::string file = Real(gamePath);
        if (file.empty() || !std::filesystem::is_regular_file(file))
            return DataFault(gamePath + " (from DATA\\Data.vdt) is missing.");
        lines = ReadScrambledLines(file);
        return true;
    };
    if (!read("Intro.vpk", game_.texts.IntroText) || !read("Outro.vpk", game_.texts.OutroText) ||
        !read("Credits.vpk", game_.texts.CreditsText) ||
        !read("Legend.vpk", game_.texts.LegendText))
        return false;
    for (int hero = 1; hero <= 4; ++hero)
        if (!read(std::to_string(hero) + ".vpk",
                  game_.presentation.NumberedTexts[static_cast<std::size_t>(hero)]))
            return false;
    trace_.Mark("texts");
    return true;
}

void TGame::KeepForNextStart() {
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
    // The unpacked files stay until the next normal close, the settings are not written, and
    // only the device is stopped.
    saveSettings_.Cancel();
    deleteUnpacked_.Cancel();
    releaseImages_.Cancel();
    stopSpeech_.Cancel();
    if (deviceOpen_) stopDevice_.Set([this] { kit().StopDevice(); });
    // Everything is undone before the box shows: it waits for a click, and a request to end
    // meanwhile (SIGTERM, SIGHUP) may then simply end the program.
    failureBox_.Set([this, caption, text] {
        closeSignals_.EndAtOnce();
        if (closeSignals_.Requested()) return;  // asked to end already: nobody waits for a box
        const std::string wrapped = WrapMessageText(text, MessageBoxColumns);
        if (kits_) {
            kits_->Kit().ShowMessageBox(caption, wrapped, true);
        } else if (!options_.Headless) {
            // The start ended before its kit was made: a box of its own, with no window.
            TSdlKit(TSdlKitOptions{}).ShowMessageBox(caption, wrapped, true);
        }
    });
}

}  // namespace vorn
