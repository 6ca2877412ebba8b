// The room compiler: what a room source becomes, and the sources it refuses.
#include "tools/vorn-roomc/room_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rooms/dialog_lines.h"
#include "rooms/room_file.h"
#include "rooms/scramble.h"

namespace vorn {
namespace {

// A small object list: the sizes are what the checks look at.
TPictureList Objects() {
    // The index is the kind number used in a source; the values are width and height in pixels and
    // the number of frames. A square is 32 px, so the fir tree covers 2 x 3 squares and the fire's
    // 8 frames end at frame 7. A kind that is not entered here, such as 999, counts as having no
    // picture.
    TPictureList list;
    list.Pictures[0] = {32, 32, 2};   // drop
    list.Pictures[1] = {32, 32, 1};   // crate
    list.Pictures[2] = {64, 32, 1};   // long crate
    list.Pictures[4] = {64, 64, 1};   // big crate
    list.Pictures[11] = {32, 32, 8};  // fire
    list.Pictures[50] = {32, 32, 1};  // teddy bear
    // The two corner blocks measure 2 x 2 squares but leave one of them empty, so their size alone
    // does not tell which squares a map must fill. For 94 the empty one is at the top left.
    list.Pictures[93] = {64, 64, 1};  // corner blocks
    list.Pictures[94] = {64, 64, 1};
    list.Pictures[107] = {64, 96, 1};  // fir tree
    list.Pictures[111] = {32, 32, 1};  // notes ...
    list.Pictures[112] = {32, 32, 1};
    list.Pictures[114] = {32, 32, 1};
    list.Pictures[115] = {32, 32, 1};
    list.Pictures[116] = {32, 32, 1};
    // 28 px is less than one square, which is what makes a kind line for 121 fail.
    list.Pictures[121] = {384, 28, 1};  // the tongue: not in whole squares
    list.Pictures[134] = {64, 64, 1};   // the lady
    return list;
}

TPictureList Terrain() {
    // A background number in a source is one higher than the index here: "background: 2" means
    // Pictures[1], and the 6 that room "SK" asks for means Pictures[5]. The number 0 selects none
    // of these entries.
    TPictureList list;
    list.Pictures[0] = {192, 192, 1};  // 24 x 24 squares at a quarter size: the play area
    list.Pictures[1] = {64, 40, 1};    // 8 x 5 squares at a quarter size
    list.Pictures[5] = {512, 544, 1};  // 16 x 17 squares at full size
    return list;
}

// Compile fills one side only: Room when the source was accepted, Errors when it was refused.
// Tests check Room before they read through it.
struct Compiled {
    std::optional<CompiledRoomSource> Room;
    std::vector<SourceError> Errors;
};

// Runs the compiler on a source held in a string, against the small picture lists above. The
// default code "Test" stands for a room without demands of its own; passing another code switches
// on the checks for that room.
Compiled Compile(const std::string& text, std::string_view code = "Test") {
    // Built once and shared by all calls. The input takes their addresses, so they have to outlive
    // the compilation, and no test may change them.
    static const TPictureList objects = Objects();
    static const TPictureList terrain = Terrain();
    Compiled c;
    RoomSourceInput in;
    in.Text = text;
    in.FileName = "test.room";
    in.Code = code;
    in.Objects = &objects;
    in.Terrain = &terrain;
    auto room = CompileRoomSource(in);
    if (room)
        c.Room = std::move(*room);
    else
        c.Errors = room.Error();
    return c;
}

// Joins the errors for failure messages only, so that a case which fails on the wrong error shows
// what was reported instead.
std::string AllErrors(const std::vector<SourceError>& errors) {
    std::string all;
    for (const SourceError& e : errors) all += e.Text() + "\n";
    return all;
}

// The letters of the objects in their numbered order.
std::string Letters(const CompiledRoomSource& room) {
    // Comparing one short string checks the whole numbering at once: position 0 is object 0.
    // Objects made from map characters are in it too, such as "b" for a drop or ">" for an arrow.
    std::string letters;
    for (const TSourceObject& o : room.Objects) letters += o.Letter;
    return letters;
}

struct RefusalCase {
    // Becomes the last part of the test's name through the lambda at the end of the table, so it
    // has to be unique there and may hold only letters, digits and underscores.
    const char* Name;
    // Some codes bring demands on the objects and ants of the map. "Lev1", for instance, needs an
    // object 1, and a map with a single drop has only object 0.
    const char* Code;
    std::string Source;
    int Line;              // the line the first error names
    // Only a part of the message is compared, so the wording around it can change without breaking
    // the case.
    const char* Fragment;  // a piece of its message
};

class RoomRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Compares the first error only, so a source may cause further errors, but the expected one has to
// be reported before them. The assertion on the empty list comes first because front() on an empty
// vector is undefined.
TEST_P(RoomRefusal, NamesTheFileAndLine) {
    const RefusalCase& c = GetParam();
    const Compiled result = Compile(c.Source, c.Code);
    EXPECT_FALSE(result.Room.has_value());
    ASSERT_FALSE(result.Errors.empty());
    EXPECT_EQ(result.Errors.front().File, "test.room");
    EXPECT_EQ(result.Errors.front().Line, c.Line) << AllErrors(result.Errors);
    EXPECT_NE(result.Errors.front().Message.find(c.Fragment), std::string::npos)
        << AllErrors(result.Errors);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, RoomRefusal,
    ::testing::Values(RefusalCase{"KindWithoutPicture", "Test",
                                  "kind: c 999\n"
                                  "*****\n"
                                  "*P c*\n"
                                  "*****\n",
                                  1, "kind 999 has no picture"},
                      RefusalCase{"LetterWithoutKind", "Test",
                                  "*****\n"
                                  "*P  *\n"
                                  "* c *\n"
                                  "*****\n",
                                  3, "'c' has no kind line"},
                      RefusalCase{"KindOfAMapCharacter", "Test",
                                  "kind: b 1\n"
                                  "*****\n"
                                  "*Pb?*\n"
                                  "*****\n",
                                  1, "map character of its own"},
                      RefusalCase{"MissingWallOnTheRight", "Test",
                                  "*****\n"
                                  "*P b?\n"
                                  "*   *\n"
                                  "*****\n",
                                  2, "missing wall at (4, 1)"},
                      RefusalCase{"MissingWallBelow", "Test",
                                  "*****\n"
                                  "*P b*\n"
                                  "*  ?*\n"
                                  "** **\n",
                                  4, "missing wall at (2, 3)"},
                      RefusalCase{"RaggedRows", "Test",
                                  "*****\n"
                                  "*P b?*\n"
                                  "*****\n",
                                  2, "6 squares long"},
                      RefusalCase{"TooWideForTheBoard", "Test",
                                  std::string(25, '*') + "\n*P" + std::string(22, ' ') + "*\n" +
                                      std::string(25, '*') + "\n",
                                  1, "at most 24 x 24"},
                      RefusalCase{"PictureOutsideTheGrid", "Test",
                                  "kind: t 107\n"
                                  "draw: t 0 -2\n"
                                  "*****\n"
                                  "*Pt *\n"
                                  "*   *\n"
                                  "*****\n",
                                  2, "outside the grid"},
                      RefusalCase{"PictureOverlapsAnObject", "Test",
                                  "kind: t 107\n"
                                  "kind: c 1\n"
                                  "draw: t 0 -2\n"
                                  "******\n"
                                  "*P c *\n"
                                  "*    *\n"
                                  "*  t *\n"
                                  "*    *\n"
                                  "******\n",
                                  3, "overlaps the object c at (3, 1)"},
                      RefusalCase{"PictureOverlapsAnAnt", "Test",
                                  "kind: t 107\n"
                                  "draw: t -1 -2\n"
                                  "******\n"
                                  "*  Z *\n"
                                  "*    *\n"
                                  "*   t*\n"
                                  "*    *\n"
                                  "******\n",
                                  2, "overlaps the ant Z at (3, 1)"},
                      RefusalCase{"SquaresDoNotMatchThePicture", "Test",
                                  "kind: c 4\n"
                                  "******\n"
                                  "*P c *\n"
                                  "*    *\n"
                                  "******\n",
                                  3, "do not match the picture of kind 4"},
                      RefusalCase{"ShapedBlockWithItsEmptySquareFilled", "Test",
                                  "kind: L 93\n"
                                  "******\n"
                                  "*PLL *\n"
                                  "* LL *\n"
                                  "******\n",
                                  3, "kind 93"},
                      RefusalCase{"NotInWholeSquares", "Test",
                                  "kind: t 121\n"
                                  "*****\n"
                                  "*Pt *\n"
                                  "*****\n",
                                  1, "not drawn in whole squares"},
                      RefusalCase{"IndexLeavesAGap", "Test",
                                  "kind: c 1\n"
                                  "index: c 3\n"
                                  "*****\n"
                                  "*Pcb*\n"
                                  "*  ?*\n"
                                  "*****\n",
                                  2, "number 3 leaves a gap"},
                      RefusalCase{"IndexUsedTwice", "Test",
                                  "kind: c 1\n"
                                  "kind: d 1\n"
                                  "index: c 1\n"
                                  "index: d 1\n"
                                  "*****\n"
                                  "*Pcd*\n"
                                  "*  b*\n"
                                  "*****\n",
                                  4, "taken already (line 3)"},
                      RefusalCase{"EachIndexRunsPastTheEnd", "Test",
                                  "kind: c 1\n"
                                  "each: c\n"
                                  "index: c 1\n"
                                  "*****\n"
                                  "*Pcc*\n"
                                  "*   *\n"
                                  "*****\n",
                                  3, "number 2 leaves a gap"},
                      RefusalCase{"TriggerObjectMissing", "Lev1",
                                  "******\n"
                                  "*P b?*\n"
                                  "******\n",
                                  1, "needs an object 1"},
                      RefusalCase{"TriggerAntMissing", "Psaci stul",
                                  "******\n"
                                  "*Pbb?*\n"
                                  "*   ?*\n"
                                  "******\n",
                                  1, "needs an ant 1"},
                      RefusalCase{"MovedAwayObjectNotOnItsSquare", "Zahradnikova katastrofa",
                                  "**********\n"
                                  "*P  ?    *\n"
                                  "* bcdef  *\n"
                                  "*        *\n"
                                  "**********\n"
                                  "kind: c 1\nkind: d 1\nkind: e 1\nkind: f 1\n",
                                  1, "starts object 4 at (6, 3)"},
                      RefusalCase{"NoteWithTheWrongPicture", "Noty",
                                  "************\n"
                                  "*P  ?      *\n"
                                  "*bceqdhsQyk*\n"
                                  "*          *\n"
                                  "************\n"
                                  "kind: c 1\nkind: e 1\nkind: q 111\nkind: d 116\nkind: h 112\n"
                                  "kind: s 114\nkind: Q 111\nkind: y 1\nkind: k 1\n",
                                  1, "object 9 is the rest"},
                      RefusalCase{
                          "WindowRoomWithoutItsWindow", "SK",
                          "kind: c 1\nkind: d 1\nkind: e 1\nkind: f 1\nkind: g 1\nkind: h 1\n"
                          "kind: i 1\n"
                          "background: 0\n"
                          "***********\n"
                          "*P b  ?   *\n"
                          "*cdefghi  *\n"
                          "***********\n",
                          8, "background is 6"},
                      RefusalCase{"MoreLiftZonesThanDrops", "Test",
                                  "*****\n"
                                  "*Pb?*\n"
                                  "*  ?*\n"
                                  "*****\n",
                                  1, "(1 short)"},
                      RefusalCase{"BackgroundOfAnotherSize", "Test",
                                  "background: 2\n"
                                  "*****\n"
                                  "*Pb?*\n"
                                  "*****\n",
                                  1, "does not fit a room of 5 x 3"},
                      RefusalCase{"CustomRoomKeyword", "Test",
                                  "*****\n"
                                  "*Pb?*\n"
                                  "*****\n"
                                  "show lift-zones: 0\n",
                                  4, "custom rooms only"},
                      RefusalCase{"UnknownLine", "Test",
                                  "*****\n"
                                  "*Pb?*\n"
                                  "*****\n"
                                  "knd: c 1\n",
                                  4, "neither a map row"},
                      RefusalCase{"FacingForAMissingHero", "Test",
                                  "zob: >\n"
                                  "*****\n"
                                  "*Pb?*\n"
                                  "*****\n",
                                  1, "Z, who is not in the map"}),
    [](const ::testing::TestParamInfo<RefusalCase>& p) { return p.param.Name; });

// The compiler has to carry on after a fault, so that one run shows the author of a room
// everything there is to mend.
TEST(RoomSource, ReportsEveryFaultNotJustTheFirst) {
    const Compiled result = Compile(
        "kind: c 999\n"
        "kind: d 1\n"
        "*****\n"
        "*P e?\n"
        "*****\n");
    // The bad kind, the letter without a kind, the letter kind line not in the map, the wall.
    EXPECT_FALSE(result.Room);
    // An exact count also catches faults reported twice. The letter c is absent from the map as
    // well, but counts once, for its bad kind; the lift zone without a drop adds no fifth error.
    EXPECT_EQ(result.Errors.size(), 4u) << AllErrors(result.Errors);
}

// Follows one source through to the finished room and then through the file format. Directives
// stand before and after the map here, because their place does not matter: c gets its kind only
// on the last line.
TEST(RoomSource, WritesWhatTheSourceSays) {
    const Compiled result = Compile(
        "; a small room with a bit of everything\n"
        "theme: kitchen\n"
        "background: 0\n"
        "style: 3\n"
        "kind: T 4\n"
        "kind: f 11\n"
        "kind: t 107\n"
        "draw: t 0 -2\n"
        "frames: f 4\n"
        "pirk: >\n"
        "harro: v\n"
        "*********\n"
        "*P  TT ?*\n"
        "*H  TT b*\n"
        "*      f*\n"
        "* t >c  *\n"
        "*********\n"
        "kind: c 1\n");
    ASSERT_TRUE(result.Room) << AllErrors(result.Errors);
    // Two things are called Room: the outer one also keeps the source's letters, which Letters
    // reads, and the inner one is the room that gets encoded.
    const TCompiledRoom& room = result.Room->Room;
    EXPECT_EQ(room.Width, 9);
    EXPECT_EQ(room.Height, 6);
    EXPECT_EQ(room.Style, 3);
    EXPECT_EQ(room.SquareAt(7, 1), Square::LiftZone);
    EXPECT_EQ(room.SquareAt(0, 3), Square::Wall);
    ASSERT_EQ(room.Ants.size(), 2u);
    EXPECT_EQ(room.Ants[0].Hero, Hero::Pirk);
    EXPECT_EQ(room.Ants[0].Facing, Facing::Right);
    EXPECT_EQ(room.Ants[1].Hero, Hero::Harro);
    EXPECT_EQ(room.Ants[1].Facing, Facing::Down);
    // Reading order of the origins: T (4,1), b (7,2), f (7,3), t (2,4), the arrow (4,4), c.
    EXPECT_EQ(Letters(*result.Room), "Tbft>c");
    ASSERT_EQ(room.Objects.size(), 6u);
    EXPECT_EQ(room.Objects[0].Kind, 4);
    // The four touching T letters form a single object of 2 x 2 squares, which matches the 64 x 64
    // picture of kind 4.
    EXPECT_EQ(room.Objects[0].Cells.size(), 4u);
    EXPECT_EQ(room.Objects[2].Kind, KindFire);
    // "frames: f 4" overrides the 8 frames of the picture, and the last of four frames is number
    // 3.
    EXPECT_EQ(room.Objects[2].LastFrame, 3);
    // The tree takes up only the square of its letter at (2, 4); the offset raises the picture, so
    // that it covers rows 2 to 4.
    EXPECT_EQ(room.Objects[3].DrawDY, -2);
    // The ">" in front of c joins nothing (it points away from the empty square on its left)
    // and becomes an object of its own, drawn by its arrow; c follows it.
    EXPECT_EQ(room.Objects[4].Kind, KindPlain);
    EXPECT_EQ(room.Objects[4].Cells[0].Arrow, Arrow::Right);
    EXPECT_EQ(room.Objects[5].Kind, 1);
    EXPECT_EQ(room.Objects[5].X, 5);

    // The bytes read back as the same room.
    const auto bytes = EncodeCompiledRoom(room);
    // Encoding can fail, so the result is checked before it is dereferenced. The comparison at the
    // end covers the whole room, including the fields that were not looked at one by one above.
    ASSERT_TRUE(bytes) << bytes.Error().Message;
    const auto back = ParseCompiledRoom(*bytes, "x.vpk");
    ASSERT_TRUE(back) << back.Error().Text();
    EXPECT_EQ(*back, room);
}

// A small room takes a picture of its own size or one of the whole play area, which paints its
// surroundings around it.
TEST(RoomSource, BackgroundFitsTheBoardOrThePlayArea) {
    // The first room is 5 x 3 and takes the play area's picture, 24 x 24 squares. The second is 8
    // x 5, exactly the size of the other one: 64 x 40 px at a quarter size is 256 x 160 px, or 8 x
    // 5 squares of 32 px.
    for (const char* source : {"background: 1\n*****\n*Pb?*\n*****\n",
                               "background: 2\n********\n*Pb?   *\n*      *\n*      *\n"
                               "********\n"}) {
        const Compiled result = Compile(source);
        EXPECT_TRUE(result.Room) << source << AllErrors(result.Errors);
    }
}

// "o" is the map's own character for fire, and f is made a fire by its kind line. Neither has a
// frames line, so both must take the picture's 8 frames and end at 7.
TEST(RoomSource, FireFromALetterIsAnimatedLikeTheMapsFire) {
    const Compiled result = Compile(
        "kind: f 11\n"
        "*******\n"
        "*Pof b*\n"
        "*    ?*\n"
        "*******\n");
    ASSERT_TRUE(result.Room) << AllErrors(result.Errors);
    // The two fires stand side by side and still have to count as two objects, with the drop as
    // the third.
    ASSERT_EQ(result.Room->Room.Objects.size(), 3u);
    EXPECT_EQ(result.Room->Room.Objects[0].LastFrame, 7);
    EXPECT_EQ(result.Room->Room.Objects[1].LastFrame, 7);
}

struct OrderCase {
    const char* Name;
    std::string Source;
    const char* Letters;  // the objects' letters by number
};

class RoomOrder : public ::testing::TestWithParam<OrderCase> {};

// Needs a source that compiles, because the letters can only be read from an accepted room.
TEST_P(RoomOrder, NumbersTheObjects) {
    const Compiled result = Compile(GetParam().Source);
    ASSERT_TRUE(result.Room) << AllErrors(result.Errors);
    EXPECT_EQ(Letters(*result.Room), GetParam().Letters);
}

// Read row by row, the map gives e, c, a, b, d. It starts with kind lines and not with a map row,
// so the cases can put their index lines in front of it.
const std::string orderMap =
    "kind: a 1\nkind: c 1\nkind: d 1\nkind: e 1\n"
    "*******\n"
    "*Pe  c*\n"
    "*a b d*\n"
    "*    ?*\n"
    "*******\n";

// Objects with an index line take their numbers first, and the others fill the free ones in
// reading order. With e at 1 and a at 3, the letters c, b and d are left for 0, 2 and 4, which
// gives "cebad". With "each", every c is an object of its own and "index: c 1" starts a run: the
// three crates get 1, 2 and 3, so the drop gets 0 although it is read after the first crate.
INSTANTIATE_TEST_SUITE_P(
    Sources, RoomOrder,
    ::testing::Values(
        OrderCase{"ReadingOrder", orderMap, "ecabd"},
        OrderCase{"OneIndexFirst", "index: d 0\n" + orderMap, "decab"},
        OrderCase{"IndexLast", "index: e 4\n" + orderMap, "cabde"},
        OrderCase{"IndexInTheMiddle", "index: e 1\nindex: a 3\n" + orderMap, "cebad"},
        OrderCase{"EachLetterTakesARun",
                  "kind: c 1\neach: c\nindex: c 1\n"
                  "*******\n"
                  "*Pc  b*\n"
                  "*c c ?*\n"
                  "*******\n",
                  "bccc"},
        OrderCase{"OriginOfAShapeIsItsTopLeftSquare",
                  // The shaped block's origin is (1, 1), which it leaves empty; the crate at
                  // (3, 1) comes after it, although the block's first square is read later.
                  "kind: L 94\nkind: c 1\n"
                  "******\n"
                  "*PLc *\n"
                  "*LL b*\n"
                  "*   ?*\n"
                  "******\n",
                  "Lcb"}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return p.param.Name; });

// The other side of the refusals by room code: a map that meets the demands has to pass, otherwise
// a check that refuses everything would go unnoticed.
TEST(RoomSource, RoomsWithBehaviourOfTheirOwnCompileWhenBuiltForIt) {
    // The lady's room: object 1 starts at (19, 7), object 2 is the lady, ant 1 is there.
    std::string dama =
        "kind: L 134\nkind: c 1\nindex: c 1\nindex: L 2\n"
        "************************\n";
    // Builds the 22 inner rows between the two walls, which makes the board 24 x 24, the largest
    // size allowed. Each replacement keeps the row's length, since a row of another length would
    // be refused as ragged.
    for (int y = 1; y < 23; ++y) {
        std::string row = "*" + std::string(22, ' ') + "*";
        // The order of the ants counts: P is read first and becomes ant 0, so Z is the ant 1 that
        // the room needs. The drop b matches the lift zone in the next row.
        if (y == 1) row.replace(1, 3, "PZb");
        if (y == 2) row[1] = '?';
        if (y == 7) row[19] = 'c';
        // Two rows of two letters fill the 2 x 2 squares of picture 134; a single letter would not
        // match it.
        if (y == 10 || y == 11) row.replace(5, 2, "LL");
        dama += row + "\n";
    }
    dama += "************************\n";
    const Compiled result = Compile(dama, "Dama");
    ASSERT_TRUE(result.Room) << AllErrors(result.Errors);
    EXPECT_EQ(result.Room->Room.Objects[1].X, 19);
    EXPECT_EQ(result.Room->Room.Objects[2].Kind, 134);
}

// ---------------------------------------------------------------------------------------------
// Dialog lines

struct LinesRefusal {
    const char* Name;
    const char* Text;
    int Line;
    const char* Fragment;
};

class LinesSourceRefusal : public ::testing::TestWithParam<LinesRefusal> {};

// Unlike the rooms above, each of these texts must give exactly one error. The room's name is
// passed along because the triggers are checked against what that room plays.
TEST_P(LinesSourceRefusal, NamesTheLine) {
    const auto lines = CompileLinesSource(GetParam().Text, "test.lines", "Prvni kroky");
    ASSERT_FALSE(lines);
    const std::vector<SourceError>& errors = lines.Error();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Line, GetParam().Line);
    EXPECT_NE(errors[0].Message.find(GetParam().Fragment), std::string::npos) << errors[0].Text();
}

// A line reads trigger, speaker, English and Czech text divided by a bar, another number and an
// optional delay. In the last case the snowman cannot be written in Windows-1250, while the Czech
// letter in the other half can.
INSTANTIATE_TEST_SUITE_P(
    Sources, LinesSourceRefusal,
    ::testing::Values(
        LinesRefusal{"TooFewFields", "# intro\n1540 ^ 1 ^ Hello|Ahoj\n", 2, "trigger ^ speaker"},
        LinesRefusal{"NotANumber", "1540 ^ one ^ Hello|Ahoj ^ 1\n", 1, "speaker is not"},
        LinesRefusal{"OneLanguageOnly", "1540 ^ 1 ^ Hello ^ 1\n", 1, "Czech half"},
        LinesRefusal{"AnotherRoomsTrigger", "1540 ^ 1 ^ Hi|Ahoj ^ 1\n\n300 ^ 1 ^ Hi|Ahoj ^ 1\n", 3,
                     "never plays a line with trigger 300"},
        LinesRefusal{"NotInTheCodePage", "1541 ^ 1 ^ Snow \xE2\x98\x83|Sn\xC3\xADh ^ 1 ^ 500\n", 1,
                     "Windows-1250"}),
    [](const ::testing::TestParamInfo<LinesRefusal>& p) { return p.param.Name; });

// Takes two lines from source to file and back, so that compiler, encoder and the parser have to
// agree on the format.
TEST(LinesSource, WritesLinesTheGameReadsBack) {
    const auto lines = CompileLinesSource(
        "# the first room\n"
        "1540 ^ 1 ^ Where are we?|Kde to jsme? ^ 1 ^ 2000\n"
        "\n"
        "1541 ^ 2 ^ In a garden.|Na zahrádce. ^ 0\n",
        "test.lines", "Prvni kroky");
    ASSERT_TRUE(lines) << (lines.Error().empty() ? "" : lines.Error()[0].Text());
    const auto bytes = EncodeDialogLines(*lines);
    ASSERT_TRUE(bytes) << bytes.Error().Message;
    // The file is scrambled: the plain text is not in it.
    EXPECT_EQ(bytes->find("Where"), std::string::npos);
    const DialogLinesResult back = ParseDialogLines(*bytes, "x.tlk");
    // Two lines come back from four lines of source: the comment and the empty line leave nothing
    // behind. The count is asserted because the checks below index both.
    ASSERT_EQ(back.Lines.size(), 2u);
    EXPECT_TRUE(back.Problems.empty());
    EXPECT_EQ(back.Lines[0].Trigger, 1540);
    EXPECT_EQ(back.Lines[0].Delay, 2000);
    EXPECT_EQ(back.Lines[1].Speaker, 2);
    // The second line gives no delay in the source, so this is the default of 1000.
    EXPECT_EQ(back.Lines[1].Delay, 1000);
    // The text comes back in capitals, and accented letters have to be raised as well: the "á" of
    // the source is an "Á" here.
    EXPECT_EQ(back.Lines[1].Text, "IN A GARDEN.|NA ZAHRÁDCE.");
}

}  // namespace
}  // namespace vorn
