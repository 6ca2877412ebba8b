/*
 * Checks how the room list is opened, loaded and saved. LoadWorld reads the scrambled World.vdt,
 * lays the step counts of World.sol over it by position and appends an entry for a user's own
 * room, which therefore has to stay last in RoomState. SaveWorld writes the list back without that
 * entry. SaveProgress writes World.sol, or the user room's script when IsUserRoom is set, and
 * submits a score once the world's rooms are all solved. The early tests run on lists and bytes in
 * memory, the later ones in a temporary game folder.
 */
#include "rooms/world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/text_encoding.h"
#include "platform/text_files.h"
#include "rooms/scramble.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Builds a room whose name repeats the code in both halves.
TMistnost Room(std::string code, std::vector<std::int32_t> needed, std::int32_t best = 0,
               bool unlocked = false) {
    TMistnost room;
    // The name has to be built first, because the next line moves code away.
    room.Name = code + "|" + code;
    room.Code = std::move(code);
    room.Requires = std::move(needed);
    room.BestSteps = best;
    room.Unlocked = unlocked;
    return room;
}

// 0 and 1 are open from the start, 1 is solved; 2 needs both; 3 needs a room past the end;
// 4 is unlocked by hand; 5 "LBB" and 6 "Goodbye" need nothing; 7 needs 2; last the user entry.
std::vector<TMistnost> SampleWorld() {
    // Requirements are positions in this list, so inserting a room shifts what the later ones
    // refer to. A best above 0 means solved: here that holds for B with 40 and "Goodbye" with 7.
    return {Room("A", {-1}),          Room("B", {}, 40),       Room("C", {0, 1}),
            Room("D", {1, 99}),       Room("E", {2}, 0, true), Room("LBB", {-1}),
            Room("Goodbye", {-1}, 7), Room("F", {2}),          Room("", {})};
}

// Two questions with different depth. A room is accessible when it is unlocked or its required
// rooms are solved; it may be unlocked by hand when its required rooms are merely accessible. Room
// 2 shows the gap: room 0 is open but unsolved, so room 2 is closed yet can be unlocked.
TEST(RoomRulesTest, AccessibleWhenUnlockedOrEveryRequiredRoomIsSolved) {
    std::vector<TMistnost> rooms = SampleWorld();
    struct Case {
        std::int32_t index;
        bool accessible;
        bool unlockable;
    };
    const Case cases[] = {
        {0, true, true},    // "-1": open from the start
        {1, true, true},    // no requirements
        {2, false, true},   // room 0 is not solved, but both may be played
        {3, false, false},  // a requirement past the end of the list
        {4, true, false},   // unlocked by hand although room 2 may not be played
        {5, true, false},   // "LBB" never opens by hand
        {6, true, false},   // nor does "Goodbye"
        {7, false, false},  // room 2 may not be played yet
        {8, true, true},    // the user room entry
        {9, false, false},  // past the end
        {-1, false, false},
    };
    // Indexes outside the list are valid questions and get false from both functions.
    for (const Case& c : cases) {
        EXPECT_EQ(RoomAccessible(rooms, c.index), c.accessible) << "room " << c.index;
        EXPECT_EQ(RoomUnlockable(rooms, c.index), c.unlockable) << "room " << c.index;
    }
    // Solving room 0 opens room 2, and then room 7 may be unlocked.
    rooms[0].BestSteps = 12;
    EXPECT_TRUE(RoomAccessible(rooms, 2));
    // Room 2 is now open but not solved, which is enough for unlocking room 7 by hand and not
    // enough for playing it.
    EXPECT_FALSE(RoomAccessible(rooms, 7));
    EXPECT_TRUE(RoomUnlockable(rooms, 7));
}

// The sample world gives 40: B counts, while the 7 steps of "Goodbye" do not. In the fourth case
// 10 + 5 = 15 drops both the 500 and the last entry's 3.
TEST(RoomRulesTest, TotalLeavesOutTheFarewellAndTheUserRoom) {
    struct Case {
        std::vector<TMistnost> rooms;
        std::int32_t total;
    };
    const Case cases[] = {
        {{}, 0},
        {{Room("", {}, 99)}, 0},  // only the user room entry
        {{Room("A", {}, 10), Room("B", {}, 32), Room("", {}, 1000)}, 42},
        {{Room("A", {}, 10), Room("Goodbye", {}, 500), Room("B", {}, 5), Room("", {}, 3)}, 15},
        {SampleWorld(), 40},
    };
    // The list size serves as the case label, as the five lists have different lengths.
    for (const Case& c : cases) EXPECT_EQ(TotalBestSteps(c.rooms), c.total) << c.rooms.size();
}

TEST(WorldFileTest, WritesScrambledRecordsThatReadBack) {
    std::vector<TMistnost> rooms = {Room("Prvni kroky", {-1}),
                                    Room("Znicit krtka", {0, 3}, 0, true)};
    rooms[0].Name = "First steps|První kroky";
    rooms[0].MapX = 120;
    rooms[0].MapY = -5;
    std::string bytes;
    ASSERT_TRUE(WorldFileBytes(rooms, bytes));
    // Five scrambled lines and one empty line per room.
    const std::vector<std::string> lines = SplitLines(bytes);
    // Six lines for each of two rooms. This must hold before the fixed indexes below are used; the
    // second room starts at 6, so its map line is 8.
    ASSERT_EQ(lines.size(), 12u);
    // ScrambleLine undoes itself, so the same call reads what it wrote. The stored bytes are
    // Windows-1250, so unscrambling comes first and the conversion to UTF-8 second.
    EXPECT_EQ(Cp1250ToUtf8(ScrambleLine(lines[0])), "First steps|První kroky");
    // The third part of the map line carries the room's own index: =0= here and =1= in the next
    // record.
    EXPECT_EQ(ScrambleLine(lines[2]), "120|-5|=0=");
    EXPECT_EQ(ScrambleLine(lines[3]), "-1");
    EXPECT_EQ(ScrambleLine(lines[4]), "0");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(ScrambleLine(lines[8]), "0|0|=1=");
    EXPECT_EQ(ScrambleLine(lines[9]), "0|3");
    EXPECT_EQ(ScrambleLine(lines[10]), "1");

    WorldParse parsed = ParseWorldFile(bytes, "World.vdt");
    ASSERT_FALSE(parsed.Error) << parsed.Error->Describe();
    rooms[0].Requires = {-1};
    // Full equality works because both rooms have 0 best steps, a value the record has no line
    // for. The {-1} comes back as it is, where the text table would turn it into an empty list.
    EXPECT_EQ(parsed.Rooms, rooms);
}

// A world file from plain lines: each non-empty line is scrambled, empty ones stay empty.
std::string Scrambled(const std::vector<std::string>& lines) {
    std::string bytes;
    // Conversion comes before scrambling, in the order the parser undoes: the scramble works on
    // the stored Windows-1250 bytes.
    for (const std::string& line : lines) bytes += ScrambleLine(Utf8ToCp1250(line)) + "\r\n";
    return bytes;
}

// Any run of empty lines may precede a record, at the start or between two. The second room also
// shows that the index part of the map line may be absent, that blanks around numbers are ignored
// and that a repeated requirement is kept.
TEST(WorldFileTest, SkipsEmptyLinesBeforeARecord) {
    std::string bytes = "\r\n\r\n" + Scrambled({"A|A", "A", "1|2|=0=", "-1", " 0 "}) +
                        "\r\n\r\n\r\n" + Scrambled({"B|B", "B", " 3 | 4 ", "0|0", "1"});
    WorldParse parsed = ParseWorldFile(bytes, "World.vdt");
    ASSERT_FALSE(parsed.Error) << parsed.Error->Describe();
    ASSERT_EQ(parsed.Rooms.size(), 2u);
    EXPECT_EQ(parsed.Rooms[0].Name, "A|A");
    EXPECT_EQ(parsed.Rooms[0].Code, "A");
    EXPECT_EQ(parsed.Rooms[0].Requires, std::vector<std::int32_t>{-1});
    EXPECT_EQ(parsed.Rooms[0].MapX, 1);
    EXPECT_EQ(parsed.Rooms[0].MapY, 2);
    EXPECT_EQ(parsed.Rooms[1].MapY, 4);
    EXPECT_EQ(parsed.Rooms[1].Requires, (std::vector<std::int32_t>{0, 0}));
    EXPECT_TRUE(parsed.Rooms[1].Unlocked);
    EXPECT_FALSE(parsed.Rooms[0].Unlocked);
}

TEST(WorldFileTest, RefusesABadLineAndSaysWhere) {
    struct Case {
        std::vector<std::string> lines;
        std::int32_t line;
        std::string what;
    };
    // Line numbers count the empty lines too: the second record's map line is 5 + 1 + 3 = 9. A
    // record cut short is reported at its first line, here 1. "0|" fails for its empty last item,
    // and 99999999999 does not fit 32 bits.
    const Case cases[] = {
        {{"A", "A", "1|2", "-1", "0", "", "B", "B", "x|2", "-1", "0"}, 9, "map position"},
        {{"A", "A", "12", "-1", "0"}, 3, "map position"},
        {{"A", "A", "1|2", "0|", "0"}, 4, "requirements"},
        {{"A", "A", "1|2", "one", "0"}, 4, "requirements"},
        {{"A", "A", "1|2", "99999999999", "0"}, 4, "requirements"},
        {{"A", "A", "1|2", "-1"}, 1, "ends before"},
    };
    for (const Case& c : cases) {
        WorldParse parsed = ParseWorldFile(Scrambled(c.lines), "World.vdt");
        ASSERT_TRUE(parsed.Error) << c.what;
        EXPECT_TRUE(parsed.Rooms.empty());
        EXPECT_EQ(parsed.Error->Line, c.line) << c.what;
        EXPECT_NE(parsed.Error->Message.find(c.what), std::string::npos) << parsed.Error->Message;
        // rfind with position 0 tests for a prefix: the description must begin with file and line,
        // as in "World.vdt:9: ".
        EXPECT_EQ(parsed.Error->Describe().rfind("World.vdt:" + std::to_string(c.line) + ": ", 0),
                  0u);
    }
}

// Writing has to refuse what reading could not restore. A character without a Windows-1250 code
// would be lost, a scrambled byte equal to a line end would break the record in two, and a blank
// name would leave the room without one.
TEST(WorldFileTest, RefusesTextThatCannotBeStored) {
    struct Case {
        std::string name;
        std::string what;
    };
    const Case cases[] = {
        {"日本|x", "outside Windows-1250"},
        {"Ąnt|x", "cannot be stored scrambled"},  // Ą scrambles to a line end
        {"  ", "no name"},
    };
    for (const Case& c : cases) {
        std::vector<TMistnost> rooms = {Room("A", {})};
        rooms[0].Name = c.name;
        std::string bytes;
        const Result<void> stored = WorldFileBytes(rooms, bytes);
        ASSERT_FALSE(stored) << c.name;
        EXPECT_NE(stored.Error().Message.find(c.what), std::string::npos) << stored.Error().Message;
    }
}

TEST(ProgressTest, ReadsFourBytesPerRoomAndLeavesTheRestUnsolved) {
    std::vector<TMistnost> rooms = {Room("A", {}, 5), Room("B", {}, 5), Room("C", {}, 5)};
    // Without a progress file the old counts of 5 must go to 0, so nothing from an earlier list
    // survives a load.
    ApplyProgress(rooms, std::nullopt);
    for (const TMistnost& room : rooms) EXPECT_EQ(room.BestSteps, 0);

    // The length is given because the data holds zero bytes. Seven bytes are one whole record,
    // 0x2A = 42, and three left over.
    ApplyProgress(rooms, std::string_view("\x2A\x00\x00\x00\x01\x02\x03", 7));
    EXPECT_EQ(rooms[0].BestSteps, 42);
    EXPECT_EQ(rooms[1].BestSteps, 0);  // three bytes are not a record
    EXPECT_EQ(rooms[2].BestSteps, 0);

    rooms[0].BestSteps = 0x01020304;
    rooms[1].BestSteps = -1;
    rooms[2].BestSteps = 300;
    // Records are 32-bit, signed and lowest byte first, whatever the machine: 300 is 0x012C and is
    // written 2C 01 00 00.
    EXPECT_EQ(ProgressBytes(rooms),
              std::string("\x04\x03\x02\x01\xFF\xFF\xFF\xFF\x2C\x01\x00\x00", 12));
}

class WorldFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart. The folder is removed before
        // it is created, in case an earlier process with the same id left one behind.
        folder_.Base = fs::temp_directory_path() /
                       ("vorn-world-" + std::to_string(getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_.Base);
        fs::create_directories(folder_.Base / "Data" / "Levels");
        fs::create_directories(folder_.Base / "Data" / "UserLevels");
    }
    void TearDown() override { fs::remove_all(folder_.Base); }
    fs::path Levels() const { return folder_.Base / "Data" / "Levels"; }
    void Put(const fs::path& path, const std::string& bytes) {
        // The stream is a temporary, so it is closed at the end of the statement and the bytes are
        // on disk before a test reads them. Binary mode leaves line ends alone.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void PutWorld(const std::vector<TMistnost>& rooms) {
        std::string bytes;
        // A failed ASSERT leaves this helper but not the test that called it, which would then go
        // on without a world file.
        ASSERT_TRUE(WorldFileBytes(rooms, bytes));
        Put(Levels() / "World.vdt", bytes);
    }

    TGameFolder folder_;
};

// Counts submissions.
class TCountingScore : public IScoreSubmission {
  public:
    void SubmitScore(const RoomState& state) override {
        ++Count;
        // The total is taken during the call, so it shows the state as submitted and not later
        // changes.
        LastTotal = TotalBestSteps(state.Rooms);
    }
    int Count = 0;
    std::int32_t LastTotal = 0;
};

TEST_F(WorldFolderTest, LoadsRoomsProgressAndTheUserRoomEntry) {
    PutWorld({Room("A", {-1}), Room("B", {0}), Room("C", {1})});
    struct Case {
        const char* what;
        std::optional<std::string> progress;
        std::vector<std::int32_t> best;
    };
    // The full file has a fourth record, 5, in the place of the user entry. It must not reach that
    // entry, which is expected with 0 steps below.
    const Case cases[] = {
        {"no progress file", std::nullopt, {0, 0, 0}},
        {"short progress file", std::string("\x09\x00\x00\x00\x07\x00", 6), {9, 0, 0}},
        {"full progress file",
         std::string("\x09\0\0\0\x07\0\0\0\x01\0\0\0\x05\0\0\0", 16),
         {9, 7, 1}},
    };
    for (const Case& c : cases) {
        // Takes away the previous case's progress; otherwise a case without a file would read the
        // old one.
        fs::remove(Levels() / "World.sol");
        if (c.progress) Put(Levels() / "World.sol", *c.progress);
        RoomState state;
        ASSERT_TRUE(LoadWorld(folder_, state)) << c.what;
        ASSERT_EQ(state.Rooms.size(), 4u) << c.what;
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(state.Rooms[i].BestSteps, c.best[i]) << c.what;
        const TMistnost& user = state.Rooms.back();
        EXPECT_EQ(user.Name, "User created room");
        EXPECT_EQ(user, (TMistnost{"User created room", "", 0, 0, {}, 0, false}));
    }
}

// Loading must not touch the state until the file has been read and parsed in full. Both failures,
// a missing file and a bad map line, leave the room "Old" in place.
TEST_F(WorldFolderTest, MissingOrBadWorldFileIsAnErrorAndKeepsTheRooms) {
    RoomState state;
    state.Rooms = {Room("Old", {})};
    const Result<void> missing = LoadWorld(folder_, state);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().Describe().find("World.vdt"), std::string::npos);
    Put(Levels() / "World.vdt", Scrambled({"A", "A", "1|y", "-1", "0"}));
    const Result<void> bad = LoadWorld(folder_, state);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.Error().Line, 3);
    EXPECT_EQ(state.Rooms, (std::vector<TMistnost>{Room("Old", {})}));
}

TEST_F(WorldFolderTest, SaveWorldKeepsTheUnlockAcrossALoad) {
    PutWorld({Room("A", {-1}), Room("B", {0})});
    RoomState state;
    ASSERT_TRUE(LoadWorld(folder_, state));
    ASSERT_FALSE(RoomAccessible(state.Rooms, 1));
    state.Rooms[1].Unlocked = true;
    state.Rooms.back().Code = "DATA\\UserLevels\\mine.usr";  // never written to the world file
    ASSERT_TRUE(SaveWorld(folder_, state));
    RoomState again;
    ASSERT_TRUE(LoadWorld(folder_, again));
    EXPECT_TRUE(RoomAccessible(again.Rooms, 1));
    // A, B and a fresh user entry. A fourth room would mean that the old user entry had been saved
    // as an ordinary one.
    ASSERT_EQ(again.Rooms.size(), 3u);
    EXPECT_EQ(again.Rooms.back().Code, "");
}

// B is the one unsolved room at first, so progress is saved but no score is sent. The user entry
// has 0 steps throughout and does not hold the submission back.
TEST_F(WorldFolderTest, SaveProgressWritesRecordsAndSubmitsWhenAllAreSolved) {
    PutWorld({Room("A", {-1}), Room("B", {0}), Room("Goodbye", {-1})});
    RoomState state;
    ASSERT_TRUE(LoadWorld(folder_, state));
    TCountingScore score;
    state.Rooms[0].BestSteps = 30;
    state.Rooms[2].BestSteps = 1;
    ASSERT_TRUE(SaveProgress(folder_, state, score));
    EXPECT_EQ(score.Count, 0);
    // Three records for four entries: 0x1E = 30, then 0 for B, then 1. The user entry has no
    // record here.
    EXPECT_EQ(ReadWholeFile(Levels() / "World.sol"),
              std::string("\x1E\0\0\0\0\0\0\0\x01\0\0\0", 12));

    state.Rooms[1].BestSteps = 50;  // the last unsolved room
    ASSERT_TRUE(SaveProgress(folder_, state, score));
    EXPECT_EQ(score.Count, 1);
    // 30 + 50 = 80; the step of "Goodbye" must be solved but is not added.
    EXPECT_EQ(score.LastTotal, 80);
    state.Rooms[1].BestSteps = 45;  // a better record submits again
    ASSERT_TRUE(SaveProgress(folder_, state, score));
    EXPECT_EQ(score.Count, 2);
    EXPECT_EQ(score.LastTotal, 75);

    RoomState again;
    ASSERT_TRUE(LoadWorld(folder_, again));
    EXPECT_EQ(again.Rooms[1].BestSteps, 45);
    // Only the progress and world files are in the folder: no temporary file left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Levels())) ++entries;
    EXPECT_EQ(entries, 2);
}

TEST_F(WorldFolderTest, CustomRoomRecordGoesIntoItsScript) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    // A solution line is known by its start, with blanks before it and letter case ignored, so
    // "solutions" is replaced as well. Without one, an empty line and the record are appended.
    // Line ends come out as CRLF, while the encoding and a byte-order mark stay as they were.
    const Case cases[] = {
        {"replaces the first solution line", "name: Můj\r\n  SOLUTION: 99\r\nsolution: 5\r\n",
         "name: Můj\r\nsolution: 17\r\nsolution: 5\r\n"},
        {"appends one", "name: x\r\nmap:\r\n#\r\n", "name: x\r\nmap:\r\n#\r\n\r\nsolution: 17\r\n"},
        {"keeps Windows-1250", "name: M\xF9j\nsolutions\n", "name: M\xF9j\r\nsolution: 17\r\n"},
        {"keeps a byte-order mark", "\xEF\xBB\xBFname: Kůň",
         "\xEF\xBB\xBFname: Kůň\r\n\r\nsolution: 17\r\n"},
    };
    for (const Case& c : cases) {
        const fs::path script = folder_.Base / "Data" / "UserLevels" / "mine.usr";
        Put(script, c.before);
        RoomState state;
        state.Rooms = {Room("A", {}, 0), Room("", {}, 17)};
        // The code uses backslashes and capitals that differ from the folder on disk, so the path
        // has to be matched to Data/UserLevels before the script is opened.
        state.Rooms.back().Code = "DATA\\USERLEVELS\\mine.usr";
        state.IsUserRoom = true;
        TCountingScore score;
        const Result<void> saved = SaveProgress(folder_, state, score);
        ASSERT_TRUE(saved) << c.what << ": " << saved.Error().Describe();
        EXPECT_EQ(ReadWholeFile(script), c.after) << c.what;
        // A custom room's record stays out of the world's books: no score is sent and no World.sol
        // appears.
        EXPECT_EQ(score.Count, 0);
        EXPECT_FALSE(fs::exists(Levels() / "World.sol")) << c.what;

        state.Rooms.back().Code = script.string();  // a real path inside the folder works too
        // The script is put back first, since the run above has already changed it.
        Put(script, c.before);
        ASSERT_TRUE(SaveProgress(folder_, state, score)) << c.what;
        EXPECT_EQ(ReadWholeFile(script), c.after) << c.what;
    }
}

TEST_F(WorldFolderTest, CustomRoomOutsideTheGameFolderIsNotWritten) {
    const fs::path outside =
        folder_.Base.parent_path() / ("vorn-outside-" + std::to_string(getpid()) + ".usr");
    Put(outside, "name: x\r\n");
    RoomState state;
    state.Rooms = {Room("", {}, 17)};
    state.IsUserRoom = true;
    TCountingScore score;
    // Three ways out of the folder: an absolute path, a relative one with a backslash, and one
    // that begins with the game folder but climbs out through "..". The last would pass a plain
    // comparison of prefixes, so the path must be resolved before it is judged.
    for (std::string code : {outside.string(), std::string("..\\") + outside.filename().string(),
                             (folder_.Base / ".." / outside.filename()).string()}) {
        state.Rooms.back().Code = code;
        EXPECT_FALSE(SaveProgress(folder_, state, score)) << code;
    }
    EXPECT_EQ(ReadWholeFile(outside), std::string("name: x\r\n"));
    // The file lies beside the game folder, so TearDown does not remove it.
    fs::remove(outside);
}

// Works on plain lines without a file. The first match is replaced and a second one stays; "a;
// solution" does not count because the word is not at the start. An empty script still gets the
// blank line before the record.
TEST(SolutionLineTest, ReplacesTheFirstOrAppends) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(WithSolutionLine({"a", "Solution:1", "solution: 2"}, 8),
              (Lines{"a", "solution: 8", "solution: 2"}));
    EXPECT_EQ(WithSolutionLine({}, 3), (Lines{"", "solution: 3"}));
    EXPECT_EQ(WithSolutionLine({"a; solution", "x"}, 3),
              (Lines{"a; solution", "x", "", "solution: 3"}));
}

}  // namespace
}  // namespace vorn
