// vorn-archive as the data build calls it: build from PNGs, fonts and list files; list; sheet.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/archive.h"
#include "platform/picture_files.h"
#include "platform/text_files.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Status is the exit code, or -1 when the tool could not be started or did not exit by itself.
struct TRun {
    int Status;
    std::string Output;  // standard output and error
};

// The command goes through the shell, which splits the arguments at spaces and, by 2>&1, joins the
// error text to the output, so one string holds all that the tool said.
TRun RunTool(const std::string& arguments) {
    const std::string command =
        std::string(VORN_BINARY_DIR) + "/bin/vorn-archive " + arguments + " 2>&1";
    TRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.Output += buffer;
    // Closed only after reading to the end of the output: a tool still writing could otherwise
    // lose its pipe. pclose waits for the tool and returns a wait status, which has to be decoded
    // before it can be compared with an exit code.
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ArchiveToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::path(VORN_BINARY_DIR) / "test-output" / "archive-tool" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        // Inputs go into "pics" and results beside it, so a relative name in a list file works
        // only if it is resolved against the list file's own folder.
        fs::create_directories(dir_ / "pics");
        // 96 x 32: three 32 x 32 patterns, red, green, blue.
        TPicture strip{96, 32, {}};
        // Pixels are pushed row by row, with red in the lowest byte and alpha in the highest, so
        // 0xFF0000FF is opaque red.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 96; ++x)
                strip.Pixels.push_back(x < 32 ? 0xFF0000FFu : x < 64 ? 0xFF00FF00u : 0xFFFF0000u);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on
        // missing inputs.
        ASSERT_TRUE(WritePng(strip, Path("pics/strip.png")));
        // A font strip: three glyphs side by side, 10 pixels high.
        TPicture glyphs{20, 10, std::vector<std::uint32_t>(200, 0x80FFFFFFu)};
        // The alpha of 0x80 shows later whether transparency survives the PNG and the archive.
        ASSERT_TRUE(WritePng(glyphs, Path("pics/font.png")));
        // The codes are given out of order and in both notations, U+ hex and decimal. The last
        // glyph ends at x = 14 + 4 = 18, inside the 20 pixel strip.
        ASSERT_TRUE(
            WriteFileAtomic(Path("pics/font.txt"),
                            "# code x y w h\nU+0041 0 0 7 10\nU+010C 7 0 7 10\n\n32 14 0 4 10\n"));
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(ArchiveToolTest, BuildsImagesAndFontsInOrderAndListsThem) {
    // A list file with relative names, a comment and a blank line, then entries on the line.
    ASSERT_TRUE(WriteFileAtomic(Path("pics/list.txt"),
                                "# "
                                "NAME=PNG:PW:PH:COUNT\nsprites=strip.png:32:32:2\n\nfont:"
                                "MUFFERAWFONT=font.png:font.txt\n"));
    // The list file stands between two direct entries, so the expected order wall, sprites, whole
    // shows that its entries are inserted where it is named.
    const TRun built =
        RunTool("build " + Path("out.vtd") + " wall=" + Path("pics/strip.png") + ":32:32 @" +
                Path("pics/list.txt") + " whole=" + Path("pics/strip.png"));
    ASSERT_EQ(built.Status, 0) << built.Output;

    auto archive = ReadArchive(Path("out.vtd"));
    ASSERT_TRUE(archive) << archive.Error().Describe();
    const TArchive& a = archive.Value();
    ASSERT_EQ(a.Images.size(), 3u);
    EXPECT_EQ(a.Images[0].Name, "wall");
    EXPECT_EQ(a.Images[0].PatternCount, 3);  // every whole pattern
    EXPECT_EQ(a.Images[1].Name, "sprites");
    EXPECT_EQ(a.Images[1].PatternCount, 2);  // as many as asked
    EXPECT_EQ(a.Images[2].Name, "whole");
    EXPECT_EQ(a.Images[2].PatternWidth, 96);  // no size: the whole picture
    // x = 40 lies in the second pattern (32 to 63), the green one.
    EXPECT_EQ(a.Images[0].At(40, 5), 0xFF00FF00u);
    ASSERT_EQ(a.Fonts.size(), 1u);
    ASSERT_EQ(a.Fonts[0].Glyphs.size(), 3u);
    // The input order was 65, 268, 32; the archive holds 32, 65, 268.
    EXPECT_EQ(a.Fonts[0].Glyphs[0].Code, U' ');  // sorted by code point
    EXPECT_EQ(a.Fonts[0].Find(U'Č')->Width, 7);
    EXPECT_EQ(a.Fonts[0].Find(U'Č')->Pixels[0], 0x80FFFFFFu);

    const TRun list = RunTool("list " + Path("out.vtd"));
    ASSERT_EQ(list.Status, 0);
    // Compared in full, so a change to the listing's wording or spacing fails here.
    EXPECT_EQ(list.Output,
              "0 wall 32x32 3\n1 sprites 32x32 2\n2 whole 96x32 1\nfont MUFFERAWFONT 3 glyphs\n");

    const TRun sheet = RunTool("sheet " + Path("sheet.png") + " " + Path("out.vtd"));
    ASSERT_EQ(sheet.Status, 0) << sheet.Output;
    // Only shows that a picture of some size was written; its content is not compared.
    EXPECT_GT(fs::file_size(Path("sheet.png")), 100u);
}

TEST_F(ArchiveToolTest, BadInputsFailWithTheFileRecordAndFault) {
    struct TCase {
        const char* Name;
        std::string Arguments;
        // 1 for inputs that turn out bad, 2 for a command line that cannot be understood.
        int Status;
        std::string Says;
    };
    ASSERT_TRUE(WriteFileAtomic(Path("pics/bad.txt"), "U+0041 0 0 7 10\nU+ZZ 0 0 1 1\n"));
    // The glyph would end at x = 15 + 7 = 22, past the 20 pixels of the strip.
    ASSERT_TRUE(WriteFileAtomic(Path("pics/wide.txt"), "65 15 0 7 10\n"));
    // Four patterns of 32 x 32 would need twice the room of a second row or 128 pixels of width,
    // and the strip is 96 x 32.
    const TCase cases[] = {
        {"missing picture", "build " + Path("x.vtd") + " wall=" + Path("pics/none.png"), 1,
         "record \"wall\""},
        {"too many patterns",
         "build " + Path("x.vtd") + " wall=" + Path("pics/strip.png") + ":32:32:4", 1,
         "does not fit"},
        {"bad code point",
         "build " + Path("x.vtd") + " font:F=" + Path("pics/font.png") + ":" + Path("pics/bad.txt"),
         1, "bad.txt:2"},
        {"glyph outside",
         "build " + Path("x.vtd") + " font:F=" + Path("pics/font.png") + ":" +
             Path("pics/wide.txt"),
         1, "outside the picture"},
        {"same name twice",
         "build " + Path("x.vtd") + " a=" + Path("pics/strip.png") + " a=" + Path("pics/strip.png"),
         1, "second image record"},
        {"entry without name", "build " + Path("x.vtd") + " " + Path("pics/strip.png"), 2,
         "not NAME=FILE"},
        {"damaged archive", "list " + Path("pics/font.txt"), 1, "bad magic"},
        {"no command", "", 2, "subcommand"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run = RunTool(c.Arguments);
        EXPECT_EQ(run.Status, c.Status) << run.Output;
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << run.Output;
    }
    // Every build above aims at the same output, so this one check covers them all: a failed build
    // leaves no archive.
    EXPECT_FALSE(fs::exists(Path("x.vtd")));
}

}  // namespace
}  // namespace vorn
