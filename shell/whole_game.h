// The whole game's run (used by shell/game.cpp and shell/game_startup.cpp only): what start-up
// takes, held in the reverse of the order in which the close lets it go, so the close is the end
// of the run's members: the music first, the pointer shown again, the speech stopped and the
// pictures released, the device stopped, the unpacked files deleted, the settings saved, the
// sound output and the video closed, the run folder removed, the lock given up and, after a
// failed start, the box that says why.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "game/tick_context.h"
#include "platform/close_signals.h"
#include "platform/headless_sound_device.h"
#include "platform/kit.h"
#include "platform/music_device.h"
#include "platform/paths.h"
#include "platform/run_folder.h"
#include "platform/sdl/sdl_sound_device.h"
#include "render/frame.h"
#include "render/intro_outro_drawing.h"
#include "rooms/score_address.h"
#include "shell/boss_picture.h"
#include "shell/close_step.h"
#include "shell/game.h"
#include "shell/runner.h"
#include "shell/settings.h"
#include "shell/single_instance.h"
#include "shell/startup_trace.h"
#include "sound/music_folders.h"
#include "sound/music_player.h"
#include "sound/music_seam.h"
#include "sound/sound_mix.h"

namespace vorn {

class TGame final : public ShellSeam,
                    public ProgressSeam,
                    public ScreenPainters,
                    public TVolumeOutput {
  public:
    explicit TGame(const TGameOptions& options) : options_(options) {}
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // Starts, plays until the window closes, and leaves the close to the end of the object.
    // Returns the exit status of RunGame.
    int Run();

    // ShellSeam
    void CloseMainWindow(GameState&) override { kit().RequestQuit(); }
    void PlaceSystemCursor(GameState&, std::int32_t x, std::int32_t y) override {
        kit().WarpPointer(x, y);
    }
    void HandleVolumeKeys(GameState& game, TickContext& context) override;
    void SaveSettings(GameState& game) override { WriteSettings(game); }
    bool IsFirstOfApril(GameState&) override;

    // ProgressSeam
    void SaveProgress(GameState& game) override;
    void SaveWorld(GameState& game) override;

    // ScreenPainters
    void DrawIntro(GameState& game, TickContext& context) override;
    void DrawOutro(GameState& game, TickContext& context) override;
    void DrawWorldMap(GameState& game, TickContext& context) override;
    void DrawBossScreen(GameState& game, TickContext& context) override;
    void DrawVolumeBars(GameState& game, TickContext& context, std::int32_t centreX) override;

    // TVolumeOutput: the speech and effects, and the music, through the mixer.
    void SetWaveVolume(std::uint16_t volume) override;
    void SetSynthVolume(std::uint16_t volume) override;

  private:
    // The start, step by step in its fixed order (shell/game_startup.cpp). Each returns false
    // when the start ends there.
    bool StartUp();
    bool ChooseFolders();
    bool TakeSingleInstance();
    bool MakeRunFolder();
    void ReadKeys();
    void StartDesktopCopy();
    void MakeKit();
    bool CheckPlatform();
    void StartFileWork();
    void OpenWindow();
    void ShowSplash();
    bool JoinStartWork();
    bool LoadPicturesAndFont();
    void LoadBossPicture();
    void LoadCursors();
    void PlacePointer();
    void ResetTickState();
    bool LoadTheWorld();
    bool LoadTexts();
    // Beside the window: the data check, the speech switch and the unpacking, the settings, the
    // music folders.
    void PrepareFiles();
    bool CheckDataFiles();
    bool Unpack();
    bool ReadSettings();
    void ListMusicFolders();
    void StartReadingArchives();
    // The volumes, the music player with its first track, the wave effects.
    void StartSound();
    // The volumes and the wave effects; then the music player with its first track.
    void StartEffects();
    void StartMusic();
    // Waits for the music player when it is still starting, and puts it under the mix.
    void JoinMusic();
    void ApplyMusicVolume(std::uint16_t volume);
    // After a start that failed with a message: what the next start overwrites stays, the
    // settings are not written, and the box waits at the end of the close.
    void KeepForNextStart();

    void RunFrames();
    bool WriteSettings(GameState& game);
    TKit& kit() { return kits_->Kit(); }
    std::uint32_t RunMilliseconds() { return kit().GetTickCount() - startTick_; }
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
    bool Failed() const { return directXError_ || dataMissing_ || !notWritable_.empty(); }

    TGameOptions options_;
    // Taken before SDL starts, so SDL leaves these signals to us (it takes them only when
    // nobody has).
    TCloseSignals closeSignals_;
    TStartupTrace trace_;
    TCloseStep traceCloseEnds_;
    TGameFolder folder_;
    std::filesystem::path dataFolder_;  // the player's folder, where the game writes
    std::string migrationNote_;         // said once when an older build's records were copied
    std::string keysNote_;              // the keys file's lines that were not taken
    TScript script_;
    // The kit outlives the whole close: the box of a failed start is its last act.
    std::unique_ptr<TRunKits> kits_;
    TCloseStep traceKitCloses_;
    TCloseStep failureBox_;
    std::unique_ptr<TSingleInstance> instance_;
    std::unique_ptr<TRunFolder> run_;  // the shipped DATA and the unpacked files of this run
    TCloseStep traceUnpackedGone_;     // marks the close's milestones for VORN_STARTUP_TRACE
    // The removal of the unpacked files, begun by its close step, ends before the run folder.
    std::jthread unpackedRemoval_;
    TCloseStep videoHold_;  // SDL's video part, started by the platform check
    TCloseStep traceSoundClosed_;
    TLibcryptoMd5 md5_;
    // The sound output and the music device; they close after everything that plays on them.
    std::unique_ptr<SdlSoundDevice> mixer_;
    // The output's close is not waited for at the end: the process ending releases it.
    TCloseStep soundOutputEnds_;
    HeadlessSoundDevice silent_;
    SoundDevice* sound_ = &silent_;
    // The volumes over the effects, the speech and the music, and the music's dip under a voice.
    TSoundMix mix_{silent_};
    std::unique_ptr<MusicDevice> musicDevice_;
    std::unique_ptr<DiskMusicFolders> musicDisk_;

    GameState game_;
    SettingsState settings_;
    TBossPicture boss_;
    TDesktopPicture desktop_;
    TDisplayConnection desktopConnection_;  // kept from the desktop copy until the window is open
    std::future<void> openGlLoad_;
    TDisplayConnection openGlConnection_;  // the driver's loading's, until the renderer is open
    std::uint32_t startTick_ = 0;
    // The music styles' folders and the player's own music folders, for the music player.
    std::string musicFolders_;
    std::vector<std::string> userMusicNames_;
    std::vector<TKitImage> ownedImages_;  // pointer shapes that are images of their own

    // The steps of the close, last first.
    TCloseStep saveSettings_;    // the settings, when this start read them
    TCloseStep deleteUnpacked_;  // every unpacked file
    TCloseStep stopDevice_;      // the device and the input
    TCloseStep releaseImages_;   // pointers, the player's pictures, background, desktop, lists
    TCloseStep stopSpeech_;      // the texts and every wave still playing
    TCloseStep showPointer_;     // the system pointer again

    bool directXError_ = false;
    bool dataMissing_ = false;
    std::string dataFault_;    // which data file is missing or damaged, and how
    std::string notWritable_;  // why the DATA folder could not be written
    bool deviceOpen_ = false;

    // The work that runs beside the opening of the window, joined before start-up goes on.
    std::future<void> desktopCopy_;
    std::shared_future<void> filesReady_;
    std::future<std::optional<TArchiveImage>> splashPicture_;
    std::optional<TArchiveImage> splash_;
    bool splashShown_ = false;  // on the window itself, before its renderer opened
    std::future<void> soundStart_;
    std::future<void> effectsReady_;  // the part of the sound thread before the music player
    bool musicJoined_ = false;
    // The picture archives, read on threads of their own while the start goes on.
    std::array<std::future<Result<TArchive>>, 3> archives_;

    TCloseStep traceMusicClosed_;
    // The music player goes first: its worker ends and closes its track while the mixer runs.
    std::unique_ptr<TMusicPlayer> music_;
    std::unique_ptr<PlayerMusicSeam> musicSeam_;
    TCloseStep musicStartJoined_;  // a music player still starting is waited for first
    // A scripted run's next tick for a box that waits for input inside the tick (the score's
    // name and address); empty otherwise.
    std::function<bool()> scriptPace_;
    TCloseStep traceCloseBegins_;
};

}  // namespace vorn
