#include "solver/step_adapter.h"

#include <cstddef>

#include "game/game_state.h"
#include "game/lbb_tongue.h"
#include "game/moves.h"
#include "game/tick_context.h"
#include "platform/headless_kit.h"
#include "rooms/random_source.h"

namespace vorn {

namespace {

// Nothing is read or written while a solver thinks.
class NoFiles final : public IGameFiles {
  public:
    bool Exists(const std::string&) override { return false; }
    std::optional<std::string> ReadFirstLine(const std::string&) override { return std::nullopt; }
    bool WriteLine(const std::string&, std::string_view) override { return false; }
    std::string RealPath(const std::string& path) override { return path; }
};

// The pause between waves of fire lets time pass instead of drawing.
class PassingTime final : public DrawSeam {
  public:
    explicit PassingTime(THeadlessClock& clock) : clock_(clock) {}
    void DrawPauseFrame(GameState&, TickContext&) override { clock_.Advance(200); }

  private:
    THeadlessClock& clock_;
};

std::uint64_t AllCells(std::size_t count) {
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

}  // namespace

struct StepAdapter::Work {
    explicit Work(const GameState& loaded, std::vector<std::string> intro)
        : draw(kit.TestClock()), context(kit, random, files, Hooks(draw)) {
        kit.SetRecording(false);
        // 0 means "not set" to the rules' timers.
        kit.TestClock().SetTickCount(1000000);
        game.room = loaded.room;
        game.texts.IntroText = std::move(intro);
        game.screen.GameScreen = ScreenRoom;
        game.screen.ReplayMode = false;
        game.room.SolutionText.clear();
        game.room.ReplayPos = 0;
        start = game.room;
    }

    static GameHooks Hooks(DrawSeam& draw) {
        GameHooks hooks;
        hooks.Draw = &draw;
        return hooks;
    }

    GameState game;
    RoomState start;  // the room as loaded: every object with all its cells
    THeadlessKit kit;
    SeededRandom random{1};
    NoFiles files;
    PassingTime draw;
    TickContext context;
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

StepAdapter::StepAdapter(const GameState& room, std::vector<std::string> introText)
    : work_(std::make_unique<Work>(room, std::move(introText))) {
    start_ = PositionOf(work_->start, work_->start, 0, 0);
}

StepAdapter::~StepAdapter() = default;

std::unique_ptr<StepAdapter> StepAdapter::Clone() const {
    GameState loaded;
    loaded.room = work_->start;
    return std::make_unique<StepAdapter>(loaded, work_->game.texts.IntroText);
}

const RoomState& StepAdapter::Room() const {
    return work_->start;
}

bool StepAdapter::Solved(const SolverPosition& position) const {
    if (CurrentCode(work_->start) == CodeLbb) return position.Meals >= 6;
    RoomState& room = work_->game.room;
    // Only the drops matter here; the objects are written as Apply writes them.
    for (std::size_t j = 0; j < position.Objects.size(); ++j) {
        room.Objects[j].X = position.Objects[j].X;
        room.Objects[j].Y = position.Objects[j].Y;
        room.Objects[j].Kind = position.Objects[j].Kind;
    }
    return RoomSolved(room);
}

StepReport StepAdapter::Apply(SolverPosition& position, char move) {
    GameState& game = work_->game;
    TickContext& context = work_->context;
    RoomState& room = game.room;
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
            if (o.Cells.size() != all.size()) o.Cells = all;
        } else {
            o.Cells.clear();
            for (std::size_t c = 0; c < all.size() && c < 64; ++c)
                if (s.Cells & (std::uint64_t{1} << c)) o.Cells.push_back(all[c]);
        }
        if (o.Kind == KindFire) o.LastFrame = 7;
    }
    for (std::size_t a = 0; a < position.Ants.size(); ++a) {
        const SolverAnt& s = position.Ants[a];
        TAnt& ant = room.Ants[a];
        ant.X = s.X;
        ant.Y = s.Y;
        ant.Facing = s.Facing;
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
    MoveState& moves = game.moves;
    moves = MoveState{};
    moves.LeavesEaten = position.LeavesEaten;
    game.lbb = LbbState{};
    game.lbb.LbbEndingCount = position.Meals;

    const std::int32_t stepsBefore = room.StepCount;
    switch (move) {
        case NextAntMark:
            NextAnt(game, context);
            break;
        case GrabMark:
            ReplayGrabMark(game);
            break;
        default:
            if (EatDirection(move) >= 0)
                EatStep(game, context, EatDirection(move), false);
            else if (StepDirection(move) >= 0)
                StepAnt(game, context, StepDirection(move), false);
            break;
    }

    StepReport report;
    report.Moved = room.StepCount != stepsBefore;
    for (std::size_t j = 0; j < room.Objects.size() && !report.Pushed; ++j) {
        const TObjekt& o = room.Objects[j];
        const SolverObject& s = position.Objects[j];
        report.Pushed = o.X != s.X || o.Y != s.Y;
    }
    report.Pushed = report.Pushed || moves.LeavesEaten != position.LeavesEaten;
    report.Solved = moves.SolvedTime != 0;

    // What follows the slide, as the tick runs it: fire, then the walkers, then the tongue.
    if (moves.AntMoved && !report.Solved) {
        ChainReaction(game, context);
        if (!moves.WalkerPushed && moves.LostTime == 0 && room.SpareDrops >= 0 && NoAntCaught(room))
            WalkersStep(game, context);
    }
    if (game.lbb.TongueStart != 0) {
        work_->kit.TestClock().Advance(500);
        TongueFrame(game, context);
    }
    if (CurrentCode(room) == CodeLbb && game.lbb.LbbEndingCount >= 6) report.Solved = true;
    report.Lost =
        !report.Solved && (moves.LostTime != 0 || room.SpareDrops < 0 || !NoAntCaught(room));

    position = PositionOf(room, start, moves.LeavesEaten, game.lbb.LbbEndingCount);
    return report;
}

}  // namespace vorn
