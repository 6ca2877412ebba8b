// The score address, its check value and the shortcut file's text.
#include "rooms/score_address.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace vorn {
namespace {

// Shared by the tests and passed to BuildScoreUrl, which takes its hash from the caller.
const TLibcryptoMd5 Md5;

TEST(ScoreMd5, GivesTheReferenceDigests) {
    // The test suite of RFC 1321, appendix A.5.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The digest is expected as lower-case hexadecimal, the same form in which the check value
    // appears in the score address.
    for (const auto& [bytes, digest] : cases) EXPECT_EQ(Md5.Md5Hex(bytes), digest) << bytes;
}

// The score falls as the total rises: 1000000 - 4321 = 995679. The check value is taken over the
// plain Windows-1250 bytes, before any escaping, and it does not cover the e-mail address.
// Escaping first, or hashing UTF-8, would give another value for the same player.
TEST(ScoreAddress, CarriesTheFieldsAndTheCheckValue) {
    // Every expected check value was computed outside the game with
    //   printf '2<player text><score><key><total>' | iconv -f UTF-8 -t CP1250 | md5sum
    // (the iconv step matters only for the Czech case).
    struct Case {
        const char* what;
        TScoreService service;
        std::string name, email;
        std::int32_t total;
        std::string date;
        std::int32_t language;
        std::string address;
    } const cases[] = {
        {"English, score = 1000000 - total, rand = total",
         {"http://score.example", "a1b2c3d4e5"},
         "Pirk",
         "pirk@ants.cz",
         4321,
         "Monday, 3 May 2004",
         1,
         // md5("2Pirk (Monday, 3 May 2004, 4321 steps)995679a1b2c3d4e54321")
         "http://score.example/savescore.php?gid=2&player=Pirk%20(Monday,%203%20May%202004,"
         "%204321%20steps)&score=995679&email=pirk@ants.cz&rand=4321"
         "&check=a61b4b0d42aae8409f19a82e1880a376"},
        {"Czech letters as Windows-1250 bytes, empty e-mail, base with a folder",
         {"https://hi.example/vorn/", "a1b2c3d4e5"},
         "Jiří Novák",
         "",
         4321,
         "Monday, 3 May 2004",
         2,
         // md5 of the Windows-1250 bytes of
         // "2Jiří Novák (Monday, 3 May 2004, 4321 kroků)995679a1b2c3d4e54321"
         "https://hi.example/vorn/savescore.php?gid=2&player=Ji%F8%ED%20Nov%E1k%20(Monday,"
         "%203%20May%202004,%204321%20krok%F9)&score=995679&email=&rand=4321"
         "&check=eb6d9a0ff697f1de32c4cc677a08a21f"},
        {"a name and an e-mail address that try to add fields stay inside their own",
         {"http://score.example", "ffffffffff"},
         "a&score=1",
         "x@y.cz&rand=5",
         1,
         "Friday, 18 December 2026",
         1,
         // md5("2a&score=1 (Friday, 18 December 2026, 1 steps)999999ffffffffff1")
         "http://score.example/savescore.php?gid=2&player=a%26score%3D1%20(Friday,"
         "%2018%20December%202026,%201%20steps)&score=999999&email=x@y.cz%26rand%3D5&rand=1"
         "&check=6f73a804202b532137ee06f4ed24be5c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildScoreUrl(c.service, Md5, c.name, c.email, c.total, c.date, c.language),
                  c.address)
            << c.what;
    }
}

// Works on bytes that are already in Windows-1250, so í gives one escape; as UTF-8 it would give
// two. Blanks become %20, while square brackets, colon and @ stay as they are.
TEST(ScoreAddress, ValuesAreEncodedByteByByte) {
    const std::pair<std::string, std::string> cases[] = {
        {"Jo [the best]", "Jo%20[the%20best]"},
        {Utf8ToCp1250("í"), "%ED"},  // byte 237
        {"*#%<>", "%2A%23%25%3C%3E"},
        {"a+b=c?d&e", "a%2Bb%3Dc%3Fd%26e"},
        {"line\r\nnext\t\x7F", "line%0D%0Anext%09%7F"},
        {"plain-text_1.2:[x]@y", "plain-text_1.2:[x]@y"},
    };
    for (const auto& [bytes, encoded] : cases) {
        EXPECT_EQ(EncodeScoreValue(bytes), encoded) << encoded;
        // Decoding must give back the very same bytes. That is why a plus sign has to be written
        // as %2B: a bare one is read as a blank.
        EXPECT_EQ(DecodeScoreAddress(encoded), bytes) << encoded;
    }
}

TEST(ScoreAddress, DecodingDropsZeroAndBrokenEscapes) {
    // An escape with two characters that are not hexadecimal vanishes whole, so "x%zzy" loses
    // three characters. Hexadecimal letters are accepted in either case, and the result is raw
    // bytes, not UTF-8.
    const std::pair<std::string, std::string> cases[] = {
        {"a+b%20c", "a b c"},   {"x%00y", "xy"},    {"x%zzy", "xy"},
        {"%e1%E1", "\xE1\xE1"}, {"end%4", "end%4"},  // fewer than two characters after "%": copied
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(DecodeScoreAddress(text), decoded) << text;
}

// Round brackets have to go because a name read back from the shortcut ends at the first "(": "Jo
// (the best)" would come back as "Jo". Slashes, backslashes and quotes become colons.
TEST(ScoreAnswer, IsTrimmedAndLosesBracketsQuotesAndSlashes) {
    // In the case that ends in a blank and a control character, the blank must go too, so it is
    // trimmed as if the control character were not there. The literal is split because "\x7Fc"
    // would be read as one long escape.
    const std::pair<std::string, std::string> cases[] = {
        {"  Jo (the best)  ", "Jo [the best]"},
        {"AC/DC", "AC:DC"},
        {"a\"b'c\\d", "a:b:c:d"},
        {" \t ", ""},
        {"a\tb\x01\x7F"
         "c \x01",
         "abc"},
        {"Harík", "Harík"},
    };
    for (const auto& [answer, clean] : cases) EXPECT_EQ(CleanScoreAnswer(answer), clean) << answer;
}

TEST(ScoreAddress, PlayerTextAndDate) {
    // The fields are year, month, day and weekday, with Sunday as 0. Without a language the date
    // comes out in English.
    EXPECT_EQ(LongDate({2004, 5, 3, 1}), "Monday, 3 May 2004");
    EXPECT_EQ(LongDate({2026, 12, 18, 5}), "Friday, 18 December 2026");
    // Each language writes the date in its own long form.
    const struct {
        TScoreDate Date;
        std::int32_t Language;
        const char* Text;
    } dates[] = {
        {{2004, 5, 3, 1}, 1, "Monday, 3 May 2004"},
        {{2004, 5, 3, 1}, 2, "pondělí 3. května 2004"},
        {{2026, 12, 18, 5}, 2, "pátek 18. prosince 2026"},
        {{2027, 1, 3, 0}, 2, "neděle 3. ledna 2027"},
        {{2027, 7, 21, 3}, 2, "středa 21. července 2027"},
        {{2027, 7, 21, 3}, 1, "Wednesday, 21 July 2027"},
    };
    for (const auto& d : dates) EXPECT_EQ(LongDate(d.Date, d.Language), d.Text);
    // The date text is put in unchanged. The language picks just the word for steps, so an English
    // date can stand next to "kroků".
    EXPECT_EQ(ScorePlayerText("Zob", "Monday, 3 May 2004", 4321, 1),
              "Zob (Monday, 3 May 2004, 4321 steps)");
    EXPECT_EQ(ScorePlayerText("Zob", "Monday, 3 May 2004", 4321, 2),
              "Zob (Monday, 3 May 2004, 4321 kroků)");
}

// ScoreServiceProblem returns an empty text for a usable service. A slash at the end of the base
// is fine, but a query is not: BuildScoreUrl appends "savescore.php?" and its fields, which would
// then land inside that query.
TEST(ScoreService, NeedsATenDigitKeyAndAPlainAddress) {
    const std::pair<TScoreService, bool> cases[] = {
        {{"http://score.example", "0123456789"}, true},
        {{"https://score.example/hi/", "abcdefabcd"}, true},
        {{"http://score.example", "012345678"}, false},    // nine digits
        {{"http://score.example", "ABCDEF0123"}, false},   // upper case
        {{"http://score.example", "01234567g9"}, false},   // not hexadecimal
        {{"", "0123456789"}, false},                       // no address
        {{"ftp://score.example", "0123456789"}, false},    // not http
        {{"http://", "0123456789"}, false},                // no host
        {{"http://a b.example", "0123456789"}, false},     // blank
        {{"http://a.example/?x=1", "0123456789"}, false},  // a query of its own
    };
    for (const auto& [service, usable] : cases)
        EXPECT_EQ(ScoreServiceProblem(service).empty(), usable)
            << service.BaseAddress << " " << service.ServiceKey;
}

// Goes the whole way round: the name is converted to Windows-1250 and escaped, wrapped in the
// shortcut text, then unescaped, cut before the bracket and converted back to UTF-8. The names
// with &, = and % and the address with a plus sign come back whole because the builder escapes
// those characters.
TEST(ScoreShortcut, ReadsBackWhatWasWritten) {
    const TScoreService service{"http://score.example", "a1b2c3d4e5"};
    const TScoreContact cases[] = {
        {"Pirk", "pirk@ants.cz"},
        {"Jiří Novák", ""},
        {"a&email=evil", "x@y.cz&rand=5"},
        {"Jo [the best] 100%", "me+you@ants.cz"},
    };
    for (const TScoreContact& contact : cases) {
        const std::string bytes = ScoreShortcutBytes(
            BuildScoreUrl(service, Md5, contact.Name, contact.Email, 77, "Monday, 3 May 2004", 2));
        // Fatal checks, so a badly framed file stops the test before it is read back.
        ASSERT_TRUE(bytes.starts_with("[InternetShortcut]\r\nURL=http://")) << bytes;
        ASSERT_TRUE(bytes.ends_with("\r\n")) << bytes;
        const TScoreContact back = ReadScoreShortcut(bytes);
        EXPECT_EQ(back.Name, contact.Name);
        EXPECT_EQ(back.Email, contact.Email);
    }
}

// The player field holds the name, a blank and the bracket with date and steps. Reading stops at
// the first "(" and drops the blank before it, so the second bracket in this field does not
// matter.
TEST(ScoreShortcut, NameEndsAtTheFirstOpeningBracket) {
    const std::string file =
        "[InternetShortcut]\r\nURL=http://s.example/savescore.php?gid=2&player=Zob%20"
        "(Monday,%203%20May%202004,%2012%20steps)%20(more)&score=999988&email=z@b.cz&rand=12"
        "&check=0\r\n";
    const TScoreContact contact = ReadScoreShortcut(file);
    EXPECT_EQ(contact.Name, "Zob");
    EXPECT_EQ(contact.Email, "z@b.cz");
}

// DecodeScoreAddress drops a zero but hands on a line break or a tab, so ReadScoreShortcut has to
// remove those itself. The raw \x01 in the file, which was not escaped at all, goes as well.
TEST(ScoreShortcut, ControlCharactersAreDroppedWhenReadBack) {
    const std::string file =
        "[InternetShortcut]\r\nURL=http://s.example/savescore.php?gid=2&player=Z%0Dob%00\x01%20"
        "(Monday,%203%20May%202004,%2012%20steps)&score=999988&email=z@%0A%09b.cz&rand=12"
        "&check=0\r\n";
    const TScoreContact contact = ReadScoreShortcut(file);
    EXPECT_EQ(contact.Name, "Zob");
    EXPECT_EQ(contact.Email, "z@b.cz");
}

}  // namespace
}  // namespace vorn
