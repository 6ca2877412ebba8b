/*
 * Feeds script lines to the user dialog parser and compares the sentences that come out. A
 * condition line opens a sentence and the text line after it supplies speaker, words and options;
 * Parse runs this for whole scripts, while ParseTerm is tested alone on one side of a condition.
 * Broken input is not reported: the parser falls back to defaults, and the tables fix which ones.
 */
#include "rooms/user_dialogs.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

std::vector<TUserSentence> Parse(std::vector<std::string> lines) {
    std::vector<TUserSentence> s;
    ParseUserDialogs(lines, s);
    return s;
}

// A term is a kind, a reference (hero number, character code, object index or sentence id) and a
// number to add. Signed numbers around a name are summed, so "steps - 2 + 10" gives steps with 8,
// and two minus signs cancel. Object index 0 is raised to 1. A number too big for 32 bits stops at
// 2147483647, and an unknown word becomes the number 0.
TEST(UserDialogs, TermsOfEveryKind) {
    struct Case {
        const char* text;
        TTerm term;
    };
    const Case cases[] = {
        {"5", {TermNumber, 0, 5}},
        {"-2 + steps", {TermSteps, 0, -2}},
        {"steps - 2 + 10", {TermSteps, 0, 8}},
        {"--3", {TermNumber, 0, 3}},
        {"time", {TermTime, 0, 0}},
        {"TIME + 500", {TermTime, 0, 500}},
        {"leaveseaten", {TermLeavesEaten, 0, 0}},
        {"pirk x", {TermHeroX, HeroNumber(Hero::Pirk), 0}},
        {"Zob Y + 1", {TermHeroY, HeroNumber(Hero::Zob), 1}},
        {"gorandik x", {TermHeroX, HeroNumber(Hero::Gorandic), 0}},
        {"gorandic y", {TermHeroY, HeroNumber(Hero::Gorandic), 0}},
        {"harro x", {TermHeroX, HeroNumber(Hero::Harro), 0}},
        {"har\xC3\xADk y", {TermHeroY, HeroNumber(Hero::Harro), 0}},
        {"HAR\xC3\x8DK x", {TermHeroX, HeroNumber(Hero::Harro), 0}},
        {"harik's x", {TermHeroX, HeroNumber(Hero::Harro), 0}},
        {"objectbychar A x", {TermObjectCharX, 'A', 0}},
        {"objectbychar   b y - 1", {TermObjectCharY, 'b', -1}},
        {"objectbychar x x", {TermObjectCharX, 'x', 0}},
        {"objectbychar \xC4\x8D y", {TermObjectCharY, 0xE8, 0}},  // "č" by its Windows-1250 code
        {"objectbyindex 3 x", {TermObjectIndexX, 3, 0}},
        {"objectbyindex 0 y + 2", {TermObjectIndexY, 1, 2}},
        {"alreadysaid 2", {TermAlreadySaid, 2, 0}},
        {"alreadysaid 2 + 1", {TermAlreadySaid, 2, 1}},
        // Without its "x" or "y" a hero term stays a plain number term.
        {"pirk 4", {TermNumber, HeroNumber(Hero::Pirk), 0}},
        {"nonsense", {TermNumber, 0, 0}},
        {"99999999999", {TermNumber, 0, 2147483647}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTerm(c.text), c.term) << c.text;
}

TEST(UserDialogs, ConditionLinesAndOperators) {
    // Commas separate the conditions of a line. The adjacent literals of the third element join
    // into one line with six conditions. It begins with "-2", which must not be taken for the "->"
    // of a text line, just as "=>" must not be read as an operator.
    const auto s = Parse({"pirk x = 5, steps > 20, alreadysaid 2 = 1", "->pirk: ^Look^",
                          "-2 + steps = 8, time >= 10000, zob y <> 3, steps <= 4, steps < 9, "
                          "objectbyindex 2 x >3",
                          "=>zob: ^B^"});
    ASSERT_EQ(s.size(), 2u);
    // Spreads two terms over the flat fields of a condition, so the expected values below can be
    // written as term pairs.
    auto cond = [](std::uint8_t op, TTerm l, TTerm r) {
        TCondition c;
        c.Op = op;
        c.LeftKind = l.Kind;
        c.LeftRef = l.Ref;
        c.LeftAdd = l.Add;
        c.RightKind = r.Kind;
        c.RightRef = r.Ref;
        c.RightAdd = r.Add;
        return c;
    };
    EXPECT_EQ(s[0].Conditions, (std::vector<TCondition>{
                                   cond(OpEqual, {TermHeroX, 1, 0}, {TermNumber, 0, 5}),
                                   cond(OpGreater, {TermSteps, 0, 0}, {TermNumber, 0, 20}),
                                   cond(OpEqual, {TermAlreadySaid, 2, 0}, {TermNumber, 0, 1})}));
    // The operators <>, <= and >= contain shorter ones and have to be recognised whole; otherwise
    // "steps <= 4" would come out as a plain "<" or "=". Spaces around an operator are optional,
    // as ">3" shows.
    EXPECT_EQ(s[1].Conditions, (std::vector<TCondition>{
                                   cond(OpEqual, {TermSteps, 0, -2}, {TermNumber, 0, 8}),
                                   cond(OpGreaterEqual, {TermTime, 0, 0}, {TermNumber, 0, 10000}),
                                   cond(OpNotEqual, {TermHeroY, 2, 0}, {TermNumber, 0, 3}),
                                   cond(OpLessEqual, {TermSteps, 0, 0}, {TermNumber, 0, 4}),
                                   cond(OpLess, {TermSteps, 0, 0}, {TermNumber, 0, 9}),
                                   cond(OpGreater, {TermObjectIndexX, 2, 0}, {TermNumber, 0, 3})}));
}

TEST(UserDialogs, PartsWithoutAnOperatorAreDropped) {
    // All three parts of the first line are dropped, one of them empty, yet the line still opens a
    // sentence, which then has no conditions. In the third line "steps 5" goes and "steps = 2"
    // stays.
    const auto s = Parse({"steps 5, , time", "->pirk: ^Hi^", "steps 5, steps = 2", "->zob: ^Ho^"});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(s[0].Conditions.empty());
    EXPECT_EQ(s[0].Text, "HI");
    ASSERT_EQ(s[1].Conditions.size(), 1u);
    EXPECT_EQ(s[1].Conditions[0].LeftKind, TermSteps);
}

// Faces count from 1 in the script and from 0 in the sentence: "face: 3" gives 2, 9 is held at 6,
// and 0 stays 0. Without a face the result is 1, the same as for "face: 2". A missing id gives 0,
// but an id of 0 or one without a number gives 1. A delay of 0 is kept; without one it is 1000.
// The colon after an option may be left out, but without the one after the name the speaker is not
// recognised.
TEST(UserDialogs, TextLinesAndOptions) {
    struct Case {
        const char* line;
        std::int32_t speaker, id, face, delay;
        const char* text;
    };
    const Case cases[] = {
        {"->pirk: ^Look, a drop!^ face: 3 delay: 1500 id: 2", HeroNumber(Hero::Pirk), 2, 2, 1500,
         "LOOK, A DROP!"},
        {"=>Gorandik : ^ahoj^", HeroNumber(Hero::Gorandic), 0, 1, 1000, "AHOJ"},
        {"->Har\xC3\xADk: ^žluťoučký^ FACE: 1", HeroNumber(Hero::Harro), 0, 0, 1000, "ŽLUŤOUČKÝ"},
        {"->mole: ^Dig^", SpeakerNotAHero, 0, 1, 1000, "DIG"},
        {"->pirk: ^a^ face: 9", HeroNumber(Hero::Pirk), 0, 6, 1000, "A"},
        {"->pirk: ^a^ face: 0", HeroNumber(Hero::Pirk), 0, 0, 1000, "A"},
        {"->pirk: ^a^ id: 0", HeroNumber(Hero::Pirk), 1, 1, 1000, "A"},
        {"->pirk: ^a^ id", HeroNumber(Hero::Pirk), 1, 1, 1000, "A"},
        {"->pirk: ^a^ delay: 0 id 7", HeroNumber(Hero::Pirk), 7, 1, 0, "A"},
        {"->pirk: ^a^ face 3", HeroNumber(Hero::Pirk), 0, 2, 1000, "A"},
        {"->pirk ^no colon^", SpeakerNotAHero, 0, 1, 1000, "NO COLON"},
        {"->pirk: ^no second caret", HeroNumber(Hero::Pirk), 0, 1, 1000, "NO SECOND CARET"},
        {"->pirk: no caret at all", HeroNumber(Hero::Pirk), 0, 1, 1000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto s = Parse({c.line});
        ASSERT_EQ(s.size(), 1u);  // a text line without a condition line makes its own sentence
        EXPECT_TRUE(s[0].Conditions.empty());
        EXPECT_EQ(s[0].Speaker, c.speaker);
        EXPECT_EQ(s[0].Id, c.id);
        EXPECT_EQ(s[0].Face, c.face);
        EXPECT_EQ(s[0].Delay, c.delay);
        EXPECT_EQ(s[0].Text, c.text);
        // A parsed sentence starts as not yet said.
        EXPECT_EQ(s[0].Said, 0);
    }
}

// The later text line replaces everything the earlier one set: id, face and delay return to 0, 1
// and 1000 instead of keeping values from the first. The condition stays, because it belongs to
// the sentence and not to the text line. Blank lines and outer spaces have no effect.
TEST(UserDialogs, ASecondTextLineReplacesTheFirst) {
    const auto s = Parse(
        {"", "steps > 1", "  ->pirk: ^First^ id: 3 face: 4 delay: 10  ", "->zob: ^Second^", "   "});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Speaker, HeroNumber(Hero::Zob));
    EXPECT_EQ(s[0].Text, "SECOND");
    EXPECT_EQ(s[0].Id, 0);
    EXPECT_EQ(s[0].Face, 1);
    EXPECT_EQ(s[0].Delay, 1000);
    EXPECT_EQ(s[0].Conditions.size(), 1u);
}

// A second condition line opens a new sentence instead of adding to the first, which stays in the
// list with no text and speaker 0.
TEST(UserDialogs, AConditionLineWithoutTextLeavesASilentSentence) {
    const auto s = Parse({"steps > 1", "steps > 2", "->pirk: ^Two^"});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].Text, "");
    EXPECT_EQ(s[0].Speaker, 0);
    EXPECT_EQ(s[1].Text, "TWO");
}

}  // namespace
}  // namespace vorn
