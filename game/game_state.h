// The whole state of a running game, as plain data.
//
// Every subsystem keeps its variables in one plain struct of its own; GameState owns one of each
// and nothing else, so a test builds a complete game on the stack and a routine takes exactly the
// parts it needs by reference. Helpers of other areas add their struct here as a new member.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/hint_state.h"
#include "game/input_map.h"
#include "game/presentation_state.h"
#include "game/undo_history.h"
#include "rooms/language.h"
#include "rooms/room_model.h"

namespace vorn {

// ---------------------------------------------------------------------------------------------
// Screens

enum class Screen : std::uint8_t { Intro = 0, WorldMap = 1, Room = 2, Outro = 3 };

// What the tick keeps about the screen being shown, the pointer and the clicks of this tick.
// Stamps are millisecond ticks; 0 means not set.
struct ScreenState {
    Screen GameScreen = Screen::Intro;

    // Boss screen, drawn over whatever screen was shown.
    bool BossMode = false;
    bool BossAprilFool = false;
    std::int32_t BossPicX = 0;
    std::int32_t BossPicY = 0;
    std::int32_t BossPicTargetX = 0;
    std::int32_t BossPicTargetY = 0;

    // 0..10; frame animations advance on the ticks where it is 0.
    std::int32_t TickCounter = 0;

    // The game's own pointer, in surface pixels.
    std::int32_t PointerX = 0;
    std::int32_t PointerY = 0;
    // A click of that button ended in this tick.
    bool LeftClick = false;
    bool RightClick = false;

    // Intro.
    bool IntroSkippable = false;  // false on the very first start of the game
    bool IntroTimed = false;
    std::uint32_t IntroStart = 0;
    std::int32_t IntroFade = 0;  // 0..255
    std::uint32_t IntroFadeDone = 0;
    // Set by the intro's drawing: the last title piece is revealed; the veil is complete and
    // the intro text begins to rise.
    std::uint32_t IntroRevealDone = 0;
    std::uint32_t IntroTextStart = 0;

    std::uint32_t MapEnterTime = 0;  // the drawing fades the map in from here
    std::uint32_t OutroStart = 0;

    // The room was opened to replay its stored best solution.
    bool ReplayMode = false;
    bool RoomHelpShown = false;
    bool SkMinimized = false;  // room "SK": its window is minimized

    // The frame timer's permission to run the tick; off while a tick runs itself once more.
    bool MayProcess = true;
};

// One line of the custom-room file chooser: a folder below "DATA\UserLevels\" or a ".usr" file.
struct TChooserEntry {
    std::string Name;  // UTF-8; ".." is the folder above
    bool Folder = false;
    friend bool operator==(const TChooserEntry&, const TChooserEntry&) = default;
};

// The game's own file chooser for custom rooms, drawn over the map.
struct FileChooserState {
    bool Open = false;
    std::string Folder;  // below the custom-room folder, parts joined by "/"; "" = that folder
    std::vector<TChooserEntry> Entries;
    std::int32_t Selected = 0;
    std::int32_t FirstShown = 0;  // first entry in the visible rows
};

// The world map's overlays.
struct MapScreenState {
    bool MapHelpShown = true;        // starts as the negation of IntroSkippable
    std::uint32_t CreditsStart = 0;  // 0 = credits closed
    std::int32_t SelectedMapRoom = -1;
    // Which spoken aside of the credits (1..19) has been played; index 0 unused.
    std::array<bool, 20> CreditsAsideSaid{};
    FileChooserState Chooser;
    // A message box over the map (a refused custom room, a file from the wrong folder); lines end
    // in CR LF; "" = none. OK, Enter or Esc closes it.
    std::string MessageText;
    // The pad's pointer: what is left of its motion below a pixel (1/256 px), and how many ticks
    // the d-pad has been held (it speeds up).
    std::int32_t PadRestX = 0;
    std::int32_t PadRestY = 0;
    std::int32_t PadDpadTicks = 0;
};

// ---------------------------------------------------------------------------------------------
// Moves

inline constexpr std::array<std::int32_t, 4> CaughtFrames = {6, 6, 6, 6};

// The per-room state of steps, slides and the attempt's outcome. The room position itself (ants,
// objects, StepCount, SolutionText, ReplayPos, SpareDrops) lives in RoomState.
struct MoveState {
    bool Busy = false;            // something slides or waits: no step may start
    bool ObjectsSliding = false;  // an object is still sliding
    std::int32_t SlideStep = 3;   // pixels per tick by which the shifts approach 0

    std::uint32_t RoomStartTime = 0;     // when the room was loaded
    std::uint32_t LastStepTime = 0;      // last step started or last replay character taken
    std::uint32_t LastActivityTime = 0;  // last action of the player (idle reminders)

    bool ReplayDouble = false;    // the character taken in this tick was a replayed "+"
    bool ReplayFinished = false;  // the replay ran out in this tick

    std::int32_t LeavesEaten = 0;  // arrow cells eaten by hero 4; never reset by a room load
    bool AntMoved = false;         // an ant changed square in the last step
    bool WalkerPushed = false;     // an object of kind 22 was moved by the last step
    bool AteThisStep = false;      // the last step ate a cell

    std::uint32_t SolvedTime = 0;  // 0 = not solved
    std::uint32_t LostTime = 0;    // 0 = not lost

    std::array<std::uint32_t, 4> IdleAnimStart{};  // by ant position

    // The room came from its room file, not from a saved game or solution.
    bool FreshStart = true;
};

// ---------------------------------------------------------------------------------------------
// Spoken lines (the dialog-line machinery keeps its timing here)

struct LineState {
    std::int32_t CurrentLine = -1;  // index of the line being spoken; -1 none
    bool LineIsUser = false;        // CurrentLine indexes UserSentences
    std::uint32_t LineStartTime = 0;
    std::uint32_t LineEndTime = 0;  // 0 while a line is spoken
    bool SpeechStarted = false;
    bool BunkersPending = false;  // the follow-up line of an idle reminder is due
    std::uint32_t IdleDelay = 25000;
    bool KeepSpeechOnce = false;  // the next speech stop leaves a spoken line alone

    // The finger chord: which of its seven keys are held, and whether it was answered since it
    // was last let go.
    std::array<bool, 7> ChordHeld{};
    bool ChordAnswered = false;

    // Room "Neporadek": the square object 6 stood on when its line 1448 began.
    std::int32_t RememberedX = -1;
    std::int32_t RememberedY = -1;
};

// ---------------------------------------------------------------------------------------------
// Rooms with behaviour of their own

// Room "LBB": the tongue of the creature and how much it has eaten.
struct LbbState {
    std::uint32_t TongueStart = 0;  // 0 = no tongue animation
    std::int32_t TongueColumn = 0;
    std::int32_t TongueAnt = -1;
    std::int32_t TongueObject = -1;
    std::int32_t LbbEndingCount = 0;
};

// Room "Noty": the melody played by its note objects.
struct NotyState {
    std::int32_t NoteIndex = 0;
    std::uint32_t LastNoteTime = 0;
};

// ---------------------------------------------------------------------------------------------
// Texts read at start-up that the rules use

struct StoryTexts {
    std::vector<std::string> IntroText;  // UTF-8 lines; walkers of kind 22 read it
    // The closing text, the credits (line 24 is the title the map swaps) and the map's legend;
    // bilingual lines.
    std::vector<std::string> OutroText;
    std::vector<std::string> CreditsText;
    std::vector<std::string> LegendText;
};

// ---------------------------------------------------------------------------------------------

struct GameState {
    TLanguageState language;
    RoomState room;
    ScreenState screen;
    MapScreenState map;
    MoveState moves;
    LineState lines;
    LbbState lbb;
    NotyState noty;
    StoryTexts texts;
    PresentationState presentation;
    InputMap input;    // which keys make which action
    UndoHistory undo;  // the room's undo and redo lists
    HintState hint;    // the hint asked for in the room
};

}  // namespace vorn
