// The sentences of a custom room: the numbers their conditions compare, and the groups by Id.
#include "game/user_sentences.h"

#include <gtest/gtest.h>

#include "tests/dialog/dialog_fixture.h"

namespace vorn::testing {
namespace {

// Checks the sentences of a custom room from the inside out. Table cases first compute the two
// numbers of a condition against one fixed room, then each operator is tried on a smaller, an
// equal and a larger left side. The last tests tick the dialog and follow whole sentences: which
// one of a group starts, which clip it plays, and how text and delay decide when it ends or
// begins. Terms builds the conditions for all of these but leaves the operator at its default.
struct TermCase {
    const char* Name;
    TCondition Condition;
    std::int32_t Left;
    std::int32_t Right;
};

// Zob at (4, 6); objects: 1 "A" at (7, 2), 2 "B" at (9, 3); 12 steps; 3 leaves eaten;
// the room loaded 5000 ms ago; sentence Id 7 said.
class ConditionTerms : public ::testing::TestWithParam<TermCase> {};

TEST_P(ConditionTerms, ComputeTheirNumbers) {
    const TermCase& c = GetParam();
    DialogFixture f;
    f.game.room.IsUserRoom = true;
    f.AddAnt(Hero::Zob, 4, 6);
    f.AddObject(7, 2).Letter = 'A';
    f.AddObject(9, 3).Letter = 'B';
    f.game.room.StepCount = 12;
    f.game.moves.LeavesEaten = 3;
    // Set back from the fixture's current time, so a time term without an addend reads exactly
    // 5000.
    f.game.moves.RoomStartTime = f.Now() - 5000;
    TUserSentence said;
    said.Id = 7;
    said.Said = 1;
    f.game.room.UserSentences = {said};
    EXPECT_EQ(LeftNumber(f.game, c.Condition, f.Now()), c.Left);
    EXPECT_EQ(RightNumber(f.game, c.Condition, f.Now()), c.Right);
}

TCondition Terms(std::uint8_t lk, std::int32_t lr, std::int32_t la, std::uint8_t rk,
                 std::int32_t rr, std::int32_t ra) {
    TCondition c;
    c.LeftKind = lk;
    c.LeftRef = lr;
    c.LeftAdd = la;
    c.RightKind = rk;
    c.RightRef = rr;
    c.RightAdd = ra;
    return c;
}

// Hero squares count from one on both sides: Zob's X of 4 with 10 added gives 4 + 1 + 10 = 15.
// Object squares count from zero on the left and from one on the right, so "A" at X 7 reads 7 and
// then 8. Leaves eaten count only on the left, and the already-said term gives 1 or 0 and ignores
// its addend.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConditionTerms,
    ::testing::Values(
        TermCase{"hero_x_from_one", Terms(TermHeroX, 2, 10, TermHeroX, 2, 0), 15, 5},
        TermCase{"hero_y", Terms(TermHeroY, 2, 0, TermHeroY, 2, 1), 7, 8},
        TermCase{"missing_hero_is_the_add", Terms(TermHeroX, 4, 3, TermHeroX, 1, -2), 3, -2},
        TermCase{"object_by_letter_right_from_one",
                 Terms(TermObjectCharX, 'A', 0, TermObjectCharX, 'A', 0), 7, 8},
        TermCase{"object_by_letter_y", Terms(TermObjectCharY, 'B', 0, TermObjectCharY, 'B', 0), 3,
                 4},
        TermCase{"object_by_index", Terms(TermObjectIndexX, 2, 0, TermObjectIndexY, 1, 0), 9, 3},
        TermCase{"time", Terms(TermTime, 0, -1000, TermTime, 0, 0), 4000, 5000},
        TermCase{"steps", Terms(TermSteps, 0, 1, TermSteps, 0, 0), 13, 12},
        TermCase{"already_said", Terms(TermAlreadySaid, 7, 50, TermAlreadySaid, 8, 50), 1, 0},
        TermCase{"number", Terms(TermNumber, 0, 42, TermNumber, 0, -4), 42, -4},
        TermCase{"leaves_left_only", Terms(TermLeavesEaten, 0, 1, TermLeavesEaten, 0, 1), 4, 1},
        TermCase{"unknown_kind_is_the_add", Terms(11, 0, 6, 12, 0, 9), 6, 9}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(ConditionOps, CompareLeftAndRight) {
    DialogFixture f;
    const std::vector<std::pair<std::uint8_t, std::array<bool, 3>>> table = {
        // left < right, left = right, left > right
        {OpEqual, {false, true, false}},    {OpNotEqual, {true, false, true}},
        {OpLess, {true, false, false}},     {OpGreater, {false, false, true}},
        {OpLessEqual, {true, true, false}}, {OpGreaterEqual, {false, true, true}},
    };
    for (const auto& [op, expected] : table) {
        // The left side runs through 0, 1 and 2 against a right side of 1, which matches the three
        // columns of the table.
        for (int i = 0; i < 3; ++i) {
            TCondition c = Terms(TermNumber, 0, i, TermNumber, 0, 1);
            c.Op = op;
            EXPECT_EQ(ConditionHolds(f.game, c, f.Now()), expected[static_cast<std::size_t>(i)])
                << "op " << int(op) << " left " << i;
        }
    }
}

TEST(UserSentences, OneOfAGroupIsSpokenAndTheOthersAreMarkedSaid) {
    DialogFixture f;
    f.game.room.IsUserRoom = true;
    f.game.room.Rooms[0].Code = "/home/p/DATA/UserLevels/Moje/sklep.usr";
    f.game.language.Language = 2;
    // The clip name is built from the room file's base name, the sentence Id and the language:
    // "sklep", 3 and 2 give "sklep3_2.mp3".
    f.files.Clips = {"DATA\\UserLevels\\UserSpeech\\sklep3_2.mp3"};
    TUserSentence waiting;  // never true
    waiting.Id = 1;
    waiting.Delay = -1;
    // Both sides name the same object, yet with "A" at X 3 the left reads 3 and the right reads 4,
    // so they are not equal.
    TCondition never = Terms(TermObjectCharX, 'A', 0, TermObjectCharX, 'A', 0);
    f.AddObject(3, 3).Letter = 'A';
    waiting.Conditions = {never};
    // It has no conditions, which counts as fulfilled, and its delay of -1 lets it start on the
    // first tick.
    TUserSentence first;
    first.Id = 3;
    first.Text = "AHOJ|AHOJ";
    first.Delay = -1;
    TUserSentence twin = first;
    twin.Text = "ZNOVU|ZNOVU";
    f.game.room.UserSentences = {waiting, first, twin};
    f.Tick();
    // CurrentLine is an index into UserSentences, not an Id: the blocked sentence at 0 is passed
    // over.
    EXPECT_EQ(f.game.lines.CurrentLine, 1);
    EXPECT_TRUE(f.game.lines.LineIsUser);
    EXPECT_EQ(f.speech.Played,
              std::vector<std::string>{"DATA\\UserLevels\\UserSpeech\\sklep3_2.mp3"});
    // Only the lowest bit of Said is tested here. The twin has it from the moment the first
    // sentence starts, before its own turn could come.
    EXPECT_EQ(f.game.room.UserSentences[2].Said & 1, 1);
    EXPECT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine < 0; }));
    // Plenty of silence for the twin to start in, if its mark did not hold it back.
    for (int i = 0; i < 500; ++i) f.Tick();
    EXPECT_LT(f.game.lines.CurrentLine, 0);
    EXPECT_EQ(f.game.room.UserSentences[0].Said, 0);
}

TEST(UserSentences, AnEmptyTextEndsAtOnceAndADelayWaitsForSilence) {
    DialogFixture f;
    f.game.room.IsUserRoom = true;
    TUserSentence empty;
    empty.Id = 1;
    // Language 2 takes the part after the bar, which is empty here.
    empty.Text = "SOMETHING|";
    empty.Delay = -1;
    TUserSentence later;
    later.Id = 2;
    later.Text = "LATER|LATER";
    later.Delay = 3000;
    f.game.room.UserSentences = {empty, later};
    f.game.language.Language = 2;
    f.Tick();
    // Even an empty sentence becomes the current line for one tick before it ends on the next.
    EXPECT_EQ(f.game.lines.CurrentLine, 0);
    f.Tick();
    EXPECT_LT(f.game.lines.CurrentLine, 0);
    const std::uint32_t ended = f.game.lines.LineEndTime;
    ASSERT_TRUE(f.TickUntil([&] { return f.game.lines.CurrentLine == 1; }));
    // The delay runs from the end of the previous line, and the upper limit leaves 20 ms for the
    // tick on which the sentence starts.
    EXPECT_GE(f.Now() - ended, 3000u);
    EXPECT_LE(f.Now() - ended, 3020u);
}

}  // namespace
}  // namespace vorn::testing
