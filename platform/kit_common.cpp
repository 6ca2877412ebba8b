/*
 * Turns the game's drawing, font and image calls into a few plain steps for a backend: filled
 * rectangles, lines, textured blits, strings and clip areas, passed on through the Do... calls.
 * While recording_ is on, a frame or drawing call first leaves a line of text with its arguments.
 * Images of the lists, single images and the font's atlas share one table, images_, in which a
 * handle's Id is the index and Data() the check of it. Whoever changes an image's pixels must give
 * its textures new versions, usually through Changed(), so that a backend holding a copy can tell.
 * Text goes through LayoutText for drawing and measuring alike, so both agree on tags, missing
 * glyphs and rounding.
 */
#include "platform/kit_common.h"

#include <algorithm>
#include <cstdio>

#include "platform/picture_files.h"

namespace vorn {

namespace {

// Always eight digits in the order alpha, blue, green, red, so opaque red is written $FF0000FF.
// With the dollar sign and the end mark that is 10 of the 16 bytes.
std::string Hex(TColour c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", c);
    return buf;
}

std::string Num(std::int32_t v) {
    return std::to_string(v);
}

// Decodes one UTF-8 sequence at `at`; an invalid byte yields U+FFFD and advances by one.
char32_t NextCodePoint(std::string_view s, std::size_t& at) {
    // Bytes are read as unsigned, since a plain char may be signed and a lead byte such as 0xC3
    // would then compare as negative.
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    // `at` must lie inside the text; LayoutText's loop condition sees to that.
    const std::uint8_t lead = b(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t code = 0;
    // The high bits of the lead byte give the sequence's length, and the bits left over are the
    // top of the code.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
    } else {
        ++at;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text gives up its lead byte only; the bytes after it
    // are tried again on their own.
    if (s.size() - at < length) {
        ++at;
        return 0xFFFD;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // A continuation byte has the form 10xxxxxx. When another byte stands here only the lead
        // is consumed, so an ordinary letter after a broken lead is still decoded.
        if ((b(at + i) & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: for C3 A9 the lead leaves 3, and 3 x 64 + 0x29
        // gives 0xE9, an e with an acute accent.
        code = (code << 6) | (b(at + i) & 0x3Fu);
    }
    at += length;
    return code;
}

// Takes both cases; -1 for any other character is what makes ColourTag refuse a tag.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A colour tag "#$" + 8 hex digits at `at`; the colour in `colour`.
bool ColourTag(std::string_view s, std::size_t at, TColour& colour) {
    // The length is tested first, so the reads below stay inside the text: two characters of mark
    // and eight digits make the 10.
    if (s.size() - at < 10 || s[at] != '#' || s[at + 1] != '$') return false;
    TColour value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const int d = HexDigit(s[at + 2 + i]);
        if (d < 0) return false;
        value = (value << 4) | static_cast<TColour>(d);
    }
    // Written only after all eight digits have proved valid, so a broken tag leaves the caller's
    // colour as it was. The digits are a TColour as it stands, alpha first: "#$FF0000FF" turns the
    // text opaque red.
    colour = value;
    return true;
}

TRect Intersect(const TRect& a, const TRect& b) {
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    // Rectangles that do not meet give an empty one, not one turned inside out: Left 1100 to Right
    // 1200 cut to the surface has Right 1024, which is raised to 1100, a width of 0.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

constexpr TRect Surface{0, 0, SurfaceWidth, SurfaceHeight};

}  // namespace

// Picks how an image is blended. The tint's red, green and blue are passed on for every effect,
// but its alpha counts only for EffectAdd, EffectBlendColour and EffectDarken; with EffectBlend a
// tint of alpha 128 still gives Alpha 255.
TDrawMode ImageDrawMode(TEffect effect, TColour tint) {
    TDrawMode m{TBlend::Blend, ColourRed(tint), ColourGreen(tint), ColourBlue(tint), 255};
    switch (effect) {
        case EffectNone:
            m.Blend = TBlend::None;
            break;
        case EffectAdd:
            m.Blend = TBlend::Add;
            m.Alpha = ColourAlpha(tint);
            break;
        case EffectBlendColour:
            m.Alpha = ColourAlpha(tint);
            break;
        case EffectDarken:
            m.Blend = TBlend::Darken;
            m.Alpha = ColourAlpha(tint);
            break;
        default:  // EffectBlend and unknown codes: the image's own alpha only
            break;
    }
    return m;
}

// Text has no replacing mode: EffectNone falls back to blending, as the clear pixels around a
// glyph's strokes would otherwise wipe out the background in a box. The colour's alpha counts for
// every effect.
TDrawMode TextDrawMode(TEffect effect, TColour colour) {
    TDrawMode m{TBlend::Blend, ColourRed(colour), ColourGreen(colour), ColourBlue(colour),
                ColourAlpha(colour)};
    if (effect == EffectAdd) m.Blend = TBlend::Add;
    if (effect == EffectDarken) m.Blend = TBlend::Darken;
    return m;
}

// Unlike text, a shape can replace what lies below it, with EffectNone. Codes not tested here,
// EffectBlendColour among them, blend by the colour's alpha.
TDrawMode ShapeDrawMode(TEffect effect, TColour colour) {
    TDrawMode m{TBlend::Blend, ColourRed(colour), ColourGreen(colour), ColourBlue(colour),
                ColourAlpha(colour)};
    if (effect == EffectNone) m.Blend = TBlend::None;
    if (effect == EffectAdd) m.Blend = TBlend::Add;
    if (effect == EffectDarken) m.Blend = TBlend::Darken;
    return m;
}

// Entry 0 is taken from the start and never handed out, so an Id of 0 can mean "no image" and the
// first real image gets 1.
TKitCommon::TKitCommon() : images_(1) {
    // -1 means no glyph. Until a font is set, every ASCII character is therefore skipped by
    // LayoutText.
    std::fill(std::begin(asciiGlyph_), std::end(asciiGlyph_), -1);
}

// The callers here test recording_ before they build the line, so drawing pays nothing for the
// text while recording is off.
void TKitCommon::Record(std::string line) {
    recorded_.push_back(std::move(line));
}

// How an image appears in the recorded lines: by its name, by number ("#7") when it has none, as
// "#7(gone)" when the handle no longer leads to a living image, and as "none" for Id 0.
std::string TKitCommon::ImageLabel(TKitImage image) const {
    const TKitImageData* d = Data(image);
    if (!d) return image.IsNone() ? "none" : "#" + std::to_string(image.Id) + "(gone)";
    return d->Name.empty() ? "#" + std::to_string(image.Id) : d->Name;
}

// --- frame -----------------------------------------------------------------------------------

void TKitCommon::BeginFrame() {
    // The line is added before the step is carried out and holds the arguments as the caller gave
    // them. The drawing calls below do the same, so a call that ends up drawing nothing is
    // recorded too.
    if (recording_) Record("BeginFrame");
    DoBeginFrame();
}

void TKitCommon::EndFrame() {
    if (recording_) Record("EndFrame");
    DoEndFrame();
}

void TKitCommon::PresentFrame() {
    if (recording_) Record("PresentFrame");
    DoPresentFrame();
}

void TKitCommon::ClearScreen(TColour colour) {
    if (recording_) Record("ClearScreen(" + Hex(colour) + ")");
    DoClear(colour);
}

void TKitCommon::SetClip(const TRect& rect) {
    if (recording_)
        Record("SetClip(" + Num(rect.Left) + ", " + Num(rect.Top) + ", " + Num(rect.Right) + ", " +
               Num(rect.Bottom) + ")");
    // The backend gets a clip area that never reaches beyond the surface, while the recorded line
    // keeps the rectangle as asked for.
    DoClip(Intersect(rect, Surface));
}

void TKitCommon::ResetClip() {
    if (recording_) Record("ResetClip");
    DoClip(Surface);
}

void TKitCommon::SetSmoothing(bool on) {
    if (recording_) Record(std::string("Smoothing(") + (on ? "on" : "off") + ")");
    // Only a flag is kept. Each blit copies it when it is made, so a switch affects the drawing
    // calls after it and not those before.
    smoothing_ = on;
}

// --- shapes ----------------------------------------------------------------------------------

void TKitCommon::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          TColour colour1, TColour colour2, TEffect effect) {
    if (recording_)
        Record("DrawLine(" + Num(x1) + ", " + Num(y1) + ", " + Num(x2) + ", " + Num(y2) + ", " +
               Hex(colour1) + ", " + Hex(colour2) + ", " + Num(effect) + ")");
    // Only the blend mode is taken from ShapeDrawMode, and that depends on the effect alone; both
    // end colours travel separately with their own alphas.
    DoLine(x1, y1, x2, y2, colour1, colour2, ShapeDrawMode(effect, colour1).Blend);
}

void TKitCommon::ShapeFill(const TRect& rect, TColour colour, TEffect effect) {
    // The one place where empty and inverted rectangles are dropped for outlines and fills, so
    // DoFill gets at least one pixel from here.
    if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
    DoFill(rect, ShapeDrawMode(effect, colour));
}

void TKitCommon::DrawFrame(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           TColour colour, TEffect effect) {
    if (recording_)
        Record("DrawFrame(" + Num(x) + ", " + Num(y) + ", " + Num(width) + ", " + Num(height) +
               ", " + Hex(colour) + ", " + Num(effect) + ")");
    if (width <= 0 || height <= 0) return;
    // Four edges that never overlap, so a blended outline has no darker corners.
    ShapeFill({x, y, x + width, y + 1}, colour, effect);
    // An outline one pixel high consists of the top edge alone; a bottom edge would blend the same
    // row twice.
    if (height > 1) ShapeFill({x, y + height - 1, x + width, y + height}, colour, effect);
    // The side edges leave out the corner rows. An outline of 5 x 4 at (0, 0) has rows 0 and 3 of
    // five pixels each and columns 0 and 4 from y 1 up to, not including, 3: 5 + 5 + 2 + 2 = 14
    // pixels, each filled once.
    if (height > 2) {
        ShapeFill({x, y + 1, x + 1, y + height - 1}, colour, effect);
        // With a width of 1 the right edge would be the left one again.
        if (width > 1) ShapeFill({x + width - 1, y + 1, x + width, y + height - 1}, colour, effect);
    }
}

void TKitCommon::FillArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          TColour colour, TEffect effect) {
    if (recording_)
        Record("FillArea(" + Num(x) + ", " + Num(y) + ", " + Num(width) + ", " + Num(height) +
               ", " + Hex(colour) + ", " + Num(effect) + ")");
    // Right and bottom are exclusive, so a width of 1 fills one column; a width or height of zero
    // or less is dropped in ShapeFill.
    ShapeFill({x, y, x + width, y + height}, colour, effect);
}

void TKitCommon::FillRect(const TRect& rect, TColour colour, TEffect effect) {
    if (recording_)
        Record("FillRect(" + Num(rect.Left) + ", " + Num(rect.Top) + ", " + Num(rect.Right) + ", " +
               Num(rect.Bottom) + ", " + Hex(colour) + ", " + Num(effect) + ")");
    ShapeFill(rect, colour, effect);
}

// --- images ----------------------------------------------------------------------------------

void TKitCommon::Blit(TKitImage image, float x, float y, std::int32_t scale, std::int32_t pattern,
                      double angleDegrees, bool centred, const TDrawMode& mode) {
    // All the image drawing calls end here. A dead handle or a pattern out of range draws nothing,
    // and so does an image that is alive but empty, since it has no patterns.
    const TKitImageData* d = Data(image);
    if (!d || pattern < 0 || pattern >= static_cast<std::int32_t>(d->Patterns.size())) return;
    if (scale <= 0) return;
    const TKitPattern& p = d->Patterns[static_cast<std::size_t>(pattern)];
    TBlit b;
    b.ImageId = image.Id;
    b.TextureIndex = p.Texture;
    // The blit points at the image's own texture instead of copying it, so it must be used before
    // that image is changed or freed.
    b.Texture = &d->Textures[static_cast<std::size_t>(p.Texture)];
    b.SourceX = p.X;
    b.SourceY = p.Y;
    b.SourceWidth = d->PatternWidth;
    b.SourceHeight = d->PatternHeight;
    // Sizes stay fractions, so nothing is rounded here: a pattern 64 wide at scale 384 becomes 96
    // wide, one 3 wide becomes 4.5.
    b.DestWidth = static_cast<float>(d->PatternWidth) * static_cast<float>(scale) / 256.0f;
    b.DestHeight = static_cast<float>(d->PatternHeight) * static_cast<float>(scale) / 256.0f;
    // When centred, half the scaled size is taken off, not half the natural size: 96 wide at x 100
    // starts at 52.
    b.DestX = centred ? x - b.DestWidth / 2.0f : x;
    b.DestY = centred ? y - b.DestHeight / 2.0f : y;
    b.AngleDegrees = angleDegrees;
    b.Mode = mode;
    b.Smooth = smoothing_;
    DoBlit(b);
}

void TKitCommon::DrawImage(TKitImage image, std::int32_t x, std::int32_t y, std::int32_t pattern,
                           TEffect effect) {
    if (recording_)
        Record("DrawImage(" + ImageLabel(image) + ", " + Num(x) + ", " + Num(y) + ", " +
               Num(pattern) + ", " + Num(effect) + ")");
    // Scale 256 is the natural size. White as the tint stands for the picture's own colours at
    // full alpha, whatever the effect.
    Blit(image, static_cast<float>(x), static_cast<float>(y), 256, pattern, 0, false,
         ImageDrawMode(effect, ColourWhite));
}

void TKitCommon::DrawImageScaled(TKitImage image, std::int32_t x, std::int32_t y,
                                 std::int32_t scale, std::int32_t pattern, TEffect effect) {
    if (recording_)
        Record("DrawImageScaled(" + ImageLabel(image) + ", " + Num(x) + ", " + Num(y) + ", " +
               Num(scale) + ", " + Num(pattern) + ", " + Num(effect) + ")");
    Blit(image, static_cast<float>(x), static_cast<float>(y), scale, pattern, 0, false,
         ImageDrawMode(effect, ColourWhite));
}

void TKitCommon::DrawImageTinted(TKitImage image, std::int32_t x, std::int32_t y, TColour colour,
                                 std::int32_t pattern, TEffect effect) {
    if (recording_)
        Record("DrawImageTinted(" + ImageLabel(image) + ", " + Num(x) + ", " + Num(y) + ", " +
               Hex(colour) + ", " + Num(pattern) + ", " + Num(effect) + ")");
    Blit(image, static_cast<float>(x), static_cast<float>(y), 256, pattern, 0, false,
         ImageDrawMode(effect, colour));
}

void TKitCommon::DrawImageScaledTinted(TKitImage image, std::int32_t x, std::int32_t y,
                                       std::int32_t scale, TColour colour, std::int32_t pattern,
                                       TEffect effect) {
    if (recording_)
        Record("DrawImageScaledTinted(" + ImageLabel(image) + ", " + Num(x) + ", " + Num(y) + ", " +
               Num(scale) + ", " + Hex(colour) + ", " + Num(pattern) + ", " + Num(effect) + ")");
    Blit(image, static_cast<float>(x), static_cast<float>(y), scale, pattern, 0, false,
         ImageDrawMode(effect, colour));
}

void TKitCommon::DrawImageRotated(TKitImage image, std::int32_t x, std::int32_t y,
                                  std::int32_t angle, std::int32_t scale, std::int32_t pattern,
                                  TEffect effect) {
    if (recording_)
        Record("DrawImageRotated(" + ImageLabel(image) + ", " + Num(x) + ", " + Num(y) + ", " +
               Num(angle) + ", " + Num(scale) + ", " + Num(pattern) + ", " + Num(effect) + ")");
    // The remainder drops whole turns: 64 is 90 degrees, and so is 320. A negative angle keeps its
    // sign, -64 giving -90, the same turn the other way. The `true` below is centred, which the
    // other image calls leave off.
    const double degrees = static_cast<double>(angle % 256) * 360.0 / 256.0;
    Blit(image, static_cast<float>(x), static_cast<float>(y), scale, pattern, degrees, true,
         ImageDrawMode(effect, ColourWhite));
}

// --- font ------------------------------------------------------------------------------------

Result<void> TKitCommon::LoadFont(const std::string& archivePath, const std::string& recordName) {
    auto font = ReadFontRecord(archivePath, recordName);
    // A font that cannot be read leaves the one in force untouched.
    if (!font) return font.Error();
    SetFont(font.Value());
    return {};
}

// Replaces the font and draws all its glyphs into one texture. A glyph's number is its place in
// font_glyphs_.Glyphs; asciiGlyph_ holds such numbers and glyphPlaces_ is indexed by them, so the
// three must be rebuilt together.
void TKitCommon::SetFont(const TArchiveFont& font) {
    font_glyphs_ = font;
    // Clears what the previous font left, or a character the new font lacks would lead to some
    // other glyph. If a code occurs twice, the later glyph wins.
    std::fill(std::begin(asciiGlyph_), std::end(asciiGlyph_), -1);
    for (std::size_t i = 0; i < font_glyphs_.Glyphs.size(); ++i)
        if (font_glyphs_.Glyphs[i].Code < 128)
            asciiGlyph_[font_glyphs_.Glyphs[i].Code] = static_cast<std::int32_t>(i);

    // Pack every glyph into one atlas texture, row by row, one pixel apart so smooth
    // filtering never bleeds a neighbour in.
    constexpr std::int32_t AtlasWidth = 1024;
    // The pen starts at 1, which keeps a clear pixel along the left and top borders too.
    std::int32_t penX = 1, penY = 1, rowHeight = 0;
    glyphPlaces_.clear();
    for (const TFontGlyph& g : font_glyphs_.Glyphs) {
        // The extra 1 keeps a clear pixel at the right border: with the pen at 1000 a glyph 23
        // wide still fits, as 1000 + 23 + 1 = 1024, while one 24 wide starts a new row, placed
        // below the tallest glyph of the row just ended.
        if (penX + g.Width + 1 > AtlasWidth) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        glyphPlaces_.push_back({0, penX, penY});
        penX += g.Width + 1;
        rowHeight = std::max(rowHeight, g.Height);
    }
    // The places are worked out before the texture is made because its height is known only now.
    // The added 1 is the clear row at the bottom; a font without glyphs gives a height of 2.
    const std::int32_t atlasHeight = std::max(penY + rowHeight + 1, 1);
    TKitTexture atlas;
    atlas.Width = AtlasWidth;
    atlas.Height = atlasHeight;
    // Zero is fully transparent, so the gaps between glyphs are clear.
    atlas.Pixels.assign(
        static_cast<std::size_t>(AtlasWidth) * static_cast<std::size_t>(atlasHeight), 0);
    // Second pass, copying the glyphs to the places noted in the first; both walk the glyphs in
    // the same order. Each glyph must hold Width x Height pixels.
    for (std::size_t i = 0; i < font_glyphs_.Glyphs.size(); ++i) {
        const TFontGlyph& g = font_glyphs_.Glyphs[i];
        for (std::int32_t y = 0; y < g.Height; ++y)
            for (std::int32_t x = 0; x < g.Width; ++x)
                atlas.Pixels[static_cast<std::size_t>(glyphPlaces_[i].Y + y) * AtlasWidth +
                             static_cast<std::size_t>(glyphPlaces_[i].X + x)] =
                    g.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.Width) +
                             static_cast<std::size_t>(x)];
    }
    // The atlas gets its handle with the first font and keeps it for later ones. NewImage may
    // enlarge the image table, so the reference into it is taken only afterwards.
    if (fontAtlas_.IsNone()) fontAtlas_ = NewImage();
    TKitImageData& d = *Data(fontAtlas_);
    d.Name = "font:" + font.Name;
    // The atlas has no patterns, because glyphs differ in size; DrawString cuts them out by
    // glyphPlaces_, and DrawImage with this handle draws nothing.
    d.PatternWidth = 0;
    d.PatternHeight = 0;
    d.Patterns.clear();
    d.Textures.clear();
    d.Textures.push_back(std::move(atlas));
    Changed(fontAtlas_.Id, d);
}

// The glyph's number in the font, or -1. ASCII comes straight from the table; for other codes
// Find's pointer is turned into a number by its distance from the first glyph.
std::int32_t TKitCommon::FindGlyph(char32_t code) const {
    if (code < 128) return asciiGlyph_[code];
    const TFontGlyph* g = font_glyphs_.Find(code);
    return g ? static_cast<std::int32_t>(g - font_glyphs_.Glyphs.data()) : -1;
}

// Places the glyphs of a text on one line, with positions counted from the text's start. `colour`
// is this function's own copy: a tag changes it for the glyphs that follow, and each place keeps
// the colour in force when it was made.
std::vector<TGlyphPlace> TKitCommon::LayoutText(std::string_view text, TColour colour) const {
    std::vector<TGlyphPlace> out;
    const TFontSettings& f = Font();
    std::int32_t pen = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // A valid tag is skipped without moving the pen. A broken one, or any while TextTags is
        // off, is treated as ordinary characters.
        if (f.TextTags && text[at] == '#' && ColourTag(text, at, colour)) {
            at += 10;
            continue;
        }
        const std::int32_t glyph = FindGlyph(NextCodePoint(text, at));
        if (glyph < 0) continue;  // not in the font: skipped, no advance
        out.push_back({glyph, pen, colour});
        // Each advance is rounded by itself, so many short ones may add up to less than the scaled
        // whole: at scale 384 a glyph 3 wide moves the pen by 1152 / 256 = 4, plus Spacing.
        pen +=
            font_glyphs_.Glyphs[static_cast<std::size_t>(glyph)].Width * f.Scale / 256 + f.Spacing;
    }
    return out;
}

void TKitCommon::DrawString(std::string_view text, std::int32_t x, std::int32_t y, TColour colour,
                            TEffect effect) {
    if (recording_)
        Record("DrawString(\"" + std::string(text) + "\", " + Num(x) + ", " + Num(y) + ", " +
               Hex(colour) + ", " + Num(effect) + ")");
    const TKitImageData* atlas = Data(fontAtlas_);
    // Before a font is set there is no atlas, and nothing is drawn.
    if (!atlas || atlas->Textures.empty()) return;
    const float scale = static_cast<float>(Font().Scale) / 256.0f;
    if (scale <= 0) return;
    std::vector<TBlit> glyphs;
    for (const TGlyphPlace& place : LayoutText(text, colour)) {
        const TFontGlyph& g = font_glyphs_.Glyphs[static_cast<std::size_t>(place.Glyph)];
        // A glyph without pixels, as a space may be, has already moved the pen in LayoutText and
        // needs no blit.
        if (g.Width == 0 || g.Height == 0) continue;
        const TKitPattern& p = glyphPlaces_[static_cast<std::size_t>(place.Glyph)];
        TBlit b;
        b.ImageId = fontAtlas_.Id;
        b.TextureIndex = 0;
        b.Texture = &atlas->Textures[0];
        b.SourceX = p.X;
        b.SourceY = p.Y;
        b.SourceWidth = g.Width;
        b.SourceHeight = g.Height;
        // Glyphs start on whole pixels, while their drawn sizes below may be fractions: 3 wide at
        // scale 384 is drawn 4.5 wide though the pen moved 4.
        b.DestX = static_cast<float>(x + place.X);
        b.DestY = static_cast<float>(y);
        b.DestWidth = static_cast<float>(g.Width) * scale;
        b.DestHeight = static_cast<float>(g.Height) * scale;
        b.Mode = TextDrawMode(effect, place.Colour);
        b.Smooth = smoothing_;
        glyphs.push_back(b);
    }
    // The string goes to the backend in one call, with its text and settings beside the finished
    // blits; a text with nothing visible makes no call.
    if (!glyphs.empty()) DoString({text, colour, effect, Font(), x, y, glyphs});
}

std::int32_t TKitCommon::StringWidth(std::string_view text) const {
    std::int32_t width = 0;
    // Uses the same layout as drawing, so tags and missing characters add nothing. The colour is
    // not used here, hence 0. Spacing is counted after the last glyph as well.
    for (const TGlyphPlace& place : LayoutText(text, 0))
        width +=
            font_glyphs_.Glyphs[static_cast<std::size_t>(place.Glyph)].Width * Font().Scale / 256 +
            Font().Spacing;
    return width;
}

std::int32_t TKitCommon::StringHeight(std::string_view text) const {
    std::int32_t tallest = 0;
    for (const TGlyphPlace& place : LayoutText(text, 0))
        tallest =
            std::max(tallest, font_glyphs_.Glyphs[static_cast<std::size_t>(place.Glyph)].Height);
    // The tallest glyph is found first and scaled once: 21 at scale 384 gives 31. A text without
    // known glyphs has height 0.
    return tallest * Font().Scale / 256;
}

// --- lists -----------------------------------------------------------------------------------

TKitImage TKitCommon::ImageAt(TImageList list, std::int32_t index) const {
    // An enum variable can hold numbers outside its named values, so the list is tested before it
    // is used as an index.
    if (list < 0 || list >= ImageListCount) return {};
    const auto& l = lists_[list];
    if (index < 0 || index >= static_cast<std::int32_t>(l.size())) return {};
    return l[static_cast<std::size_t>(index)];
}

std::int32_t TKitCommon::ImageCount(TImageList list) const {
    if (list < 0 || list >= ImageListCount) return 0;
    return static_cast<std::int32_t>(lists_[list].size());
}

TKitImage TKitCommon::ImageNamed(TImageList list, std::string_view name) const {
    if (list < 0 || list >= ImageListCount) return {};
    // Searches from the front, so of two images with the same name the earlier is found. The match
    // is exact, and an empty name finds the first living image that has none.
    for (TKitImage image : lists_[list]) {
        const TKitImageData* d = Data(image);
        if (d && d->Name == name) return image;
    }
    return {};
}

Result<void> TKitCommon::LoadImages(TImageList list, const std::string& archivePath) {
    if (list < 0 || list >= ImageListCount)
        return ArchiveError(archivePath, "", "no such image list");
    auto archive = ReadArchive(archivePath);
    // The archive is read before anything is appended, so a failed read leaves the list as it was.
    if (!archive) return archive.Error();
    AddImages(list, std::move(archive.Value().Images));
    return {};
}

void TKitCommon::AddImages(TImageList list, std::vector<TArchiveImage> records) {
    if (list < 0 || list >= ImageListCount) return;
    // The handle is appended even if TakeImagePixels refuses the record, so positions keep in step
    // with the archive: in an empty list, record 3 becomes image 3 although record 2 was not
    // valid.
    for (TArchiveImage& record : records) {
        TKitImage image = NewImage();
        TakeImagePixels(image, std::move(record));
        lists_[list].push_back(image);
    }
}

void TKitCommon::TakeImagePixels(TKitImage image, TArchiveImage pixels) {
    TKitImageData* d = Data(image);
    // A refused sheet leaves the image with what it held. TakeSheet relies on this check, since it
    // divides by the pattern's width and height.
    if (!d || !pixels.Check().empty() || pixels.Pixels.empty()) return;
    TakeSheet(*d, std::move(pixels));
    Changed(image.Id, *d);
}

void TKitCommon::TakeSheet(TKitImageData& data, TArchiveImage&& sheet) {
    // One texture of the sheet's size holds pattern i where the sheet has it, so the sheet's
    // pixels serve as they are; only what lies outside every pattern is cleared, as a copy
    // pattern by pattern would leave it.
    const std::int32_t pw = sheet.PatternWidth;
    const std::int32_t ph = sheet.PatternHeight;
    // For a sheet of 100 x 64 with four patterns of 32 x 32: 3 columns, 1 full row, 1 pattern in
    // the last row, so 2 rows are used.
    const std::int32_t columns = sheet.Width / pw;
    const std::int32_t fullRows = sheet.PatternCount / columns;
    const std::int32_t lastRowCount = sheet.PatternCount % columns;
    const std::int32_t usedRows = fullRows + (lastRowCount > 0 ? 1 : 0);
    const auto width = static_cast<std::size_t>(sheet.Width);
    std::uint32_t* pixels = sheet.Pixels.data();
    for (std::int32_t y = 0; y < sheet.Height; ++y) {
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
        const std::int32_t patternRow = y / ph;
        std::int32_t used = 0;  // pixels of this row inside a pattern, from the left
        if (patternRow < fullRows)
            used = columns * pw;
        else if (patternRow < usedRows)
            used = lastRowCount * pw;
        // In that sheet, pixel rows 0 to 31 keep 96 pixels and lose the 4 at the right, and rows
        // 32 to 63 keep only the first 32. Rows below all patterns have `used` 0 and are cleared
        // whole.
        std::fill(row + used, row + sheet.Width, 0u);
    }
    data.Name = std::move(sheet.Name);
    data.PatternWidth = pw;
    data.PatternHeight = ph;
    data.Textures.clear();
    data.Patterns.clear();
    // Patterns are numbered left to right, then down: pattern 3 of the example lies at (0, 32).
    for (std::int32_t i = 0; i < sheet.PatternCount; ++i)
        data.Patterns.push_back({0, (i % columns) * pw, (i / columns) * ph});
    TKitTexture texture;
    texture.Width = sheet.Width;
    texture.Height = sheet.Height;
    // The pixels are moved last, after the clearing above has gone through them. The caller must
    // still call Changed, as no version is set here.
    texture.Pixels = std::move(sheet.Pixels);
    data.Textures.push_back(std::move(texture));
}

void TKitCommon::ClearImages(TImageList list) {
    if (list < 0 || list >= ImageListCount) return;
    // The images themselves are freed, so handles to them kept elsewhere stop working too.
    for (TKitImage image : lists_[list]) FreeImage(image);
    lists_[list].clear();
}

// --- single images ---------------------------------------------------------------------------

const TKitImageData* TKitCommon::Data(TKitImage image) const {
    // Covers Id 0, numbers never handed out and images already freed; the methods here rely on the
    // null instead of checking handles themselves. Do not keep the pointer across NewImage, which
    // may enlarge the table.
    if (image.Id == 0 || image.Id >= images_.size() || !images_[image.Id].Alive) return nullptr;
    return &images_[image.Id];
}

TKitImageData* TKitCommon::Data(TKitImage image) {
    if (image.Id == 0 || image.Id >= images_.size() || !images_[image.Id].Alive) return nullptr;
    return &images_[image.Id];
}

TKitImage TKitCommon::NewImage() {
    std::uint32_t id;
    // Freed numbers are used again, the latest first. A handle kept past FreeImage may therefore
    // come to name a different image.
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(images_.size());
        images_.emplace_back();
    }
    images_[id] = TKitImageData{};
    images_[id].Alive = true;
    return TKitImage{id};
}

void TKitCommon::FreeImage(TKitImage image) {
    TKitImageData* d = Data(image);
    // Freeing a second time stops here, as the entry is no longer alive. Without that the number
    // would enter freeIds_ twice and be given to two images at once.
    if (!d) return;
    *d = TKitImageData{};
    // The backend hears of the change before the number can be handed out again.
    OnImageChanged(image.Id);
    freeIds_.push_back(image.Id);
}

void TKitCommon::Changed(std::uint32_t id, TKitImageData& data) {
    // Versions come from one counter shared by all images, so a new texture does not repeat the
    // version of the one it replaces under the same image and index.
    for (TKitTexture& t : data.Textures) t.Version = nextVersion_++;
    OnImageChanged(id);
}

// Copies a sheet's patterns into as many textures as they need, in order. The pattern must be at
// least one pixel each way and no larger than the sheet, as its size is divided by and the sheet's
// columns are counted from it. Calling Changed is left to the caller.
void TKitCommon::StoreSheet(TKitImageData& data, const std::string& name, std::int32_t patternWidth,
                            std::int32_t patternHeight, std::int32_t patternCount,
                            std::int32_t width, std::int32_t height,
                            const std::vector<std::uint32_t>& pixels, std::int32_t textureWidth,
                            std::int32_t textureHeight) {
    data.Name = name;
    data.PatternWidth = patternWidth;
    data.PatternHeight = patternHeight;
    data.Textures.clear();
    data.Patterns.clear();
    const std::int32_t sheetColumns = width / patternWidth;
    // Textures: as asked, but never smaller than one pattern; 0 = just big enough for all.
    if (textureWidth <= 0 || textureHeight <= 0) {
        // If either size is missing, both are taken from the sheet.
        textureWidth = width;
        textureHeight = height;
    }
    textureWidth = std::max(textureWidth, patternWidth);
    textureHeight = std::max(textureHeight, patternHeight);
    // With textures of 256 x 256 and patterns of 100 x 100, two fit in a row and four in a
    // texture; pattern 5 is then slot 1 of texture 1, at (100, 0).
    const std::int32_t perRow = textureWidth / patternWidth;
    const std::int32_t perTexture = perRow * (textureHeight / patternHeight);
    for (std::int32_t i = 0; i < patternCount; ++i) {
        const std::int32_t t = i / perTexture;
        const std::int32_t slot = i % perTexture;
        // The patterns come in order, so at most one texture is missing at a time. It starts out
        // clear, and what no pattern covers stays transparent.
        if (t >= static_cast<std::int32_t>(data.Textures.size())) {
            TKitTexture tex;
            tex.Width = textureWidth;
            tex.Height = textureHeight;
            tex.Pixels.assign(
                static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight),
                0);
            data.Textures.push_back(std::move(tex));
        }
        TKitPattern p{t, (slot % perRow) * patternWidth, (slot / perRow) * patternHeight};
        TKitTexture& tex = data.Textures[static_cast<std::size_t>(t)];
        // Where the pattern lies in the sheet, which may have another number of columns than the
        // texture: in a sheet 300 wide, pattern 5 above is read from (200, 100).
        const std::int32_t sx = (i % sheetColumns) * patternWidth;
        const std::int32_t sy = (i / sheetColumns) * patternHeight;
        // Copied row by row because sheet and texture may differ in width.
        for (std::int32_t y = 0; y < patternHeight; ++y)
            std::copy_n(
                pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(sy + y) *
                                                                 static_cast<std::size_t>(width) +
                                                             static_cast<std::size_t>(sx)),
                patternWidth,
                tex.Pixels.begin() +
                    static_cast<std::ptrdiff_t>(static_cast<std::size_t>(p.Y + y) *
                                                    static_cast<std::size_t>(textureWidth) +
                                                static_cast<std::size_t>(p.X)));
        data.Patterns.push_back(p);
    }
}

Result<void> TKitCommon::LoadImageRecord(TKitImage image, const std::string& archivePath,
                                         const std::string& recordName) {
    // The handle is tested first, so no file is read for an image that is not there.
    if (!Data(image)) return ArchiveError(archivePath, recordName, "no image to load into");
    auto record = ReadImageRecord(archivePath, recordName);
    if (!record) return record.Error();
    SetImagePixels(image, record.Value());
    return {};
}

void TKitCommon::SetImagePixels(TKitImage image, const TArchiveImage& pixels) {
    TKitImageData* d = Data(image);
    // The same conditions as in TakeImagePixels, but here the pixels are copied and the caller
    // keeps the sheet.
    if (!d || !pixels.Check().empty() || pixels.Pixels.empty()) return;
    // A sheet becomes one texture holding it as it is.
    StoreSheet(*d, pixels.Name, pixels.PatternWidth, pixels.PatternHeight, pixels.PatternCount,
               pixels.Width, pixels.Height, pixels.Pixels, pixels.Width, pixels.Height);
    Changed(image.Id, *d);
}

Result<void> TKitCommon::LoadBitmapFile(TKitImage image, const std::string& fileName,
                                        std::int32_t patternWidth, std::int32_t patternHeight,
                                        std::int32_t textureWidth, std::int32_t textureHeight) {
    TKitImageData* d = Data(image);
    if (!d) return ArchiveError(fileName, "", "no image to load into");
    auto picture = ReadBmpOrTga(fileName);
    if (!picture) return picture.Error();
    const TPicture& pic = picture.Value();
    // Zero, negative and oversized patterns become the whole picture, which also keeps the
    // divisions below and in StoreSheet from meeting a zero.
    if (patternWidth <= 0 || patternWidth > pic.Width) patternWidth = pic.Width;
    if (patternHeight <= 0 || patternHeight > pic.Height) patternHeight = pic.Height;
    // Only whole patterns count: a picture of 100 x 70 cut into 32 x 32 gives 3 x 2 = 6, and the
    // strips at the right and bottom are left out.
    const std::int32_t count = (pic.Width / patternWidth) * (pic.Height / patternHeight);
    // The product is taken in 64 bits so that it cannot overflow. 8192 x 8192 is exactly 2^26 and
    // still passes; a size of 0, meaning "just big enough", counts as 1.
    if (std::int64_t{std::max(textureWidth, 1)} * std::max(textureHeight, 1) >
        (std::int64_t{1} << 26))
        return ArchiveError(fileName, "", "texture size out of range");
    // The image gets no name, so recorded lines show it by number.
    StoreSheet(*d, "", patternWidth, patternHeight, count, pic.Width, pic.Height, pic.Pixels,
               textureWidth, textureHeight);
    Changed(image.Id, *d);
    return {};
}

std::int32_t TKitCommon::PatternWidth(TKitImage image) const {
    const TKitImageData* d = Data(image);
    return d ? d->PatternWidth : 0;
}

std::int32_t TKitCommon::PatternHeight(TKitImage image) const {
    const TKitImageData* d = Data(image);
    return d ? d->PatternHeight : 0;
}

std::int32_t TKitCommon::PatternCount(TKitImage image) const {
    const TKitImageData* d = Data(image);
    return d ? static_cast<std::int32_t>(d->Patterns.size()) : 0;
}

std::int32_t TKitCommon::TextureCount(TKitImage image) const {
    const TKitImageData* d = Data(image);
    return d ? static_cast<std::int32_t>(d->Textures.size()) : 0;
}

TColour TKitCommon::PixelAt(TKitImage image, std::int32_t x, std::int32_t y,
                            std::int32_t texture) const {
    const TKitImageData* d = Data(image);
    // Texture coordinates run over the whole texture, so pixels between or beyond patterns can be
    // read as well. Outside it the answer is 0, the same as a clear pixel.
    if (!d || texture < 0 || texture >= static_cast<std::int32_t>(d->Textures.size())) return 0;
    const TKitTexture& t = d->Textures[static_cast<std::size_t>(texture)];
    if (x < 0 || y < 0 || x >= t.Width || y >= t.Height) return 0;
    return t.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width) +
                    static_cast<std::size_t>(x)];
}

void TKitCommon::SetPixelAlpha(TKitImage image, std::int32_t x, std::int32_t y, std::uint8_t alpha,
                               std::int32_t texture) {
    TKitImageData* d = Data(image);
    if (!d || texture < 0 || texture >= static_cast<std::int32_t>(d->Textures.size())) return;
    TKitTexture& t = d->Textures[static_cast<std::size_t>(texture)];
    if (x < 0 || y < 0 || x >= t.Width || y >= t.Height) return;
    std::uint32_t& p = t.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width) +
                                static_cast<std::size_t>(x)];
    // Keeps blue, green and red in the low 24 bits and replaces only the alpha above them.
    // OnImageChanged is not called; the new version alone marks the change.
    p = (p & 0x00FFFFFFu) | (std::uint32_t{alpha} << 24);
    // The upload happens once, at the next draw of the image.
    t.Version = nextVersion_++;
}

void TKitCommon::ReleaseImage(TKitImage image) {
    TKitImageData* d = Data(image);
    if (!d) return;
    // Unlike FreeImage this keeps the entry alive and its number taken, so the handle can be
    // filled again. The name stays too, and ImageNamed still finds the image.
    d->Textures.clear();
    d->Patterns.clear();
    d->PatternWidth = 0;
    d->PatternHeight = 0;
    OnImageChanged(image.Id);
}

// --- input -----------------------------------------------------------------------------------

std::int32_t TKitCommon::StartInput() {
    inputStarted_ = true;
    return 0;
}

void TKitCommon::StopInput() {
    inputStarted_ = false;
    // Releasing changes only the live state. The first poll brings it into the current snapshot,
    // where held keys show as just released; the second makes the previous snapshot empty as well,
    // so no key reads as down or released afterwards and the pointer's motion is 0.
    input_.ReleaseAll();
    input_.Poll();
    input_.Poll();
}

std::int32_t TKitCommon::PollInput() {
    // The snapshot is taken even while input is not started; the return value of 1 is what tells
    // the caller.
    input_.Poll();
    return inputStarted_ ? 0 : 1;
}

}  // namespace vorn
