/*
 * Tests the headless drawing kit, the software raster and the per-pixel blend function without a
 * window. One shared scene is drawn into the kit and judged twice: by the pixels left in its frame
 * and by the list of calls it recorded. The scene's archive is written to disk and loaded back
 * first, so those tests also cover writing and reading an archive. The remaining tests build their
 * own kit or raster and compare it with formulas or with a second way to the same result. Pixels
 * are 32-bit values with red in the lowest byte, then green, blue and alpha.
 */
#include "platform/headless_kit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/soft_raster.h"
#include "platform/text_files.h"
#include "tests/platform/kit_scene.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The folder is made on every call, which does nothing when it already exists, so any test can
// write there without depending on another having run first.
std::string OutDir() {
    const fs::path dir = fs::path(VORN_BINARY_DIR) / "test-output" / "kit";
    fs::create_directories(dir);
    return dir.string();
}

// Rows lie one after another without padding, so with a Width of 12 the pixel (3, 2) is at index 2
// * 12 + 3 = 27. There is no bounds check: x and y must lie inside the picture.
std::uint32_t PixelOf(const TPicture& p, std::int32_t x, std::int32_t y) {
    return p.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.Width) +
                    static_cast<std::size_t>(x)];
}

// GoogleTest builds a new fixture object for each test, so font settings, emptied lists and drawn
// pixels of one test never reach the next.
class HeadlessKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        archive_ = OutDir() + "/scene.vtd";
        // The archive has to be on disk before the two loads below read it. A failed ASSERT here
        // ends SetUp, and the test body is then not run.
        ASSERT_TRUE(WriteArchive(testing::SceneArchive(), archive_));
        // The order in the archive becomes the index in the list: 0 is "tile" and 1 is "halves",
        // and DrawScene fetches them by these numbers.
        ASSERT_TRUE(kit_.LoadImages(TerrainList, archive_));
        ASSERT_TRUE(kit_.LoadFont(archive_, "MUFFERAWFONT"));
        // Drops whatever setting up may have recorded, so a recorded list starts with the test's
        // own first call.
        kit_.ClearRecorded();
    }
    std::string archive_;
    THeadlessKit kit_;
};

TEST_F(HeadlessKitTest, SceneMatchesTheBlendingFormulasAtEveryProbe) {
    testing::DrawScene(kit_);
    // Saved before the probes are checked, so the picture is there to look at when one of them
    // fails.
    ASSERT_TRUE(kit_.SaveFrame(OutDir() + "/headless-scene.png"));
    for (const testing::TProbe& probe : testing::SceneProbes()) {
        const std::uint32_t got = PixelOf(kit_.Frame(), probe.X, probe.Y);
        // The expected colours are real numbers while a pixel holds whole ones: the middle of the
        // line expects 127.5, which no pixel can match exactly. The limit applies to the channel
        // that is furthest off, and alpha is not compared.
        EXPECT_LE(testing::Difference(probe.Expected, got), 3.0)
            << probe.What << " at " << probe.X << "," << probe.Y << " is " << testing::Show(got);
    }
}

TEST_F(HeadlessKitTest, RecordsEveryDrawingCallInOrder) {
    testing::DrawScene(kit_);
    // Colours are written as alpha, blue, green, red: MakeColour(200, 50, 0, 128) becomes
    // $800032C8. The last number of a drawing call is its effect. Calls that draw nothing, such as
    // the unknown picture 9999 or pattern 7 of a two-pattern image, are still listed, while the
    // changes of the font's Scale between the two strings are not.
    const std::vector<std::string> expected = {
        "BeginFrame",
        "ClearScreen($FF646464)",
        "FillArea(0, 0, 100, 100, $800032C8, 4)",
        "DrawImage(tile, 200, 20, 0, 4)",
        "DrawImageTinted(tile, 240, 20, $640000FF, 0, 5)",
        "DrawImageTinted(tile, 280, 20, $80FFFFFF, 0, 2)",
        "DrawImageTinted(tile, 320, 20, $C8FFFFFF, 1, 37)",
        "DrawImage(tile, 360, 20, 1, 0)",
        "DrawImageScaled(tile, 400, 20, 128, 0, 0)",
        "DrawImageRotated(halves, 500, 100, 64, 256, 0, 4)",
        "Smoothing(on)",
        "DrawImageScaled(halves, 560, 150, 512, 0, 0)",
        "Smoothing(off)",
        "DrawImageScaled(halves, 560, 200, 512, 0, 0)",
        "SetClip(600, 0, 650, 50)",
        "FillArea(580, 0, 100, 100, $FF00FFFF, 0)",
        "ResetClip",
        "DrawLine(100, 300, 300, 300, $FF0000FF, $FFFF0000, 0)",
        "DrawFrame(450, 200, 20, 10, $800000FF, 4)",
        "DrawString(\"AB#$FF00FF00A\", 700, 300, $FFFFFFFF, 4)",
        "DrawString(\"A\", 700, 400, $FFFF0000, 4)",
        "DrawImage(#9999(gone), 10, 10, 0, 4)",
        "DrawImage(tile, 10, 10, 7, 4)",
        "EndFrame",
    };
    EXPECT_EQ(kit_.Recorded(), expected);
}

// Widths and heights for Scale and Spacing, tags and characters the font lacks.
TEST_F(HeadlessKitTest, StringMeasuresFollowScaleSpacingTagsAndMissingGlyphs) {
    struct TCase {
        const char* Text;
        // Scale counts in 256ths, so 128 is half size and 384 one and a half. Spacing is in pixels
        // and is not scaled.
        std::int32_t Scale, Spacing, Width, Height;
    };
    // Spacing is added after every glyph, the last one included: "AB" with 2 gives 8 + 2 + 6 + 2 =
    // 18. At Scale 384 with Spacing 1 the glyphs become 12 and 9 wide, plus two single pixels, 23
    // in all. In "A#$FF00B" the B is itself a hex digit, but that makes only five of the eight a
    // tag needs, so it is measured as a letter.
    const TCase cases[] = {
        {"", 256, 0, 0, 0},
        {"A", 256, 0, 8, 12},
        {"AB", 256, 0, 14, 12},
        {"AB", 256, 2, 18, 12},
        {"A B", 256, 0, 18, 12},
        {"AB", 128, 0, 7, 6},
        {"AB", 384, 1, 12 + 9 + 2, 18},
        {"AČ", 256, 0, 16, 14},            // the tallest glyph counts
        {"A#$FF0000FFB", 256, 0, 14, 12},  // a tag is not measured
        {"A#$FF00B", 256, 0, 14,
         12},  // "#$" without 8 hex digits is text: only A and B are glyphs of the font
        {"AxyzB", 256, 0, 14, 12},  // missing characters are skipped
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // Both are set for every row because the rows share one kit and would otherwise inherit
        // the values of the row before.
        kit_.Font().Scale = c.Scale;
        kit_.Font().Spacing = c.Spacing;
        EXPECT_EQ(kit_.StringWidth(c.Text), c.Width);
        EXPECT_EQ(kit_.StringHeight(c.Text), c.Height);
    }
}

TEST_F(HeadlessKitTest, TagsOffDrawsTagCharactersAsText) {
    kit_.Font().TextTags = false;
    // '#', '$' and the digits are not in the font, so only the glyphs A and B are measured,
    // but the tag no longer changes the colour of what follows.
    kit_.DrawString("A#$FF00FF00A", 0, 0, ColourWhite, EffectBlend);
    // The first A covers x 0 to 7 and the skipped characters take no room, so x = 11 falls in the
    // second A. It must keep the white passed in; with the tag obeyed it would be green. The mask
    // leaves alpha out.
    EXPECT_EQ(PixelOf(kit_.Frame(), 11, 5) & 0xFFFFFFu, 0xFFFFFFu);
    kit_.Font().TextTags = true;
}

TEST_F(HeadlessKitTest, ListsAnswerNoImageOutOfRange) {
    EXPECT_EQ(kit_.ImageCount(TerrainList), 2);
    EXPECT_EQ(kit_.ImageCount(ObjectList), 0);
    // The list holds two images, so 2 is the first index past its end. A handle for no image tests
    // as false.
    EXPECT_FALSE(kit_.ImageAt(TerrainList, 2));
    EXPECT_FALSE(kit_.ImageAt(TerrainList, -1));
    EXPECT_FALSE(kit_.ImageAt(static_cast<TImageList>(7), 0));
    EXPECT_EQ(kit_.ImageNamed(TerrainList, "halves"), kit_.ImageAt(TerrainList, 1));
    EXPECT_EQ(kit_.PatternWidth(kit_.ImageAt(TerrainList, 0)), 32);
    EXPECT_EQ(kit_.PatternCount(kit_.ImageAt(TerrainList, 0)), 2);
    EXPECT_EQ(kit_.PatternCount(TKitImage{}), 0);

    // A damaged archive leaves the list as it was and says why.
    const std::string broken = OutDir() + "/broken.vtd";
    // The file stops after four characters, so the load has to fail on its content and not on a
    // missing file.
    ASSERT_TRUE(WriteFileAtomic(broken, "VTD1"));
    Result<void> st = kit_.LoadImages(ObjectList, broken);
    EXPECT_FALSE(st);
    EXPECT_EQ(st.Error().File, broken);
    EXPECT_EQ(kit_.ImageCount(ObjectList), 0);

    kit_.ClearImages(TerrainList);
    EXPECT_EQ(kit_.ImageCount(TerrainList), 0);
    kit_.DrawImage(kit_.ImageAt(TerrainList, 0), 0, 0, 0, EffectBlend);  // nothing, no crash
}

TEST_F(HeadlessKitTest, ImageRecordsBitmapsAndPixelAccess) {
    TKitImage pointer = kit_.NewImage();
    ASSERT_TRUE(kit_.LoadImageRecord(pointer, archive_, "halves"));
    EXPECT_EQ(kit_.PixelAt(pointer, 0, 0, 0), MakeColour(255, 0, 0));
    EXPECT_EQ(kit_.PixelAt(pointer, 31, 15, 0), MakeColour(0, 0, 255));
    // The image is 32 wide, so x = 32 is the first column beyond it. Reading there answers 0
    // instead of failing.
    EXPECT_EQ(kit_.PixelAt(pointer, 32, 0, 0), 0u);  // outside the texture
    Result<void> missing = kit_.LoadImageRecord(pointer, archive_, "arrow");
    EXPECT_FALSE(missing);
    // rfind with position 0 can only match at the start, so this checks the prefix that names the
    // record and leaves the rest of the wording free.
    EXPECT_EQ(missing.Error().Message.rfind("record \"arrow\": ", 0), 0u)
        << missing.Error().Message;

    // A 3-frame strip of 4 x 2 bitmap patterns (white, red, white) into textures of 8 x 2:
    // two patterns fit a texture, so there are two textures.
    std::string bmp = "BM";
    // Appends the lowest n bytes of v, least significant first, as the bitmap format stores its
    // numbers: le(54, 4) adds 36 00 00 00 in hex.
    auto le = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bmp.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // Bitmap rows are padded to a multiple of 4 bytes. Here 12 * 3 = 36 is one already, so the
    // padding loop below adds nothing; it matters once w changes.
    const int w = 12, h = 2, stride = (w * 3 + 3) / 4 * 4;
    // The header fields must follow in exactly this order: file size (54 + 36 * 2 = 126),
    // reserved, offset of the pixels (14 + 40 = 54), size of the second header, width, height,
    // planes, bits per pixel, compression, bytes of pixels, then resolution and palette counts
    // left at 0.
    le(static_cast<std::uint32_t>(54 + stride * h), 4);
    le(0, 4);
    le(54, 4);
    le(40, 4);
    le(w, 4);
    le(h, 4);
    le(1, 2);
    le(24, 2);
    le(0, 4);
    le(static_cast<std::uint32_t>(stride * h), 4);
    le(0, 4);
    le(0, 4);
    le(0, 4);
    le(0, 4);
    // A positive height means the bottom row is stored first. Both rows are the same here, so the
    // order cannot affect the result.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool red = x >= 4 && x < 8;
            bmp.push_back(static_cast<char>(red ? 0 : 255));  // blue
            bmp.push_back(static_cast<char>(red ? 0 : 255));  // green
            bmp.push_back(static_cast<char>(255));            // red
        }
        for (int pad = w * 3; pad < stride; ++pad) bmp.push_back('\0');
    }
    const std::string bmpPath = OutDir() + "/strip.bmp";
    ASSERT_TRUE(WriteFileAtomic(bmpPath, bmp));
    TKitImage strip = kit_.NewImage();
    // The sizes are the pattern, 4 x 2, then the texture, 8 x 2. Patterns 0 and 1 share texture 0,
    // at x 0 and x 4, and pattern 2 starts texture 1, which is where the three pixel checks below
    // look.
    ASSERT_TRUE(kit_.LoadBitmapFile(strip, bmpPath, 4, 2, 8, 2));
    EXPECT_EQ(kit_.PatternCount(strip), 3);
    EXPECT_EQ(kit_.TextureCount(strip), 2);
    EXPECT_EQ(kit_.PixelAt(strip, 0, 0, 0), ColourWhite);
    EXPECT_EQ(kit_.PixelAt(strip, 4, 0, 0), MakeColour(255, 0, 0));
    EXPECT_EQ(kit_.PixelAt(strip, 0, 1, 1), ColourWhite);
    // Opaque white made transparent, as custom rooms do with their bitmaps.
    for (std::int32_t t = 0; t < kit_.TextureCount(strip); ++t)
        for (std::int32_t y = 0; y < 2; ++y)
            for (std::int32_t x = 0; x < 8; ++x)
                if (kit_.PixelAt(strip, x, y, t) == ColourWhite)
                    kit_.SetPixelAlpha(strip, x, y, 0, t);
    // Only the alpha byte may change; the colour stays white underneath.
    EXPECT_EQ(kit_.PixelAt(strip, 0, 0, 0), 0x00FFFFFFu);
    EXPECT_EQ(kit_.PixelAt(strip, 4, 0, 0), MakeColour(255, 0, 0));
    // On black, a transparent pattern leaves 0 and the red one leaves 0x0000FF, red being the
    // lowest byte. The samples at x 1 and x 11 lie inside the patterns drawn at 0 and 10.
    kit_.ClearScreen(MakeColour(0, 0, 0));
    kit_.DrawImage(strip, 0, 0, 0, EffectBlend);  // transparent now
    kit_.DrawImage(strip, 10, 0, 1, EffectBlend);
    EXPECT_EQ(PixelOf(kit_.Frame(), 1, 1) & 0xFFFFFFu, 0u);
    EXPECT_EQ(PixelOf(kit_.Frame(), 11, 1) & 0xFFFFFFu, 0x0000FFu);

    // Releasing drops the textures but the handle stays usable: it is drawn with and loaded into
    // again below, until FreeImage gives it up.
    kit_.ReleaseImage(strip);
    EXPECT_EQ(kit_.TextureCount(strip), 0);
    kit_.DrawImage(strip, 0, 0, 0, EffectBlend);  // released: nothing, no crash
    Result<void> bad = kit_.LoadBitmapFile(strip, OutDir() + "/none.bmp", 0, 0, 0, 0);
    EXPECT_FALSE(bad);
    kit_.FreeImage(strip);
    EXPECT_EQ(kit_.PatternCount(strip), 0);
}

// Records handed over already read end up as the pattern-by-pattern copy leaves a sheet: the
// same patterns in the same places, nothing outside them (a right and a bottom margin, the
// unused slots of the last row), and a record that is no valid sheet as an empty image.
TEST(HeadlessKitImages, RecordsReadAlreadyMatchTheCopyOfEachSheet) {
    struct TCase {
        std::int32_t PatternWidth, PatternHeight, Count, Width, Height;
    };
    // Whole patterns per row count: in the last case 7 / 3 gives 2 columns and 9 / 2 gives 4 rows,
    // so five patterns fill two rows, half of the third and none of the fourth.
    const TCase cases[] = {
        {4, 4, 6, 12, 8},   // patterns fill the sheet
        {4, 3, 4, 14, 10},  // right and bottom margins, two slots of the last row unused
        {5, 5, 1, 5, 5},    // one pattern
        {3, 2, 5, 7, 9},    // margins and a whole unused row
    };
    std::vector<TArchiveImage> records;
    for (const TCase& c : cases) {
        TArchiveImage sheet{"sheet", c.PatternWidth, c.PatternHeight, c.Count, c.Width, c.Height,
                            {}};
        // The alpha bits keep every source pixel from being 0, so a 0 read back later can only
        // mean a place no pattern was copied to. The unsigned product wraps, and as the multiplier
        // is odd the pixels of a sheet all differ in colour, so a pattern copied to the wrong
        // place shows up.
        for (std::int32_t i = 0; i < c.Width * c.Height; ++i)
            sheet.Pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u));
        records.push_back(sheet);
    }
    // Nine patterns of 4 x 4 need 144 pixels, but an 8 x 8 sheet has 64, room for four.
    records.push_back(TArchiveImage{"bad", 4, 4, 9, 8, 8, std::vector<std::uint32_t>(64, 1u)});
    // Copied before the hand-over, so the comparison does not depend on what AddImages leaves in
    // records.
    const std::vector<TArchiveImage> originals = records;

    THeadlessKit kit;
    kit.AddImages(ObjectList, records);
    // The bad record must take a slot too, or the indexes of records and list would drift apart.
    ASSERT_EQ(kit.ImageCount(ObjectList), static_cast<std::int32_t>(originals.size()));
    // Stops before the last record, the bad one, which is checked after the loop.
    for (std::size_t n = 0; n + 1 < originals.size(); ++n) {
        const TArchiveImage& sheet = originals[n];
        const TKitImage copied = kit.NewImage();
        // The reference: the same sheet brought in through the copying call.
        kit.SetImagePixels(copied, sheet);
        const TKitImage taken = kit.ImageAt(ObjectList, static_cast<std::int32_t>(n));
        EXPECT_EQ(kit.PatternCount(taken), sheet.PatternCount);
        EXPECT_EQ(kit.PatternWidth(taken), sheet.PatternWidth);
        EXPECT_EQ(kit.TextureCount(taken), kit.TextureCount(copied));
        std::int32_t outside = 0;
        for (std::int32_t y = 0; y < sheet.Height; ++y)
            for (std::int32_t x = 0; x < sheet.Width; ++x) {
                ASSERT_EQ(kit.PixelAt(taken, x, y, 0), kit.PixelAt(copied, x, y, 0))
                    << "sheet " << n << " at " << x << "," << y;
                if (kit.PixelAt(taken, x, y, 0) == 0) ++outside;
            }
        const std::int32_t inside = sheet.PatternCount * sheet.PatternWidth * sheet.PatternHeight;
        // For the second case this is 14 * 10 - 4 * 4 * 3 = 92 pixels. Comparing with the copy
        // alone would miss a mistake that both ways share.
        EXPECT_EQ(outside, sheet.Width * sheet.Height - inside) << "sheet " << n;
    }
    EXPECT_EQ(kit.PatternCount(kit.ImageAt(ObjectList, 4)), 0);
    EXPECT_EQ(kit.TextureCount(kit.ImageAt(ObjectList, 4)), 0);
}

// Every effect on one source pixel over one destination, against the written-out formulas.
TEST(BlendPixel, EveryEffectFollowsItsFormula) {
    const std::uint32_t dst = MakeColour(100, 150, 200);
    const std::uint32_t src = MakeColour(240, 20, 60, 200);
    // s is the source channel, a its alpha from 0 to 1, d the destination channel.
    const auto blend = [](double s, double a, double d) {
        return std::lround(s * a + d * (1 - a));
    };
    struct TCase {
        const char* Name;
        TDrawMode Mode;
        long R, G, B;
    };
    const double a = 200 / 255.0;
    // The alpha of the mode multiplies that of the pixel: 200 / 255 * 128 / 255 is about 0.39.
    const double ac = a * 128 / 255;
    // The four numbers of a mode scale the source's red, green, blue and alpha, 255 leaving them
    // as they are. That is why the tinted case blends a red of 0 instead of 240. In the add case
    // red would reach 100 + 240 * 0.78 = 288 and stops at 255. Darken uses only the source's
    // alpha: 100 * (1 - 0.39) gives 61.
    const TCase cases[] = {
        {"none", {TBlend::None, 255, 255, 255, 255}, 240, 20, 60},
        {"blend",
         {TBlend::Blend, 255, 255, 255, 255},
         blend(240, a, 100),
         blend(20, a, 150),
         blend(60, a, 200)},
        {"blend with colour alpha",
         {TBlend::Blend, 255, 255, 255, 128},
         blend(240, ac, 100),
         blend(20, ac, 150),
         blend(60, ac, 200)},
        {"blend tinted",
         {TBlend::Blend, 0, 255, 255, 255},
         blend(0, a, 100),
         blend(20, a, 150),
         blend(60, a, 200)},
        {"add",
         {TBlend::Add, 255, 255, 255, 255},
         255,
         std::lround(150 + 20 * a),
         std::lround(200 + 60 * a)},
        {"darken",
         {TBlend::Darken, 255, 255, 255, 128},
         std::lround(100 * (1 - ac)),
         std::lround(150 * (1 - ac)),
         std::lround(200 * (1 - ac))},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::uint32_t out = BlendPixel(dst, src, c.Mode);
        // One step of difference is allowed for rounding in whole numbers. The alpha of the result
        // is not checked.
        EXPECT_NEAR(static_cast<long>(out & 0xFF), c.R, 1);
        EXPECT_NEAR(static_cast<long>((out >> 8) & 0xFF), c.G, 1);
        EXPECT_NEAR(static_cast<long>((out >> 16) & 0xFF), c.B, 1);
    }
}

// The surface is only made once something draws or reads it back; whatever came before (no
// clear, clears, a read-back) must show in the pixels exactly as on a surface made up front.
TEST(SoftRaster, SurfaceMadeLateShowsEveryEarlierClear) {
    const TColour grey = MakeColour(100, 100, 100);
    const TColour blue = MakeColour(0, 0, 255);
    const TRect square{0, 0, 10, 10};
    const TDrawMode halfRed{TBlend::Blend, 255, 0, 0, 128};
    // A fill is expected to equal blending a white source pixel under the same mode, so BlendPixel
    // supplies the expected colours, and its own formulas are tested above.
    const TColour redOverGrey = BlendPixel(grey, ColourWhite, halfRed);
    const TColour redOverBlack = BlendPixel(ColourBlack, ColourWhite, halfRed);
    struct TCase {
        const char* Name;
        std::function<void(TSoftRaster&)> Steps;
        TColour Inside, Outside;  // at (5, 5) and at the far corner
    };
    const TCase cases[] = {
        {"never drawn", [](TSoftRaster&) {}, ColourBlack, ColourBlack},
        {"cleared only", [&](TSoftRaster& r) { r.Clear(grey); }, grey, grey},
        {"cleared twice",
         [&](TSoftRaster& r) {
             r.Clear(blue);
             r.Clear(grey);
         },
         grey, grey},
        {"blend over the cleared colour",
         [&](TSoftRaster& r) {
             r.Clear(grey);
             r.Fill(square, halfRed);
         },
         redOverGrey, grey},
        {"blend over the first black", [&](TSoftRaster& r) { r.Fill(square, halfRed); },
         redOverBlack, ColourBlack},
        {"cleared after drawing",
         [&](TSoftRaster& r) {
             r.Fill(square, halfRed);
             r.Clear(blue);
         },
         blue, blue},
        {"read back, then cleared and drawn",
         [&](TSoftRaster& r) {
             r.Clear(blue);
             // Reading the frame here forces the surface into being, so the clear and fill that
             // follow must reach an existing one. A failed ASSERT leaves only this lambda; the
             // checks after Steps still run.
             ASSERT_EQ(r.Frame().Pixels.front(), blue);
             r.Clear(grey);
             r.Fill(square, halfRed);
         },
         redOverGrey, grey},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSoftRaster raster;
        c.Steps(raster);
        const TPicture& frame = raster.Frame();
        ASSERT_EQ(frame.Width, SurfaceWidth);
        ASSERT_EQ(frame.Height, SurfaceHeight);
        // The size is asserted before any sampling because PixelOf does not check its coordinates.
        ASSERT_EQ(frame.Pixels.size(), static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight);
        EXPECT_EQ(PixelOf(frame, 5, 5), c.Inside);
        // The right and bottom edges of the square are exclusive: (9, 9) is its last pixel and x =
        // 10 is already outside.
        EXPECT_EQ(PixelOf(frame, 9, 9), c.Inside);
        EXPECT_EQ(PixelOf(frame, 10, 5), c.Outside);
        EXPECT_EQ(PixelOf(frame, SurfaceWidth - 1, SurfaceHeight - 1), c.Outside);
    }
}

TEST(HeadlessKitDevice, FailuresAndMessageBoxesAreVisibleToTests) {
    THeadlessKit kit;
    EXPECT_EQ(kit.StartDevice(), 0);
    // Makes later starts fail: StartDevice then answers something other than 0, and LastError
    // gives this text.
    kit.FailDevice("no renderer");
    EXPECT_NE(kit.StartDevice(), 0);
    EXPECT_EQ(kit.LastError(), "no renderer");
    kit.ShowMessageBox("DirectX Error",
                       "Please, update to DirectX 9.0 or higher and restart the game.", true);
    ASSERT_EQ(kit.MessageBoxes().size(), 1u);
    // A box is kept as title and text joined by "|"; the third argument leaves no trace in it.
    EXPECT_EQ(kit.MessageBoxes()[0],
              "DirectX Error|Please, update to DirectX 9.0 or higher and restart the game.");
    EXPECT_TRUE(kit.PumpEvents());
    kit.RequestQuit();
    EXPECT_FALSE(kit.PumpEvents());
    // The clock is set by hand, so times can be compared exactly: 1234 + 16 = 1250.
    kit.TestClock().SetTickCount(1234);
    EXPECT_EQ(kit.GetTickCount(), 1234u);
    kit.TestClock().Advance(16);
    EXPECT_EQ(kit.GetTickCount(), 1250u);
}

}  // namespace
}  // namespace vorn
