// Undo over the reference solutions of the built-in rooms: each room is played to one step short
// of solved, then undone step by step to its start. After k undos the room must stand exactly as
// a fresh replay of the shorter record leaves it, and redoing everything must give back the
// position undo started from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

#include "game/dialog.h"
#include "game/game_state.h"
#include "game/moves.h"
#include "game/replay_driver.h"
#include "game/scripted_rooms.h"
#include "game/tick.h"
#include "game/undo.h"
#include "platform/headless_kit.h"
#include "platform/text_files.h"
#include "rooms/random_source.h"
#include "tools/vorn-replay/replay_tool.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

const fs::path Sources = fs::path(VORN_SOURCE_DIR) / "content/rooms";
const fs::path Compiled = VORN_ROOMS_STAGE;

// "DATA\LEVELS\name" is the compiled room of that name; nothing is written.
class StageFiles final : public IGameFiles {
  public:
    std::string RealPath(const std::string& path) override {
        const std::size_t cut = path.find_last_of("\\/");
        return (Compiled / path.substr(cut == std::string::npos ? 0 : cut + 1)).string();
    }
    bool Exists(const std::string& path) override { return fs::is_regular_file(RealPath(path)); }
    std::optional<std::string> ReadFirstLine(const std::string& path) override {
        const std::optional<std::string> bytes = ReadWholeFile(RealPath(path));
        if (!bytes) return std::nullopt;
        const std::vector<std::string> lines = SplitLines(*bytes);
        return lines.empty() ? std::string() : lines.front();
    }
    bool WriteLine(const std::string&, std::string_view) override { return false; }
};

// One built-in room played headless, with its lines and scripted behaviour, as the game plays it.
class RoomPlay {
  public:
    RoomPlay(const std::string& code, const std::vector<std::string>& intro) {
        TMistnost entry;
        entry.Code = code;
        entry.Name = code;
        TMistnost user;
        user.Name = "User created room";
        game.room.Rooms = {entry, user};
        game.texts.IntroText = intro;
        kit.SetRecording(false);
        kit.TestClock().SetTickCount(1000000);
    }
    RoomPlay(const RoomPlay&) = delete;
    RoomPlay& operator=(const RoomPlay&) = delete;

    // Plays moves from the room's start as a replay, then lets the room come to rest as a
    // player would find it (walkers take their step once the slide is over).
    bool Play(const std::string& moves) {
        if (!StartRoomReplay(game, context, moves)) return false;
        game.screen.ReplayMode = false;
        RunReplay(game, context, kit.TestClock(), drawing);
        for (int i = 0; i < 10; ++i) Tick();
        return true;
    }
    void Tick() {
        kit.TestClock().Advance(ReplayTickMs);
        PowerTimerProcess(game, context);
        drawing.DrawFrame(game, context);
    }

    GameState game;
    THeadlessKit kit;
    SeededRandom random{1};
    StageFiles files;
    ReplayDrawing drawing{kit.TestClock()};
    TDialog dialog{TFarewellSources{}};
    TScripts scripts;
    TickContext context{kit, random, files, Hooks()};

  private:
    GameHooks Hooks() {
        GameHooks hooks;
        hooks.Draw = &drawing;
        hooks.Dialog = &dialog;
        hooks.Script = &scripts;
        return hooks;
    }
};

// Three rooms swap a picture while someone speaks or while the player rests ("Dama"'s lady,
// the gramophone of "Chambre de la musique", the talking picture of "Neporadek"); the next tick
// sets it from the speaker and the clock again, so it is no part of the position.
std::int16_t RestingKind(std::string_view code, std::size_t index, std::int16_t kind) {
    if (code == "Dama" && index == 2) return 134;
    if (code == "Chambre de la musique" && kind == 118) return 10;
    if (code == "Neporadek" && kind == 143) return 50;
    return kind;
}

// Everything undo promises to put back, in one line for a readable failure.
std::string Position(const GameState& game) {
    RoomState room = game.room;
    for (std::size_t i = 0; i < room.Objects.size(); ++i)
        room.Objects[i].Kind = RestingKind(CurrentCode(room), i, room.Objects[i].Kind);
    std::ostringstream out;
    out << "hash " << HashRoomPosition(room) << " steps " << game.room.StepCount << " eaten "
        << game.moves.LeavesEaten << " spare " << game.room.SpareDrops << " lost "
        << (game.moves.LostTime != 0) << " text \"" << game.room.SolutionText << "\"";
    return out.str();
}

std::vector<std::string> RoomsWithSolutions() {
    std::vector<std::string> codes;
    for (const auto& entry : fs::directory_iterator(Sources)) {
        if (entry.path().extension() != ".sol") continue;
        const std::string code = entry.path().stem().string();
        // The demonstration plays itself and is never undone; the farewell room has no steps.
        if (code == CodeTelocvicna || code == CodeGoodbye) continue;
        codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

class UndoOverSolutions : public ::testing::TestWithParam<std::string> {};

TEST_P(UndoOverSolutions, UndoingKStepsIsReplayingTheShorterText) {
    const std::string code = GetParam();
    ASSERT_TRUE(fs::is_regular_file(Compiled / (code + ".vpk"))) << "the room was not compiled";
    const auto intro = ReadPlayerLines(fs::path(VORN_SOURCE_DIR) / "content/texts/Intro.txt");
    ASSERT_TRUE(intro);
    const auto solution = ReadWholeFile(Sources / (code + ".sol"));
    ASSERT_TRUE(solution);
    const std::vector<std::string> lines = SplitLines(*solution);
    ASSERT_FALSE(lines.empty());

    // Short of the solution by a character or more: undo is refused once a room is solved.
    auto play = std::make_unique<RoomPlay>(code, *intro);
    std::string text = lines.front();
    do {
        ASSERT_FALSE(text.empty()) << "every prefix of the solution solves the room";
        text.pop_back();
        play = std::make_unique<RoomPlay>(code, *intro);
        ASSERT_TRUE(play->Play(text));
    } while (ReplaySolved(play->game));
    ASSERT_TRUE(UndoAllowed(play->game)) << Position(play->game);
    const std::string end = Position(play->game);

    std::int32_t steps = play->game.room.StepCount;
    std::vector<std::string> undone;  // the record after each undo
    std::size_t k = 0;
    while (UndoStep(play->game, play->context)) {
        ++k;
        const std::string& now = play->game.room.SolutionText;
        ASSERT_EQ(text.compare(0, now.size(), now), 0) << "not a prefix after " << k << ": " << now;
        ASSERT_LE(play->game.room.StepCount, steps);
        steps = play->game.room.StepCount;
        undone.push_back(Position(play->game));
        ASSERT_LE(k, text.size() + 1) << "more undos than recorded characters";
    }
    ASSERT_FALSE(undone.empty());
    EXPECT_EQ(play->game.room.SolutionText, "") << "undo goes back to the room's start";
    EXPECT_EQ(play->game.room.StepCount, 0);

    // Some undo counts, each compared with a fresh replay of the text it left.
    const std::set<std::size_t> checked = {1, 2, 3, undone.size() / 2, undone.size()};
    for (const std::size_t n : checked) {
        if (n == 0 || n > undone.size()) continue;
        const std::string& expected = undone[n - 1];
        const std::size_t at = expected.find("text \"") + 6;
        const std::string shorter = expected.substr(at, expected.size() - at - 1);
        RoomPlay fresh(code, *intro);
        ASSERT_TRUE(fresh.Play(shorter));
        EXPECT_EQ(Position(fresh.game), expected) << code << " after " << n << " undos";
    }

    // Redo all the way: the position undo started from.
    while (RedoStep(play->game, play->context)) {
    }
    EXPECT_EQ(Position(play->game), end);
}

INSTANTIATE_TEST_SUITE_P(ReferenceSolutions, UndoOverSolutions,
                         ::testing::ValuesIn(RoomsWithSolutions()), [](const auto& p) {
                             std::string name = p.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace vorn
