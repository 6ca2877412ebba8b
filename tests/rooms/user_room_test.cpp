/*
 * Writes small map scripts into fresh folders, loads them as user rooms and checks the model, the
 * verdict and the refusal text. LoadScript runs the usual path: LoadUserRoom fills the model,
 * CheckUserRoom judges the model together with the load's result, and RefusalMessage turns the
 * failures into text. The missing-script and picture tests call the loader themselves, because
 * they need their own events or a drawing kit. Rows and Cells flatten the grid and the objects
 * into plain lists that can be compared.
 */
#include "rooms/user_room.h"

#include <gtest/gtest.h>

#include "platform/headless_kit.h"
#include "room_fixtures.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The arrows as the numbers of the cell lists below.
constexpr int ArrowUp = static_cast<int>(Arrow::Up);
constexpr int ArrowRight = static_cast<int>(Arrow::Right);
constexpr int ArrowDown = static_cast<int>(Arrow::Down);
constexpr int ArrowLeft = static_cast<int>(Arrow::Left);
using test::ScriptedRandom;

// A model whose current room is the user room entry, with the script's path as its Code.
RoomState UserState(const fs::path& script) {
    RoomState state;
    TMistnost first;
    first.Code = "Kapka";
    // The user room is the last entry and not the first, so code that assumed index 0 would touch
    // "Kapka" instead.
    TMistnost user;
    user.Name = "User created room";
    user.Code = script.string();
    // A leftover value that the load must replace, with the script's solution number or with 0.
    user.BestSteps = 99;
    state.Rooms = {first, user};
    state.CurrentRoom = 1;
    return state;
}

// The model after a load, what the loader reported and what the check made of both, kept together
// so that a test can look at each.
struct Loaded {
    RoomState State;
    UserRoomLoad Load;
    RoomCheck Check;
};

// Writes the text as a script in a folder of its own, loads it and runs the check. Given a model
// in before, it works on a copy of it, so the caller's model stays unchanged; otherwise it starts
// from UserState.
Loaded LoadScript(const std::string& text, const std::string& name = "room",
                  RoomState* before = nullptr) {
    const fs::path dir = test::FreshFolder(name);
    const fs::path script = dir / (name + ".usr");
    test::WriteFile(script, text);
    Loaded l;
    l.State = before ? *before : UserState(script);
    // A copied model still carries the path of its earlier script, so the last entry is pointed at
    // the new one. The room list must not be empty here.
    l.State.Rooms.back().Code = script.string();
    // The single scripted 3 serves each draw: in the first test both the fire and the catcher
    // start at frame 3.
    ScriptedRandom random({3});
    NoRoomLoadEvents events;
    // The null pointer stands in the kit's place: these loads work without pictures.
    l.Load = LoadUserRoom(l.State, script, UserRoomFoldersBeside(script), nullptr, random, events);
    // Must follow the load, since it reads both the filled model and the load's result.
    l.Check = CheckUserRoom(l.State, l.Load);
    return l;
}

// Gives the grid as one string per row, each square as the digit of its enum value: 0 floor, 1
// wall, 2 lift zone. The row loop is the outer one because Squares is indexed column first.
std::vector<std::string> Rows(const RoomState& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.RoomHeight; ++y) {
        std::string row;
        for (int x = 0; x < s.RoomWidth; ++x)
            row += static_cast<char>('0' + static_cast<int>(s.Squares[x][y]));
        rows.push_back(row);
    }
    return rows;
}

// Each cell becomes its column offset, row offset and arrow number; the offsets count from the
// object's X and Y, and a cell without an arrow has 0.
std::vector<std::vector<int>> Cells(const TObjekt& o) {
    std::vector<std::vector<int>> cells;
    for (const TObjektCell& c : o.Cells) cells.push_back({c.DX, c.DY, static_cast<int>(c.Arrow)});
    return cells;
}

TEST(LoadUserRoom, MapCharactersMakeSquaresAntsAndObjects) {
    // The built-in characters in one room: four heroes, a lift zone, the drops b and x, and w, o
    // and r for burnable, fire and catcher. The characters ( ) n u make plain objects with an
    // arrow to the left, right, up and down.
    const Loaded l = LoadScript(
        "*************\n"
        "*PZGH?bwxor *\n"
        "*()nu       *\n"
        "*************\n");
    ASSERT_TRUE(l.Load.Loaded);
    EXPECT_FALSE(l.Check.Refused());
    // Ants and objects leave floor beneath them; in the second row just the "?" at column 5 marks
    // its square, as a 2.
    EXPECT_EQ(Rows(l.State), (std::vector<std::string>{"1111111111111", "1000020000001",
                                                       "1000000000001", "1111111111111"}));
    ASSERT_EQ(l.State.Ants.size(), 4u);
    // Hero i stands at column i + 1, since the map lists the heroes in the order of AllHeroes.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.State.Ants[i].Hero, AllHeroes[static_cast<std::size_t>(i)]);
        EXPECT_EQ(l.State.Ants[i].X, i + 1);
        EXPECT_EQ(l.State.Ants[i].Y, 1);
        EXPECT_EQ(l.State.Ants[i].Held, -1);
        EXPECT_EQ(l.State.Ants[i].Facing, Facing::Up);
    }
    struct Expect {
        std::int16_t kind;
        int x, y;
        int arrow;
        std::int32_t lastFrame, frame;
    };
    const Expect expected[] = {
        {KindDrop, 6, 1, 0, 0, 0},           {KindBurnable, 7, 1, 0, 0, 0},
        {KindSturdyDrop, 8, 1, 0, 0, 0},     {KindFire, 9, 1, 0, 7, 3},
        {KindCatcher, 10, 1, 0, 7, 3},       {KindPlain, 1, 2, ArrowLeft, 0, 0},
        {KindPlain, 2, 2, ArrowRight, 0, 0}, {KindPlain, 3, 2, ArrowUp, 0, 0},
        {KindPlain, 4, 2, ArrowDown, 0, 0},
    };
    ASSERT_EQ(l.State.Objects.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const TObjekt& o = l.State.Objects[i];
        EXPECT_EQ(o.Kind, expected[i].kind);
        EXPECT_EQ(o.X, expected[i].x);
        EXPECT_EQ(o.Y, expected[i].y);
        EXPECT_EQ(Cells(o), (std::vector<std::vector<int>>{{0, 0, expected[i].arrow}}));
        EXPECT_EQ(o.LastFrame, expected[i].lastFrame);
        EXPECT_EQ(o.Frame, expected[i].frame);
        // Built-in characters leave Letter at 0; it is set for objects made from custom letters.
        EXPECT_EQ(o.Letter, 0);
    }
    // The drops b and x against one lift zone: 2 - 1 = 1.
    EXPECT_EQ(l.State.SpareDrops, 1);
    EXPECT_TRUE(l.State.IsUserRoom);
    EXPECT_TRUE(l.State.ShowLiftZones);
    // The script has no solution line, so the leftover 99 has to give way to 0.
    EXPECT_EQ(l.State.Rooms.back().BestSteps, 0);
}

TEST(LoadUserRoom, OnlyTheFirstOfEachHeroLetterIsAnAnt) {
    // The second row repeats both hero letters in reverse order. The ants keep their places from
    // the first row, and the repeated letters become neither ants nor custom objects.
    const Loaded l = LoadScript("*******\n*PZ b?*\n*ZP   *\n*******\n");
    ASSERT_EQ(l.State.Ants.size(), 2u);
    EXPECT_EQ(l.State.Ants[0].Hero, Hero::Pirk);
    EXPECT_EQ(l.State.Ants[0].X, 1);
    EXPECT_EQ(l.State.Ants[1].Hero, Hero::Zob);
    EXPECT_EQ(l.State.Ants[1].X, 2);
    EXPECT_EQ(l.State.Ants[1].Y, 1);
    ASSERT_EQ(l.State.Objects.size(), 1u);  // the second pair is plain floor
    EXPECT_EQ(l.State.Squares[1][2], Square::Floor);
}

TEST(LoadUserRoom, CustomLettersFormOneObjectWithItsOriginTopLeft) {
    // The three A squares do not touch and still form one object. They lie at (4,1), (1,3) and
    // (8,3), so the origin is the smallest column and the smallest row, (1,1), and the offsets are
    // (3,0), (0,2) and (7,2). The origin itself is not one of the cells.
    const Loaded l = LoadScript(
        "**********\n"
        "*   A  P *\n"
        "* b      *\n"
        "*A      A*\n"
        "* ?      *\n"
        "**********\n");
    ASSERT_EQ(l.State.Objects.size(), 2u);
    const TObjekt& a = l.State.Objects[0];
    EXPECT_EQ(a.Kind, KindCustom);
    EXPECT_EQ(a.Letter, 'A');
    EXPECT_EQ(a.X, 1);  // leftmost column of its cells
    EXPECT_EQ(a.Y, 1);  // topmost row
    EXPECT_EQ(Cells(a), (std::vector<std::vector<int>>{{3, 0, 0}, {0, 2, 0}, {7, 2, 0}}));
    EXPECT_EQ(l.State.Objects[1].Kind, KindDrop);
}

// An arrow looks at the square behind it, opposite to where it points, and joins the object it
// finds there; otherwise it starts a plain object. Custom letters are placed before the arrows,
// and arrows are taken from left to right. That is why "<>" becomes one object: the "<" finds
// nothing on its right and stands alone, then the ">" finds it on its left. A joined cell may have
// a negative offset, since the object's X and Y stay where they were.
TEST(LoadUserRoom, ArrowsJoinTheObjectTheyPointAwayFrom) {
    struct Case {
        const char* what;
        const char* row;                                     // the middle row of a walled room
        std::vector<std::vector<std::vector<int>>> objects;  // cells of each object
        std::vector<std::int16_t> kinds;
    };
    const Case cases[] = {
        {"a row of > behind an object",
         "*A>> P *",
         {{{0, 0, 0}, {1, 0, ArrowRight}, {2, 0, ArrowRight}}},
         {KindCustom}},
        {"< right before an object", "*P <A  *", {{{0, 0, 0}, {-1, 0, ArrowLeft}}}, {KindCustom}},
        // The first "<" sees no object yet on its right and stands alone (created after A).
        {"<< joins only where the square is taken",
         "*P<<A  *",
         {{{0, 0, 0}, {-1, 0, ArrowLeft}}, {{0, 0, ArrowLeft}}},
         {KindCustom, KindPlain}},
        {"<> : the > joins the lone <",
         "*P <>  *",
         {{{0, 0, ArrowLeft}, {1, 0, ArrowRight}}},
         {KindPlain}},
        {"> after a drop", "*Pb>   *", {{{0, 0, 0}, {1, 0, ArrowRight}}}, {KindDrop}},
        {"lone >> make one plain object",
         "*P >>  *",
         {{{0, 0, ArrowRight}, {1, 0, ArrowRight}}},
         {KindPlain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The walls above and below are eight characters long, so each row in the table must be
        // too, or the map would be ragged.
        const Loaded l = LoadScript(std::string("********\n") + c.row + "\n********\n");
        ASSERT_EQ(l.State.Objects.size(), c.objects.size());
        for (std::size_t i = 0; i < c.objects.size(); ++i) {
            EXPECT_EQ(Cells(l.State.Objects[i]), c.objects[i]) << i;
            EXPECT_EQ(l.State.Objects[i].Kind, c.kinds[i]);
        }
    }
    // A column of "v" below an object joins it cell by cell; "^" above joins only from below.
    const Loaded col = LoadScript("*****\n*PA *\n* v^*\n* v *\n* B *\n*****\n");
    // Both "v" look upwards, so the lower one joins A's chain although B lies right below it. The
    // "^" looks down at an empty square and stays alone. It comes last in the list, after both
    // letters.
    ASSERT_EQ(col.State.Objects.size(), 3u);
    EXPECT_EQ(Cells(col.State.Objects[0]),
              (std::vector<std::vector<int>>{{0, 0, 0}, {0, 1, ArrowDown}, {0, 2, ArrowDown}}));
    EXPECT_EQ(Cells(col.State.Objects[1]), (std::vector<std::vector<int>>{{0, 0, 0}}));  // B
    EXPECT_EQ(Cells(col.State.Objects[2]), (std::vector<std::vector<int>>{{0, 0, ArrowUp}}));
}

// Keyword lines follow one fixed map, and each case states the full result, so a line that should
// be ignored must leave the defaults: facing up, lift zones shown, 0 best steps, last frame 0.
// Keywords ignore case. A facing is read from the first character, so "<<" means left. A solution
// must be a whole number that is not negative, with nothing after it: "42 steps" gives 0.
TEST(LoadUserRoom, CommentsKeywordsAndFacings) {
    struct Case {
        const char* what;
        std::string lines;
        Facing pirkFacing;
        bool showLiftZones;
        std::int32_t bestSteps;
        // The last frame is the frame count less one: 4 gives 3. A count of 0 gives 31, as 32
        // frames would.
        std::int32_t lastFrameOfA;
    };
    // The first row carries a comment after its wall. The width must still come out as 7, so both
    // the comment and the spaces before it are cut before the row is measured.
    const std::string map = "*******\n*P A b*  ; the drop\n*Z  ? *\n*******\n";
    const Case cases[] = {
        {"nothing", "", Facing::Up, true, 0, 0},
        {"pirk: V", "pirk: V\n", Facing::Down, true, 0, 0},
        {"pirk: x", "pirk: x\n", Facing::Up, true, 0, 0},
        {"PIRK: >", "PIRK: >\n", Facing::Right, true, 0, 0},
        {"pirk: <<", "pirk:   <<\n", Facing::Left, true, 0, 0},
        {"empty hero value", "pirk:\n", Facing::Up, true, 0, 0},
        {"hero without a colon", "pirk v\n", Facing::Up, true, 0, 0},
        {"hero with no ant", "harro: v\n", Facing::Up, true, 0, 0},
        {"show lift-zones: 0", "show lift-zones: 0\n", Facing::Up, false, 0, 0},
        {"show lift-zones: 1", "Show Lift-Zones: 1\n", Facing::Up, true, 0, 0},
        {"solution", "solution: 42\n", Facing::Up, true, 42, 0},
        {"solution not a number", "solution: many\n", Facing::Up, true, 0, 0},
        {"solution with junk", "solution: 42 steps\n", Facing::Up, true, 0, 0},
        {"negative solution", "solution: -3\n", Facing::Up, true, 0, 0},
        {"object A 0 32 32", "object A 0 32 32\n", Facing::Up, true, 0, 31},
        {"object A 4 32 32", "object A 4 32 32\n", Facing::Up, true, 0, 3},
        {"object A without numbers", "object A\n", Facing::Up, true, 0, 0},
        {"object with nothing after it", "object\nobject   \n", Facing::Up, true, 0, 0},
        {"object of no custom letter", "object b 8 32 32\n", Facing::Up, true, 0, 0},
        {"keywords in comments", "; pirk: v\n;solution: 5\n", Facing::Up, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = LoadScript(map + c.lines);
        ASSERT_TRUE(l.Load.Loaded);
        EXPECT_EQ(l.State.RoomWidth, 7);
        EXPECT_EQ(l.State.Ants[0].Facing, c.pirkFacing);
        // Zob is on the map but not named in any case, so a facing line must not reach past its
        // own hero.
        EXPECT_EQ(l.State.Ants[1].Facing, Facing::Up);
        EXPECT_EQ(l.State.ShowLiftZones, c.showLiftZones);
        EXPECT_EQ(l.State.Rooms.back().BestSteps, c.bestSteps);
        EXPECT_EQ(l.State.Objects[0].LastFrame, c.lastFrameOfA);
        EXPECT_EQ(l.State.Objects[1].Kind, KindDrop);  // the drop before the comment counts
        EXPECT_FALSE(l.Check.Refused());
    }
}

// In UTF-8 the custom letter takes two bytes. Counted in bytes, its row would be seven long among
// rows of six, so a width of 6 shows that the text was converted to one byte per character first.
TEST(LoadUserRoom, ScriptsInUtf8AndWindows1250ReadTheSame) {
    // "harík" names hero 4; "č" is one square and one custom letter.
    const std::string utf8 = "******\n*Hč ?*\n*b   *\n******\nhar\xC3\xADk: v\n";
    const std::string ansi = "******\n*H\xE8 ?*\n*b   *\n******\nhar\xEDk: v\n";
    for (const std::string& text : {utf8, ansi}) {
        const Loaded l = LoadScript(text);
        ASSERT_TRUE(l.Load.Loaded);
        EXPECT_EQ(l.State.RoomWidth, 6);
        ASSERT_EQ(l.State.Ants.size(), 1u);
        EXPECT_EQ(l.State.Ants[0].Facing, Facing::Down);
        ASSERT_EQ(l.State.Objects.size(), 2u);
        // As a plain char this code is negative where char is signed; the cast lets it be compared
        // with 0xE8.
        EXPECT_EQ(static_cast<unsigned char>(l.State.Objects[0].Letter), 0xE8);
    }
}

TEST(LoadUserRoom, MapsThatDoNotFitAreRefusedOnAnEmptyRoom) {
    // A previous room with ants, objects and a big grid.
    const Loaded previous = LoadScript("*****\n*PZb*\n*?? *\n*****\n", "previous");
    // Three even rows of 300 characters: the middle one is 2 + 297 + 1.
    std::string wide = std::string(300, '*') + "\n*P" + std::string(297, ' ') + "*\n" +
                       std::string(300, '*') + "\n";
    std::string tall;
    for (int i = 0; i < 260; ++i) tall += i == 0 || i == 259 ? "****\n" : "*Pb*\n";
    // Width and height are what the check reports, not the model's size: the 300 wide map reports
    // 300 by 3 while the model's own width is 0. Ragged rows have no single size and report 0 by
    // 0.
    struct Case {
        const char* what;
        std::string script;
        std::vector<RoomCheckFailure> failures;
        std::int32_t width, height;
    };
    // Each load that fails here also brings NoAnts, NoObjects and RaggedRows, even where the rows
    // are all equally long, because the check judges by the failed load as well.
    const Case cases[] = {
        {"ragged rows",
         "*****\n*P b*\n*?*\n*****\n",
         {RoomCheckFailure::NoAnts, RoomCheckFailure::NoObjects, RoomCheckFailure::RaggedRows},
         0,
         0},
        {"300 wide",
         wide,
         {RoomCheckFailure::NoAnts, RoomCheckFailure::NoObjects, RoomCheckFailure::TooWide,
          RoomCheckFailure::RaggedRows},
         300,
         3},
        {"260 tall",
         tall,
         {RoomCheckFailure::NoAnts, RoomCheckFailure::NoObjects, RoomCheckFailure::TooHigh,
          RoomCheckFailure::RaggedRows},
         4,
         260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous model is constant and LoadScript takes a pointer to a changeable one, so a
        // copy is handed over.
        RoomState before = previous.State;
        const Loaded l = LoadScript(c.script, "room", &before);
        EXPECT_FALSE(l.Load.Loaded);
        EXPECT_EQ(l.Check.Failures, c.failures);
        EXPECT_EQ(l.Check.Width, c.width);
        EXPECT_EQ(l.Check.Height, c.height);
        // Unlike a missing script, a map that does not fit empties the room: nothing of the
        // previous one may remain to be played or counted.
        EXPECT_EQ(l.State.RoomWidth, 0);
        EXPECT_TRUE(l.State.Ants.empty());
        EXPECT_TRUE(l.State.Objects.empty());
        // Same message on a fresh model.
        const Loaded fresh = LoadScript(c.script);
        // Equal messages show that the earlier room's ants, objects and size do not leak into the
        // verdict.
        EXPECT_EQ(RefusalMessage(fresh.Check, "room.usr", 1),
                  RefusalMessage(l.Check, "room.usr", 1));
    }
}

TEST(LoadUserRoom, AScriptWithoutMapRowsIsAnEmptyRoom) {
    // The lone "*" does not count as a map row. The load succeeds with a room of 0 by 0, and the
    // check then complains about ants and objects but not about rows or walls.
    const Loaded l = LoadScript("; nothing here\nsolution: 3\n*\n");
    EXPECT_TRUE(l.Load.Loaded);
    EXPECT_EQ(l.State.RoomWidth, 0);
    EXPECT_EQ(l.State.RoomHeight, 0);
    EXPECT_EQ(l.Check.Failures, (std::vector<RoomCheckFailure>{RoomCheckFailure::NoAnts,
                                                               RoomCheckFailure::NoObjects}));
}

TEST(LoadUserRoom, AMissingScriptChangesNothing) {
    const fs::path dir = test::FreshFolder("none");
    RoomState state = UserState(dir / "none.usr");
    // Gives the model something to lose, so the comparison below would notice if the load cleared
    // it.
    state.Ants.push_back(test::MakeAnt(Hero::Pirk, 1, 1));
    const RoomState before = state;
    ScriptedRandom random;
    test::RecordingEvents events;
    const UserRoomLoad load = LoadUserRoom(
        state, dir / "none.usr", UserRoomFoldersBeside(dir / "none.usr"), nullptr, random, events);
    EXPECT_FALSE(load.Loaded);
    EXPECT_TRUE(state == before);
    EXPECT_TRUE(events.Calls.empty());
    const RoomCheck check = CheckUserRoom(state, load);
    // The model still holds an ant, yet NoAnts is reported: after a failed load the check does not
    // go by what the model contains.
    EXPECT_EQ(check.Failures,
              (std::vector<RoomCheckFailure>{RoomCheckFailure::NoAnts, RoomCheckFailure::NoObjects,
                                             RoomCheckFailure::RaggedRows}));
}

// A 24-bit bottom-up BMP of width x height, all pixels the given colour except the first.
std::string Bmp(int width, int height, std::uint32_t rgb, std::uint32_t firstRgb) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets (15 +
    // 3) / 4 * 4 = 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    // The pixels start after a 14-byte file header and a 40-byte info header, together 54. Fields
    // that are not set below stay 0 from the fill.
    const int size = 54 + stride * height;
    std::string b(static_cast<std::size_t>(size), '\0');
    // Writes a number lowest byte first, as the format requires, whatever the byte order of the
    // machine.
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[static_cast<std::size_t>(at + i)] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    // One colour plane and 24 bits per pixel. Both fields are two bytes wide, and their high bytes
    // are already 0.
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are stored from the bottom up, so the picture's top row is the last one
            // written, y == height - 1.
            const std::uint32_t c = (x == 0 && y == height - 1) ? firstRgb : rgb;  // top-left
            const std::size_t at = static_cast<std::size_t>(54 + y * stride + x * 3);
            b[at] = static_cast<char>(c & 0xFF);              // blue
            b[at + 1] = static_cast<char>((c >> 8) & 0xFF);   // green
            b[at + 2] = static_cast<char>((c >> 16) & 0xFF);  // red
        }
    return b;
}

// Pictures are looked up in a UserGraphics folder beside the script, named after the script plus
// the object's letter, or "Background" for the room's backdrop. A 64 by 32 picture cut into 32 by
// 32 patterns gives two, which matches the count of 2 in the line for object A.
TEST(LoadUserRoom, PicturesComeThroughTheKit) {
    const fs::path dir = test::FreshFolder("pics");
    const fs::path script = dir / "Garden.usr";
    test::WriteFile(script,
                    "********\n*PAA b?*\n*B  C  *\n********\n"
                    "object A 2 32 32\nobject B 1 32 32\nobject C 1 32 32\nobject * 1 32 32\n"
                    "map size: 256, 128\n");
    // A: two white patterns with one red pixel; B: a TGA is missing, so ".bmp" is taken.
    test::WriteFile(dir / "UserGraphics" / "GardenA.bmp", Bmp(64, 32, 0xFFFFFF, 0xFF0000));
    test::WriteFile(dir / "UserGraphics" / "GardenB.bmp", Bmp(32, 32, 0x00FF00, 0x00FF00));
    test::WriteFile(dir / "UserGraphics" / "GardenBackground.bmp",
                    Bmp(256, 128, 0x808080, 0x808080));

    THeadlessKit kit;
    RoomState state = UserState(script);
    ScriptedRandom random;
    NoRoomLoadEvents events;
    const UserRoomLoad load =
        LoadUserRoom(state, script, UserRoomFoldersBeside(script), &kit, random, events);
    ASSERT_TRUE(load.Loaded);
    // C and "*" have object lines but no picture file. They get no entry, and the load still
    // succeeds.
    ASSERT_EQ(state.UserGraphics.size(), 2u);
    EXPECT_EQ(state.UserGraphics[0].Letter, 'A');
    EXPECT_EQ(state.UserGraphics[1].Letter, 'B');
    const TKitImage a = state.UserGraphics[0].Picture;
    EXPECT_EQ(kit.PatternWidth(a), 32);
    EXPECT_EQ(kit.PatternHeight(a), 32);
    EXPECT_EQ(kit.PatternCount(a), 2);
    // White became transparent, the red pixel kept its alpha.
    EXPECT_EQ(ColourAlpha(kit.PixelAt(a, 1, 1, 0)), 0);
    EXPECT_EQ(ColourAlpha(kit.PixelAt(a, 0, 0, 0)), 255);
    // The file stores blue first. If the bytes were taken in the wrong order, this red pixel would
    // come out blue.
    EXPECT_EQ(kit.PixelAt(a, 0, 0, 0), MakeColour(255, 0, 0));
    // Two patterns make 1 the last frame.
    EXPECT_EQ(state.Objects[0].LastFrame, 1);
    EXPECT_EQ(state.RoomBackground, 1);
    EXPECT_TRUE(state.UserBackground);
    EXPECT_EQ(kit.PatternWidth(state.UserBackground), 256);
    EXPECT_EQ(kit.PatternHeight(state.UserBackground), 128);

    // Releasing frees every picture; loading again brings them back.
    const std::vector<TUserGraphic> old = state.UserGraphics;
    const TKitImage oldBackground = state.UserBackground;
    ReleaseUserGraphics(state, kit);
    // A freed picture reports no patterns, which is how the test sees that the kit let go of it.
    for (const TUserGraphic& g : old) EXPECT_EQ(kit.PatternCount(g.Picture), 0);
    EXPECT_EQ(kit.PatternCount(oldBackground), 0);
    EXPECT_TRUE(state.UserGraphics.empty());
    // The second load uses the same model and kit, so it also shows that a release leaves both fit
    // for use.
    ASSERT_TRUE(
        LoadUserRoom(state, script, UserRoomFoldersBeside(script), &kit, random, events).Loaded);
    EXPECT_EQ(state.UserGraphics.size(), 2u);
    EXPECT_EQ(kit.PatternCount(state.UserGraphics[0].Picture), 2);
}

// The refusal message of every test of the room check, in both languages.
TEST(RoomCheck, RefusalMessagesInBothLanguages) {
    struct Case {
        const char* what;
        std::string script;
        const char* english;
        const char* czech;
    };
    // The numbers in the messages are differences. One drop against three lift zones lacks 2, a
    // width of 25 is 1 over the limit of 24, and a height of 26 is 2 over.
    const Case cases[] = {
        {"not enough drops", "*******\n*P b??*\n*   ? *\n*******\n",
         "- There are not enough drops of Tarmello in the room (2 more needed at least).",
         "- V místnosti není dost Tarmella (ještě alespoň 2 potřeba)."},
        {"no ants", "*****\n* b?*\n*****\n", "- There are no ants in the room.",
         "- V místnosti nejsou žádní mravenci."},
        {"no objects", "*****\n*P  *\n*****\n", "- There are no objects in the room.",
         "- V místnosti nejsou žádné předměty."},
        {"25 wide",
         "*************************\n*P b?                   *\n*************************\n",
         "- The room is 1 sq. wider than possible 24 squares.",
         "- Místnost je o 1 pol. širší než maximálně možných 24 políček."},
        {"26 high",
         [] {
             // Three rows, 22 more in the loop and the closing wall make 26. The room is otherwise
             // complete, with an ant, a drop and one lift zone.
             std::string s = "****\n*Pb*\n*? *\n";
             for (int i = 0; i < 22; ++i) s += "*  *\n";
             return s + "****\n";
         }(),
         "- The room is 2 sq. higher than possible 24 squares.",
         "- Místnost je o 2 pol. vyšší než maximálně možných 24 políček."},
        {"not walled", "*****\n*P b?\n*****\n", "- The room is not completely surrounded by walls.",
         "- Místnost není zcela obklopena zdí."},
        {"ragged", "*****\n*Pb?*\n****\n",
         "- The room lines have different lengths,\r\nor the room is not completely surrounded by "
         "walls.",
         "- Řádky místnosti nejsou stejně dlouhé,\r\nnebo místnost není zcela obklopena zdí."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded l = LoadScript(c.script, "Moje");
        ASSERT_TRUE(l.Check.Refused());
        // The last argument selects the language: 1 is English and 2 is Czech.
        const std::string en = RefusalMessage(l.Check, "Moje.usr", 1);
        const std::string cz = RefusalMessage(l.Check, "Moje.usr", 2);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the header.
        EXPECT_EQ(en.rfind("Errors in the 'Moje.usr' room:\r\n", 0), 0u) << en;
        EXPECT_EQ(cz.rfind("Chyby v místnosti \"Moje.usr\":\r\n", 0), 0u) << cz;
        // The failure is searched for and not compared with the whole message, because one script
        // can bring several: ragged rows also report missing ants and objects. The two line breaks
        // in front belong to each failure.
        EXPECT_NE(en.find(std::string("\r\n\r\n") + c.english), std::string::npos) << en;
        EXPECT_NE(cz.find(std::string("\r\n\r\n") + c.czech), std::string::npos) << cz;
    }
    // The whole message with two failures, byte for byte.
    const Loaded two = LoadScript("*****\n*   *\n*****\n", "Moje");
    // One line break ends the header, each failure brings two in front of it, and nothing follows
    // the last. That makes three breaks before the first failure and two before the second.
    EXPECT_EQ(RefusalMessage(two.Check, "Moje.usr", 1),
              "Errors in the 'Moje.usr' room:\r\n\r\n\r\n- There are no ants in the room.\r\n\r\n- "
              "There are no objects in the room.");
}

}  // namespace
}  // namespace vorn
