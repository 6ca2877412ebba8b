#include "game/moves.h"

#include <cstddef>
#include <cstdlib>

#include "game/message_box.h"
#include "game/push_test.h"
#include "rooms/room_loader.h"

namespace vorn {

namespace {

TAnt* CurrentAntOf(RoomState& room) {
    if (room.CurrentAnt < 0 || static_cast<std::size_t>(room.CurrentAnt) >= room.Ants.size())
        return nullptr;
    return &room.Ants[static_cast<std::size_t>(room.CurrentAnt)];
}

int Opposite(int direction) {
    return (direction + 2) % 4;
}

void RecordGrabToggle(GameState& game) {
    if (Recording(game)) ToggleGrabMark(game.room);
}

// Room "LBB": the creature's tongue takes ants and drops left on its row.
void TongueTakes(GameState& game, TickContext& context) {
    RoomState& room = game.room;
    auto take = [&](std::int32_t column) {
        context.Speech().StopSpeech(game);
        context.Sound().PlayNamedWave(game, "Tongue");
        game.lbb.TongueStart = context.Now();
        game.lbb.TongueColumn = column;
    };
    for (std::size_t a = 0; a < room.Ants.size(); ++a) {
        TAnt& ant = room.Ants[a];
        if (ant.X < 11 && ant.Y == 6) {
            take(ant.X);
            game.lbb.TongueAnt = static_cast<std::int32_t>(a);
            ant.X = -10;
            ant.Y = -10;
        }
    }
    for (std::size_t j = 0; j < room.Objects.size(); ++j) {
        TObjekt& object = room.Objects[j];
        if (IsDropKind(object.Kind) && object.X < 11 && object.Y == 6) {
            take(object.X);
            game.lbb.TongueObject = static_cast<std::int32_t>(j);
            object.X = -10;
            object.Y = -10;
        }
    }
}

}  // namespace

char StepChar(int direction) {
    switch (direction) {
        case FacingUp:
            return MoveUp;
        case FacingRight:
            return MoveRight;
        case FacingDown:
            return MoveDown;
        default:
            return MoveLeft;
    }
}

char EatChar(int direction) {
    switch (direction) {
        case FacingUp:
            return EatUp;
        case FacingRight:
            return EatRight;
        case FacingDown:
            return EatDown;
        default:
            return EatLeft;
    }
}

int StepDirection(char move) {
    switch (move) {
        case MoveUp:
            return FacingUp;
        case MoveRight:
            return FacingRight;
        case MoveDown:
            return FacingDown;
        case MoveLeft:
            return FacingLeft;
        default:
            return -1;
    }
}

int EatDirection(char move) {
    switch (move) {
        case EatUp:
            return FacingUp;
        case EatRight:
            return FacingRight;
        case EatDown:
            return FacingDown;
        case EatLeft:
            return FacingLeft;
        default:
            return -1;
    }
}

bool RoomIs(const GameState& game, std::string_view code) {
    return CurrentCode(game.room) == code;
}

bool ReplayRunning(const GameState& game) {
    const RoomState& room = game.room;
    if (room.ReplayPos > 0 && static_cast<std::size_t>(room.ReplayPos) <= room.SolutionText.size())
        return true;
    return RoomIs(game, CodeTelocvicna);
}

bool Recording(const GameState& game) {
    return !ReplayRunning(game) && !game.moves.ReplayFinished;
}

bool LineSaid(const RoomState& room, std::size_t n) {
    return n < room.DialogLines.size() && (room.DialogLines[n].Said & 1) != 0;
}

void Record(GameState& game, char move) {
    if (Recording(game)) game.room.SolutionText.push_back(move);
}

void ToggleGrabMark(RoomState& room) {
    if (!room.SolutionText.empty() && room.SolutionText.back() == GrabMark)
        room.SolutionText.pop_back();
    else
        room.SolutionText.push_back(GrabMark);
}

void SetFacing(RoomState& room, int direction) {
    TAnt* ant = CurrentAntOf(room);
    if (!ant) return;
    const int facing = ant->Held >= 0 ? Opposite(direction) : direction;
    if (facing != ant->Facing) {
        ant->Facing = facing;
        ant->Held = -1;
    }
}

void GrabOrRelease(RoomState& room) {
    TAnt* ant = CurrentAntOf(room);
    if (!ant) return;
    if (ant->Held >= 0) {
        ant->Held = -1;
        return;
    }
    const int facing = ant->Facing & 3;
    const int x = ant->X + FacingDX[static_cast<std::size_t>(facing)];
    const int y = ant->Y + FacingDY[static_cast<std::size_t>(facing)];
    for (std::size_t j = room.Objects.size(); j-- > 0;) {
        const TObjekt& object = room.Objects[j];
        for (const TObjektCell& cell : object.Cells) {
            if (object.X + cell.DX == x && object.Y + cell.DY == y) {
                ant->Held = static_cast<std::int32_t>(j);
                return;
            }
        }
    }
}

bool RoomSolved(const RoomState& room) {
    for (int x = 0; x < room.RoomWidth; ++x) {
        for (int y = 0; y < room.RoomHeight; ++y) {
            if (room.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] !=
                SquareLiftZone)
                continue;
            bool covered = false;
            for (const TObjekt& object : room.Objects) {
                if (!IsDropKind(object.Kind)) continue;
                for (const TObjektCell& cell : object.Cells) {
                    if (object.X + cell.DX == x && object.Y + cell.DY == y) {
                        covered = true;
                        break;
                    }
                }
                if (covered) break;
            }
            if (!covered) return false;
        }
    }
    return true;
}

bool NoAntCaught(const RoomState& room) {
    for (const TAnt& ant : room.Ants) {
        if (ant.AnimFlags & AnimCaught) return false;
    }
    return true;
}

void CatchAnt(GameState& game, TickContext& context, std::int32_t index, bool react) {
    if (index < 0 || static_cast<std::size_t>(index) >= game.room.Ants.size()) return;
    TAnt& ant = game.room.Ants[static_cast<std::size_t>(index)];
    ant.AnimFlags |= AnimCaught;
    ant.Frame = 0;
    if (react) context.Dialog().CryOut(game, context, index);
}

void CatchCheck(GameState& game, TickContext& context) {
    RoomState& room = game.room;
    if (RoomIs(game, CodeLbb) && LineSaid(room, 33)) {
        CatchAnt(game, context, 2, false);
        return;
    }
    for (std::size_t j = 0; j < room.Objects.size(); ++j) {
        if (room.Objects[j].Kind != KindCatcher) continue;
        for (std::size_t c = 0; c < room.Objects[j].Cells.size(); ++c) {
            const TObjekt& object = room.Objects[j];
            const int cx = object.X + object.Cells[c].DX;
            const int cy = object.Y + object.Cells[c].DY;
            for (std::size_t a = 0; a < room.Ants.size(); ++a) {
                const TAnt& ant = room.Ants[a];
                if (ant.Hero == HeroGorandic) continue;
                if (std::abs(ant.X - cx) + std::abs(ant.Y - cy) <= 1)
                    CatchAnt(game, context, static_cast<std::int32_t>(a), true);
            }
        }
    }
}

namespace {

// Draws frames until more than limit milliseconds have passed. A clock that never moves (a
// headless one nobody advances) cannot hold the tick here for ever.
void SpreadPause(GameState& game, TickContext& context, std::uint32_t limit) {
    const std::uint32_t start = context.Now();
    for (int frames = 0; frames < 10000; ++frames) {
        context.Draw().DrawPauseFrame(game, context);
        if (context.Now() - start > limit) return;
    }
}

bool NextTo(const TObjekt& a, const TObjekt& b) {
    return (std::abs(a.X - b.X) <= 1 && a.Y == b.Y) || (std::abs(a.Y - b.Y) <= 1 && a.X == b.X);
}

}  // namespace

namespace {

// The first fire (in index order) next to something that burns, and that thing.
bool NextToBurn(const RoomState& room, std::size_t& burning) {
    for (std::size_t i = 0; i < room.Objects.size(); ++i) {
        if (room.Objects[i].Kind != KindFire) continue;
        for (std::size_t j = 0; j < room.Objects.size(); ++j) {
            const std::int16_t kind = room.Objects[j].Kind;
            if (kind != KindDrop && kind != KindBurnable && kind != KindCatcher) continue;
            if (NextTo(room.Objects[i], room.Objects[j])) {
                burning = j;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool ChainReaction(GameState& game, TickContext& context) {
    RoomState& room = game.room;
    bool spread = false;
    // Wave by wave: after each object that catches fire the search starts again from the first
    // fire, so the new fire spreads before the rest of the old wave. (Searching again from the
    // start after each fire is the same as going on with the search, which then finds nothing.)
    std::size_t j = 0;
    while (NextToBurn(room, j)) {
        spread = true;
        if (room.Objects[j].Kind == KindDrop) {
            room.SpareDrops -= 1;
            if (room.SpareDrops < 0) {
                game.moves.LostTime = context.Now();
                context.Dialog().Regret(game, context);
            }
        }
        context.Sound().PlayPlop(game);
        TObjekt& caught = room.Objects[j];
        caught.Kind = KindFire;
        caught.LastFrame = 7;
        caught.Frame = context.random.Random(7);
        game.moves.Busy = true;
        const bool fast = ReplayRunning(game) || game.moves.ReplayFinished;
        SpreadPause(game, context, fast ? 50 : 150);
    }
    return spread;
}

void WalkersStep(GameState& game, TickContext& context) {
    (void)context;
    RoomState& room = game.room;
    // The walkers' direction comes from the intro text as one string, CR LF after each line.
    std::string text;
    for (const std::string& line : game.texts.IntroText) {
        text += line;
        text += "\r\n";
    }
    const int c = text.empty() ? 0
                               : static_cast<unsigned char>(
                                     text[static_cast<std::size_t>(room.StepCount) % text.size()]);
    // The ant at position 1 steers them; a room with one ant uses that one.
    int antX = 0, antY = 0;
    if (!room.Ants.empty()) {
        const TAnt& ant = room.Ants[room.Ants.size() > 1 ? 1 : 0];
        antX = ant.X;
        antY = ant.Y;
    }
    static constexpr int WalkDX[4] = {1, -1, 0, 0};  // right, left, down, up
    static constexpr int WalkDY[4] = {0, 0, 1, -1};
    for (std::size_t j = 0; j < room.Objects.size(); ++j) {
        if (room.Objects[j].Kind != KindWalker) continue;
        int d = (room.StepCount + c + antX + 2 * antY) % 4;
        if (d < 0) d += 4;
        const int dx = WalkDX[d];
        const int dy = WalkDY[d];
        const int tx = room.Objects[j].X + dx;
        const int ty = room.Objects[j].Y + dy;
        if (PushTest(room, PushFreeSquare, tx, ty, dx, dy, 0, true, true)) {
            room.Objects[j].X = static_cast<std::int16_t>(tx);
            room.Objects[j].Y = static_cast<std::int16_t>(ty);
        }
    }
    ClearAllScratch(room);
}

void CollapseAntCycle(RoomState& room) {
    const std::size_t n = room.Ants.size();
    if (n == 0 || room.SolutionText.size() < n) return;
    for (std::size_t k = room.SolutionText.size() - n; k < room.SolutionText.size(); ++k) {
        if (room.SolutionText[k] != NextAntMark) return;
    }
    room.SolutionText.resize(room.SolutionText.size() - n);
}

namespace {

void SelectNext(GameState& game, TickContext& context, bool forward) {
    RoomState& room = game.room;
    game.moves.LastActivityTime = context.Now();
    TAnt* old = CurrentAntOf(room);
    if (old) old->Held = -1;
    const auto count = static_cast<std::int32_t>(room.Ants.size());
    room.CurrentAnt =
        forward ? (room.CurrentAnt + 1) % count : (room.CurrentAnt + count - 1) % count;
    room.Ants[static_cast<std::size_t>(room.CurrentAnt)].Held = -1;
}

void RecordNextAnt(GameState& game) {
    if (!Recording(game)) return;
    game.room.SolutionText.push_back(NextAntMark);
    CollapseAntCycle(game.room);
}

}  // namespace

void NextAnt(GameState& game, TickContext& context) {
    if (game.room.Ants.size() < 2) return;
    SelectNext(game, context, true);
    RecordNextAnt(game);
}

void PreviousAnt(GameState& game, TickContext& context) {
    if (game.room.Ants.size() < 2) return;
    SelectNext(game, context, false);
    // Replays know only "next ant": going back is going round all but one.
    for (std::size_t k = 0; k + 1 < game.room.Ants.size(); ++k) RecordNextAnt(game);
}

void ReplayGrabMark(GameState& game) {
    TAnt* ant = CurrentAntOf(game.room);
    if (!ant || game.moves.Busy) return;
    if (ant->Hero == HeroPirk || ant->Hero == HeroGorandic) GrabOrRelease(game.room);
}

std::string RoomCompanionPath(const GameState& game, std::string_view extension) {
    const std::string_view code = CurrentCode(game.room);
    if (game.room.IsUserRoom) return StripExtension(code) + std::string(extension);
    return "DATA\\LEVELS\\" + std::string(code) + std::string(extension);
}

void RecordSolvedRoom(GameState& game, TickContext& context) {
    RoomState& room = game.room;
    if (room.CurrentRoom < 0 || static_cast<std::size_t>(room.CurrentRoom) >= room.Rooms.size())
        return;
    TMistnost& entry = room.Rooms[static_cast<std::size_t>(room.CurrentRoom)];
    // The solution first: a best count stored without its solution could never be replayed.
    if (!context.files.WriteLine(RoomCompanionPath(game, ".sol"), room.SolutionText)) {
        ShowSaveFailure(game, context.files.LastWriteError());
        return;
    }
    entry.BestSteps = room.StepCount;
    context.Progress().SaveProgress(game);
}

namespace {

void StepToward(GameState& game, TickContext& context, int direction, bool eat, bool spaceHeld) {
    RoomState& room = game.room;
    MoveState& moves = game.moves;
    TAnt* antPtr = CurrentAntOf(room);
    if (!antPtr) return;
    const std::size_t antIndex = static_cast<std::size_t>(room.CurrentAnt);
    const std::uint32_t now = context.Now();
    const int dx = FacingDX[static_cast<std::size_t>(direction)];
    const int dy = FacingDY[static_cast<std::size_t>(direction)];
    const std::int32_t hero = antPtr->Hero;
    const bool grabber = hero == HeroPirk || hero == HeroGorandic;

    moves.LastStepTime = now;
    moves.LastActivityTime = now;
    // These describe the last step only.
    moves.AntMoved = false;
    moves.WalkerPushed = false;

    if (!ReplayRunning(game) && spaceHeld && grabber) {
        GrabOrRelease(room);
        if (room.Ants[antIndex].Held >= 0) RecordGrabToggle(game);
    }
    if (!eat) Record(game, StepChar(direction));

    const int oldFacing = room.Ants[antIndex].Facing;
    SetFacing(room, direction);
    const int antX = room.Ants[antIndex].X;
    const int antY = room.Ants[antIndex].Y;
    const int sx = antX + dx;
    const int sy = antY + dy;

    bool mayMove = InsideRoom(room, sx, sy);
    // Gorandic turns on the spot; he moves in the same step only onto a free square.
    if (mayMove && hero == HeroGorandic && room.Ants[antIndex].Facing != oldFacing)
        mayMove = PushTest(room, PushFreeSquare, sx, sy, dx, dy, -1, true, true);
    if (mayMove) {
        mayMove = PushTest(room, hero, sx, sy, dx, dy, -1, true, true) ||
                  (hero == HeroPirk && room.Ants[antIndex].Held >= 0 &&
                   PushTest(room, PushWallsAndAnts, sx, sy, dx, dy, -1, false, true));
    }
    if (mayMove) {
        bool antGoes = true;
        if (grabber && room.Ants[antIndex].Held >= 0) {
            const int pullMode = hero == HeroGorandic ? HeroGorandic : HeroZob;
            const bool pulled =
                PushTest(room, pullMode, antX - dx, antY - dy, dx, dy, -1, false, true);
            if (!pulled || AnyTouchedNotMoving(room)) {
                ClearAllScratch(room);
                antGoes = false;
            }
        }
        bool objectMoved = false;
        for (TObjekt& object : room.Objects) {
            if (!object.Moving) continue;
            object.X = static_cast<std::int16_t>(object.X + dx);
            object.Y = static_cast<std::int16_t>(object.Y + dy);
            object.ShiftX = -32 * dx;
            object.ShiftY = -32 * dy;
            ClearScratch(object);
            if (object.Kind == KindWalker) moves.WalkerPushed = true;
            objectMoved = true;
        }
        if (!objectMoved) room.Ants[antIndex].Held = -1;
        SetFacing(room, direction);
        if (antGoes) {
            TAnt& ant = room.Ants[antIndex];
            ant.X = sx;
            ant.Y = sy;
            ant.ShiftX = -32 * dx;
            ant.ShiftY = -32 * dy;
            moves.AntMoved = true;
            if (objectMoved)
                context.Sound().PlayMove(game);
            else
                context.Sound().PlayStep(game);
            room.StepCount += 1;
            CatchCheck(game, context);

            if (!RoomIs(game, CodeLbb) && RoomSolved(room) && NoAntCaught(room)) {
                moves.SolvedTime = now;
                const bool played = !ReplayRunning(game) && !moves.ReplayFinished;
                const std::int32_t best =
                    room.CurrentRoom >= 0 &&
                            static_cast<std::size_t>(room.CurrentRoom) < room.Rooms.size()
                        ? room.Rooms[static_cast<std::size_t>(room.CurrentRoom)].BestSteps
                        : 0;
                if (played)
                    context.Dialog().Cheer(game, context, room.StepCount < best && best > 0);
                if ((best >= room.StepCount || best == 0) &&
                    (played || RoomIs(game, CodeTelocvicna)))
                    RecordSolvedRoom(game, context);
            }
            if (RoomIs(game, CodeLbb)) TongueTakes(game, context);
        }
    }

    SetFacing(room, direction);
    if (!ReplayRunning(game) && spaceHeld && grabber && room.Ants[antIndex].Held >= 0) {
        room.Ants[antIndex].Held = -1;
        RecordGrabToggle(game);
    }
    // The push test's marks mean nothing once the step is over.
    ClearAllScratch(room);
}

}  // namespace

void StepAnt(GameState& game, TickContext& context, int direction, bool spaceHeld) {
    if (direction < 0 || direction > 3) return;
    StepToward(game, context, direction, false, spaceHeld);
}

void EatStep(GameState& game, TickContext& context, int direction, bool spaceHeld) {
    if (direction < 0 || direction > 3) return;
    RoomState& room = game.room;
    const TAnt* ant = CurrentAntOf(room);
    if (!ant) return;
    Record(game, EatChar(direction));
    const int sx = ant->X + FacingDX[static_cast<std::size_t>(direction)];
    const int sy = ant->Y + FacingDY[static_cast<std::size_t>(direction)];
    for (TObjekt& object : room.Objects) {
        for (std::size_t c = 0; c < object.Cells.size();) {
            const TObjektCell& cell = object.Cells[c];
            if (object.X + cell.DX == sx && object.Y + cell.DY == sy && cell.Arrow >= ArrowUp &&
                cell.Arrow <= ArrowLeft) {
                // The crunch marks the chain first, so the step that follows sounds fast too.
                game.moves.AteThisStep = true;
                context.Sound().PlayCrunch(game);
                game.moves.LeavesEaten += 1;
                object.Cells.erase(object.Cells.begin() + static_cast<std::ptrdiff_t>(c));
            } else {
                ++c;
            }
        }
    }
    StepToward(game, context, direction, true, spaceHeld);
}

}  // namespace vorn
