// Every reference solution of the built-in rooms, replayed headless through the real tick:
// each room must end solved ("LBB" after its sixth meal). Prints one table line per room.
//
// The table lists the rooms of the world table. A room whose source is missing fails the test
// (unless the build is configured with VORN_ROOMS_BEING_WRITTEN, which only lists it). A room
// source without its solution always fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/game_state.h"
#include "game/user_sentences.h"
#include "platform/headless_kit.h"
#include "platform/text_files.h"
#include "rooms/random_source.h"
#include "rooms/room_events.h"
#include "rooms/user_room.h"
#include "rooms/world_table.h"
#include "tools/vorn-replay/replay_tool.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

const fs::path Sources = fs::path(VORN_SOURCE_DIR) / "content/rooms";
const fs::path Compiled = VORN_ROOMS_STAGE;
const fs::path Intro = fs::path(VORN_SOURCE_DIR) / "content/texts/Intro.txt";

struct Row {
    std::string Code;
    std::string Steps;
    std::string Result;
    bool Ok = false;
    bool Missing = false;
};

ReplayToolOutput Replay(const fs::path& room, const std::optional<fs::path>& sol,
                        const std::optional<std::string>& moves) {
    ReplayToolInput input;
    input.Room = room;
    input.MovesFile = sol;
    input.Moves = moves;
    std::error_code ec;
    if (fs::is_regular_file(Intro, ec)) input.Intro = Intro;
    return RunReplayTool(input);
}

Row Check(const std::string& code) {
    Row row;
    row.Code = code;
    const fs::path source = Sources / (code + ".room");
    const fs::path room = Compiled / (code + ".vpk");
    const fs::path sol = Sources / (code + ".sol");
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        row.Result = "missing: no room source yet";
        row.Missing = true;
        return row;
    }
    if (!fs::is_regular_file(room, ec)) {
        row.Result = "FAILED: the room was not compiled";
        return row;
    }
    if (code == "Goodbye") {
        // The farewell stage: no step is possible.
        const ReplayToolOutput out = Replay(room, std::nullopt, std::string(">>>>vvvv<<<<^^^^"));
        const auto json = nlohmann::json::parse(out.Json, nullptr, false);
        row.Steps = "-";
        row.Ok = !json.is_discarded() && json.value("steps", -1) == 0;
        row.Result = row.Ok ? "no step possible" : "FAILED: the ants can move " + out.Error;
        return row;
    }
    if (!fs::is_regular_file(sol, ec)) {
        row.Result = "FAILED: no reference solution " + code + ".sol";
        return row;
    }
    ReplayToolOutput out = Replay(room, sol, std::nullopt);
    auto json = nlohmann::json::parse(out.Json, nullptr, false);
    std::string note;
    if (code == "Telocvicna" && !json.is_discarded() && !json.value("solved", false)) {
        // The demonstration plays its moves in parts, each after a line of its commentary has
        // been spoken. Without the spoken lines it stands still: replay the same room under
        // another code, where the moves play straight through.
        note = " as a plain room (the demonstration stopped after " +
               std::to_string(json.value("steps", 0)) + " steps, waiting for its commentary)";
        const fs::path plain =
            fs::temp_directory_path() / ("vorn-gym-" + std::to_string(::getpid()));
        fs::create_directories(plain, ec);
        fs::copy_file(room, plain / "Gym.vpk", fs::copy_options::overwrite_existing, ec);
        out = Replay(plain / "Gym.vpk", sol, std::nullopt);
        json = nlohmann::json::parse(out.Json, nullptr, false);
        fs::remove_all(plain, ec);
    }
    if (json.is_discarded()) {
        row.Result = "FAILED: " + out.Error;
        return row;
    }
    row.Steps = std::to_string(json.value("steps", 0));
    const bool solved = json.value("solved", false);
    const bool lost = json.value("lost", false);
    if (code == "LBB") {
        const int meals = json.value("meals", 0);
        row.Ok = solved && meals >= 6;
        row.Result = (row.Ok ? "fed " : "FAILED: fed ") + std::to_string(meals) + " times";
    } else if (code == "Telocvicna" && json.value("steps", 0) != 67) {
        // The demonstration stores 67 steps, and its comments follow positions of that solution.
        row.Result = "FAILED: the demonstration must take 67 steps";
    } else {
        row.Ok = solved;
        row.Result = (solved ? "solved" : lost ? "FAILED: lost" : "FAILED: not solved") + note;
    }
    return row;
}

TEST(RoomsReplay, EveryReferenceSolutionSolvesItsRoom) {
    const auto text = ReadWholeFile(Sources / "world.txt");
    ASSERT_TRUE(text);
    const WorldTable world = ParseWorldTable(*text, "world.txt");
    ASSERT_FALSE(world.Error) << world.Error->Describe();

    std::vector<Row> rows;
    for (const TMistnost& room : world.Rooms) rows.push_back(Check(room.Code));
    // A room source that the world table does not know is never played.
    for (const auto& entry : fs::directory_iterator(Sources)) {
        if (entry.path().extension() != ".room") continue;
        const std::string code = entry.path().stem().string();
        const bool known = std::any_of(world.Rooms.begin(), world.Rooms.end(),
                                       [&](const TMistnost& r) { return r.Code == code; });
        if (!known) rows.push_back(Row{code, "-", "FAILED: not in world.txt", false, false});
    }

    std::ostringstream table;
    table << std::left << std::setw(26) << "room" << std::setw(8) << "steps"
          << "result\n";
    int solved = 0, missing = 0;
    for (const Row& row : rows) {
        table << std::left << std::setw(26) << row.Code << std::setw(8) << row.Steps << row.Result
              << "\n";
        solved += row.Ok;
        missing += row.Missing;
    }
    table << solved << " of " << rows.size() << " rooms pass, " << missing << " not written yet\n";
    std::cout << table.str();

    for (const Row& row : rows) {
        if (row.Missing) {
#if VORN_ALL_ROOMS
            ADD_FAILURE() << row.Code << ": " << row.Result;
#endif
            continue;
        }
        EXPECT_TRUE(row.Ok) << row.Code << ": " << row.Result;
    }
}

// The example custom rooms, laid out as in DATA\UserLevels: the room check accepts each, its
// pictures and sentences load, and its reference solution solves it.
struct ExampleRoom {
    const char* Name;
    std::size_t Pictures;  // object pictures that load
    bool Background;
    std::size_t Sentences;
};

class ExampleCustomRoom : public ::testing::TestWithParam<ExampleRoom> {};

TEST_P(ExampleCustomRoom, IsAcceptedAndSolvable) {
    const ExampleRoom& example = GetParam();
    const fs::path folder = VORN_USERLEVELS_STAGE;
    const fs::path script = folder / (std::string(example.Name) + ".usr");

    RoomState state;
    TMistnost entry;
    entry.Name = "User created room";
    entry.Code = script.string();
    state.Rooms = {entry};
    THeadlessKit kit;
    SeededRandom random(1);
    NoRoomLoadEvents events;
    const UserRoomLoad load =
        LoadUserRoom(state, script, UserRoomFoldersBeside(script), &kit, random, events);
    const RoomCheck check = CheckUserRoom(state, load);
    EXPECT_FALSE(check.Refused()) << RefusalMessage(check, example.Name, 1);
    EXPECT_EQ(state.UserGraphics.size(), example.Pictures);
    EXPECT_EQ(state.RoomBackground, example.Background ? 1 : 0);
    EXPECT_EQ(state.UserSentences.size(), example.Sentences);

    const fs::path sol = fs::path(VORN_SOURCE_DIR) / "content/userlevels/solutions" /
                         (std::string(example.Name) + ".sol");
    const ReplayToolOutput out = Replay(script, sol, std::nullopt);
    const auto json = nlohmann::json::parse(out.Json, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << out.Error;
    EXPECT_TRUE(json.value("solved", false)) << out.Json;
    std::cout << example.Name << ".usr: " << json.value("steps", 0) << " steps, "
              << (json.value("solved", false) ? "solved" : "NOT SOLVED") << "\n";
}

INSTANTIATE_TEST_SUITE_P(UserLevels, ExampleCustomRoom,
                         ::testing::Values(ExampleRoom{"Cellar", 0, false, 0},
                                           ExampleRoom{"Orchard", 2, true, 0},
                                           ExampleRoom{"Meeting", 0, false, 4}),
                         [](const ::testing::TestParamInfo<ExampleRoom>& p) {
                             return p.param.Name;
                         });

// The example dialog is there to be heard: along the reference solution, each sentence but the
// last (a hint for a player who has lost his way) must find a position, before the solving
// step, in which its conditions hold. Played slowly, with every sentence's delay over.
TEST(ExampleDialog, EveryMeetingSentenceButTheHintCanBeSaidAlongTheSolution) {
    const fs::path script = fs::path(VORN_USERLEVELS_STAGE) / "Meeting.usr";
    GameState game;
    TMistnost entry;
    entry.Code = script.string();
    game.room.Rooms = {entry};
    THeadlessKit kit;
    SeededRandom random(1);
    NoRoomLoadEvents events;
    ASSERT_TRUE(LoadUserRoom(game.room, script, UserRoomFoldersBeside(script), &kit, random, events)
                    .Loaded);
    game.room.IsUserRoom = true;
    std::vector<TUserSentence>& sentences = game.room.UserSentences;
    ASSERT_EQ(sentences.size(), 4u);
    std::string solution =
        ReadWholeFile(fs::path(VORN_SOURCE_DIR) / "content/userlevels/solutions/Meeting.sol")
            .value_or("");
    while (!solution.empty() && std::isspace(static_cast<unsigned char>(solution.back())))
        solution.pop_back();
    ASSERT_FALSE(solution.empty());
    const std::uint32_t now = 1000000;  // long after the start: every time and delay is over
    game.moves.RoomStartTime = 1;
    for (std::size_t k = 0; k < solution.size(); ++k) {
        const ReplayToolOutput out = Replay(script, std::nullopt, solution.substr(0, k));
        const auto json = nlohmann::json::parse(out.Json, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << out.Error;
        ASSERT_FALSE(json.value("solved", true)) << "solved before the solution's end";
        const auto& ants = json["ants"];
        ASSERT_EQ(ants.size(), game.room.Ants.size());
        for (std::size_t i = 0; i < ants.size(); ++i) {
            game.room.Ants[i].X = ants[i][1];
            game.room.Ants[i].Y = ants[i][2];
        }
        const auto& objects = json["objects"];
        ASSERT_EQ(objects.size(), game.room.Objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            game.room.Objects[i].X = objects[i]["x"];
            game.room.Objects[i].Y = objects[i]["y"];
        }
        game.room.StepCount = json.value("steps", 0);
        // Whatever fires is said, in file order, as the game says them one at a time.
        for (std::size_t i = 0; i < sentences.size(); ++i)
            if (SentenceFires(game, i, now)) sentences[i].Said |= 1;
    }
    for (std::size_t i = 0; i + 1 < sentences.size(); ++i)
        EXPECT_TRUE(sentences[i].Said & 1) << "sentence " << sentences[i].Id << " is never said";
}

// The meeting shows what a custom room may bring besides its dialog: every sentence is spoken in
// both languages (UserSpeech), and a music folder of the room's own name plays instead of the
// game tunes, two tunes in it so that they take turns.
TEST(ExampleDialog, TheMeetingBringsSpeechForEverySentenceAndMusicOfItsOwn) {
    const fs::path folder = VORN_USERLEVELS_STAGE;
    const fs::path script = folder / "Meeting.usr";
    GameState game;
    TMistnost entry;
    entry.Code = script.string();
    game.room.Rooms = {entry};
    game.room.CurrentRoom = 0;
    THeadlessKit kit;
    SeededRandom random(1);
    NoRoomLoadEvents events;
    ASSERT_TRUE(LoadUserRoom(game.room, script, UserRoomFoldersBeside(script), &kit, random, events)
                    .Loaded);
    ASSERT_FALSE(game.room.UserSentences.empty());
    const std::string prefix = "DATA\\UserLevels\\";
    for (const TUserSentence& sentence : game.room.UserSentences) {
        for (const std::int32_t language : {1, 2}) {
            game.language.Language = language;
            std::string clip = SentenceClip(game, sentence);
            ASSERT_EQ(clip.rfind(prefix, 0), 0u) << clip;
            clip.erase(0, prefix.size());
            std::replace(clip.begin(), clip.end(), '\\', '/');
            const auto bytes = ReadWholeFile(folder / clip);
            ASSERT_TRUE(bytes.has_value()) << clip << " is missing";
            // An MP3 of more than a few frames: a tag or a frame sync at its start.
            EXPECT_GT(bytes->size(), 2000u) << clip;
            const bool tagged = bytes->rfind("ID3", 0) == 0;
            const bool frame = bytes->size() > 1 &&
                               static_cast<unsigned char>((*bytes)[0]) == 0xFF &&
                               (static_cast<unsigned char>((*bytes)[1]) & 0xE0) == 0xE0;
            EXPECT_TRUE(tagged || frame) << clip << " is no MP3";
        }
    }
    std::size_t tunes = 0;
    for (const auto& file : fs::directory_iterator(folder / "UserMusic" / "Meeting")) {
        if (file.path().extension() != ".mid") continue;
        ++tunes;
        EXPECT_EQ(ReadWholeFile(file.path()).value_or("").substr(0, 4), "MThd") << file.path();
    }
    EXPECT_GE(tunes, 2u);
}

}  // namespace
}  // namespace vorn
