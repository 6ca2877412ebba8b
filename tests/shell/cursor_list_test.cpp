// The cursor list: one pointer a line that is not blank, hot spots read as before and bounded.
#include "shell/cursor_list.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(CursorList, ReadsEveryLineThatIsNotBlank) {
    // Four lines give three cursors: the blank one is skipped and leaves no empty entry. A missing
    // or non-numeric hot spot reads as 0.
    const std::vector<TCursorLine> cursors =
        ParseCursorList({"arrow|1|2", "", "hand|12px|x", "wait"});
    ASSERT_EQ(cursors.size(), 3u);
    EXPECT_EQ(cursors[0].Record, "arrow");
    EXPECT_EQ(cursors[0].HotX, 1);
    EXPECT_EQ(cursors[0].HotY, 2);
    EXPECT_EQ(cursors[1].Record, "hand");
    EXPECT_EQ(cursors[1].HotX, 12);
    EXPECT_EQ(cursors[1].HotY, 0);
    EXPECT_EQ(cursors[2].Record, "wait");
    EXPECT_EQ(cursors[2].HotX, 0);
}

TEST(CursorList, HotSpotsReadLeadingDigitsAndStayBounded) {
    // Values are held between -4096 and 4096. The twenty-digit row is too large even for 64 bits,
    // so the reading itself must not overflow before the limit applies. Only one sign is accepted,
    // which makes --1 read as 0.
    const struct {
        const char* field;
        std::int32_t value;
    } cases[] = {{"7", 7},
                 {" -3 ", -3},
                 {"+5", 5},
                 {"", 0},
                 {"abc", 0},
                 {"12abc", 12},
                 {"4096", 4096},
                 {"4097", 4096},
                 {"99999999999999999999", 4096},
                 {"-2147483648", -4096},
                 {"--1", 0}};
    for (const auto& c : cases) EXPECT_EQ(CursorHotSpot(c.field), c.value) << c.field;
}

}  // namespace
}  // namespace vorn
