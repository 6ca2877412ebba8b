// The tick's speech seam over the speech player: clips of lines and help, and what stopping the
// speech does (effects silenced, a help clip cut off, a line with a clip ended).
#pragma once

#include <string>

#include "game/tick_context.h"
#include "platform/sound_device.h"
#include "sound/speech.h"

namespace vorn {

class TGameSpeech final : public SpeechSeam {
  public:
    TGameSpeech(TSpeechPlayer& player, SoundDevice& waves, const TClock& clock)
        : player_(player), waves_(waves), clock_(clock) {}

    void StopSpeech(GameState& game) override;
    bool SpeechPlaying(GameState&) override { return player_.IsPlayingMP3(); }
    std::string PlayingClip(GameState&) override;
    void PlaySpeechFile(GameState&, const std::string& path) override { player_.PlayMP3(path); }
    void StopClip(GameState&) override { player_.StopMP3(); }

  private:
    TSpeechPlayer& player_;
    SoundDevice& waves_;
    const TClock& clock_;
};

}  // namespace vorn
