// Every reference solution played through the pure step alone (no tick, no clock, no drawing)
// ends in the same position as when the tick plays it: the step is the whole of the rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/headless_kit.h"
#include "platform/text_files.h"
#include "rooms/random_source.h"
#include "rooms/room_events.h"
#include "rooms/room_loader.h"
#include "rooms/user_room.h"
#include "rooms/world_table.h"
#include "rules/move_text.h"
#include "rules/step.h"
#include "tools/vorn-replay/replay_tool.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

const fs::path Sources = fs::path(VORN_SOURCE_DIR) / "content/rooms";
const fs::path Intro = fs::path(VORN_SOURCE_DIR) / "content/texts/Intro.txt";

std::string Steering() {
    std::string text;
    if (const auto lines = ReadPlayerLines(Intro))
        for (const std::string& line : *lines) text += line + "\r\n";
    return text;
}

std::string FirstLine(const fs::path& path) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return {};
    const std::vector<std::string> lines = SplitLines(*bytes);
    return lines.empty() ? std::string() : lines.front();
}

// A kind the rules know, or -2 for a kind that is only a picture: the tick swaps pictures of
// its own (the gramophone's quiet picture while it slides, the talking objects).
int RuleKind(int kind) {
    return kind == KindDrop || kind == KindFire || kind == KindBurnable || kind == KindCatcher ||
                   kind == KindWalker || kind == KindSturdyDrop
               ? kind
               : -2;
}

// The position as the replay tool reports it.
nlohmann::json Position(const RoomState& room) {
    nlohmann::json ants = nlohmann::json::array();
    for (const TAnt& a : room.Ants) ants.push_back({a.Hero, a.X, a.Y, a.Facing, a.Held});
    nlohmann::json objects = nlohmann::json::array();
    for (const TObjekt& o : room.Objects) {
        nlohmann::json cells = nlohmann::json::array();
        for (const TObjektCell& c : o.Cells) cells.push_back({c.DX, c.DY, c.Arrow});
        objects.push_back({{"cells", cells}, {"kind", RuleKind(o.Kind)}, {"x", o.X}, {"y", o.Y}});
    }
    return {{"ants", ants},
            {"objects", objects},
            {"steps", room.StepCount},
            {"meals", DropsTaken(room)}};
}

nlohmann::json TickPosition(const fs::path& room, const fs::path& sol) {
    ReplayToolInput input;
    input.Room = room;
    input.MovesFile = sol;
    input.Intro = Intro;
    const ReplayToolOutput out = RunReplayTool(input);
    const auto json = nlohmann::json::parse(out.Json, nullptr, false);
    if (json.is_discarded()) return {{"error", out.Error}};
    nlohmann::json objects = json["objects"];
    for (auto& object : objects) object["kind"] = RuleKind(object["kind"].get<int>());
    return {{"ants", json["ants"]},
            {"objects", objects},
            {"steps", json["steps"]},
            {"meals", json["meals"]}};
}

// Plays the text move by move through Step, as a replay does: nothing recorded, Space up.
nlohmann::json StepPosition(RoomState room, const std::string& moves) {
    const std::string steering = Steering();
    room.SolutionText = moves;
    for (const char c : moves) {
        if (const std::optional<Move> move = MoveOfChar(c))
            Step(room, *move, {.Record = false, .WalkerSteering = steering});
    }
    return Position(room);
}

// Rooms whose play depends on more than the step: the demonstration waits for its commentary,
// the farewell has no solution. ("LBB" is compared too: the drops its tongue took are its
// meals.)
bool PlaysOnlyByItsRules(const std::string& code) {
    return code != "Telocvicna" && code != "Goodbye";
}

TEST(RulesReplay, EveryReferenceSolutionEndsAsThroughTheTick) {
    const auto text = ReadWholeFile(Sources / "world.txt");
    ASSERT_TRUE(text);
    const WorldTable world = ParseWorldTable(*text, "world.txt");
    ASSERT_FALSE(world.Error) << world.Error->Describe();
    int compared = 0;
    for (const TMistnost& entry : world.Rooms) {
        if (!PlaysOnlyByItsRules(entry.Code)) continue;
        const fs::path sol = Sources / (entry.Code + ".sol");
        const fs::path file = fs::path(VORN_ROOMS_STAGE) / (entry.Code + ".vpk");
        if (!fs::is_regular_file(sol) || !fs::is_regular_file(file)) continue;
        RoomState room;
        room.Rooms = {entry};
        room.CurrentRoom = 0;
        SeededRandom random(1);
        NoRoomLoadEvents events;
        ASSERT_EQ(LoadRoom(room, file, random, events).Status, LoadStatus::Loaded) << entry.Code;
        EXPECT_EQ(StepPosition(room, FirstLine(sol)), TickPosition(file, sol)) << entry.Code;
        ++compared;
    }
    EXPECT_GE(compared, 25);
}

TEST(RulesReplay, EveryExampleCustomRoomEndsAsThroughTheTick) {
    for (const char* name : {"Cellar", "Orchard", "Meeting"}) {
        const fs::path script = fs::path(VORN_USERLEVELS_STAGE) / (std::string(name) + ".usr");
        const fs::path sol = fs::path(VORN_SOURCE_DIR) / "content/userlevels/solutions" /
                             (std::string(name) + ".sol");
        RoomState room;
        TMistnost entry;
        entry.Name = "User created room";
        entry.Code = script.string();
        room.Rooms = {entry};
        THeadlessKit kit;
        SeededRandom random(1);
        NoRoomLoadEvents events;
        const UserRoomLoad load =
            LoadUserRoom(room, script, UserRoomFoldersBeside(script), &kit, random, events);
        ASSERT_TRUE(load.Loaded) << name;
        EXPECT_EQ(StepPosition(room, FirstLine(sol)), TickPosition(script, sol)) << name;
    }
}

}  // namespace
}  // namespace vorn
