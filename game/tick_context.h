// What the rules reach outside themselves: input and time through the kit, randomness, files,
// and the seams where the tick hands over to sound, speech, music, drawing, the spoken lines,
// the scripted rooms, the world map and the shell.
//
// Every seam is a small class whose methods do nothing by default, so a test or a tool plugs in
// only what it looks at. The shell wires the real subsystems in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/hint_answer.h"
#include "platform/kit.h"
#include "rooms/random_source.h"
#include "rooms/room_events.h"

namespace vorn {

struct GameState;
struct TickContext;

// ---------------------------------------------------------------------------------------------
// Files

// Solution files, saved games and room files, named as the game names them: "DATA\LEVELS\x.sol"
// below the game folder, or the real path of a custom room's companion file.
class IGameFiles {
  public:
    virtual ~IGameFiles() = default;
    virtual bool Exists(const std::string& path) = 0;
    // The first line of a text file (without its line end); nullopt when it cannot be read.
    virtual std::optional<std::string> ReadFirstLine(const std::string& path) = 0;
    // Replaces the file by one line and CR LF; false when it could not be written.
    virtual bool WriteLine(const std::string& path, std::string_view line) = 0;
    // Why the last WriteLine that failed did (the file and the system's reason), for the box.
    virtual std::string LastWriteError() { return {}; }
    // The real path of a game path, for the room loaders.
    virtual std::string RealPath(const std::string& path) = 0;
};

// ---------------------------------------------------------------------------------------------
// Seams

// Short wave effects. The rules name the effect; the sound side chooses its playback rate from
// the state of the game (a replay running or just ended, a crunch in the current chain), so
// every effect's rate is decided in one place.
class SoundSeam {
  public:
    virtual ~SoundSeam() = default;
    virtual void PlayClick(GameState&) {}
    virtual void PlayCrunch(GameState&) {}
    virtual void PlayPlop(GameState&) {}
    virtual void PlayStep(GameState&) {}
    virtual void PlayMove(GameState&) {}
    // A melody note of room "Noty": the other notes stop, then the note of this row sounds.
    virtual void PlayNote(GameState&, std::int32_t /*row*/) {}
    // A wave that a room event plays as it is recorded ("Tongue", "BednaChroust").
    virtual void PlayNamedWave(GameState&, std::string_view /*name*/) {}
};

// Speech clips.
class SpeechSeam {
  public:
    virtual ~SpeechSeam() = default;
    // Stops the clip that plays (and ends a line whose clip it was).
    virtual void StopSpeech(GameState&) {}
    virtual bool SpeechPlaying(GameState&) { return false; }
    // File name of the clip that plays, "" when none.
    virtual std::string PlayingClip(GameState&) { return {}; }
    // Plays the clip when its file exists.
    virtual void PlaySpeechFile(GameState&, const std::string& /*path*/) {}
    // Stops and frees the clip alone (a spoken line that ends), leaving the effects playing.
    virtual void StopClip(GameState&) {}
};

// Background music.
class MusicSeam {
  public:
    virtual ~MusicSeam() = default;
    virtual void NextPiece(GameState&) {}
    virtual void Pause(GameState&) {}
    virtual void Resume(GameState&) {}
    virtual void GameStyle(GameState&) {}
    virtual void OutroStyle(GameState&) {}
    // The music for entering the room with this code / for leaving it for the map.
    virtual void EnterRoom(GameState&, std::string_view /*code*/) {}
    virtual void LeaveRoom(GameState&, std::string_view /*code*/) {}
};

// Drawing of frames.
class DrawSeam {
  public:
    virtual ~DrawSeam() = default;
    // One whole frame from the current state (the frame timer's drawing event).
    virtual void DrawFrame(GameState&, TickContext&) {}
    // One frame drawn while the tick itself waits (the spreading of fire); the time of a frame
    // passes meanwhile. A headless clock advances here.
    virtual void DrawPauseFrame(GameState& game, TickContext& context) { DrawFrame(game, context); }
};

// The spoken lines of a room: story lines, reactions, reminders.
class DialogSeam {
  public:
    virtual ~DialogSeam() = default;
    // Room screen, first step of the tick: the key chord.
    virtual void FingerChord(GameState&, TickContext&) {}
    // Room screen: end of the current line, user sentences, story lines, follow-up lines.
    virtual void RoomLines(GameState&, TickContext&) {}
    // Room screen: idle reminders.
    virtual void IdleReminders(GameState&, TickContext&) {}
    // The ant just selected by a click answers.
    virtual void AnswerSelection(GameState&, TickContext&, std::int32_t /*antIndex*/) {}
    // The current ant cheers a solved room (record: fewer steps than the stored best).
    virtual void Cheer(GameState&, TickContext&, bool /*record*/) {}
    // The current ant regrets a destroyed drop that lost the room.
    virtual void Regret(GameState&, TickContext&) {}
    // A caught ant cries out.
    virtual void CryOut(GameState&, TickContext&, std::int32_t /*antIndex*/) {}
};

// Behaviour of particular built-in rooms.
class ScriptSeam {
  public:
    virtual ~ScriptSeam() = default;
    // Room "Noty": the melody of its note objects.
    virtual void NotyMelody(GameState&, TickContext&) {}
    // Pictures of the speaking objects ("Dama", "Chambre de la musique", "Neporadek"), set during
    // the objects' animation.
    virtual void TalkingPictures(GameState&, TickContext&) {}
};

// The world map screen.
class MapSeam {
  public:
    virtual ~MapSeam() = default;
    // One map tick, after the common part of the tick.
    virtual void MapTick(GameState&, TickContext&) {}
};

// The world progress.
class ProgressSeam {
  public:
    virtual ~ProgressSeam() = default;
    // Stores the best step counts of the rooms (and a custom room's record in its script).
    virtual void SaveProgress(GameState&) {}
    // Rewrites the world file (after the player unlocked a room).
    virtual void SaveWorld(GameState&) {}
};

// The main window and the settings.
class ShellSeam {
  public:
    virtual ~ShellSeam() = default;
    virtual void CloseMainWindow(GameState&) {}
    virtual void PlaceSystemCursor(GameState&, std::int32_t /*x*/, std::int32_t /*y*/) {}
    // Volume keys, once per tick on every screen but the boss screen.
    virtual void HandleVolumeKeys(GameState&, TickContext&) {}
    // Writes the settings file (after a language switch).
    virtual void SaveSettings(GameState&) {}
    // Today's month and day, for the boss picture.
    virtual bool IsFirstOfApril(GameState&) { return false; }
};

// Hints: the solver's answers, worked out away from the tick (game/hint_worker.h). The
// do-nothing seam never answers.
class HintSeam {
  public:
    virtual ~HintSeam() = default;
    // Starts on a question (the request is a copy); the question asked before is dropped.
    virtual void Ask(const HintRequest& /*request*/) {}
    // The answer to the question asked last, once it is ready; each answer is taken once.
    virtual std::optional<HintAnswer> TakeAnswer() { return std::nullopt; }
    // Drops the question asked last: its answer never comes.
    virtual void Cancel() {}
};

// The seams one tick uses; a null pointer means the do-nothing seam.
struct GameHooks {
    SoundSeam* Sound = nullptr;
    SpeechSeam* Speech = nullptr;
    MusicSeam* Music = nullptr;
    DrawSeam* Draw = nullptr;
    DialogSeam* Dialog = nullptr;
    ScriptSeam* Script = nullptr;
    MapSeam* Map = nullptr;
    ProgressSeam* Progress = nullptr;
    ShellSeam* Shell = nullptr;
    HintSeam* Hint = nullptr;
};

// Everything a tick needs besides the game state.
struct TickContext {
    TickContext(TKit& kitRef, IRandom& randomRef, IGameFiles& filesRef, GameHooks hooksRef = {})
        : kit(kitRef), random(randomRef), files(filesRef), hooks(hooksRef) {}

    TKit& kit;
    IRandom& random;
    IGameFiles& files;
    GameHooks hooks;

    std::uint32_t Now() const { return kit.GetTickCount(); }

    SoundSeam& Sound() { return hooks.Sound ? *hooks.Sound : none_.sound; }
    SpeechSeam& Speech() { return hooks.Speech ? *hooks.Speech : none_.speech; }
    MusicSeam& Music() { return hooks.Music ? *hooks.Music : none_.music; }
    DrawSeam& Draw() { return hooks.Draw ? *hooks.Draw : none_.draw; }
    DialogSeam& Dialog() { return hooks.Dialog ? *hooks.Dialog : none_.dialog; }
    ScriptSeam& Script() { return hooks.Script ? *hooks.Script : none_.script; }
    MapSeam& Map() { return hooks.Map ? *hooks.Map : none_.map; }
    ProgressSeam& Progress() { return hooks.Progress ? *hooks.Progress : none_.progress; }
    ShellSeam& Shell() { return hooks.Shell ? *hooks.Shell : none_.shell; }
    HintSeam& Hint() { return hooks.Hint ? *hooks.Hint : none_.hint; }

  private:
    struct NoSeams {
        SoundSeam sound;
        SpeechSeam speech;
        MusicSeam music;
        DrawSeam draw;
        DialogSeam dialog;
        ScriptSeam script;
        MapSeam map;
        ProgressSeam progress;
        ShellSeam shell;
        HintSeam hint;
    };
    NoSeams none_;
};

}  // namespace vorn
