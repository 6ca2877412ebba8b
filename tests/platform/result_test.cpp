// Result and Error: a value or an error, and the sentence with its cause.
#include "platform/result.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vorn {
namespace {

// Both returns convert by themselves into a Result, so 7 gives the error "odd number 7" and 8
// gives the value 4.
Result<int> Half(int n) {
    if (n % 2 != 0) return Error("odd number " + std::to_string(n));
    return n / 2;
}

TEST(Result, HoldsTheValueOrTheError) {
    const Result<int> half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, 4);
    const Result<int> odd = Half(7);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.Error().Message, "odd number 7");
    // An error made from a message alone has an empty cause, not a missing one.
    EXPECT_EQ(odd.Error().Cause, "");
}

TEST(Result, MovesAValueThatCannotBeCopiedOut) {
    Result<std::unique_ptr<int>> made = std::make_unique<int>(3);
    ASSERT_TRUE(made.IsOk());
    // The pointer cannot be copied, so the Result is turned into an rvalue to let Value hand its
    // content over.
    const std::unique_ptr<int> taken = std::move(made).Value();
    EXPECT_EQ(*taken, 3);
}

TEST(Result, OfVoidIsSuccessOrAnError) {
    const Result<void> fine = Ok();
    EXPECT_TRUE(fine);
    const Result<void> failed = Error("cannot write World.sol", "No space left on device");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.Error().Cause, "No space left on device");
}

// A routine whose caller needs more than a sentence names its own error type.
struct TornFile {
    std::int64_t Offset = 0;
    std::string Message;
};

// The second template argument replaces Error, and a plain struct converts into a failed Result
// without a wrapper. The caller gets Offset back as a number and need not parse a sentence.
TEST(Result, CarriesAnErrorTypeOfItsOwn) {
    const Result<int, TornFile> read = TornFile{12, "the file ends here"};
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().Offset, 12);
    EXPECT_EQ(read.Error().Message, "the file ends here");
    const Result<int, TornFile> fine = 5;
    ASSERT_TRUE(fine);
    EXPECT_EQ(*fine, 5);

    // A Result of void made with no argument is a success, the same as Ok().
    const Result<void, TornFile> written;
    EXPECT_TRUE(written);
    const Result<void, TornFile> refused = TornFile{3, "no room"};
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().Offset, 3);
}

TEST(Error, DescribesItsMessageWithTheCauseWhenThereIsOne) {
    EXPECT_EQ(Error("cannot open x").Describe(), "cannot open x");
    EXPECT_EQ(Error("cannot open x", "Permission denied").Describe(),
              "cannot open x: Permission denied");
    EXPECT_EQ(Error::At("World.vdt", 12, "not a number").Describe(), "World.vdt:12: not a number");
    EXPECT_EQ(Error::At("World.vdt", 0, "missing").Describe(), "World.vdt: missing");
}

}  // namespace
}  // namespace vorn
