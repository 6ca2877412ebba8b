#include "solver/search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <queue>
#include <string_view>
#include <thread>

#include "rooms/room_codes.h"
#include "rules/move_text.h"
#include "solver/room_analysis.h"

namespace vorn {

namespace {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------------------
// Positions as bytes: first the part that decides what can still happen (the key), then what
// only changes the spelling of the moves (facings, the selected ant) and the counters.

class Codec {
  public:
    explicit Codec(const RoomState& room) : room_(room) {
        bool fire = false, harro = false;
        for (const TObjekt& o : room.Objects) fire = fire || o.Kind == KindFire;
        for (const TAnt& a : room.Ants) harro = harro || a.Hero == Hero::Harro;
        for (const TObjekt& o : room.Objects) {
            const bool burns =
                o.Kind == KindDrop || o.Kind == KindBurnable || o.Kind == KindCatcher;
            burns_.push_back(fire && burns);
            bool arrows = false;
            for (const TObjektCell& c : o.Cells) arrows = arrows || c.Arrow != Arrow::None;
            maskBytes_.push_back(
                harro && arrows ? (std::min<std::size_t>(o.Cells.size(), 64) + 7) / 8 : 0);
        }
    }

    // Appends the encoding; returns the length of its key.
    std::size_t Encode(const SolverPosition& p, std::string& out) const {
        out.clear();
        for (std::size_t j = 0; j < p.Objects.size(); ++j) {
            const SolverObject& o = p.Objects[j];
            out.push_back(static_cast<char>(o.X + 64));
            out.push_back(static_cast<char>(o.Y + 64));
            if (burns_[j]) out.push_back(o.Kind == KindFire ? 1 : 0);
            for (std::size_t b = 0; b < maskBytes_[j]; ++b)
                out.push_back(static_cast<char>((o.Cells >> (8 * b)) & 0xFF));
        }
        for (const SolverAnt& a : p.Ants) {
            out.push_back(static_cast<char>(a.X + 64));
            out.push_back(static_cast<char>(a.Y + 64));
            out.push_back(static_cast<char>(a.Held + 1));
        }
        out.push_back(static_cast<char>(p.Meals));
        out.push_back(static_cast<char>(p.SpareDrops + 64));
        const std::size_t key = out.size();
        for (const SolverAnt& a : p.Ants) out.push_back(static_cast<char>(a.Facing));
        out.push_back(static_cast<char>(p.CurrentAnt));
        for (const std::int32_t n : {p.StepCount, p.LeavesEaten})
            for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((n >> (8 * b)) & 0xFF));
        return key;
    }

    // The key of a position whose ants count only by the region each can walk in: objects as
    // in the full encoding, then one representative square per ant.
    void RegionKey(const SolverPosition& p, const std::string& full, std::size_t key,
                   const std::vector<std::uint16_t>& regions, std::string& out) const {
        out.assign(full, 0, key - 2 - 3 * p.Ants.size());
        for (const std::uint16_t r : regions) {
            out.push_back(static_cast<char>(r & 0xFF));
            out.push_back(static_cast<char>(r >> 8));
        }
        out.append(full, key - 2, 2);
    }

    SolverPosition Decode(std::string_view in, const SolverPosition& start) const {
        SolverPosition p = start;
        std::size_t i = 0;
        auto next = [&]() { return static_cast<unsigned char>(in[i++]); };
        for (std::size_t j = 0; j < p.Objects.size(); ++j) {
            SolverObject& o = p.Objects[j];
            o.X = static_cast<std::int16_t>(next() - 64);
            o.Y = static_cast<std::int16_t>(next() - 64);
            if (burns_[j] && next()) o.Kind = KindFire;
            if (maskBytes_[j]) {
                o.Cells = 0;
                for (std::size_t b = 0; b < maskBytes_[j]; ++b)
                    o.Cells |= std::uint64_t{next()} << (8 * b);
            }
        }
        for (SolverAnt& a : p.Ants) {
            a.X = static_cast<std::int16_t>(next() - 64);
            a.Y = static_cast<std::int16_t>(next() - 64);
            a.Held = static_cast<std::int8_t>(next() - 1);
            a.Caught = false;
        }
        p.Meals = next();
        p.SpareDrops = static_cast<std::int32_t>(next()) - 64;
        for (SolverAnt& a : p.Ants) a.Facing = static_cast<std::int8_t>(next());
        p.CurrentAnt = next();
        for (std::int32_t* n : {&p.StepCount, &p.LeavesEaten}) {
            std::uint32_t v = 0;
            for (int b = 0; b < 4; ++b) v |= std::uint32_t{next()} << (8 * b);
            *n = static_cast<std::int32_t>(v);
        }
        return p;
    }

  private:
    const RoomState& room_;
    std::vector<bool> burns_;
    std::vector<std::size_t> maskBytes_;
};

// Bytes that never move once written, so the hash table can keep views of them.
class Arena {
  public:
    const char* Store(std::string_view bytes) {
        if (used_ + bytes.size() > BlockSize || blocks_.empty()) {
            blocks_.push_back(std::make_unique<char[]>(std::max(BlockSize, bytes.size())));
            used_ = 0;
        }
        char* at = blocks_.back().get() + used_;
        std::copy(bytes.begin(), bytes.end(), at);
        used_ += bytes.size();
        return at;
    }

    std::size_t Bytes() const { return blocks_.size() * BlockSize; }

  private:
    static constexpr std::size_t BlockSize = 1 << 20;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0;
};

// The positions seen, by key: open addressing over node numbers, each slot keeping a part of
// its key's hash beside the number so that most probes never touch the key bytes. All keys of
// one search have the same length.
class SeenTable {
  public:
    static constexpr std::uint32_t None = UINT32_MAX;

    // The node stored under key, or None; slot is where it is (or where it would go).
    std::uint32_t Find(std::string_view key, const std::vector<const char*>& keys,
                       std::size_t& slot) const {
        if (slots_.empty()) {
            slot = 0;
            return None;
        }
        const std::uint32_t tag = Tag(key);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
            const std::uint64_t s = slots_[i];
            if (s == 0) {
                slot = i;
                return None;
            }
            const auto index = static_cast<std::uint32_t>(s);
            if (static_cast<std::uint32_t>(s >> 32) == tag &&
                std::memcmp(keys[index], key.data(), key.size()) == 0) {
                slot = i;
                return index;
            }
        }
    }

    // Stores node index under key at the slot Find gave (or replaces the node there).
    void Put(std::string_view key, std::uint32_t index, std::size_t slot,
             const std::vector<const char*>& keys) {
        if (slots_.empty() || 2 * (used_ + 1) > slots_.size()) {
            Grow();
            Find(key, keys, slot);
        }
        const std::uint32_t tag = Tag(key);
        if (slots_[slot] == 0) ++used_;
        slots_[slot] = (std::uint64_t{tag} << 32) | index;
    }

    std::size_t Bytes() const { return slots_.size() * sizeof(std::uint64_t); }

  private:
    // The hash's high half, never 0 (0 marks an empty slot); its low bits choose the slot, so
    // growing the table never reads a key again.
    static std::uint32_t Tag(std::string_view key) {
        std::uint64_t h = 1469598103934665603ULL;  // FNV-1a, then mixed
        for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 32;
        return static_cast<std::uint32_t>(h >> 32) | 1U;
    }

    void Grow() {
        std::vector<std::uint64_t> old = std::move(slots_);
        slots_.assign(old.empty() ? std::size_t{1} << 16 : old.size() * 2, 0);
        const std::size_t mask = slots_.size() - 1;
        for (const std::uint64_t s : old) {
            if (s == 0) continue;
            std::size_t i = static_cast<std::size_t>(s >> 32) & mask;
            while (slots_[i] != 0) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<std::uint64_t> slots_;
    std::size_t used_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The moves out of a position: for each ant (selected with "_"), every square it can walk to
// and every push, pull or bite from there. The walk is the shortest one; nothing but the ant
// changes on the way, so the ant is put there directly, unless the room has walkers or fire may
// still spread from the start, when the walk is played step by step.

struct Successor {
    SolverPosition Position;
    std::string Moves;
    bool Solved = false;
};

class Expander {
  public:
    Expander(StepAdapter& adapter, const RoomAnalysis& analysis)
        : adapter_(adapter), analysis_(analysis), room_(adapter.Room()) {
        for (const TObjekt& o : room_.Objects) walkers_ = walkers_ || o.Kind == KindWalker;
    }

    bool Walkers() const { return walkers_; }

    void Expand(const SolverPosition& from, bool exactWalk, std::vector<Successor>& out) {
        out.clear();
        const std::size_t ants = from.Ants.size();
        exactWalk = exactWalk || walkers_;
        for (std::size_t k = 0; k < std::max<std::size_t>(ants, 1); ++k) {
            if (ants == 0) return;
            SolverPosition chosen = from;
            std::string prefix;
            for (std::size_t i = 0; i < k; ++i) {
                adapter_.Apply(chosen, NextAntMark);
                prefix.push_back(NextAntMark);
            }
            FromAnt(chosen, prefix, exactWalk, out);
        }
    }

  private:
    bool ObjectOn(const SolverPosition& p, int x, int y, bool* arrow) const {
        bool any = false;
        for (std::size_t j = 0; j < p.Objects.size(); ++j) {
            const std::vector<TObjektCell>& cells = room_.Objects[j].Cells;
            for (std::size_t c = 0; c < cells.size() && c < 64; ++c) {
                if (!(p.Objects[j].Cells & (std::uint64_t{1} << c))) continue;
                if (p.Objects[j].X + cells[c].DX != x || p.Objects[j].Y + cells[c].DY != y)
                    continue;
                any = true;
                if (arrow && cells[c].Arrow != Arrow::None) *arrow = true;
            }
        }
        return any;
    }

    void Emit(SolverPosition& p, const StepReport& report, std::string moves,
              std::vector<Successor>& out) {
        if (report.Lost) return;
        out.push_back(Successor{std::move(p), std::move(moves), report.Solved});
    }

    // Applies moves one by one; stops at the first that solves or loses the room.
    StepReport Play(SolverPosition& p, std::string_view moves, std::string& played) {
        StepReport total;
        for (const char m : moves) {
            const StepReport r = adapter_.Apply(p, m);
            played.push_back(m);
            total.Moved = total.Moved || r.Moved;
            total.Pushed = total.Pushed || r.Pushed;
            if (r.Solved || r.Lost) {
                total.Solved = r.Solved;
                total.Lost = r.Lost;
                break;
            }
        }
        return total;
    }

    void FromAnt(const SolverPosition& chosen, const std::string& prefix, bool exactWalk,
                 std::vector<Successor>& out) {
        const auto a = static_cast<std::size_t>(chosen.CurrentAnt);
        if (a >= chosen.Ants.size()) return;
        const SolverAnt& ant = chosen.Ants[a];
        if (!analysis_.Inside(ant.X, ant.Y) || ant.Caught) return;
        const Hero hero = room_.Ants[a].Hero;
        const int w = analysis_.Width(), h = analysis_.Height();
        const std::vector<std::uint8_t> free = analysis_.WalkMap(chosen, a);
        auto index = [h](int x, int y) { return static_cast<std::size_t>(x * h + y); };

        std::vector<std::int32_t> dist(static_cast<std::size_t>(w * h), -1);
        std::vector<std::int8_t> came(static_cast<std::size_t>(w * h), -1);
        std::vector<std::pair<int, int>> order;
        std::deque<std::pair<int, int>> queue;
        dist[index(ant.X, ant.Y)] = 0;
        queue.emplace_back(ant.X, ant.Y);
        while (!queue.empty()) {
            const auto [x, y] = queue.front();
            queue.pop_front();
            order.emplace_back(x, y);
            for (int d = 0; d < 4; ++d) {
                const int nx = x + FacingDX[static_cast<std::size_t>(d)];
                const int ny = y + FacingDY[static_cast<std::size_t>(d)];
                if (!analysis_.Inside(nx, ny) || !free[index(nx, ny)] || dist[index(nx, ny)] >= 0)
                    continue;
                dist[index(nx, ny)] = dist[index(x, y)] + 1;
                came[index(nx, ny)] = static_cast<std::int8_t>(d);
                queue.emplace_back(nx, ny);
            }
        }

        for (const auto& square : order) {
            // Plain copies: the lambda below captures them, which clang 14 refuses for bindings.
            const int sx = square.first;
            const int sy = square.second;
            // Only squares next to something (an object, another ant, a flytrap's reach) can
            // start a move that changes anything.
            bool touches = false;
            for (int d = 0; d < 4 && !touches; ++d) {
                const int tx = sx + FacingDX[static_cast<std::size_t>(d)];
                const int ty = sy + FacingDY[static_cast<std::size_t>(d)];
                touches = !analysis_.Wall(tx, ty) && !free[index(tx, ty)];
            }
            if (!touches) continue;
            std::string path;
            for (int x = sx, y = sy; came[index(x, y)] >= 0;) {
                const int d = came[index(x, y)];
                path.push_back(StepChar(static_cast<Facing>(d)));
                x -= FacingDX[static_cast<std::size_t>(d)];
                y -= FacingDY[static_cast<std::size_t>(d)];
            }
            std::reverse(path.begin(), path.end());

            // The ant at the square, as the walk leaves it.
            SolverPosition base = chosen;
            std::string walked = prefix;
            bool baseReady = false;
            auto ready = [&]() -> bool {
                if (baseReady) return true;
                baseReady = true;
                if (exactWalk) {
                    const StepReport r = Play(base, path, walked);
                    const SolverAnt& at = base.Ants[a];
                    if (r.Lost || r.Solved || at.X != sx || at.Y != sy) return false;
                } else {
                    SolverAnt& at = base.Ants[a];
                    at.X = static_cast<std::int16_t>(sx);
                    at.Y = static_cast<std::int16_t>(sy);
                    if (!path.empty())
                        at.Facing = static_cast<std::int8_t>(*StepDirection(path.back()));
                    base.StepCount += static_cast<std::int32_t>(path.size());
                    walked += path;
                }
                return true;
            };
            bool baseOk = true;

            for (int d = 0; d < 4 && baseOk; ++d) {
                const int tx = sx + FacingDX[static_cast<std::size_t>(d)];
                const int ty = sy + FacingDY[static_cast<std::size_t>(d)];
                if (analysis_.Wall(tx, ty) || free[index(tx, ty)]) continue;
                bool arrow = false;
                const bool object = ObjectOn(chosen, tx, ty, &arrow);
                if (!ready()) {
                    baseOk = false;
                    break;
                }
                const char step = StepChar(static_cast<Facing>(d));

                // Push (or step onto a square only this hero may stand on).
                {
                    SolverPosition p = base;
                    std::string moves = walked;
                    const std::int8_t facing = p.Ants[a].Facing;
                    StepReport r = Play(p, std::string(1, step), moves);
                    if (!r.Moved && !r.Lost && hero == Hero::Gorandic && facing != d)
                        r = Play(p, std::string(1, step), moves);  // the first press only turned
                    if (r.Moved) Emit(p, r, std::move(moves), out);
                }
                // Harro's bite, then the step if the square is free.
                if (hero == Hero::Harro && arrow) {
                    SolverPosition p = base;
                    std::string moves = walked;
                    const StepReport r =
                        Play(p, std::string(1, EatChar(static_cast<Facing>(d))), moves);
                    if (r.Pushed || r.Moved) Emit(p, r, std::move(moves), out);
                }
                // Pirk's and Gorandic's pull: face it, grab, step back, let go.
                if ((hero == Hero::Pirk || hero == Hero::Gorandic) && object) {
                    SolverPosition p = base;
                    std::string moves = walked;
                    std::string pull;
                    if (p.Ants[a].Facing != d) pull.push_back(step);
                    pull.push_back(GrabMark);
                    pull.push_back(StepChar(static_cast<Facing>((d + 2) % 4)));
                    pull.push_back(GrabMark);
                    const std::int32_t before = p.StepCount;
                    const StepReport r = Play(p, pull, moves);
                    // A turn that already pushed is the push above.
                    if (r.Moved && r.Pushed && p.StepCount == before + 1 &&
                        moves.size() == walked.size() + pull.size())
                        Emit(p, r, std::move(moves), out);
                    else if (r.Solved && r.Pushed)
                        Emit(p, r, std::move(moves), out);
                }
            }
        }
    }

    StepAdapter& adapter_;
    const RoomAnalysis& analysis_;
    const RoomState& room_;
    bool walkers_ = false;
};

// ---------------------------------------------------------------------------------------------
// One search thread.

struct Shared {
    std::atomic<bool> Stop{false};
    std::atomic<std::int32_t> BestSteps{INT_MAX};
    std::mutex Lock;
    std::string BestText;
    std::atomic<std::int64_t> Nodes{0};
    Clock::time_point Begin;
    Clock::time_point Deadline;
    // Once something is found, the searches go on as long again as the latest shortening took,
    // or the time to improve it, whichever is longer: a solution that keeps getting shorter
    // keeps them going, one that has stood that long ends them well before the time limit.
    std::atomic<std::int64_t> FoundAfterUs{-1};
    std::atomic<std::int64_t> ShortenedAfterUs{-1};
    std::int64_t ImproveUs = 0;
    const std::atomic<bool>* Cancel = nullptr;

    bool TimeUp() const {
        if (Cancel && Cancel->load(std::memory_order_relaxed)) return true;
        const Clock::time_point now = Clock::now();
        if (now > Deadline) return true;
        const std::int64_t latest = ShortenedAfterUs.load(std::memory_order_relaxed);
        if (latest < 0) return false;
        return now > Begin + std::chrono::microseconds(latest + std::max(latest, ImproveUs));
    }
};

enum class Guide { Proving, Bold, OneByOne, OneByOneSlowly };

struct SearchOutcome {
    bool Exhausted = false;  // every position below the best bound was seen
    bool LimitHit = false;
};

// A stored position: its bytes and the moves from its parent live in the search's arena.
struct Node {
    std::uint32_t Parent;
    std::int32_t G;
    const char* Data;
    const char* Moves;
    std::uint16_t Length;
    std::uint16_t MovesLength;
};

struct Open {
    std::int64_t F;
    std::int32_t H;
    std::int32_t G;
    std::uint32_t Index;
    bool operator<(const Open& o) const {
        if (F != o.F) return F > o.F;
        if (H != o.H) return H > o.H;
        return G < o.G;
    }
};

// How a search counts positions and when it ends of its own accord.
enum class Keys {
    Exact,            // every square of every ant
    ByRegion,         // only where each ant can walk
    ByRegionToFirst,  // so, until any search has a solution
};

SearchOutcome RunSearch(StepAdapter& adapter, const RoomAnalysis& analysis, Guide guide, Keys keys,
                        Shared& shared, std::int64_t nodeLimit, std::size_t memoryLimit) {
    SearchOutcome outcome;
    const Codec codec(adapter.Room());
    Expander expander(adapter, analysis);
    const SolverPosition& start = adapter.Start();
    Arena arena;
    std::vector<Node> nodes;
    std::vector<const char*> nodeKeys;  // per node: its key's bytes
    SeenTable seen;
    std::priority_queue<Open> open;
    std::string bytes, keyBytes;
    // The bold searches count positions the same when the objects stand the same and every
    // ant can walk to where it stands in the other: far fewer positions, at the price of
    // walks that may be longer than needed.
    const bool byRegion = keys != Keys::Exact;
    std::vector<std::uint16_t> regions;
    std::vector<std::uint8_t> regionScratch;
    auto keyOf = [&](const SolverPosition& p) -> std::string_view {
        const std::size_t key = codec.Encode(p, bytes);
        if (!byRegion) return std::string_view(bytes.data(), key);
        analysis.Regions(p, regions, regionScratch);
        codec.RegionKey(p, bytes, key, regions, keyBytes);
        return keyBytes;
    };
    auto storeKey = [&](std::string_view key, const char* data) -> const char* {
        return byRegion ? arena.Store(key) : data;
    };
    auto addNode = [&](std::uint32_t parent, std::int32_t g, const std::string& moves) {
        const auto index = static_cast<std::uint32_t>(nodes.size());
        nodes.push_back(Node{parent, g, arena.Store(bytes), arena.Store(moves),
                             static_cast<std::uint16_t>(bytes.size()),
                             static_cast<std::uint16_t>(moves.size())});
        return index;
    };

    auto priority = [&](std::int32_t g, const SolverPosition& p, std::int32_t& h) -> std::int64_t {
        h = analysis.LowerBound(p);
        switch (guide) {
            case Guide::Proving:
                return std::int64_t{g} + h;
            case Guide::Bold:
                return std::int64_t{g} + 3 * std::int64_t{analysis.Estimate(p)};
            case Guide::OneByOne:
                return std::int64_t{g} + 3 * std::int64_t{analysis.EstimateOneByOne(p)};
            case Guide::OneByOneSlowly:
                return 2 * std::int64_t{g} + std::int64_t{analysis.EstimateOneByOne(p)};
        }
        return g;
    };
    auto text = [&](std::uint32_t index, const std::string& last) {
        std::vector<std::string_view> parts{last};
        for (std::uint32_t i = index; i != UINT32_MAX; i = nodes[i].Parent)
            parts.emplace_back(nodes[i].Moves, nodes[i].MovesLength);
        std::string all;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) all += *it;
        return all;
    };
    auto offer = [&](std::int32_t steps, const std::string& moves) {
        std::lock_guard<std::mutex> lock(shared.Lock);
        if (steps < shared.BestSteps.load()) {
            shared.BestSteps = steps;
            shared.BestText = moves;
            const std::int64_t now =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - shared.Begin)
                    .count();
            if (shared.FoundAfterUs.load() < 0) shared.FoundAfterUs = now;
            shared.ShortenedAfterUs = now;
        }
    };

    // The start.
    {
        const std::string_view key = keyOf(start);
        const std::uint32_t index = addNode(UINT32_MAX, 0, {});
        nodeKeys.push_back(storeKey(key, nodes[index].Data));
        std::size_t slot = 0;
        seen.Find(key, nodeKeys, slot);
        seen.Put(key, index, slot, nodeKeys);
        std::int32_t h = 0;
        open.push(Open{priority(0, start, h), h, 0, 0});
        if (adapter.Solved(start)) offer(0, "");
    }

    std::vector<Successor> successors;
    std::int64_t expanded = 0;
    while (!open.empty()) {
        if (shared.Stop.load(std::memory_order_relaxed)) return outcome;
        if (keys == Keys::ByRegionToFirst && shared.FoundAfterUs.load() >= 0) return outcome;
        if ((++expanded & 63) == 0) {
            if (shared.TimeUp()) return outcome;
            // What this search holds, roughly: once over its share of memory it stores no
            // more positions, as at the node limit.
            const std::size_t held =
                arena.Bytes() + seen.Bytes() + nodes.capacity() * sizeof(Node) +
                nodeKeys.capacity() * sizeof(const char*) + open.size() * sizeof(Open);
            if (held > memoryLimit)
                nodeLimit =
                    std::min<std::int64_t>(nodeLimit, static_cast<std::int64_t>(nodes.size()));
        }
        const Open top = open.top();
        open.pop();
        const Node& node = nodes[top.Index];
        if (top.G != node.G) continue;  // a shorter way here was found since
        const std::int32_t best = shared.BestSteps.load();
        if (top.G + top.H >= best) {
            if (guide == Guide::Proving) {
                // Every position left is at least as far from a solution as the best one.
                outcome.Exhausted = true;
                return outcome;
            }
            continue;
        }
        const SolverPosition here = codec.Decode(std::string_view(node.Data, node.Length), start);
        expander.Expand(here, node.G == 0, successors);
        for (Successor& s : successors) {
            const std::int32_t g = s.Position.StepCount;
            if (s.Solved) {
                offer(g, text(top.Index, s.Moves));
                continue;
            }
            if (!analysis.Alive(s.Position)) continue;
            std::int32_t h = 0;
            const std::int64_t f = priority(g, s.Position, h);
            if (g + h >= shared.BestSteps.load()) continue;
            const std::string_view key = keyOf(s.Position);
            std::size_t slot = 0;
            const std::uint32_t found = seen.Find(key, nodeKeys, slot);
            if (found != SeenTable::None && nodes[found].G <= g) continue;
            if (static_cast<std::int64_t>(nodes.size()) >= nodeLimit) {
                outcome.LimitHit = outcome.LimitHit || found == SeenTable::None;
                continue;
            }
            // A position reached again by fewer steps: the node already there keeps its
            // position (its children's moves were made from its squares, facings and selected
            // ant), so it gets a node of its own and the key points to that from now on.
            const std::uint32_t index = addNode(top.Index, g, s.Moves);
            nodeKeys.push_back(found != SeenTable::None ? nodeKeys[found]
                                                        : storeKey(key, nodes[index].Data));
            seen.Put(key, index, slot, nodeKeys);
            if (found == SeenTable::None) shared.Nodes.fetch_add(1, std::memory_order_relaxed);
            open.push(Open{f, h, g, index});
        }
    }
    outcome.Exhausted = true;
    return outcome;
}

}  // namespace

PlayResult PlayMoves(StepAdapter& adapter, const std::string& moves) {
    PlayResult result;
    SolverPosition p = adapter.Start();
    result.Solved = adapter.Solved(p);
    for (const char m : moves) {
        const StepReport r = adapter.Apply(p, m);
        if (r.Moved) ++result.Steps;
        if (r.Moved && r.Pushed) ++result.Pushes;
        if (r.Lost) return result;
        if (r.Solved) {
            result.Solved = true;
            break;
        }
    }
    result.Played = true;
    return result;
}

SolveResult Solve(const StepAdapter& adapter, const SolveOptions& options) {
    const Clock::time_point begin = Clock::now();
    Shared shared;
    shared.Begin = begin;
    shared.ImproveUs = static_cast<std::int64_t>(options.ImproveSeconds * 1e6);
    shared.Cancel = options.Cancel;
    shared.Deadline =
        begin + std::chrono::microseconds(static_cast<std::int64_t>(options.MaxSeconds * 1e6));
    const RoomAnalysis analysis(adapter.Room());
    bool walkers = false;
    for (const TObjekt& o : adapter.Room().Objects) walkers = walkers || o.Kind == KindWalker;

    const int threads = std::clamp(options.Threads, 1, 4);
    const std::size_t memoryLimit = options.MemoryBytes / static_cast<std::size_t>(threads);
    std::vector<std::unique_ptr<StepAdapter>> adapters;
    for (int t = 0; t < threads; ++t) adapters.push_back(adapter.Clone());
    SearchOutcome proving;
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t) {
        workers.emplace_back([&, t] {
            StepAdapter& own = *adapters[static_cast<std::size_t>(t)];
            const Guide guide = t == 1   ? Guide::OneByOneSlowly
                                : t == 2 ? Guide::Bold
                                         : Guide::OneByOne;
            if (t == 3) {
                RunSearch(own, analysis, guide, Keys::Exact, shared, options.NodeLimit,
                          memoryLimit);
                return;
            }
            // Counting positions by region finds a first solution soonest, but its walks
            // may be long: once there is one, these two look again over exact positions,
            // pruned by its length.
            RunSearch(own, analysis, guide, Keys::ByRegionToFirst, shared, options.NodeLimit,
                      memoryLimit);
            if (!shared.Stop.load() && !shared.TimeUp())
                RunSearch(own, analysis, guide, Keys::Exact, shared, options.NodeLimit,
                          memoryLimit);
        });
    }
    proving = RunSearch(*adapters[0], analysis, Guide::Proving, Keys::Exact, shared,
                        options.NodeLimit, memoryLimit);
    // A finished proof ends the bold searches; otherwise they go on until their time is up.
    if (proving.Exhausted && !proving.LimitHit) shared.Stop = true;
    for (std::thread& w : workers) w.join();

    SolveResult result;
    result.Nodes = shared.Nodes.load();
    const bool exact = proving.Exhausted && !proving.LimitHit && !walkers;
    if (shared.BestSteps.load() != INT_MAX) {
        std::unique_ptr<StepAdapter> check = adapter.Clone();
        const PlayResult play = PlayMoves(*check, shared.BestText);
        result.Solved = play.Played && play.Solved;
        result.Steps = play.Steps;
        result.Pushes = play.Pushes;
        result.SolutionText = shared.BestText;
        result.Optimal = result.Solved && exact;
    } else {
        result.Unsolvable = exact;
    }
    result.Seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return result;
}

}  // namespace vorn
