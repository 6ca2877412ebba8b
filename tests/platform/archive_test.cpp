/*
 * Drives the archive writer and readers through real files and checks both the data and the error
 * values. Good archives start from the scene in the test kit, are written, read back and compared
 * field by field. Bad input comes from two tables: one damages serialized bytes before the reader
 * sees them, the other breaks a field before the writer sees it. Reader errors are matched on
 * file, record and message part, so the message form `record "name": text` is part of what is
 * tested. Tests that write files use the fixture's own directory, emptied before each test.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text_files.h"
#include "tests/platform/kit_scene.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The record an archive error names at the start of its message; "" for the file as a whole.
std::string RecordNamed(const Error& error) {
    // Matched only at position 0, so a message that mentions a record later on counts as a fault
    // of the whole file.
    const std::string prefix = "record \"";
    if (error.Message.rfind(prefix, 0) != 0) return "";
    // The name runs from after the prefix to the first `": `. For `record "pointer": no image
    // record of this name` that gives `pointer`. Without a closing `": ` the length wraps to a
    // huge number and substr returns the whole rest.
    return error.Message.substr(prefix.size(), error.Message.find("\": ") - prefix.size());
}

class ArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is in the path, so tests that run at the same time do not write over
        // each other's files.
        dir_ = fs::path(VORN_BINARY_DIR) / "test-output" / "archive" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Leftovers of an earlier run must go first: the writer test asserts that bad.vtd does not
        // exist.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(ArchiveTest, RoundTripKeepsEveryFieldAndTheOrder) {
    TArchive archive = testing::SceneArchive();
    // A pixel pattern that would show any byte-order or row mix-up.
    for (std::size_t i = 0; i < archive.Images[0].Pixels.size(); ++i)
        archive.Images[0].Pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
    ASSERT_TRUE(WriteArchive(archive, File("a.vtd")))
        << WriteArchive(archive, File("a.vtd")).Error().Describe();

    auto read = ReadArchive(File("a.vtd"));
    ASSERT_TRUE(read) << read.Error().Describe();
    const TArchive& back = read.Value();
    ASSERT_EQ(back.Images.size(), 2u);
    EXPECT_EQ(back.Images[0].Name, "tile");
    EXPECT_EQ(back.Images[1].Name, "halves");
    EXPECT_EQ(back.Images[0].PatternWidth, 32);
    EXPECT_EQ(back.Images[0].PatternHeight, 32);
    EXPECT_EQ(back.Images[0].PatternCount, 2);
    EXPECT_EQ(back.Images[0].Width, 64);
    // The odd multiplier, cut to 32 bits, gives each pixel index its own value, so two swapped
    // pixels cannot compare equal by chance.
    EXPECT_EQ(back.Images[0].Pixels, archive.Images[0].Pixels);
    EXPECT_EQ(back.Images[1].Pixels, archive.Images[1].Pixels);
    ASSERT_EQ(back.Fonts.size(), 1u);
    EXPECT_EQ(back.Fonts[0].Name, "MUFFERAWFONT");
    ASSERT_EQ(back.Fonts[0].Glyphs.size(), 4u);
    // The lookup is by code point, and this letter lies outside ASCII, so a glyph code cut to one
    // byte would fail here.
    const TFontGlyph* c = back.Fonts[0].Find(U'Č');
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Width, 8);
    EXPECT_EQ(c->Height, 14);
    EXPECT_EQ(back.Fonts[0].Find(U'Z'), nullptr);

    // The single-record readers must agree with the full read. "halves" is the second image, so
    // finding it means getting past "tile" first.
    auto one = ReadImageRecord(File("a.vtd"), "halves");
    ASSERT_TRUE(one);
    EXPECT_EQ(one.Value().Pixels, archive.Images[1].Pixels);
    auto font = ReadFontRecord(File("a.vtd"), "MUFFERAWFONT");
    ASSERT_TRUE(font);
    EXPECT_EQ(font.Value().Glyphs.size(), 4u);
}

// A damaged file: how it is damaged, and what the error must say.
struct TDamage {
    const char* Name;
    // Changes the bytes in place. A plain function pointer is enough because the lambdas in the
    // table capture nothing.
    void (*Damage)(std::string& bytes);
    // Compared exactly, while What needs to occur only somewhere in the message.
    const char* Record;  // expected record in the error ("" = the file itself)
    const char* What;    // expected part of the message
};

std::size_t FirstPayload(const std::string& bytes) {
    // header 8, kind 1, name length 1, name "tile" 4, sizes 12
    (void)bytes;
    // Gives 26, which holds only while the scene's first record is the image "tile". The flipped
    // byte is then at 26 + 5 = 31, inside the pixels.
    return 8 + 1 + 1 + 4 + 12;
}

// Offsets follow the layout: magic at 0, record count at 4, first record's kind at 8. A cut at 40
// lies past the 26 bytes before the payload, so the name is already known and the error can say
// "tile". Raising the count from 3 to 4 makes the reader look for a fourth record; it has no name
// to give, so the error uses its index from zero, "#3".
const TDamage Damages[] = {
    {"bad magic", [](std::string& b) { b[0] = 'X'; }, "", "bad magic"},
    {"empty file", [](std::string& b) { b.clear(); }, "", "bad magic"},
    {"cut in the header", [](std::string& b) { b.resize(6); }, "", "header cut short"},
    {"cut in the first record", [](std::string& b) { b.resize(40); }, "tile", "cut short"},
    {"flipped payload byte", [](std::string& b) { b[FirstPayload(b) + 5] ^= 0x40; }, "tile",
     "damaged"},
    {"unknown kind", [](std::string& b) { b[8] = 9; }, "tile", "unknown record kind 9"},
    {"trailing bytes", [](std::string& b) { b += "junk"; }, "", "extra bytes"},
    {"more records than stored", [](std::string& b) { b[4] = static_cast<char>(b[4] + 1); }, "#3",
     "cut short"},
};

TEST_F(ArchiveTest, DamagedArchivesGiveErrorValuesNamingFileRecordAndFault) {
    const std::string good = SerializeArchive(testing::SceneArchive());
    for (const TDamage& d : Damages) {
        SCOPED_TRACE(d.Name);
        // A fresh copy for each case, so damages do not add up.
        std::string bytes = good;
        d.Damage(bytes);
        const std::string path = File("damaged.vtd");
        ASSERT_TRUE(WriteFileAtomic(path, bytes));
        auto read = ReadArchive(path);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.Error().File, path);
        EXPECT_EQ(RecordNamed(read.Error()), d.Record);
        EXPECT_NE(read.Error().Message.find(d.What), std::string::npos) << read.Error().Describe();
    }
}

TEST_F(ArchiveTest, MissingFileAndMissingRecordAreErrors) {
    auto missing = ReadArchive(File("nothere.vtd"));
    ASSERT_FALSE(missing);
    // The path is looked for in Describe, the fault itself in Message.
    EXPECT_NE(missing.Error().Describe().find("nothere.vtd"), std::string::npos);
    EXPECT_NE(missing.Error().Message.find("cannot be read"), std::string::npos);

    ASSERT_TRUE(WriteArchive(testing::SceneArchive(), File("a.vtd")));
    auto noImage = ReadImageRecord(File("a.vtd"), "pointer");
    ASSERT_FALSE(noImage);
    EXPECT_EQ(noImage.Error().Message, "record \"pointer\": no image record of this name");
    // A font name is not an image record and the other way round.
    EXPECT_FALSE(ReadImageRecord(File("a.vtd"), "MUFFERAWFONT"));
    EXPECT_FALSE(ReadFontRecord(File("a.vtd"), "tile"));
}

// Records whose fields disagree: the writer refuses them, naming the record.
TEST_F(ArchiveTest, WriterRefusesRecordsTheReaderWouldRefuse) {
    struct TCase {
        const char* Name;
        void (*Break)(TArchive&);
        const char* What;
    };
    // Each case breaks one thing in an otherwise good scene, so the refusal can be put down to
    // that change.
    const TCase cases[] = {
        {"too many patterns", [](TArchive& a) { a.Images[0].PatternCount = 3; }, "does not fit"},
        {"pattern wider than sheet", [](TArchive& a) { a.Images[1].PatternWidth = 33; },
         "larger than the sheet"},
        {"pixels missing", [](TArchive& a) { a.Images[0].Pixels.pop_back(); }, "pixel count"},
        {"same name twice", [](TArchive& a) { a.Images[1].Name = "tile"; }, "second image record"},
        {"glyphs out of order",
         [](TArchive& a) { std::swap(a.Fonts[0].Glyphs[0], a.Fonts[0].Glyphs[1]); },
         "strictly increasing"},
        {"empty name", [](TArchive& a) { a.Images[0].Name.clear(); }, "name must be"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TArchive archive = testing::SceneArchive();
        c.Break(archive);
        Result<void> st = WriteArchive(archive, File("bad.vtd"));
        ASSERT_FALSE(st);
        EXPECT_NE(st.Error().Message.find(c.What), std::string::npos) << st.Error().Describe();
        // A refused archive must leave nothing on disk, not even a partial file.
        EXPECT_FALSE(fs::exists(File("bad.vtd")));
    }
}

TEST(GameCharacterSet, HoldsEveryCzechLetterInBothCases) {
    const std::u32string set = GameCharacterSet();
    for (char32_t c :
         std::u32string(U"aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž"
                        U"AÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽ0123456789 .,!?|")) {
        EXPECT_NE(set.find(c), std::u32string::npos) << static_cast<std::uint32_t>(c);
    }
}

}  // namespace
}  // namespace vorn
