// The service reads the game's own score address: every address below is written by the game's
// BuildScoreUrl and then changed the way a wrong or forged one would be.
#include "tools/vorn-scores/score_rules.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace vorn {
namespace {

const TLibcryptoMd5 Md5;
constexpr std::string_view Key = "5c0e7a91d3";

// The part after the question mark. Without one, npos + 1 wraps to 0 and the whole text comes
// back.
std::string Query(const std::string& address) {
    return address.substr(address.find('?') + 1);
}

// The date is fixed to Sunday, 3 January 2027, where the last number, 0, is the weekday. Passing
// another key gives an address that is well formed but signed wrongly.
std::string GameAddress(std::string_view name, std::string_view email, std::int32_t total,
                        std::int32_t language, std::string_view key = Key) {
    return BuildScoreUrl({"http://localhost:8642", std::string(key)}, Md5, name, email, total,
                         LongDate({2027, 1, 3, 0}, language), language);
}

TScoreVerdict Check(const std::string& query) {
    return CheckScoreAddress(query, Key, Md5);
}

// Changes the first occurrence only. A text that is not found fails the test, so a case cannot
// quietly check the unchanged address after the format has moved on.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ScoreRules, TakesWhatTheGameWrites) {
    // wantName differs from name where the cleaning changes characters: round brackets become
    // square and a slash becomes a colon. The names with & and = check that the encoding keeps
    // them from splitting the query into further fields.
    struct Case {
        std::string name, email;
        std::int32_t total, language;
        std::string wantName;
    } const cases[] = {
        {"Pirk", "pirk@ants.cz", 4321, 1, "Pirk"},
        {"Jiří Novák", "", 4321, 2, "Jiří Novák"},
        {"a&score=1", "x@y.cz&rand=5", 1, 1, "a&score=1"},
        {"<script>alert(1)</script>", "", 999999, 1, "<script>alert[1]<:script>"},
        {"Jo [the best]", "jo+x@example.org", 2876, 2, "Jo [the best]"},
    };
    for (const Case& c : cases) {
        const std::string name = CleanScoreAnswer(c.name);
        const TScoreVerdict verdict = Check(Query(GameAddress(name, c.email, c.total, c.language)));
        ASSERT_TRUE(verdict.Entry) << c.name << ": " << verdict.Refusal.Reason;
        EXPECT_EQ(verdict.Entry->Name, c.wantName);
        EXPECT_EQ(verdict.Entry->Email, c.email);
        EXPECT_EQ(verdict.Entry->Total, c.total);
        // For a total of 4321 the score is 995679, and the largest total here, 999999, leaves 1.
        EXPECT_EQ(verdict.Entry->Score, 1000000 - c.total);
        EXPECT_EQ(verdict.Language, c.language);
        // An address shows that its sender had the key, not that the rooms were solved, so the
        // entry is not marked as verified.
        EXPECT_FALSE(verdict.Entry->Verified);
        const std::string date =
            c.language == 2 ? "neděle 3. ledna 2027" : "Sunday, 3 January 2027";
        EXPECT_EQ(verdict.Entry->Player, c.wantName + " (" + date + ", " + std::to_string(c.total) +
                                             (c.language == 2 ? " kroků)" : " steps)"));
    }
}

TEST(ScoreRules, RefusesWhatTheGameDoesNotWrite) {
    // The bases for the cases below, one in each language because the words after the total differ
    // and both forms must be compared with rand.
    const std::string good = Query(GameAddress("Pirk", "pirk@ants.cz", 4321, 1));
    const std::string czech = Query(GameAddress("Zob", "", 4321, 2));
    struct Case {
        const char* what;
        std::string query;
        // The expected answer: 400 for fields that are wrong or contradict each other, 403 for a
        // check value that does not fit, 413 for a value that is too long.
        int status;
    } const cases[] = {
        {"another game", Replace(good, "gid=2", "gid=1"), 400},
        {"no gid", Replace(good, "gid=2&", ""), 400},
        {"no check value", Replace(good, "&check=", "&chek="), 400},
        {"a check value of another key", Query(GameAddress("Pirk", "", 4321, 1, "0123456789")),
         403},
        {"one digit of the check value changed",
         good.substr(0, good.size() - 1) + (good.back() == '0' ? "1" : "0"), 403},
        {"score not 1000000 - total", Replace(good, "score=995679", "score=995680"), 400},
        {"rand not the total", Replace(good, "rand=4321", "rand=4320"), 400},
        {"player text with another total", Replace(good, "4321%20steps", "4320%20steps"), 400},
        {"player text without the total", Replace(good, ",%204321%20steps)", ")"), 400},
        {"Czech player text with another total", Replace(czech, "4321%20krok", "1%20krok"), 400},
        {"total with a leading zero", Replace(good, "rand=4321", "rand=04321"), 400},
        {"a field given twice", good + "&rand=4321", 400},
        {"no name before the date", Replace(good, "Pirk%20(", "%20("), 400},
        {"a control character in the name", Replace(good, "Pirk", "Pi%0Ark"), 400},
        {"a name the game would have cleaned", Replace(good, "Pirk", "Pi:rk%22"), 400},
        {"a player text too long", Replace(good, "Pirk", std::string(300, 'x')), 413},
        {"an e-mail address too long", Replace(good, "pirk@ants.cz", std::string(200, 'e')), 413},
        {"a huge total", Replace(good, "rand=4321", "rand=12345678"), 413},
    };
    for (const Case& c : cases) {
        // Entry and Refusal exclude each other here: a refused query carries no entry, but a
        // status and a reason.
        const TScoreVerdict verdict = Check(c.query);
        EXPECT_FALSE(verdict.Entry) << c.what;
        EXPECT_EQ(verdict.Refusal.Status, c.status) << c.what;
        EXPECT_NE(verdict.Refusal.Reason.find('|'), std::string::npos) << c.what;
    }
    // The one change that keeps the check value right is not one a player can make without the
    // key: the same address from the game is taken.
    EXPECT_TRUE(Check(good).Entry);
}

TEST(ScoreRules, ParsesTheQueryWithTheGamesDecoder) {
    // The values stay in Windows-1250 after decoding: %F8 is ř, %ED is í and the plus sign is a
    // space. A field without an equals sign is present with an empty value.
    const auto fields = ParseScoreQuery("gid=2&player=Ji%F8%ED+N&email=&x");
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->at("player"), Utf8ToCp1250("Jiří N"));
    EXPECT_EQ(fields->at("email"), "");
    EXPECT_EQ(fields->at("x"), "");
    // A repeated name is refused as a whole, so there is no question of which value counts.
    EXPECT_FALSE(ParseScoreQuery("a=1&a=2"));
    // Thirteen different names: here it is their number that is refused.
    EXPECT_FALSE(ParseScoreQuery("a=1&b=1&c=1&d=1&e=1&f=1&g=1&h=1&i=1&j=1&k=1&l=1&m=1"));
}

TEST(ScoreRules, KnowsAServiceKey) {
    // A key is exactly ten lower-case hexadecimal digits. The bad ones are empty, one too short,
    // one too long, in upper case, and ten characters with a g among them.
    EXPECT_TRUE(IsServiceKey("0123456789"));
    EXPECT_TRUE(IsServiceKey("abcdefabcd"));
    for (std::string_view bad : {"", "012345678", "0123456789a", "ABCDEFABCD", "012345678g"})
        EXPECT_FALSE(IsServiceKey(bad)) << bad;
}

}  // namespace
}  // namespace vorn
