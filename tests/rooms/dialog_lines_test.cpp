/*
 * Checks the dialog line format in both directions: file bytes parsed into TReplika records plus a
 * list of problems, and records encoded back into bytes. The parsing cases are written as readable
 * UTF-8 and pass through Scrambled to become file bytes. The writer is tested against the parser,
 * first with records that must survive the round trip and then with texts it has to refuse.
 */
#include "rooms/dialog_lines.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"
#include "rooms/scramble.h"

namespace vorn {
namespace {

// A line as the file holds it: Windows-1250, scrambled.
std::string Scrambled(std::string_view utf8) {
    // The conversion comes first because the scramble works on the file's single-byte letters.
    // Callers append line ends afterwards, so those stay unscrambled.
    return ScrambleLine(Utf8ToCp1250(utf8));
}

TEST(DialogLines, FieldsDelayAndUpperCase) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<TReplika> lines;
        std::size_t problems;
    };
    auto line = [](std::int32_t trigger, std::int32_t speaker, std::string text, std::int32_t param,
                   std::int32_t delay) {
        TReplika r;
        r.Trigger = trigger;
        r.Speaker = speaker;
        r.Text = std::move(text);
        r.Param = param;
        r.Delay = delay;
        return r;
    };
    // Three separators make four fields and the delay falls back to 1000; a fourth one adds the
    // delay itself, as in 2500. Blanks are dropped around numbers but kept in the text, so " text
    // " becomes " TEXT ". A bad line costs one problem and the lines after it are still read.
    const Case cases[] = {
        {"three ^ wait 1000",
         Scrambled("3^1^Hello|Ahoj^0") + "\r\n",
         {line(3, 1, "HELLO|AHOJ", 0, 1000)},
         0},
        {"four ^ take the delay",
         Scrambled("3^2^Hi^-4^2500") + "\r\n",
         {line(3, 2, "HI", -4, 2500)},
         0},
        {"five ^ ignore the rest",
         Scrambled("1^1^a^2^300^junk") + "\n",
         {line(1, 1, "A", 2, 300)},
         0},
        {"Czech capitals",
         Scrambled("7^3^Žluťoučký kůň|příliš^1") + "\r\n",
         {line(7, 3, "ŽLUŤOUČKÝ KŮŇ|PŘÍLIŠ", 1, 1000)},
         0},
        {"blank lines and lone CR",
         "\r\n   \r\n" + Scrambled("1^1^x^1") + "\r" + Scrambled("2^1^y^2"),
         {line(1, 1, "X", 1, 1000), line(2, 1, "Y", 2, 1000)},
         0},
        {"blanks around numbers",
         Scrambled(" 5 ^ 1 ^ text ^ 9 ^ 10 "),
         {line(5, 1, " TEXT ", 9, 10)},
         0},
        {"too few ^",
         Scrambled("1^2^only") + "\r\n" + Scrambled("4^1^ok^0"),
         {line(4, 1, "OK", 0, 1000)},
         1},
        {"not a number",
         Scrambled("x^2^a^0") + "\r\n" + Scrambled("1^2^a^1.5") + "\r\n" +
             Scrambled("1^2^a^1^soon"),
         {},
         3},
        {"empty file", "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DialogLinesResult result = ParseDialogLines(c.file, "r.tlk");
        EXPECT_EQ(result.Lines, c.lines);
        EXPECT_EQ(result.Problems.size(), c.problems);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        for (const std::string& p : result.Problems) EXPECT_EQ(p.rfind("r.tlk line ", 0), 0u) << p;
    }
}

TEST(DialogLines, WrittenLinesReadBack) {
    // The texts are already in capitals because parsing raises them, and lower case would not
    // compare equal. The last record's delay of 0 must come back as 0, not as the default 1000.
    std::vector<TReplika> lines(3);
    lines[0].Trigger = 1;
    lines[0].Speaker = 4;
    lines[0].Text = "DROP IT!|PUSŤ TO!";
    lines[0].Param = 12;
    lines[0].Delay = 800;
    lines[1].Trigger = -3;
    lines[1].Speaker = 1;
    lines[1].Text = "« ČAU »";
    lines[1].Param = 0;
    lines[2].Trigger = 2;
    lines[2].Speaker = 2;
    lines[2].Text = "";
    lines[2].Delay = 0;
    const auto written = EncodeDialogLines(lines);
    ASSERT_TRUE(written) << written.Error().Message;
    EXPECT_EQ(ParseDialogLines(*written, "w.tlk").Lines, lines);
}

TEST(DialogLines, TheWriterRefusesWhatCannotBeReadBack) {
    // "Ą" is a Windows-1250 letter whose scrambled byte is a carriage return.
    const char* texts[] = {"a^b", "two\nlines", "日本", "ĄB"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::vector<TReplika> lines(1);
        lines[0].Text = text;
        const auto written = EncodeDialogLines(lines);
        ASSERT_FALSE(written);
        EXPECT_NE(written.Error().Message.find("dialog line 1"), std::string::npos);
    }
}

}  // namespace
}  // namespace vorn
