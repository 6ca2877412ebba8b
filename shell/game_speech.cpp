/*
 * Passes speech requests to the shared player; a stop also silences waves and closes the current
 * line.
 */
#include "shell/game_speech.h"

#include "game/dialog_lines.h"
#include "game/game_state.h"

namespace vorn {

void TGameSpeech::StopSpeech(GameState& game) {
    waves_.StopAllWaves();
    // A help clip is cut off whenever the screen changes.
    if (!game.room.IsUserRoom && player_.IsPlayingMP3() &&
        player_.SpeechFile().find("AntHelp") != std::string::npos)
        player_.StopMP3();
    // KeepSpeechOnce lets a started line's clip play on, though EndLineOnSpeechStop still runs.
    if (game.lines.SpeechStarted && !game.lines.KeepSpeechOnce) player_.StopMP3();
    EndLineOnSpeechStop(game, clock_.GetTickCount());
}

std::string TGameSpeech::PlayingClip(GameState&) {
    return player_.IsPlayingMP3() ? player_.SpeechFile() : std::string();
}

}  // namespace vorn
