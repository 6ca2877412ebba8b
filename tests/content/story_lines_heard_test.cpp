// Every story line of the built-in rooms can be heard: each reference solution is played as a
// player would play it, with held arrow keys, Space and Tab through the real tick, by a player
// who lets each line finish before the next step. A line never spoken on the way fails the test,
// unless the table of optional lines below says why it need not be.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <set>
#include <sstream>

#include "game/dialog.h"
#include "game/game_state.h"
#include "game/moves.h"
#include "game/replay_driver.h"
#include "game/room_entry.h"
#include "game/scripted_rooms.h"
#include "game/tick.h"
#include "platform/headless_kit.h"
#include "platform/key_codes.h"
#include "platform/text_files.h"
#include "rooms/random_source.h"
#include "rooms/world_table.h"
#include "sound/number_words.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

const fs::path Sources = fs::path(VORN_SOURCE_DIR) / "content/rooms";
const fs::path Compiled = VORN_ROOMS_STAGE;
const fs::path Intro = fs::path(VORN_SOURCE_DIR) / "content/texts/Intro.txt";

// Lines that a player may never hear, and why that is as it should be.
struct OptionalLine {
    const char* Room;
    std::int32_t Code;
    const char* Why;
};
const OptionalLine OptionalLines[] = {
    {"SK", 202,
     "the window's cry when a player pushes the walking beetle; the way round it is shorter"},
    {"Chambre de la musique", 503, "the songbird's sulk at a player still in the room after 75 s"},
    {"Chambre de la musique", 504, "the answer to that sulk"},
    {"Chambre de la musique", 505, "the songbird's reply to the answer"},
    {"Prihoriva", 1300, "a hurry-up and a hint for a player still in the room after 22 s"},
    {"Prihoriva", 1301, "the hint that follows it"},
    {"Prihoriva", 1302, "the hint that follows it"},
    {"Prihoriva", 1303, "the hint that follows it"},
    {"Dlouha chvile", 1413, "a joke for a player still in the room after 123 s"},
    {"Dlouha chvile", 1414, "the answer to that joke"},
    {"LBB", 8308, "the anteater's cry when Harro eats more than nine leaves of its garden"},
};

// Why the line may go unheard; nullptr when it must be heard.
const char* Optional(const std::string& room, std::int32_t code) {
    for (const OptionalLine& line : OptionalLines)
        if (room == line.Room && code == line.Code) return line.Why;
    return nullptr;
}

// The compiled rooms and the demonstration's moves, as the game finds them in DATA\LEVELS.
class StageFiles final : public IGameFiles {
  public:
    std::string RealPath(const std::string& path) override {
        const std::string prefix = "DATA\\LEVELS\\";
        if (path.rfind(prefix, 0) != 0) return std::string();
        return (Compiled / path.substr(prefix.size())).string();
    }
    bool Exists(const std::string& path) override {
        std::error_code error;
        const std::string real = RealPath(path);
        return !real.empty() && fs::is_regular_file(real, error);
    }
    std::optional<std::string> ReadFirstLine(const std::string& path) override {
        const std::optional<std::string> bytes = ReadWholeFile(RealPath(path));
        if (!bytes) return std::nullopt;
        const std::vector<std::string> lines = SplitLines(*bytes);
        return lines.empty() ? std::string() : lines.front();
    }
    bool WriteLine(const std::string&, std::string_view) override { return true; }
};

struct Heard {
    std::string Room;
    bool Played = false;                                      // the live moves solved the room
    std::string Moves;                                        // what the live play recorded
    std::vector<std::pair<std::int32_t, std::string>> Never;  // code, text
    std::size_t Lines = 0;
    std::uint32_t Seconds = 0;  // from entering the room to the end
    std::int32_t Steps = 0;
};

class LivePlayer {
  public:
    explicit LivePlayer(const std::string& code) : context_(kit_, random_, files_, Hooks()) {
        kit_.SetRecording(false);
        clock_.SetTickCount(1000000);
        if (const auto lines = ReadPlayerLines(Intro)) game_.texts.IntroText = *lines;
        TMistnost entry;
        entry.Code = code;
        entry.Name = code;
        TMistnost user;
        user.Name = "User created room";
        game_.room.Rooms = {entry, user};
        EnterRoomToPlay(game_, context_, 0);
        for (const TReplika& line : game_.room.DialogLines) {
            triggers_.push_back(line.Trigger);
            texts_.push_back(line.Text);
        }
        spoken_.assign(triggers_.size(), false);
    }

    bool Loaded() const { return !game_.room.Ants.empty() || !triggers_.empty(); }

    void Tick() {
        clock_.Advance(ReplayTickMs);
        PowerTimerProcess(game_, context_);
        drawing_.DrawFrame(game_, context_);
        const RoomState& room = game_.room;
        for (std::size_t i = 0; i < triggers_.size() && i < room.DialogLines.size(); ++i) {
            const TReplika& line = room.DialogLines[i];
            if (line.Trigger != triggers_[i]) continue;
            if ((line.Said & 1) || (game_.lines.CurrentLine == static_cast<std::int32_t>(i) &&
                                    !game_.lines.LineIsUser))
                spoken_[i] = true;
        }
    }

    bool Over() const {
        return ReplaySolved(game_) || game_.moves.LostTime != 0 ||
               game_.screen.GameScreen != Screen::Room;
    }

    // A player who listens: waits until the room is still, no line is spoken and the longest
    // pause between two lines has passed, before the next step.
    void Listen() {
        for (int i = 0; i < 5000 && !Over(); ++i) {
            const bool quiet = game_.lines.CurrentLine < 0 &&
                               clock_.GetTickCount() - game_.lines.LineEndTime > 3100;
            if (RoomAtRest(game_) && quiet) return;
            Tick();
        }
    }

    // Plays one character of a move text as keys.
    void Play(char move) {
        if (move == NextAntMark) {
            kit_.PressKey(DIK_TAB);
            Tick();
            kit_.ReleaseKey(DIK_TAB);
            Tick();
            holding_ = false;
            return;
        }
        const RoomState& room = game_.room;
        if (room.CurrentAnt < 0 || static_cast<std::size_t>(room.CurrentAnt) >= room.Ants.size())
            return;
        const TAnt* ant = &room.Ants[static_cast<std::size_t>(room.CurrentAnt)];
        const bool grabber = ant->Hero == Hero::Pirk || ant->Hero == Hero::Gorandic;
        if (move == GrabMark) {
            if (grabber) holding_ = !holding_;
            return;
        }
        std::optional<Facing> direction = EatDirection(move);
        const bool eat = direction.has_value();
        if (!eat) direction = StepDirection(move);
        if (!direction) return;
        static constexpr std::int32_t Keys[4] = {DIK_UP, DIK_RIGHT, DIK_DOWN, DIK_LEFT};
        const std::int32_t key = Keys[static_cast<std::size_t>(*direction)];
        const bool space = eat || (grabber && holding_);
        const std::uint32_t before = game_.moves.LastStepTime;
        if (space) kit_.PressKey(DIK_SPACE);
        kit_.PressKey(key);
        for (int i = 0; i < 200 && game_.moves.LastStepTime == before && !Over(); ++i) Tick();
        kit_.ReleaseKey(key);
        if (space) kit_.ReleaseKey(DIK_SPACE);
        Tick();
    }

    Heard Run(const std::string& moves) {
        Heard heard;
        heard.Room = CurrentCode(game_.room);
        for (const char move : moves) {
            if (Over()) break;
            Listen();
            Play(move);
        }
        // The endings speak after the last step: the demonstration, the farewell room and the
        // last meal of "LBB" run on by themselves.
        for (int i = 0; i < 50 * 600 && game_.screen.GameScreen == Screen::Room; ++i) {
            if (game_.moves.SolvedTime != 0 && !RoomIs(game_, CodeTelocvicna)) break;
            // In "LBB" the dessert catches Gorandic and the lines go on all the same.
            if (game_.moves.LostTime != 0 && !RoomIs(game_, CodeLbb)) break;
            Tick();
        }
        heard.Played = ReplaySolved(game_) || game_.screen.GameScreen != Screen::Room;
        heard.Moves = game_.room.SolutionText;
        heard.Seconds = (clock_.GetTickCount() - 1000000) / 1000;
        heard.Steps = game_.room.StepCount;
        heard.Lines = triggers_.size();
        for (std::size_t i = 0; i < triggers_.size(); ++i)
            if (!spoken_[i]) heard.Never.emplace_back(triggers_[i], texts_[i]);
        return heard;
    }

  private:
    GameHooks Hooks() {
        farewell_.StepsToWords = StepsToWords;
        farewell_.DurationToWords = DurationToWords;
        farewell_.StartTick = 1000000;
        GameHooks hooks;
        hooks.Draw = &drawing_;
        hooks.Dialog = &dialog_;
        hooks.Script = &scripts_;
        return hooks;
    }

    GameState game_;
    THeadlessKit kit_;
    THeadlessClock& clock_ = kit_.TestClock();
    SeededRandom random_{1};
    StageFiles files_;
    ReplayDrawing drawing_{clock_};
    TFarewellSources farewell_;
    TDialog dialog_{farewell_};
    TScripts scripts_;
    TickContext context_;
    bool holding_ = false;
    std::vector<std::int32_t> triggers_;
    std::vector<std::string> texts_;
    std::vector<bool> spoken_;
};

std::string FirstLine(const fs::path& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return std::string();
    const std::vector<std::string> lines = SplitLines(*bytes);
    return lines.empty() ? std::string() : lines.front();
}

std::string Steps(std::string moves) {
    moves.erase(std::remove(moves.begin(), moves.end(), GrabMark), moves.end());
    return moves;
}

TEST(StoryLinesHeard, EveryLineIsSpokenAlongTheReferenceSolutionsPlayedLive) {
    const auto text = ReadWholeFile(Sources / "world.txt");
    ASSERT_TRUE(text);
    const WorldTable world = ParseWorldTable(*text, "world.txt");
    ASSERT_FALSE(world.Error) << world.Error->Describe();

    std::ostringstream table;
    std::set<std::pair<std::string, std::int32_t>> lines;
    for (const TMistnost& room : world.Rooms) {
        const std::string& code = room.Code;
        // The demonstration plays its own moves; the farewell room has none.
        const bool ownMoves = code == "Telocvicna" || code == "Goodbye";
        const std::string moves = ownMoves ? std::string() : FirstLine(Sources / (code + ".sol"));
        LivePlayer player(code);
        ASSERT_TRUE(player.Loaded()) << code << " does not load";
        const Heard heard = player.Run(moves);
        for (const OptionalLine& line : OptionalLines)
            if (code == line.Room) lines.insert({code, line.Code});
        table << std::left << std::setw(26) << code << std::setw(6) << heard.Seconds << "s "
              << std::setw(4) << heard.Steps << " steps " << std::setw(4)
              << heard.Lines - heard.Never.size() << " of " << std::setw(4) << heard.Lines
              << (heard.Played ? "" : "NOT SOLVED by the live moves ") << "\n";
        EXPECT_TRUE(heard.Played) << code << ": the live moves do not solve the room; they made "
                                  << heard.Moves;
        // The keys make the same steps; a pull by key records its grab marks step by step.
        if (!ownMoves) {
            EXPECT_EQ(Steps(heard.Moves), Steps(moves)) << code << ": other steps";
        }
        for (const auto& [trigger, words] : heard.Never) {
            const char* why = Optional(code, trigger);
            const bool optional = why != nullptr;
            table << "    never spoken: " << trigger << " " << words << "\n";
            if (optional) table << "      optional: " << why << "\n";
            if (!optional) ADD_FAILURE() << code << ": line " << trigger << " is never spoken";
        }
    }
    std::cout << table.str();
    // The optional lines name real rooms.
    for (const OptionalLine& line : OptionalLines)
        EXPECT_TRUE(lines.count({line.Room, line.Code})) << line.Room << " " << line.Code;
}

}  // namespace
}  // namespace vorn
