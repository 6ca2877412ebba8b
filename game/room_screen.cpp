// The room screen's part of the tick, in its fixed order.
#include <cstddef>
#include <string>

#include "game/hint.h"
#include "game/message_box.h"
#include "game/moves.h"
#include "game/room_entry.h"
#include "game/room_layout.h"
#include "game/tick.h"
#include "game/undo.h"
#include "platform/key_codes.h"
#include "rules/path_search.h"

namespace vorn {

namespace {

bool Clicked(const GameState& game, const TRect& button) {
    return game.screen.LeftClick && Contains(button, game.screen.PointerX, game.screen.PointerY);
}

// The buttons of "SK" are given relative to the board's corner, so the pointer is shifted first:
// with the board's left at 100, a pointer at x 560 counts as 460 and lies within SkMinimizeRect's
// 454 to 469.
bool ClickedOnBoard(const GameState& game, const TRect& button) {
    return game.screen.LeftClick && Contains(button, game.screen.PointerX - BoardLeft(game.room),
                                             game.screen.PointerY - BoardTop(game.room));
}

bool ShiftHeld(const GameState& game, const TKit& kit) {
    return Held(kit, game.input, Action::Modifier);
}

bool Pressed(const GameState& game, const TKit& kit, Action action) {
    return Released(kit, game.input, action);
}

bool InRoomPlaying(const GameState& game) {
    return game.screen.GameScreen == Screen::Room;
}

// Slides a shift toward 0 by step; true when it was still sliding.
bool Slide(std::int32_t& shift, std::int32_t step) {
    // The call that brings the shift to 0 still returns true, and only the next returns false;
    // AnimateAnts uses this to see an arrival. The step must be positive. From 32 by 3 it goes 29,
    // 26 and on down to 2, then straight to 0, eleven calls in all.
    if (shift == 0) return false;
    if (shift < step && shift > -step)
        shift = 0;
    else
        shift += shift > 0 ? -step : step;
    return true;
}

std::int32_t FloorDiv(std::int32_t a, std::int32_t b) {
    // Division in C++ cuts toward 0, which would put a pointer one pixel left of the board on
    // square 0. Here -1 by 32 gives -1, and -32 also gives -1 because it leaves no remainder.
    std::int32_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

void StopHelpClip(GameState& game, TickContext& context) {
    if (game.room.IsUserRoom) return;
    if (context.Speech().PlayingClip(game).find("AntHelp") != std::string::npos)
        context.Speech().StopSpeech(game);
}

bool SpecialRoomForFiles(const GameState& game) {
    return RoomIs(game, CodeTelocvicna) || RoomIs(game, CodeGoodbye);
}

void AbortStep(GameState& game, TickContext& context) {
    TKit& kit = context.kit;
    // While the help is shown Back does not leave the room; RoomScreenTick closes the help with it
    // after this step.
    bool abort = (Pressed(game, kit, Action::Back) && !game.screen.RoomHelpShown) ||
                 Clicked(game, AbortButtonRect);
    if (RoomIs(game, CodeSk))
        abort = abort || ClickedOnBoard(game, game.screen.SkMinimized ? SkCloseMinimizedRect
                                                                      : SkCloseOpenRect);
    if (!abort) return;
    // These endings cannot be aborted; LostAndEndingSteps leads out of them.
    if ((RoomIs(game, CodeLbb) && game.lbb.LbbEndingCount >= 6) || RoomIs(game, CodeGoodbye))
        return;
    if (RoomIs(game, CodeTelocvicna)) {
        // Leaving the demonstration counts as having seen it.
        game.room.Rooms[static_cast<std::size_t>(game.room.CurrentRoom)].BestSteps = 67;
        context.Progress().SaveProgress(game);
    }
    game.room.SolutionText.clear();
    game.room.ReplayPos = 0;
    LeaveRoomForMap(game, context);
    ClickSound(game, context);
}

void FileKeysStep(GameState& game, TickContext& context) {
    TKit& kit = context.kit;
    MoveState& moves = game.moves;
    const bool solved = moves.SolvedTime != 0;

    // Save.
    if ((Pressed(game, kit, Action::Save) || Clicked(game, SaveButtonRect)) &&
        !ReplayRunning(game) && !moves.ReplayFinished && !solved && !SpecialRoomForFiles(game) &&
        NoAntCaught(game.room) && !game.room.SolutionText.empty() &&
        game.room.SolutionText.back() != SaveMark) {
        ClickSound(game, context);
        // The mark goes in before the write so that it is in the file too. As long as it is the
        // last character, it also blocks a second save.
        game.room.SolutionText.push_back(SaveMark);
        if (!SaveMoves(game, context, RoomCompanionPath(game, ".sav"))) {
            // Nothing was saved: no mark, so the player may try again once there is room.
            game.room.SolutionText.pop_back();
            ShowSaveFailure(game, context.files.LastWriteError());
        }
    }
    // Replay the best solution.
    if (Pressed(game, kit, Action::ReplayBest) && !solved && !SpecialRoomForFiles(game)) {
        const std::string path = RoomCompanionPath(game, ".sol");
        if (context.files.Exists(path)) {
            game.screen.ReplayMode = !RoomIs(game, CodeLbb);
            ReloadRoom(game, context);
            LoadMoves(game, context, path);
        }
    }
    // Load the saved game: replayed fast, then the player carries on from it.
    if ((Pressed(game, kit, Action::Load) || Clicked(game, LoadButtonRect)) &&
        moves.SolvedTime == 0 && !SpecialRoomForFiles(game)) {
        const std::string path = RoomCompanionPath(game, ".sav");
        // The moves are read only if the reload worked, so a saved game is not replayed on the old
        // model.
        if (context.files.Exists(path) && ReloadRoomAsUndoEntry(game, context))
            LoadMoves(game, context, path);
    }
    // Restart.
    if ((Pressed(game, kit, Action::Restart) || Clicked(game, RestartButtonRect)) &&
        !SpecialRoomForFiles(game) && moves.SolvedTime == 0) {
        ClickSound(game, context);
        ReloadRoomAsUndoEntry(game, context);
    }
}

void SkWindowStep(GameState& game, TickContext& context) {
    if (!RoomIs(game, CodeSk) || !game.screen.LeftClick) return;
    if (!game.screen.SkMinimized && ClickedOnBoard(game, SkMinimizeRect)) {
        game.screen.SkMinimized = true;
        context.Sound().PlayMove(game);
    } else if (game.screen.SkMinimized && ClickedOnBoard(game, SkRestoreRect)) {
        game.screen.SkMinimized = false;
        context.Sound().PlayMove(game);
    }
}

// A lost room is not among them: it stays lost until the player undoes or restarts.
void LostAndEndingSteps(GameState& game, TickContext& context) {
    const std::uint32_t now = context.Now();
    const bool lbb = RoomIs(game, CodeLbb);
    // A LineEndTime of 0 means there is no end to count from. The differences below are unsigned,
    // so they stay right when the clock wraps round past 0.
    const bool lastLineOver = game.lines.CurrentLine < 0 && game.lines.LineEndTime != 0;

    if (lbb && LineSaid(game.room, 34) && lastLineOver && now - game.lines.LineEndTime > 2500) {
        context.Speech().StopSpeech(game);
        game.screen.GameScreen = Screen::Outro;
        game.screen.OutroStart = now;
        context.Music().OutroStyle(game);
        return;
    }
    if (RoomIs(game, CodeGoodbye) && LineSaid(game.room, 8) && lastLineOver &&
        now - game.lines.LineEndTime > 1500) {
        game.room.Rooms[static_cast<std::size_t>(game.room.CurrentRoom)].BestSteps = 1;
        context.Progress().SaveProgress(game);
        context.Speech().StopSpeech(game);
        game.screen.GameScreen = Screen::WorldMap;
        game.screen.MapEnterTime = now;
        context.Music().LeaveRoom(game, CurrentCode(game.room));
        game.map.MapHelpShown = false;
        game.map.CreditsStart = now;
        game.screen.LeftClick = game.screen.RightClick = false;
    }
}

void SolvedStep(GameState& game, TickContext& context) {
    MoveState& moves = game.moves;
    // Busy keeps MoveStep, which runs later in the tick, from taking moves. A negative SpareDrops
    // blocks them in the same way even though the room is not solved.
    if (moves.SolvedTime != 0 || game.room.SpareDrops < 0) moves.Busy = true;
    if (moves.SolvedTime == 0) return;
    const std::uint32_t now = context.Now();
    // Nobody is sent to the map in the middle of speech. After it a replay leaves by itself once
    // more than 3000 ms have passed since the solution; a player's game waits 1500 ms and then for
    // a key or click.
    if (context.Speech().SpeechPlaying(game)) return;
    if (game.screen.ReplayMode) {
        if (now - moves.SolvedTime > 3000) LeaveRoomForMap(game, context);
    } else if (now - moves.SolvedTime > 1500) {
        if (AnyKeyReleased(context.kit) || game.screen.LeftClick || game.screen.RightClick)
            LeaveRoomForMap(game, context);
    }
}

// The square under the pointer, or (-1, -1) off the board.
void PointerSquare(const GameState& game, std::int32_t& x, std::int32_t& y) {
    // Nothing is clamped. Squares are 32 pixels wide, so with the board's left at 100 a pointer at
    // 99 gives -1 and one at 164 gives 2, and a pointer to the right of the board gives a number
    // past its width.
    x = FloorDiv(game.screen.PointerX - BoardLeft(game.room), 32);
    y = FloorDiv(game.screen.PointerY - BoardTop(game.room), 32);
}

void SelectByClick(GameState& game, TickContext& context) {
    RoomState& room = game.room;
    std::int32_t sx = 0, sy = 0;
    PointerSquare(game, sx, sy);
    const std::int32_t px = game.screen.PointerX;
    const std::int32_t py = game.screen.PointerY;
    for (std::size_t i = 0; i < room.Ants.size(); ++i) {
        const TAnt& ant = room.Ants[i];
        const auto pos = static_cast<std::int32_t>(i);
        const bool onSquare = ant.X == sx && ant.Y == sy;
        const bool onPortrait = OnPortrait(pos, px, py);
        if (!onSquare && !onPortrait) continue;
        // The selection moves on through NextAnt until it reaches the clicked ant. The guard
        // allows as many calls as there are ants, so the loop ends even if NextAnt does not stop
        // at this one.
        for (std::size_t guard = 0; room.CurrentAnt != pos && guard < room.Ants.size(); ++guard)
            NextAnt(game, context);
        const LineState& lines = game.lines;
        if (lines.CurrentLine < 0 && !ReplayRunning(game) &&
            context.Now() - lines.LineEndTime > 2000)
            context.Dialog().AnswerSelection(game, context, pos);
        return;
    }
}

}  // namespace

void UpdateSlideStep(GameState& game, TickContext& context) {
    MoveState& moves = game.moves;
    // The step also sets the pace in MoveStep. Play and the demonstration slide by 3; another
    // replay goes by 64, which ends a shift of 32 in one call, or by 1 while the modifier is held,
    // which slows it down.
    moves.SlideStep = 3;
    if (ReplayRunning(game) && !RoomIs(game, CodeTelocvicna))
        moves.SlideStep = ShiftHeld(game, context.kit) ? 1 : 64;
}

void AnimateObjects(GameState& game, TickContext& context) {
    MoveState& moves = game.moves;
    const bool frameTick = game.screen.TickCounter == 0;
    for (TObjekt& object : game.room.Objects) {
        if (frameTick && object.LastFrame > 0) {
            object.Frame += 1;
            if (object.Frame > object.LastFrame) object.Frame = 0;
        }
    }
    context.Script().TalkingPictures(game, context);
    for (TObjekt& object : game.room.Objects) {
        // Both slides are called before the test, since a call inside the || would leave ShiftY
        // unmoved whenever ShiftX still slides.
        const bool slidX = Slide(object.ShiftX, moves.SlideStep);
        const bool slidY = Slide(object.ShiftY, moves.SlideStep);
        if (slidX || slidY) {
            moves.Busy = true;
            // Read by AnimateAnts in the same tick, which is why the objects are moved first.
            moves.ObjectsSliding = true;
            // The gramophone shows its quiet picture while it slides.
            if (object.Kind == 118) object.Kind = 10;
        }
    }
}

void AnimateAnts(GameState& game, TickContext& context) {
    MoveState& moves = game.moves;
    RoomState& room = game.room;
    const std::uint32_t now = context.Now();
    for (std::size_t i = 0; i < room.Ants.size(); ++i) {
        TAnt& ant = room.Ants[i];
        // An ant's idle animation starts by a chance of about 1 in 250 a tick, once enough time
        // has passed: more than 15000 ms for ant 0, 11250 for ant 1, 7500 for ant 2. The random
        // number is drawn before the time is tested, so swapping the tests would change how many
        // are drawn.
        if (i < moves.IdleAnimStart.size() && context.random.Random(250) == 0 &&
            now + static_cast<std::uint32_t>(i) * 3750u - moves.IdleAnimStart[i] > 15000)
            moves.IdleAnimStart[i] = now;
        const bool slidX = Slide(ant.ShiftX, moves.SlideStep);
        const bool slidY = Slide(ant.ShiftY, moves.SlideStep);
        if (slidX || slidY) {
            moves.Busy = true;
            // The fire catches once the ant has arrived.
            if ((slidX && ant.ShiftX == 0) || (slidY && ant.ShiftY == 0))
                ChainReaction(game, context);
        }
        TAnt& caught = room.Ants[i];
        // The animation of a caught ant waits until it stands still and no object has slid in this
        // tick.
        if ((caught.AnimFlags & AnimCaught) && caught.ShiftX == 0 && caught.ShiftY == 0 &&
            !moves.ObjectsSliding) {
            moves.Busy = true;
            if (game.screen.TickCounter == 0 && moves.LostTime == 0) {
                caught.Frame += 1;
                // An ant beyond the table uses its last entry. If that entry is 10, the frame that
                // reaches 11 loses the room.
                const std::size_t pos = i < CaughtFrames.size() ? i : CaughtFrames.size() - 1;
                if (caught.Frame > CaughtFrames[pos]) moves.LostTime = now;
            }
        }
    }
}

void WalkObjects(GameState& game) {
    MoveState& moves = game.moves;
    // AntMoved stays set while the room is busy, so the walk is put off to a quiet tick and not
    // lost.
    if (!moves.AntMoved || moves.WalkerPushed || moves.Busy) return;
    // One walk for each step of an ant.
    moves.AntMoved = false;
    WalkersStep(game);
}

void MoveStep(GameState& game, TickContext& context) {
    RoomState& room = game.room;
    MoveState& moves = game.moves;
    TKit& kit = context.kit;
    const std::uint32_t now = context.Now();

    if (!moves.Busy) moves.AteThisStep = false;
    if (RoomIs(game, CodeLbb) && LineSaid(room, 33) && NoAntCaught(room)) CatchCheck(game, context);
    // Cleared here and set again below when the text runs out, so it lasts until the next
    // MoveStep; FileKeysStep, which runs earlier in the tick, refuses to save on it.
    moves.ReplayFinished = false;

    const bool replaying = ReplayRunning(game);
    const std::uint32_t settle = replaying ? 250 : 750;
    // Larger slides allow a shorter wait: a step of 3 gives 166 ms, 64 gives 7 and 1 gives 500.
    // The max guards against dividing by 0.
    const std::uint32_t pace = static_cast<std::uint32_t>(500 / std::max(1, moves.SlideStep));
    if (!moves.Busy && now - moves.RoomStartTime > settle &&
        (now - moves.LastStepTime > pace || (moves.ReplayDouble && replaying))) {
        bool take = true;
        if (RoomIs(game, CodeTelocvicna)) {
            // The demonstration waits for its commentary, part by part; without any lines (no
            // dialog file beside the room) there is nothing to wait for and it plays straight on.
            const std::int32_t pos = room.ReplayPos;
            take = room.DialogLines.empty() ||
                   (game.lines.CurrentLine < 0 &&
                    ((pos <= 11 && LineSaid(room, 24)) || (pos <= 28 && LineSaid(room, 27)) ||
                     (pos <= 42 && LineSaid(room, 29)) || (pos <= 67 && LineSaid(room, 36)) ||
                     LineSaid(room, 38)));
        }
        if (take) {
            const bool space = Held(kit, game.input, Action::Hold);
            std::optional<Move> move;
            if (replaying) {
                const std::int32_t pos = room.ReplayPos;
                // ReplayPos counts from 1, so position 1 reads character 0. A character that
                // stands for no move leaves move empty, but the position still goes on below.
                if (pos >= 1 && static_cast<std::size_t>(pos) <= room.SolutionText.size())
                    move = MoveOfChar(room.SolutionText[static_cast<std::size_t>(pos - 1)]);
                if (move) move->SpaceHeld = space;
            } else {
                const bool harro =
                    static_cast<std::size_t>(room.CurrentAnt) < room.Ants.size() &&
                    room.Ants[static_cast<std::size_t>(room.CurrentAnt)].Hero == Hero::Harro;
                move = RoomMoveOf(kit, game.input, harro);
                if (!move) move = TakeHintMove(game);
            }
            moves.ReplayDouble = move && move->Kind == MoveKind::Grab;
            if (move) NoteStepForUndo(game);

            if (replaying) {
                // Advanced before the move is played. At the end of a text of 3 characters the
                // position goes to 4 and then to 0; the last move is still played below, as it was
                // read already.
                room.ReplayPos += 1;
                moves.LastStepTime = now;
                if (static_cast<std::size_t>(room.ReplayPos) > room.SolutionText.size()) {
                    room.ReplayPos = 0;
                    moves.ReplayFinished = true;
                    context.Speech().StopSpeech(game);
                }
            }
            if (move && move->Kind == MoveKind::Grab)
                ReplayGrabMark(game, context);
            else if (move)
                PlayMove(game, context, *move);
        }
    }

    if (moves.Busy) return;
    const bool demo = RoomIs(game, CodeTelocvicna);
    if (Pressed(game, kit, Action::NextAnt) && ShiftHeld(game, kit) && !ReplayRunning(game) &&
        !demo) {
        NoteStepForUndo(game);
        PreviousAnt(game, context);
    }
    if (game.screen.LeftClick && !ReplayRunning(game) && !demo) {
        NoteStepForUndo(game);
        moves.LastActivityTime = now;
        bool routeFound = false;
        if (static_cast<std::size_t>(room.CurrentAnt) < room.Ants.size()) {
            TAnt& ant = room.Ants[static_cast<std::size_t>(room.CurrentAnt)];
            // The walk is made with nothing held, so the object is let go first; while recording,
            // the text gets the mark that a replay needs to let go as well.
            if (ant.Held >= 0) {
                if (Recording(game)) ToggleGrabMark(room.SolutionText);
                ant.Held = -1;
            }
            std::int32_t tx = 0, ty = 0;
            PointerSquare(game, tx, ty);
            // An ant the tongue of "LBB" took stands nowhere and walks nowhere.
            routeFound =
                InsideRoom(room, ant.X, ant.Y) && FindPath(room, context.random, ant.X, ant.Y, tx,
                                                           ty, ant.Hero, game.lines.KeepSpeechOnce);
        }
        if (!routeFound && room.Ants.size() > 1) SelectByClick(game, context);
    }
}

void RoomScreenTick(GameState& game, TickContext& context) {
    TKit& kit = context.kit;
    MoveState& moves = game.moves;

    context.Dialog().FingerChord(game, context);
    context.Shell().HandleVolumeKeys(game, context);
    if (RoomMessageTick(game, context)) return;

    if (Pressed(game, kit, Action::Help)) {
        ClickSound(game, context);
        game.screen.RoomHelpShown = !game.screen.RoomHelpShown;
        if (!game.screen.RoomHelpShown) StopHelpClip(game, context);
    }
    // Comes before Back closes the help below: in the other order the same key would close the
    // help and then leave the room.
    AbortStep(game, context);
    if (!InRoomPlaying(game)) return;
    if (Pressed(game, kit, Action::Back)) {
        ClickSound(game, context);
        if (game.screen.RoomHelpShown) {
            game.screen.RoomHelpShown = false;
            StopHelpClip(game, context);
        }
    }
    FileKeysStep(game, context);
    UndoKeysStep(game, context);
    if (Pressed(game, kit, Action::NextMusic)) NextMusicPiece(game, context);
    if (Pressed(game, kit, Action::Language)) ToggleLanguage(game, context);
    SkWindowStep(game, context);

    // Both flags are built afresh here: the steps below set them, and WalkObjects and MoveStep
    // then read Busy, so the order of the calls counts.
    moves.Busy = false;
    moves.ObjectsSliding = false;
    if (RoomIs(game, CodeGoodbye) ||
        (RoomIs(game, CodeLbb) && (game.lbb.TongueStart != 0 || game.lbb.LbbEndingCount > 5)) ||
        game.screen.SkMinimized)
        moves.Busy = true;

    if (RoomIs(game, CodeNoty)) context.Script().NotyMelody(game, context);
    // Comes before the slides, which use SlideStep, and after the key steps, as those may have
    // started a replay.
    UpdateSlideStep(game, context);
    AnimateObjects(game, context);
    AnimateAnts(game, context);
    WalkObjects(game);

    LostAndEndingSteps(game, context);
    if (!InRoomPlaying(game)) return;
    SolvedStep(game, context);
    if (!InRoomPlaying(game)) return;

    context.Dialog().RoomLines(game, context);
    WatchHint(game, context);
    // By now a slide, a caught ant's animation or a solved room has set Busy, so a new move starts
    // only when none of them is under way.
    MoveStep(game, context);
    HintStep(game, context);
    context.Dialog().IdleReminders(game, context);
}

}  // namespace vorn
