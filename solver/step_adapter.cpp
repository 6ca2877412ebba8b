/*
 * Plays single moves on compact positions: Apply unpacks a position into a working room, runs the
 * rules' step on it and packs the outcome back through PositionOf. Work keeps that room beside the
 * starting room, whose cell lists give the cell masks their meaning. Apply and the const Solved
 * both write the working room, so calls on one adapter must not overlap; Clone gives another
 * thread its own.
 */
#include "solver/step_adapter.h"

#include <cstddef>

#include "rooms/room_codes.h"
#include "rules/move_text.h"
#include "rules/step.h"

namespace vorn {

namespace {

// Sets the low count bits: 3 cells give 7, none give 0. Shifting a 64-bit value by 64 is
// undefined, so 64 and more take the branch with all ones.
std::uint64_t AllCells(std::size_t count) {
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

}  // namespace

struct StepAdapter::Work {
    Work(const RoomState& loaded, std::vector<std::string> intro) : introText(std::move(intro)) {
        room = loaded;
        room.SolutionText.clear();
        room.ReplayPos = 0;
        start = room;
        // The walkers read the intro as one text, CR LF after each line.
        for (const std::string& line : introText) steering += line + "\r\n";
    }

    RoomState room;   // the room the moves are played in
    RoomState start;  // the room as loaded: every object with all its cells
    std::vector<std::string> introText;
    std::string steering;
};

SolverPosition PositionOf(const RoomState& room, const RoomState& start, std::int32_t leavesEaten,
                          std::int32_t meals) {
    SolverPosition p;
    p.Objects.resize(room.Objects.size());
    for (std::size_t j = 0; j < room.Objects.size(); ++j) {
        const TObjekt& o = room.Objects[j];
        SolverObject& s = p.Objects[j];
        s.Kind = o.Kind;
        s.X = o.X;
        s.Y = o.Y;
        // Cells are only ever taken away, so the ones left are a subsequence of the start's.
        const std::vector<TObjektCell>& all = start.Objects[j].Cells;
        std::size_t k = 0;
        // Both lists are walked once, in step: with A B C at the start and A C left, A sets bit 0,
        // B is passed over and C sets bit 2, giving 5. Only the first 64 cells have a bit.
        for (std::size_t c = 0; c < all.size() && c < 64 && k < o.Cells.size(); ++c) {
            if (all[c] == o.Cells[k]) {
                s.Cells |= std::uint64_t{1} << c;
                ++k;
            }
        }
    }
    p.Ants.resize(room.Ants.size());
    for (std::size_t a = 0; a < room.Ants.size(); ++a) {
        const TAnt& ant = room.Ants[a];
        p.Ants[a] =
            SolverAnt{static_cast<std::int16_t>(ant.X), static_cast<std::int16_t>(ant.Y),
                      static_cast<std::int8_t>(ant.Facing), static_cast<std::int8_t>(ant.Held),
                      (ant.AnimFlags & AnimCaught) != 0};
    }
    p.CurrentAnt = room.CurrentAnt;
    p.StepCount = room.StepCount;
    p.SpareDrops = room.SpareDrops;
    p.LeavesEaten = leavesEaten;
    p.Meals = meals;
    return p;
}

StepAdapter::StepAdapter(const RoomState& room, std::vector<std::string> introText)
    : work_(std::make_unique<Work>(room, std::move(introText))) {
    start_ = PositionOf(work_->start, work_->start, 0, DropsTaken(work_->start));
}

StepAdapter::~StepAdapter() = default;

std::unique_ptr<StepAdapter> StepAdapter::Clone() const {
    // Built from the starting room, so moves already applied here do not show in the new adapter.
    return std::make_unique<StepAdapter>(work_->start, work_->introText);
}

const RoomState& StepAdapter::Room() const {
    return work_->start;
}

bool StepAdapter::Solved(const SolverPosition& position) const {
    if (CurrentCode(work_->start) == CodeLbb) return position.Meals >= 6;
    // Only place and kind are written; ants, counters and cells stay as the last Apply left them,
    // and the next Apply overwrites them all.
    RoomState& room = work_->room;
    // Only the drops matter here; drops are single squares that nothing eats.
    for (std::size_t j = 0; j < position.Objects.size(); ++j) {
        room.Objects[j].X = position.Objects[j].X;
        room.Objects[j].Y = position.Objects[j].Y;
        room.Objects[j].Kind = position.Objects[j].Kind;
    }
    return RoomSolved(room);
}

StepReport StepAdapter::Apply(SolverPosition& position, char move) {
    RoomState& room = work_->room;
    const RoomState& start = work_->start;

    // The position into the room model.
    for (std::size_t j = 0; j < position.Objects.size(); ++j) {
        const SolverObject& s = position.Objects[j];
        TObjekt& o = room.Objects[j];
        o.Kind = s.Kind;
        o.X = s.X;
        o.Y = s.Y;
        o.ShiftX = o.ShiftY = 0;
        const std::vector<TObjektCell>& all = start.Objects[j].Cells;
        if (s.Cells == AllCells(all.size())) {
            // The working cells are what remains of the starting list, so an equal count means an
            // equal list and the copy can be skipped.
            if (o.Cells.size() != all.size()) o.Cells = all;
        } else {
            o.Cells.clear();
            for (std::size_t c = 0; c < all.size() && c < 64; ++c)
                if (s.Cells & (std::uint64_t{1} << c)) o.Cells.push_back(all[c]);
        }
        // A position does not hold LastFrame, so a fire gets the same value before every move,
        // whatever an earlier one left behind.
        if (o.Kind == KindFire) o.LastFrame = 7;
    }
    for (std::size_t a = 0; a < position.Ants.size(); ++a) {
        const SolverAnt& s = position.Ants[a];
        TAnt& ant = room.Ants[a];
        ant.X = s.X;
        ant.Y = s.Y;
        ant.Facing = static_cast<Facing>(s.Facing);
        ant.Held = s.Held;
        ant.AnimFlags = s.Caught ? AnimCaught : 0;
        ant.ShiftX = ant.ShiftY = 0;
        ant.Frame = 0;
    }
    room.CurrentAnt = position.CurrentAnt;
    room.StepCount = position.StepCount;
    room.SpareDrops = position.SpareDrops;
    room.SolutionText.clear();
    room.ReplayPos = 0;

    StepReport report;
    const std::optional<Move> m = MoveOfChar(move);
    // An unknown character reports nothing and leaves the position as it was.
    if (!m) return report;
    StepRules rules;
    rules.Record = false;
    rules.WalkerSteering = work_->steering;
    const StepResult result = Step(room, *m, rules);

    report.Moved = result.Moved;
    report.Pushed = !result.Pushed.empty() || result.Ate > 0;
    const std::int32_t meals = DropsTaken(room);
    report.Solved = result.Solved || (CurrentCode(room) == CodeLbb && meals >= 6);
    bool antTaken = false;
    for (const StepEvent& e : result.Events)
        antTaken = antTaken || (e.Kind == EventKind::TongueTook && e.IsAnt);
    // Solving wins over losing in the same step. A SpareDrops of 0 still plays on; -1 loses.
    report.Lost =
        !report.Solved && (result.Lost || antTaken || room.SpareDrops < 0 || !NoAntCaught(room));
    // Leaves add up from move to move, while meals are read whole from the room after the step.
    position = PositionOf(room, start, position.LeavesEaten + result.Ate, meals);
    return report;
}

}  // namespace vorn
