// What a room opened on its own speaks, plays and does, wired as the whole game wires it: the
// story lines and the custom room's sentences, the spoken clips, the behaviour of the built-in
// rooms that act by themselves, and the music of the room. A room author sees and hears the room
// as a player will.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/dialog.h"
#include "game/game_files.h"
#include "game/scripted_rooms.h"
#include "game/tick_context.h"
#include "platform/kit.h"
#include "platform/paths.h"
#include "platform/sound_device.h"
#include "shell/game_look.h"
#include "shell/game_speech.h"
#include "sound/music_folders.h"
#include "sound/music_player.h"
#include "sound/music_seam.h"

namespace vorn {

class TSessionSeams {
  public:
    // mixer: speech and music play on the sound output; otherwise clips only take their time and
    // the music is silent. seed: the music player's shuffle.
    TSessionSeams(TKit& kit, SoundDevice& sound, bool mixer, const GameLook& look,
                  IGameFiles& files, const TGameFolder& folder, std::uint64_t seed);
    ~TSessionSeams();
    TSessionSeams(const TSessionSeams&) = delete;
    TSessionSeams& operator=(const TSessionSeams&) = delete;

    // Puts the speech, dialog, room-script and music seams into hooks.
    void Fill(GameHooks& hooks);
    void SetMusicVolume(std::uint16_t volume);
    // The silent clip that wakes the speech output, once the first frame is shown.
    void WakeSpeech();

  private:
    std::unique_ptr<SpeechDevice> speechDevice_;
    std::unique_ptr<TSpeechPlayer> speechPlayer_;
    std::unique_ptr<TGameSpeech> speech_;
    std::unique_ptr<TDialog> dialog_;
    TScripts scripts_;
    std::unique_ptr<MusicDevice> musicDevice_;
    std::unique_ptr<DiskMusicFolders> musicFolders_;
    std::unique_ptr<TMusicPlayer> music_;
    std::unique_ptr<PlayerMusicSeam> musicSeam_;
};

}  // namespace vorn
