// Which tiles the window draws again: those where the quads of two frames differ, and no
// others.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/sdl/sdl_frame_changes.h"

namespace vorn {
namespace {

SDL_Texture* const PageA = reinterpret_cast<SDL_Texture*>(0x1000);
SDL_Texture* const PageB = reinterpret_cast<SDL_Texture*>(0x2000);

// An upright quad drawing its texture at its own size (from texel 0,0 of a 256 x 256 page).
TSdlQuad Picture(float x, float y, float w, float h, SDL_Texture* texture = PageA,
                 std::uint8_t alpha = 255) {
    TSdlQuad q;
    q.Texture = texture;
    q.Content = 1;
    q.TextureWidth = q.TextureHeight = 256;
    q.Blend = SDL_BLENDMODE_BLEND;
    const SDL_Color c{255, 255, 255, alpha};
    q.Corners[0] = {{x, y}, c, {0, 0}};
    q.Corners[1] = {{x + w, y}, c, {w / 256, 0}};
    q.Corners[2] = {{x + w, y + h}, c, {w / 256, h / 256}};
    q.Corners[3] = {{x, y + h}, c, {0, h / 256}};
    return q;
}

TSdlQuad ClearQuad() {
    TSdlQuad q;
    q.Clear = true;
    q.Corners[0].color = {219, 219, 219, 255};
    return q;
}

// The marked tiles as (column, row) pairs, read through Touches one tile at a time.
std::vector<std::pair<int, int>> Marked(const TSdlTiles& tiles) {
    std::vector<std::pair<int, int>> out;
    for (int row = 0; row < TSdlTiles::Rows; ++row)
        for (int column = 0; column < TSdlTiles::Columns; ++column)
            if (tiles.Touches({column * 16, row * 16, column * 16 + 16, row * 16 + 16}))
                out.emplace_back(column, row);
    return out;
}

using TTileList = std::vector<std::pair<int, int>>;

TEST(FrameChanges, OnlyTheTilesUnderQuadsThatDifferAreDrawnAgain) {
    const std::vector<TSdlQuad> base = {ClearQuad(), Picture(32, 32, 16, 16),
                                        Picture(100, 100, 20, 20), Picture(200, 40, 16, 16, PageB)};
    struct TCase {
        const char* Name;
        std::vector<TSdlQuad> After;
        TTileList Expected;
    };
    std::vector<TCase> cases;
    cases.push_back({"the same frame", base, {}});
    {
        auto after = base;
        after[1] = Picture(64, 32, 16, 16);
        cases.push_back({"a picture moved", after, {{2, 2}, {4, 2}}});
    }
    {
        auto after = base;
        after[3].Content = 7;  // the page's pixels changed
        cases.push_back(
            {"new pixels under the same place", after, {{12, 2}, {13, 2}, {12, 3}, {13, 3}}});
    }
    {
        auto after = base;
        after[1].Clip = {0, 0, 40, 768};
        cases.push_back({"a new clip", after, {{2, 2}}});
    }
    {
        auto after = base;
        after.insert(after.begin() + 2, Picture(290, 290, 8, 8));
        cases.push_back({"a picture added between others", after, {{18, 18}}});
    }
    {
        auto after = base;
        after.erase(after.begin() + 2);
        cases.push_back({"a picture gone", after, {{6, 6}, {7, 6}, {6, 7}, {7, 7}}});
    }
    {
        // Two pictures over each other drawn the other way round: both are drawn again.
        std::vector<TSdlQuad> before = {ClearQuad(), Picture(32, 32, 16, 16, PageA, 128),
                                        Picture(32, 32, 16, 16, PageB, 128)};
        std::vector<TSdlQuad> after = {before[0], before[2], before[1]};
        const TSdlTiles tiles = ChangedTiles(before, after);
        EXPECT_EQ(Marked(tiles), (TTileList{{2, 2}})) << "swapped order";
    }
    {
        // The same picture twice among changes: each copy keeps its partner, so its tile stays.
        const TSdlQuad twin = Picture(32, 32, 16, 16, PageA, 128);
        std::vector<TSdlQuad> before = {ClearQuad(), Picture(400, 400, 8, 8), twin, twin,
                                        Picture(500, 400, 8, 8)};
        std::vector<TSdlQuad> after = {ClearQuad(), Picture(400, 500, 8, 8), twin, twin,
                                       Picture(600, 400, 8, 8)};
        EXPECT_EQ(Marked(ChangedTiles(before, after)),
                  (TTileList{{25, 25}, {31, 25}, {37, 25}, {25, 31}}))
            << "twins";
    }
    for (const TCase& c : cases)
        EXPECT_EQ(Marked(ChangedTiles(base, c.After)), c.Expected) << c.Name;
    // Nothing kept from before: everything the new frame covers.
    EXPECT_TRUE(ChangedTiles({}, base).All());
}

// A picture that is scaled or turned cannot be cut along the tiles without sampling
// differently at the cut; it is drawn whole under a clip to the changed tiles instead, so a
// small change over it (an ant blinking over a room's scaled background) takes only its own
// tiles, however large the picture under it.
TEST(FrameChanges, AChangeOverAQuadThatCannotBeCutTakesOnlyItsOwnTiles) {
    TSdlQuad scaled = Picture(0, 0, 64, 16);
    scaled.Corners[1].tex_coord.x = scaled.Corners[2].tex_coord.x = 32.0f / 256;  // 2:1
    scaled.Corners[0].position = {32, 96};
    scaled.Corners[1].position = {96, 96};
    scaled.Corners[2].position = {96, 112};
    scaled.Corners[3].position = {32, 112};
    ASSERT_FALSE(CuttableAlongPixels(scaled));
    ASSERT_TRUE(CuttableAlongPixels(Picture(5, 5, 30, 30)));
    ASSERT_TRUE(CuttableAlongPixels(ClearQuad()));
    TSdlQuad board = Picture(0, 0, 768, 768);  // a 192 x 192 picture four times as big
    for (SDL_Vertex& v : board.Corners) v.tex_coord = {v.tex_coord.x / 4, v.tex_coord.y / 4};
    ASSERT_FALSE(CuttableAlongPixels(board));
    struct TCase {
        const char* Name;
        TSdlQuad Under;
        TTileList Expected;
    };
    const TCase cases[] = {
        {"a short scaled row", scaled, {{2, 5}, {2, 6}}},
        {"a scaled board", board, {{2, 5}, {2, 6}}},
    };
    for (const TCase& c : cases) {
        const std::vector<TSdlQuad> before = {ClearQuad(), c.Under, Picture(40, 90, 8, 8)};
        std::vector<TSdlQuad> after = before;
        after[2] = Picture(40, 91, 8, 8);  // in the tile above, and the first of the scaled row
        EXPECT_EQ(Marked(ChangedTiles(before, after)), c.Expected) << c.Name;
    }
}

TEST(FrameChanges, ACutQuadSamplesTheTexelsItWouldWhole) {
    TSdlQuad q = Picture(10, 20, 40, 30);
    TSdlQuad part;
    ASSERT_TRUE(CutTo(q, {16, 32, 32, 48}, part));
    EXPECT_EQ(part.Corners[0].position.x, 16);
    EXPECT_EQ(part.Corners[0].position.y, 32);
    EXPECT_EQ(part.Corners[2].position.x, 32);
    EXPECT_EQ(part.Corners[2].position.y, 48);
    EXPECT_FLOAT_EQ(part.Corners[0].tex_coord.x * 256, 6);
    EXPECT_FLOAT_EQ(part.Corners[0].tex_coord.y * 256, 12);
    EXPECT_FLOAT_EQ(part.Corners[2].tex_coord.x * 256, 22);
    EXPECT_FLOAT_EQ(part.Corners[2].tex_coord.y * 256, 28);
    EXPECT_FALSE(CutTo(q, {100, 100, 116, 116}, part));
    // A clear becomes a fill of just the rectangle.
    ASSERT_TRUE(CutTo(ClearQuad(), {16, 16, 48, 32}, part));
    EXPECT_FALSE(part.Clear);
    EXPECT_EQ(part.Texture, nullptr);
    EXPECT_EQ(part.Corners[2].position.x, 48);
    EXPECT_EQ(part.Corners[1].color.r, 219);
}

// The rectangles cover exactly the marked tiles, each once.
TEST(FrameChanges, RectanglesCoverTheMarkedTilesOnce) {
    std::mt19937 random(5);
    for (int round = 0; round < 50; ++round) {
        TSdlTiles tiles;
        for (int n = 0; n < 1 + round % 9; ++n) {
            const int x = static_cast<int>(random() % 1024), y = static_cast<int>(random() % 768);
            tiles.Mark(
                {x, y, x + static_cast<int>(random() % 300), y + static_cast<int>(random() % 200)});
        }
        std::vector<int> cover(TSdlTiles::Columns * TSdlTiles::Rows, 0);
        for (const TRect& r : tiles.Rectangles()) {
            ASSERT_EQ(r.Left % 16, 0);
            ASSERT_EQ(r.Bottom % 16, 0);
            for (int y = r.Top / 16; y < r.Bottom / 16; ++y)
                for (int x = r.Left / 16; x < r.Right / 16; ++x)
                    ++cover[static_cast<std::size_t>(y * 64 + x)];
        }
        for (int y = 0; y < TSdlTiles::Rows; ++y)
            for (int x = 0; x < TSdlTiles::Columns; ++x)
                ASSERT_EQ(cover[static_cast<std::size_t>(y * 64 + x)],
                          tiles.Touches({x * 16, y * 16, x * 16 + 16, y * 16 + 16}) ? 1 : 0)
                    << "tile " << x << "," << y << " in round " << round;
    }
}

}  // namespace
}  // namespace vorn
