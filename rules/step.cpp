/*
 * Carries out one move of the player on a room and lets the room react. Step calls Act, which
 * passes the move to the matching helper; if the ant changed its square, the fire then spreads and
 * the walkers may take a turn. The push test answers through work flags on the objects, which
 * StepToward reads to shift them, so successive tests share that state and it is cleared at the
 * end. StepResult gathers the events in the order they happen, and the move text grows only when
 * the rules ask for recording.
 */
#include "rules/step.h"

#include <cstddef>
#include <cstdlib>

#include "rooms/room_codes.h"
#include "rules/move_text.h"
#include "rules/push_test.h"

namespace vorn {

namespace {

TAnt* CurrentAntOf(RoomState& room) {
    if (room.CurrentAnt < 0 || static_cast<std::size_t>(room.CurrentAnt) >= room.Ants.size())
        return nullptr;
    return &room.Ants[static_cast<std::size_t>(room.CurrentAnt)];
}

bool IsGrabber(Hero hero) {
    return hero == Hero::Pirk || hero == Hero::Gorandic;
}

StepEvent SoundEvent(Effect effect) {
    StepEvent event;
    event.Kind = EventKind::Sound;
    event.Sound = effect;
    return event;
}

void Record(RoomState& room, const StepRules& rules, char move) {
    if (rules.Record) room.SolutionText.push_back(move);
}

void RecordGrabToggle(RoomState& room, const StepRules& rules) {
    if (rules.Record) ToggleGrabMark(room.SolutionText);
}

void CatchAnt(RoomState& room, std::int32_t index, bool criesOut, std::vector<StepEvent>& events) {
    if (CatchAnt(room, index))
        events.push_back({.Kind = EventKind::Caught, .Index = index, .CriesOut = criesOut});
}

// Where the tongue puts what it took: off the board.
constexpr int TakenSquare = -10;

// Room "LBB": the creature's tongue takes ants and drops left on its row.
void TongueTakes(RoomState& room, std::vector<StepEvent>& events) {
    // x has no lower bound, yet a taken piece is not taken twice: its y is then TakenSquare, which
    // is not the tongue's row.
    auto onRow = [](int x, int y) { return x <= LbbTongueLastColumn && y == LbbTongueRow; };
    for (std::size_t a = 0; a < room.Ants.size(); ++a) {
        TAnt& ant = room.Ants[a];
        if (!onRow(ant.X, ant.Y)) continue;
        events.push_back({.Kind = EventKind::TongueTook,
                          .Index = static_cast<std::int32_t>(a),
                          .IsAnt = true,
                          .Column = ant.X});
        ant.X = TakenSquare;
        ant.Y = TakenSquare;
    }
    for (std::size_t j = 0; j < room.Objects.size(); ++j) {
        TObjekt& object = room.Objects[j];
        if (!IsDropKind(object.Kind) || !onRow(object.X, object.Y)) continue;
        events.push_back({.Kind = EventKind::TongueTook,
                          .Index = static_cast<std::int32_t>(j),
                          .IsAnt = false,
                          .Column = object.X});
        object.X = TakenSquare;
        object.Y = TakenSquare;
    }
}

// Turns the ant, tests the way ahead, tests what it pulls behind, and only then moves the marked
// objects and the ant together. A blocked step still counts as acted and still turns the ant. With
// eat set, EatToward has already recorded the move.
void StepToward(RoomState& room, const StepRules& rules, Facing direction, bool eat, bool spaceHeld,
                StepResult& result) {
    TAnt* antPtr = CurrentAntOf(room);
    if (!antPtr) return;
    result.Acted = true;
    const std::size_t antIndex = static_cast<std::size_t>(room.CurrentAnt);
    const int dx = StepDX(direction);
    const int dy = StepDY(direction);
    const Hero hero = antPtr->Hero;
    const bool grabber = IsGrabber(hero);
    // Read before anything is recorded: with ReplayPos 6 and 5 characters of text no replay runs,
    // but one appended character would make it look as if one did.
    const bool replaying = ReplayRunning(room);

    // Holding space grabs for this one step. Pulling something to the left is recorded as "+<+":
    // this grab, the step, and the release near the end of the method. If the ant already held
    // something, the call lets go of it and nothing is recorded here.
    if (!replaying && spaceHeld && grabber) {
        GrabOrRelease(room);
        if (room.Ants[antIndex].Held >= 0) RecordGrabToggle(room, rules);
    }
    if (!eat) Record(room, rules, StepChar(direction));

    const Facing oldFacing = room.Ants[antIndex].Facing;
    SetFacing(room, direction);
    const int antX = room.Ants[antIndex].X;
    const int antY = room.Ants[antIndex].Y;
    const int sx = antX + dx;
    const int sy = antY + dy;
    const PushQuery ahead{.Mode = PushModeOf(hero), .X = sx, .Y = sy, .DX = dx, .DY = dy};

    bool mayMove = InsideRoom(room, sx, sy);
    // Gorandic turns on the spot; he moves in the same step only onto a free square.
    if (mayMove && hero == Hero::Gorandic && room.Ants[antIndex].Facing != oldFacing) {
        PushQuery free = ahead;
        free.Mode = PushMode::FreeSquare;
        mayMove = PushTest(room, free);
    }
    if (mayMove) {
        // Pirk pulling what he holds needs only the square ahead clear of walls and ants.
        PushQuery clear = ahead;
        // This mode and the Inner level leave the Touched flags of the ahead test in place. The
        // pull below relies on them: an object ahead of Pirk must turn out to be moving along, or
        // the step is refused.
        clear.Mode = PushMode::WallsAndAnts;
        clear.Level = PushLevel::Inner;
        mayMove = PushTest(room, ahead) ||
                  (hero == Hero::Pirk && room.Ants[antIndex].Held >= 0 && PushTest(room, clear));
    }
    if (mayMove) {
        bool antGoes = true;
        if (grabber && room.Ants[antIndex].Held >= 0) {
            // Held only tells that something is held; what moves is found on the square behind the
            // ant. Inner keeps the flags of objects pushed ahead, so pushed and pulled objects
            // move together. Pirk pulls by Zob's rules, so his load may push others.
            const PushQuery pull{
                .Mode = hero == Hero::Gorandic ? PushMode::Gorandic : PushMode::Zob,
                .X = antX - dx,
                .Y = antY - dy,
                .DX = dx,
                .DY = dy,
                .Level = PushLevel::Inner};
            const bool pulled = PushTest(room, pull);
            if (!pulled || AnyTouchedNotMoving(room)) {
                // With the flags gone the loop below shifts nothing, and the hold is dropped as
                // well because no object moved.
                ClearAllScratch(room);
                antGoes = false;
            }
        }
        bool objectMoved = false;
        for (std::size_t j = 0; j < room.Objects.size(); ++j) {
            TObjekt& object = room.Objects[j];
            if (!object.Moving) continue;
            object.X = static_cast<std::int16_t>(object.X + dx);
            object.Y = static_cast<std::int16_t>(object.Y + dy);
            object.ShiftX = -32 * dx;
            object.ShiftY = -32 * dy;
            ClearScratch(object);
            if (object.Kind == KindWalker) result.WalkerPushed = true;
            result.Pushed.push_back(static_cast<std::int32_t>(j));
            objectMoved = true;
        }
        if (!objectMoved) room.Ants[antIndex].Held = -1;
        // Needed again when the first turn broke the hold. An ant that holds an object on its
        // right and steps right is first turned left and lets go; without a hold this call faces
        // it right.
        SetFacing(room, direction);
        if (antGoes) {
            TAnt& ant = room.Ants[antIndex];
            ant.X = sx;
            ant.Y = sy;
            ant.ShiftX = -32 * dx;
            ant.ShiftY = -32 * dy;
            result.Moved = true;
            result.Events.push_back(SoundEvent(objectMoved ? Effect::Move : Effect::Step));
            room.StepCount += 1;
            for (const StepEvent& caught : CatchCheck(room)) result.Events.push_back(caught);

            // CatchCheck has to run before this, since a room with a caught ant does not count as
            // solved.
            if (!RoomIs(room, CodeLbb) && RoomSolved(room) && NoAntCaught(room)) {
                result.Solved = true;
                result.Events.push_back({.Kind = EventKind::Solved});
            }
            if (RoomIs(room, CodeLbb)) TongueTakes(room, result.Events);
        }
    }

    SetFacing(room, direction);
    if (!replaying && spaceHeld && grabber && room.Ants[antIndex].Held >= 0) {
        room.Ants[antIndex].Held = -1;
        RecordGrabToggle(room, rules);
    }
    // The push test's marks mean nothing once the step is over.
    ClearAllScratch(room);
}

// Removes the arrow cells on the square ahead and then steps that way, so eating can open the
// path. What was eaten stays eaten if the step is still blocked. An object that loses its last
// cell keeps its place in the list, so object indexes stay valid.
void EatToward(RoomState& room, const StepRules& rules, Facing direction, bool spaceHeld,
               StepResult& result) {
    const TAnt* ant = CurrentAntOf(room);
    if (!ant) return;
    Record(room, rules, EatChar(direction));
    const int sx = ant->X + StepDX(direction);
    const int sy = ant->Y + StepDY(direction);
    for (TObjekt& object : room.Objects) {
        for (std::size_t c = 0; c < object.Cells.size();) {
            const TObjektCell& cell = object.Cells[c];
            if (object.X + cell.DX == sx && object.Y + cell.DY == sy && cell.Arrow >= Arrow::Up &&
                cell.Arrow <= Arrow::Left) {
                result.Events.push_back(SoundEvent(Effect::Crunch));
                result.Ate += 1;
                object.Cells.erase(object.Cells.begin() + static_cast<std::ptrdiff_t>(c));
            } else {
                ++c;
            }
        }
    }
    StepToward(room, rules, direction, true, spaceHeld, result);
}

// Needs at least one ant, or the modulo divides by zero; Act calls it only with two or more. Both
// the ant left and the ant chosen lose their hold.
void SelectNext(RoomState& room, const StepRules& rules, bool forward) {
    const std::size_t n = room.Ants.size();
    TAnt* old = CurrentAntOf(room);
    if (old) old->Held = -1;
    const auto count = static_cast<std::int32_t>(n);
    // Adding count - 1 avoids a negative remainder: from ant 0 of 3, going back gives (0 + 2) % 3
    // = 2.
    room.CurrentAnt =
        forward ? (room.CurrentAnt + 1) % count : (room.CurrentAnt + count - 1) % count;
    room.Ants[static_cast<std::size_t>(room.CurrentAnt)].Held = -1;
    // Replays know only "next ant": going back is going round all but one.
    const std::size_t marks = forward ? 1 : n - 1;
    // Collapsing after each mark keeps full rounds out of the text. With 3 ants, going forward
    // adds "_" and going back adds two more, which completes a round and leaves nothing.
    for (std::size_t k = 0; k < marks && rules.Record; ++k) {
        room.SolutionText.push_back(NextAntMark);
        CollapseAntCycle(room.SolutionText, n);
    }
}

// Compares X and Y of the objects, not their cells. Diagonal neighbours do not count; the same
// square does.
bool NextTo(const TObjekt& a, const TObjekt& b) {
    return (std::abs(a.X - b.X) <= 1 && a.Y == b.Y) || (std::abs(a.Y - b.Y) <= 1 && a.X == b.X);
}

// The first fire (in index order) next to something that burns, and that thing.
bool NextToBurn(const RoomState& room, std::size_t& burning) {
    for (std::size_t i = 0; i < room.Objects.size(); ++i) {
        if (room.Objects[i].Kind != KindFire) continue;
        for (std::size_t j = 0; j < room.Objects.size(); ++j) {
            const std::int16_t kind = room.Objects[j].Kind;
            // Fire is not among these kinds, so an object that has caught is not found again and
            // the spreading comes to an end.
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

// Performs the move without the reactions of fire and walkers, which Step adds. A move with an
// invalid direction, or one without an ant to act on, leaves Acted false.
StepResult Act(RoomPosition& room, const Move& move, const StepRules& rules) {
    StepResult result;
    const bool directed = ValidFacing(move.Direction);
    switch (move.Kind) {
        case MoveKind::Step:
            if (directed) StepToward(room, rules, move.Direction, false, move.SpaceHeld, result);
            break;
        case MoveKind::Eat:
            if (directed) EatToward(room, rules, move.Direction, move.SpaceHeld, result);
            break;
        case MoveKind::Grab:
            if (const TAnt* ant = CurrentAntOf(room); ant && IsGrabber(ant->Hero)) {
                GrabOrRelease(room);
                result.Acted = true;
            }
            break;
        case MoveKind::NextAnt:
        case MoveKind::PreviousAnt:
            if (room.Ants.size() < 2) break;
            SelectNext(room, rules, move.Kind == MoveKind::NextAnt);
            result.Acted = true;
            break;
    }
    return result;
}

std::optional<Burn> SpreadFireOnce(RoomPosition& room) {
    std::size_t j = 0;
    if (!NextToBurn(room, j)) return std::nullopt;
    Burn burn{.Index = static_cast<std::int32_t>(j)};
    TObjekt& caught = room.Objects[j];
    // The kind has to be tested before it becomes KindFire. With SpareDrops at 1, the first burnt
    // drop leaves 0, and the second makes it -1 and loses the room.
    if (caught.Kind == KindDrop) {
        room.SpareDrops -= 1;
        burn.Lost = room.SpareDrops < 0;
    }
    caught.Kind = KindFire;
    caught.LastFrame = 7;
    return burn;
}

// All walkers try the same direction in one call, chosen by the step count, a character of
// steering and the ant's square. With 5 steps, steering "abc" and the ant at 3,1 the sum is 5 + 99
// + 3 + 2 = 109, and 109 % 4 = 1 means left.
void WalkersWalk(RoomPosition& room, std::string_view steering) {
    const int c = steering.empty()
                      ? 0
                      : static_cast<unsigned char>(
                            steering[static_cast<std::size_t>(room.StepCount) % steering.size()]);
    // The ant at position 1 steers them; a room with one ant uses that one.
    int antX = 0, antY = 0;
    if (!room.Ants.empty()) {
        const TAnt& ant = room.Ants[room.Ants.size() > 1 ? 1 : 0];
        antX = ant.X;
        antY = ant.Y;
    }
    static constexpr int WalkDX[4] = {1, -1, 0, 0};  // right, left, down, up
    static constexpr int WalkDY[4] = {0, 0, 1, -1};
    for (TObjekt& walker : room.Objects) {
        if (walker.Kind != KindWalker) continue;
        int d = (room.StepCount + c + antX + 2 * antY) % 4;
        // The sum can be negative, since an ant taken by the tongue stands at -10,-10 and adds
        // -30. The remainder keeps the sign, so -3 becomes 1 here.
        if (d < 0) d += 4;
        const int dx = WalkDX[d];
        const int dy = WalkDY[d];
        const int tx = walker.X + dx;
        const int ty = walker.Y + dy;
        const PushQuery free{.Mode = PushMode::FreeSquare,
                             .X = tx,
                             .Y = ty,
                             .DX = dx,
                             .DY = dy,
                             .PusherKind = KindDrop};
        if (PushTest(room, free)) {
            walker.X = static_cast<std::int16_t>(tx);
            walker.Y = static_cast<std::int16_t>(ty);
        }
    }
    ClearAllScratch(room);
}

StepResult Step(RoomPosition& room, const Move& move, const StepRules& rules) {
    StepResult result = Act(room, move, rules);
    if (!result.Moved) return result;
    // The fire catches once the ant has arrived, object by object.
    while (const std::optional<Burn> burn = SpreadFireOnce(room)) {
        result.Events.push_back({.Kind = EventKind::Burnt, .Index = burn->Index});
        if (burn->Lost) {
            result.Lost = true;
            result.Events.push_back({.Kind = EventKind::Lost, .Index = burn->Index});
        }
        result.Events.push_back(SoundEvent(Effect::Plop));
    }
    // The walkers walk once all has come to rest, unless the room is over (solved, lost, an ant
    // caught) or the ant pushed one of them.
    if (!result.WalkerPushed && !result.Solved && room.SpareDrops >= 0 && NoAntCaught(room))
        WalkersWalk(room, rules.WalkerSteering);
    return result;
}

std::vector<StepEvent> CatchCheck(RoomPosition& room) {
    std::vector<StepEvent> events;
    if (RoomIs(room, CodeLbb) && LineSaid(room, 33)) {
        CatchAnt(room, 2, false, events);
        return events;
    }
    for (std::size_t j = 0; j < room.Objects.size(); ++j) {
        if (room.Objects[j].Kind != KindCatcher) continue;
        for (std::size_t c = 0; c < room.Objects[j].Cells.size(); ++c) {
            const TObjekt& object = room.Objects[j];
            const int cx = object.X + object.Cells[c].DX;
            const int cy = object.Y + object.Cells[c].DY;
            for (std::size_t a = 0; a < room.Ants.size(); ++a) {
                const TAnt& ant = room.Ants[a];
                if (ant.Hero == Hero::Gorandic) continue;
                if (std::abs(ant.X - cx) + std::abs(ant.Y - cy) <= 1)
                    CatchAnt(room, static_cast<std::int32_t>(a), true, events);
            }
        }
    }
    return events;
}

// An index outside the list changes nothing and gives false, which keeps the event out of the list
// in the overload above.
bool CatchAnt(RoomPosition& room, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= room.Ants.size()) return false;
    TAnt& ant = room.Ants[static_cast<std::size_t>(index)];
    ant.AnimFlags |= AnimCaught;
    ant.Frame = 0;
    return true;
}

bool RoomIs(const RoomState& room, std::string_view code) {
    return CurrentCode(room) == code;
}

// ReplayPos counts from 1: with the text "<<v" position 3 still runs and 4 does not. Room
// CodeTelocvicna always counts as replaying.
bool ReplayRunning(const RoomState& room) {
    if (room.ReplayPos > 0 && static_cast<std::size_t>(room.ReplayPos) <= room.SolutionText.size())
        return true;
    return RoomIs(room, CodeTelocvicna);
}

// Tests the lowest bit of Said; a line the room does not have counts as not said.
bool LineSaid(const RoomState& room, std::size_t n) {
    return n < room.DialogLines.size() && (room.DialogLines[n].Said & 1) != 0;
}

// Every lift zone square must lie under a cell of some drop; a drop's other cells may be anywhere.
// A room without lift zones counts as solved.
bool RoomSolved(const RoomState& room) {
    for (int x = 0; x < room.RoomWidth; ++x) {
        for (int y = 0; y < room.RoomHeight; ++y) {
            if (room.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] !=
                Square::LiftZone)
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

// Recognises taken drops by the square TongueTakes gave them, so no separate counter has to be
// kept in step.
std::int32_t DropsTaken(const RoomState& room) {
    std::int32_t taken = 0;
    for (const TObjekt& object : room.Objects)
        if (IsDropKind(object.Kind) && object.X == TakenSquare && object.Y == TakenSquare) ++taken;
    return taken;
}

bool NoAntCaught(const RoomState& room) {
    for (const TAnt& ant : room.Ants) {
        if (ant.AnimFlags & AnimCaught) return false;
    }
    return true;
}

// While holding, the ant faces against its walking direction, towards the load it pulls. A real
// change of facing lets go, so the hold lasts only while the ant keeps backing away in one line.
void SetFacing(RoomState& room, Facing direction) {
    TAnt* ant = CurrentAntOf(room);
    if (!ant) return;
    const Facing facing = ant->Held >= 0 ? Opposite(direction) : direction;
    if (facing != ant->Facing) {
        ant->Facing = facing;
        ant->Held = -1;
    }
}

// Toggles the hold. With nothing on the square ahead Held stays negative, which StepToward reads
// to decide whether a grab is recorded.
void GrabOrRelease(RoomState& room) {
    TAnt* ant = CurrentAntOf(room);
    if (!ant) return;
    if (ant->Held >= 0) {
        ant->Held = -1;
        return;
    }
    const Facing facing = ant->Facing;
    const int x = ant->X + StepDX(facing);
    const int y = ant->Y + StepDY(facing);
    // Counts down, so the object with the highest index wins when two cover the square.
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

}  // namespace vorn
