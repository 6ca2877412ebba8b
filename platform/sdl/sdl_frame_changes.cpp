/*
 * Matches the quad lists of two frames by hash and equality, and turns the bounds of the unmatched
 * quads into bits of a tile mask. The drawing side takes the mask back as rectangles;
 * CuttableAlongPixels then tells whether CutTo may trim a quad to one of them or the quad has to
 * be drawn whole under a clip. When in doubt the code marks more: a tile too many only costs
 * drawing, while a missed one would leave old pixels on the surface. Only TSdlTiles holds state;
 * the rest works on its arguments.
 */
#include "platform/sdl/sdl_frame_changes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace vorn {

namespace {

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool SameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Folds the value in byte by byte, so the order of the calls matters. T must have no padding,
// whose stray bytes could give equal values different hashes.
template <typename T>
void Mix(std::uint64_t& h, const T& value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (const unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
}

TRect Intersection(const TRect& a, const TRect& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

bool IsEmpty(const TRect& r) {
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

bool Whole(float v) {
    return v == std::floor(v);
}

// A texture coordinate span that is exactly as many texels as the pixels it is drawn on.
bool OneTexelPerPixel(float from, float to, std::int32_t texels, float pixels) {
    // The inner fabs lets a mirrored picture pass. A span of 0.25 on a texture 1024 wide is 256
    // texels and fits only a quad 256 pixels wide.
    return texels > 0 &&
           std::fabs(std::fabs(to - from) * static_cast<float>(texels) - pixels) < 1e-3f;
}

}  // namespace

bool operator==(const TSdlQuad& a, const TSdlQuad& b) {
    if (a.Texture != b.Texture || a.Content != b.Content || a.Blend != b.Blend ||
        a.ScaleMode != b.ScaleMode || a.Clear != b.Clear || !(a.Clip == b.Clip) ||
        a.TextureWidth != b.TextureWidth || a.TextureHeight != b.TextureHeight)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!SameVertex(a.Corners[i], b.Corners[i])) return false;
    return true;
}

// Leaves out some fields, such as the scale mode and the clip's far edges; quads that differ only
// there share a hash and are told apart by ==.
std::uint64_t HashOf(const TSdlQuad& q) {
    std::uint64_t h = 14695981039346656037ull;
    Mix(h, q.Texture);
    Mix(h, q.Content);
    Mix(h, q.Blend);
    Mix(h, q.Clip.Left);
    Mix(h, q.Clip.Top);
    for (const SDL_Vertex& v : q.Corners) {
        Mix(h, v.position.x);
        Mix(h, v.position.y);
        Mix(h, v.color);
        Mix(h, v.tex_coord.x);
        Mix(h, v.tex_coord.y);
    }
    return h;
}

TRect BoundsOf(const TSdlQuad& q) {
    const TRect surface{0, 0, SurfaceWidth, SurfaceHeight};
    if (q.Clear) return surface;
    float left = q.Corners[0].position.x, right = left;
    float top = q.Corners[0].position.y, bottom = top;
    for (const SDL_Vertex& v : q.Corners) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // Far outside the surface the box is the surface's edge anyway.
    auto clamp = [](float v) { return std::clamp(v, -1.0f, 4096.0f); };
    // Rounded outwards so that partly covered pixels count: corners from 10.2 to 20.5 give 10..21.
    // The clamp also keeps the conversion to an integer in range.
    const TRect box{static_cast<std::int32_t>(std::floor(clamp(left))),
                    static_cast<std::int32_t>(std::floor(clamp(top))),
                    static_cast<std::int32_t>(std::ceil(clamp(right))),
                    static_cast<std::int32_t>(std::ceil(clamp(bottom)))};
    const TRect r = Intersection(Intersection(box, q.Clip), surface);
    return IsEmpty(r) ? TRect{} : r;
}

bool CuttableAlongPixels(const TSdlQuad& q) {
    if (q.Clear) return true;
    const SDL_Vertex* c = q.Corners;
    const float x0 = c[0].position.x, y0 = c[0].position.y;
    const float x1 = c[2].position.x, y1 = c[2].position.y;
    if (!(x0 < x1 && y0 < y1) || c[1].position.x != x1 || c[1].position.y != y0 ||
        c[3].position.x != x0 || c[3].position.y != y1 || !Whole(x0) || !Whole(y0) || !Whole(x1) ||
        !Whole(y1))
        return false;
    // CutTo gives corner 0's colour to the whole part, so a gradient must not pass.
    for (int i = 1; i < 4; ++i)
        if (!SameColour(c[i].color, c[0].color)) return false;
    const bool oneTexel =
        c[1].tex_coord.x == c[0].tex_coord.x && c[2].tex_coord.x == c[0].tex_coord.x &&
        c[3].tex_coord.x == c[0].tex_coord.x && c[1].tex_coord.y == c[0].tex_coord.y &&
        c[2].tex_coord.y == c[0].tex_coord.y && c[3].tex_coord.y == c[0].tex_coord.y;
    if (!q.Texture || oneTexel) return true;
    // Rules out texture coordinates that are turned or slanted, since CutTo works out u from x
    // alone and v from y alone.
    return c[3].tex_coord.x == c[0].tex_coord.x && c[2].tex_coord.x == c[1].tex_coord.x &&
           c[1].tex_coord.y == c[0].tex_coord.y && c[2].tex_coord.y == c[3].tex_coord.y &&
           OneTexelPerPixel(c[0].tex_coord.x, c[1].tex_coord.x, q.TextureWidth, x1 - x0) &&
           OneTexelPerPixel(c[0].tex_coord.y, c[3].tex_coord.y, q.TextureHeight, y1 - y0);
}

// Call it only for quads that CuttableAlongPixels accepts; it does not check again. part must be
// another object than q, because a clear resets part before reading q's colour.
bool CutTo(const TSdlQuad& q, const TRect& rect, TSdlQuad& part) {
    if (q.Clear) {
        const TRect r = Intersection(rect, {0, 0, SurfaceWidth, SurfaceHeight});
        if (IsEmpty(r)) return false;
        // The part of a clear is an ordinary quad: the defaults give it no texture, no blending
        // and the whole surface as clip, so it replaces the pixels under it.
        part = TSdlQuad{};
        const SDL_Color colour = q.Corners[0].color;
        const auto l = static_cast<float>(r.Left), t = static_cast<float>(r.Top);
        const auto rr = static_cast<float>(r.Right), b = static_cast<float>(r.Bottom);
        part.Corners[0] = {{l, t}, colour, {0, 0}};
        part.Corners[1] = {{rr, t}, colour, {0, 0}};
        part.Corners[2] = {{rr, b}, colour, {0, 0}};
        part.Corners[3] = {{l, b}, colour, {0, 0}};
        return true;
    }
    const SDL_Vertex* c = q.Corners;
    const float x0 = c[0].position.x, y0 = c[0].position.y;
    const float x1 = c[2].position.x, y1 = c[2].position.y;
    const float left = std::max(x0, static_cast<float>(rect.Left));
    const float right = std::min(x1, static_cast<float>(rect.Right));
    const float top = std::max(y0, static_cast<float>(rect.Top));
    const float bottom = std::min(y1, static_cast<float>(rect.Bottom));
    if (!(left < right && top < bottom)) return false;
    // Linear between the edges: for x from 100 to 164 and u from 0 to 0.25, a cut at 116 gives
    // 0.25 x 16 / 64 = 0.0625. The test above has ruled out a width or height of zero.
    auto u = [&](float x) {
        return c[0].tex_coord.x + (c[1].tex_coord.x - c[0].tex_coord.x) * ((x - x0) / (x1 - x0));
    };
    auto v = [&](float y) {
        return c[0].tex_coord.y + (c[3].tex_coord.y - c[0].tex_coord.y) * ((y - y0) / (y1 - y0));
    };
    // The clip comes along uncut, so whoever draws the part still has to apply it.
    part = q;
    const SDL_Color colour = c[0].color;
    part.Corners[0] = {{left, top}, colour, {u(left), v(top)}};
    part.Corners[1] = {{right, top}, colour, {u(right), v(top)}};
    part.Corners[2] = {{right, bottom}, colour, {u(right), v(bottom)}};
    part.Corners[3] = {{left, bottom}, colour, {u(left), v(bottom)}};
    return true;
}

// --- tiles -----------------------------------------------------------------------------------

namespace {

// The bits of the columns [first, last].
std::uint64_t ColumnBits(std::int32_t first, std::int32_t last) {
    // Shifting a 64-bit word by 64 is undefined, hence the separate case for column 63. Columns 2
    // to 4 give 31 without the low bits 3, which is 28.
    const std::uint64_t upToLast = last >= 63 ? ~0ull : (1ull << (last + 1)) - 1;
    return upToLast & ~((1ull << first) - 1);
}

struct TTileSpan {
    std::int32_t FirstColumn, LastColumn, FirstRow, LastRow;
};

bool SpanOf(const TRect& r, TTileSpan& span) {
    if (IsEmpty(r)) return false;
    // Right and Bottom are exclusive, so 16..32 is column 1 alone: 16 / 16 and 31 / 16. A
    // rectangle that starts beyond the right or bottom edge gets a first index above its last and
    // is refused below.
    span = {std::max(r.Left, 0) / TSdlTiles::Size,
            (std::min(r.Right, SurfaceWidth) - 1) / TSdlTiles::Size,
            std::max(r.Top, 0) / TSdlTiles::Size,
            (std::min(r.Bottom, SurfaceHeight) - 1) / TSdlTiles::Size};
    return span.FirstColumn <= span.LastColumn && span.FirstRow <= span.LastRow;
}

}  // namespace

bool TSdlTiles::Mark(const TRect& rect) {
    TTileSpan s;
    if (!SpanOf(rect, s)) return false;
    const std::uint64_t bits = ColumnBits(s.FirstColumn, s.LastColumn);
    bool grew = false;
    for (std::int32_t y = s.FirstRow; y <= s.LastRow; ++y) {
        std::uint64_t& row = rows_[static_cast<std::size_t>(y)];
        grew = grew || (row | bits) != row;
        row |= bits;
    }
    return grew;
}

void TSdlTiles::MarkAll() {
    rows_.fill(~0ull);
}

bool TSdlTiles::Touches(const TRect& rect) const {
    TTileSpan s;
    if (!SpanOf(rect, s)) return false;
    const std::uint64_t bits = ColumnBits(s.FirstColumn, s.LastColumn);
    for (std::int32_t y = s.FirstRow; y <= s.LastRow; ++y)
        if (rows_[static_cast<std::size_t>(y)] & bits) return true;
    return false;
}

bool TSdlTiles::Empty() const {
    return std::all_of(rows_.begin(), rows_.end(), [](std::uint64_t r) { return r == 0; });
}

bool TSdlTiles::All() const {
    return std::all_of(rows_.begin(), rows_.end(), [](std::uint64_t r) { return r == ~0ull; });
}

// Goes down the rows with the runs of the row above in open. A run with the same first and last
// column carries on its rectangle; what remains in open has ended and is closed. Columns 1 and 2
// marked in rows 3 and 4 close at row 5 as 16, 48, 48, 80.
std::vector<TRect> TSdlTiles::Rectangles() const {
    struct TOpen {
        std::int32_t First, Last, Top;
    };
    std::vector<TRect> out;
    std::vector<TOpen> open, next;
    auto close = [&out](const TOpen& o, std::int32_t bottomRow) {
        out.push_back({o.First * Size, o.Top * Size, (o.Last + 1) * Size, bottomRow * Size});
    };
    // One empty row past the end closes whatever reaches the bottom.
    for (std::int32_t y = 0; y <= Rows; ++y) {
        next.clear();
        std::uint64_t row = y < Rows ? rows_[static_cast<std::size_t>(y)] : 0;
        while (row != 0) {
            const auto first = static_cast<std::int32_t>(std::countr_zero(row));
            const auto length = static_cast<std::int32_t>(std::countr_one(row >> first));
            const std::int32_t last = first + length - 1;
            row &= ~ColumnBits(first, last);
            const auto same = std::find_if(open.begin(), open.end(), [&](const TOpen& o) {
                return o.First == first && o.Last == last;
            });
            if (same != open.end()) {
                next.push_back(*same);
                open.erase(same);
            } else {
                next.push_back({first, last, y});
            }
        }
        for (const TOpen& o : open) close(o, y);
        open.swap(next);
    }
    return out;
}

// --- changes ---------------------------------------------------------------------------------

TSdlTiles ChangedTiles(const std::vector<TSdlQuad>& before, const std::vector<TSdlQuad>& after) {
    TSdlTiles tiles;
    const std::size_t n = before.size(), m = after.size();
    // Frames mostly repeat: what they share at both ends needs no matching.
    std::size_t head = 0;
    while (head < n && head < m && before[head] == after[head]) ++head;
    // Counted only over what head left, or one quad could pair twice: for A A before and A after,
    // head is 1 and tail stays 0.
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && before[n - 1 - tail] == after[m - 1 - tail])
        ++tail;

    // Each quad of `after` in between takes the first unmatched equal quad of `before`.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byHash;
    for (std::size_t i = head; i < n - tail; ++i) byHash[HashOf(before[i])].push_back(i);
    std::vector<char> matched(n, 0);
    std::size_t lastMatch = 0;
    bool anyMatch = false;
    // With A B C D before and A C B D after, head and tail take A and D, and C matches. B's
    // partner then lies before C's, so B is marked here and again below as unmatched; C marks
    // nothing.
    for (std::size_t j = head; j < m - tail; ++j) {
        const TSdlQuad& q = after[j];
        std::size_t partner = n;
        if (auto at = byHash.find(HashOf(q)); at != byHash.end())
            for (const std::size_t i : at->second)
                if (!matched[i] && before[i] == q) {
                    partner = i;
                    break;
                }
        // Matched out of turn, it may now lie above or below a neighbour it did not before.
        if (partner != n && (!anyMatch || partner > lastMatch)) {
            matched[partner] = 1;
            // Partners must keep rising. Taking a late one makes the earlier ones count as
            // changed, which costs tiles but no wrong pixel.
            lastMatch = partner;
            anyMatch = true;
        } else {
            tiles.Mark(BoundsOf(q));
        }
    }
    for (std::size_t i = head; i < n - tail; ++i)
        if (!matched[i]) tiles.Mark(BoundsOf(before[i]));
    return tiles;
}

}  // namespace vorn
