// The window's drawing calls. Everything a frame draws goes into the quad batch: patterns from
// the atlas pages, fills and lines from a page's white patch, texts from the text cache's page,
// so a frame comes to a handful of draw calls (see sdl_atlas.h for why that matters).

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_blend_modes.h"
#include "platform/sdl/sdl_kit.h"

namespace vorn {

namespace {

// Shapes darken by drawing black with the colour's alpha: the same arithmetic as the custom
// mode (destination x (1 - alpha)) on every renderer.
SDL_BlendMode ShapeBlend(TBlend blend) {
    return blend == TBlend::Darken ? SDL_BLENDMODE_BLEND : ToSdl(blend);
}

SDL_Color ToColor(TColour c) {
    return SDL_Color{ColourRed(c), ColourGreen(c), ColourBlue(c), ColourAlpha(c)};
}

// Drawn at its own size, upright and on whole pixels, a pattern samples the same under nearest
// and smooth filtering.
bool DrawnAsItIs(const TBlit& b) {
    return b.AngleDegrees == 0.0 && b.DestWidth == static_cast<float>(b.SourceWidth) &&
           b.DestHeight == static_cast<float>(b.SourceHeight) && b.DestX == std::floor(b.DestX) &&
           b.DestY == std::floor(b.DestY);
}

// The corners of a blit's destination, clockwise from its top left, turned as it asks.
void Corners(const TBlit& b, SDL_FPoint (&corners)[4]) {
    corners[0] = {b.DestX, b.DestY};
    corners[1] = {b.DestX + b.DestWidth, b.DestY};
    corners[2] = {b.DestX + b.DestWidth, b.DestY + b.DestHeight};
    corners[3] = {b.DestX, b.DestY + b.DestHeight};
    if (b.AngleDegrees == 0.0) return;
    // Clockwise on the screen (y grows downwards) around the destination's centre.
    const double radians = b.AngleDegrees * 3.14159265358979323846 / 180.0;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    const float cx = b.DestX + b.DestWidth / 2.0f;
    const float cy = b.DestY + b.DestHeight / 2.0f;
    for (SDL_FPoint& p : corners) {
        const float dx = p.x - cx, dy = p.y - cy;
        p = {cx + dx * c - dy * s, cy + dx * s + dy * c};
    }
}

// A value's bytes added to a cache key.
template <typename T>
void AppendBytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

bool OpaquePixels(const TBlit& b) {
    const TKitTexture& t = *b.Texture;
    for (std::int32_t y = b.SourceY; y < b.SourceY + b.SourceHeight; ++y)
        for (std::int32_t x = b.SourceX; x < b.SourceX + b.SourceWidth; ++x)
            if (x < 0 || y < 0 || x >= t.Width || y >= t.Height ||
                (t.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width) +
                          static_cast<std::size_t>(x)] >>
                 24) != 0xFFu)
                return false;
    return true;
}

}  // namespace

void TSdlKit::DoClear(TColour colour) {
    if (!renderer_) return;
    if (DrawingOffFrame()) {
        batch_.Flush(renderer_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, ColourRed(colour), ColourGreen(colour),
                               ColourBlue(colour), ColourAlpha(colour));
        SDL_RenderClear(renderer_);
        DoClip(clip_);
        return;
    }
    TSdlQuad clear;
    clear.Clear = true;
    clear.Corners[0].color = ToColor(colour);
    frameList_.Add(clear);
}

void TSdlKit::DoClip(const TRect& rect) {
    clip_ = rect;
    // The frame's quads carry their clip; a page or the layer is drawn on at once.
    if (!renderer_ || !DrawingOffFrame()) return;
    batch_.Flush(renderer_);
    SetRendererClip(renderer_, rect);
}

std::uint64_t TSdlKit::PageContent() {
    if (pageGeneration_ != atlas_.Generation()) {
        pageGeneration_ = atlas_.Generation();
        pageContent_ = ++contents_;
    }
    return pageContent_;
}

void TSdlKit::AddQuad(SDL_Texture* texture, std::uint64_t content, std::int32_t width,
                      std::int32_t height, std::int32_t scaleMode, SDL_BlendMode blend,
                      const SDL_Vertex (&corners)[4]) {
    if (DrawingOffFrame()) {
        batch_.UseScaleMode(renderer_, texture, scaleMode);
        batch_.Add(renderer_, texture, blend, corners);
        return;
    }
    TSdlQuad quad;
    quad.Texture = texture;
    quad.Content = content;
    quad.TextureWidth = width;
    quad.TextureHeight = height;
    quad.ScaleMode = scaleMode;
    quad.Blend = blend;
    quad.Clip = clip_;
    std::copy(std::begin(corners), std::end(corners), std::begin(quad.Corners));
    frameList_.Add(quad);
}

void TSdlKit::DrawPendingFrame() {
    if (!renderer_ || !frame_) return;
    batch_.Flush(renderer_);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    if (before != Surface()) SDL_SetRenderTarget(renderer_, Surface());
    frameList_.DrawPending(renderer_);
    if (before != Surface()) SDL_SetRenderTarget(renderer_, before);
    // A page or the layer being drawn on gets its clip back.
    if (DrawingOffFrame()) SetRendererClip(renderer_, drawingOnPage_ ? pageClip_ : clip_);
}

bool TSdlKit::PageBlend(const TBlit& b, bool opaque, SDL_BlendMode& blend, SDL_Color& tint) const {
    const TDrawMode& m = b.Mode;
    const SDL_BlendMode over = static_cast<SDL_BlendMode>(premultipliedMode_);
    // The tint's alpha scales premultiplied colour and alpha alike.
    const SDL_Color scaled{TimesAlpha(m.Red, m.Alpha), TimesAlpha(m.Green, m.Alpha),
                           TimesAlpha(m.Blue, m.Alpha), m.Alpha};
    switch (m.Blend) {
        case TBlend::Darken:
            // Destination x (1 - alpha) is black laid over premultiplied; only the destination's
            // alpha differs from the darken mode's, and the screen never shows it.
            blend = over;
            tint = {0, 0, 0, m.Alpha};
            return true;
        case TBlend::Add:
            blend = static_cast<SDL_BlendMode>(premultipliedAddMode_);
            tint = scaled;
            return true;
        case TBlend::None:
            // An opaque copy replaces what lies under it as laying it over does.
            if (!opaque || m.Alpha != 255) return false;
            blend = over;
            tint = {m.Red, m.Green, m.Blue, 255};
            return true;
        default:
            blend = over;
            tint = scaled;
            return true;
    }
}

void TSdlKit::StraightBlend(const TBlit& b, SDL_BlendMode& blend, SDL_Color& tint) const {
    const TDrawMode& m = b.Mode;
    tint = {m.Red, m.Green, m.Blue, m.Alpha};
    if (m.Blend != TBlend::Darken) {
        blend = ToSdl(m.Blend);
    } else if (customDarken_) {
        blend = static_cast<SDL_BlendMode>(darkenMode_);
        tint = {255, 255, 255, m.Alpha};
    } else {
        // Fallback: black through the image's alpha x the colour's alpha gives the same
        // destination x (1 - alpha) on every renderer.
        blend = SDL_BLENDMODE_BLEND;
        tint = {0, 0, 0, m.Alpha};
    }
}

void TSdlKit::AddShape(const SDL_FPoint (&corners)[4], SDL_Color colour1, SDL_Color colour2,
                       TBlend blend) {
    TSdlAtlas::TPlace white;
    const bool textured = atlas_.White(renderer_, white);
    SDL_BlendMode mode = ShapeBlend(blend);
    // On premultiplied pages a blended shape is laid over premultiplied, and so is an opaque
    // copy: either way it joins the run of pictures and texts around it.
    const bool opaque = colour1.a == 255 && colour2.a == 255;
    if (textured && atlas_.Premultiplied() &&
        (mode == SDL_BLENDMODE_BLEND || (mode == SDL_BLENDMODE_NONE && opaque))) {
        mode = static_cast<SDL_BlendMode>(premultipliedMode_);
        for (SDL_Color* c : {&colour1, &colour2})
            *c = {TimesAlpha(c->r, c->a), TimesAlpha(c->g, c->a), TimesAlpha(c->b, c->a), c->a};
    }
    const SDL_Vertex quad[4] = {{corners[0], colour1, {white.U0, white.V0}},
                                {corners[1], colour2, {white.U0, white.V0}},
                                {corners[2], colour2, {white.U0, white.V0}},
                                {corners[3], colour1, {white.U0, white.V0}}};
    AddQuad(textured ? white.Page : nullptr, textured ? PageContent() : 0, TSdlAtlas::PageWidth,
            TSdlAtlas::PageHeight, -1, mode, quad);
}

void TSdlKit::DoFill(const TRect& rect, const TDrawMode& mode) {
    if (!renderer_) return;
    const SDL_Color colour = mode.Blend == TBlend::Darken
                                 ? SDL_Color{0, 0, 0, mode.Alpha}
                                 : SDL_Color{mode.Red, mode.Green, mode.Blue, mode.Alpha};
    const auto left = static_cast<float>(rect.Left), top = static_cast<float>(rect.Top);
    const auto right = static_cast<float>(rect.Right), bottom = static_cast<float>(rect.Bottom);
    AddShape({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, colour, colour,
             mode.Blend);
}

void TSdlKit::DoLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     TColour colour1, TColour colour2, TBlend blend) {
    if (!renderer_) return;
    if (blend == TBlend::Darken) {
        colour1 &= 0xFF000000u;
        colour2 &= 0xFF000000u;
    }
    // A quad one pixel wide through the pixel centres, half a pixel beyond each end, so both
    // end pixels are covered; the vertex colours blend along it.
    const float ax = static_cast<float>(x1) + 0.5f, ay = static_cast<float>(y1) + 0.5f;
    const float bx = static_cast<float>(x2) + 0.5f, by = static_cast<float>(y2) + 0.5f;
    float dx = bx - ax, dy = by - ay;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
        dx /= length;
        dy /= length;
    } else {
        dx = 1;
        dy = 0;
    }
    const float hx = dx * 0.5f, hy = dy * 0.5f;  // half a pixel along the line
    const float nx = -hy, ny = hx;               // half a pixel across it
    // Corners: start left, end left, end right, start right (colour 1 at the start).
    const SDL_FPoint corners[4] = {{ax - hx + nx, ay - hy + ny},
                                   {bx + hx + nx, by + hy + ny},
                                   {bx + hx - nx, by + hy - ny},
                                   {ax - hx - nx, ay - hy - ny}};
    AddShape(corners, ToColor(colour1), ToColor(colour2), blend);
}

SDL_Texture* TSdlKit::Upload(const TBlit& b) {
    if (uploaded_.size() <= b.ImageId) uploaded_.resize(b.ImageId + 1);
    auto& perImage = uploaded_[b.ImageId];
    if (perImage.size() <= static_cast<std::size_t>(b.TextureIndex))
        perImage.resize(static_cast<std::size_t>(b.TextureIndex) + 1);
    TUploaded& u = perImage[static_cast<std::size_t>(b.TextureIndex)];
    if (u.Texture && u.Version == b.Texture->Version) return u.Texture;
    // Quads gathered with the old pixels are drawn with the old pixels.
    batch_.Flush(renderer_);
    if (u.Texture && frameList_.Uses(u.Texture)) DrawPendingFrame();
    if (u.Texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(u.Texture, nullptr, nullptr, &w, &h);
        if (w != b.Texture->Width || h != b.Texture->Height) {
            SDL_DestroyTexture(u.Texture);
            u.Texture = nullptr;
        }
    }
    if (!u.Texture) {
        u.Texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                      b.Texture->Width, b.Texture->Height);
        if (!u.Texture) return nullptr;
    }
    SDL_UpdateTexture(u.Texture, nullptr, b.Texture->Pixels.data(), b.Texture->Width * 4);
    u.Version = b.Texture->Version;
    u.Content = ++contents_;
    return u.Texture;
}

// The pattern's own texture (filtered as the blit asks when it is drawn); false when it cannot
// be uploaded.
bool TSdlKit::PlaceOnOwnTexture(const TBlit& b, TSdlAtlas::TPlace& place) {
    SDL_Texture* texture = Upload(b);
    if (!texture) return false;
    const auto width = static_cast<float>(b.Texture->Width);
    const auto height = static_cast<float>(b.Texture->Height);
    place = {texture, static_cast<float>(b.SourceX) / width, static_cast<float>(b.SourceY) / height,
             static_cast<float>(b.SourceX + b.SourceWidth) / width,
             static_cast<float>(b.SourceY + b.SourceHeight) / height};
    return true;
}

void TSdlKit::DoBlit(const TBlit& b) {
    if (!renderer_) return;
    TSdlAtlas::TPlace place;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Color tint{};
    // Glyphs drawn onto a page for the text cache come from their own texture: a page cannot
    // be drawn from while it is drawn on.
    const bool asItIs = !b.Smooth || DrawnAsItIs(b);
    if (!asItIs && DrawTransformedFromCache(b)) return;
    bool onPage = !drawingOnPage_ && asItIs &&
                  atlas_.Place(renderer_, b, place, [this] { DrawPendingFrame(); });
    if (onPage && atlas_.Premultiplied())
        onPage = PageBlend(b, place.Opaque, blend, tint);
    else if (onPage)
        StraightBlend(b, blend, tint);
    if (!onPage) {
        if (!PlaceOnOwnTexture(b, place)) return;
        StraightBlend(b, blend, tint);
    }
    SDL_FPoint corners[4];
    Corners(b, corners);
    const SDL_Vertex quad[4] = {{corners[0], tint, {place.U0, place.V0}},
                                {corners[1], tint, {place.U1, place.V0}},
                                {corners[2], tint, {place.U1, place.V1}},
                                {corners[3], tint, {place.U0, place.V1}}};
    if (onPage) {
        AddQuad(place.Page, PageContent(), TSdlAtlas::PageWidth, TSdlAtlas::PageHeight, -1, blend,
                quad);
        return;
    }
    const TUploaded& u = uploaded_[b.ImageId][static_cast<std::size_t>(b.TextureIndex)];
    AddQuad(place.Page, u.Content, b.Texture->Width, b.Texture->Height,
            b.Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest, blend, quad);
}

void TSdlKit::DoString(const TStringDraw& text) {
    // Only blended text goes through the cache: adding or darkening glyphs that overlap would
    // not come out the same from one premultiplied copy. Nor does sharp text at another size:
    // nearest sampling lands on texel edges there, and which side it takes depends on the
    // target drawn on.
    const bool blended = text.Effect != EffectAdd && text.Effect != EffectDarken;
    const bool sampledAlike = text.Font.Scale == 256 || text.Glyphs.front().Smooth;
    if (!renderer_ || premultipliedMode_ == 0 || !blended || !sampledAlike) {
        TKitCommon::DoString(text);
        return;
    }
    const TBlit& first = text.Glyphs.front();
    std::string key = "text";
    auto put = [&key](const auto& value) { AppendBytes(key, value); };
    put(first.ImageId);
    put(first.Texture->Version);
    put(text.Colour);
    put(text.Font.Scale);
    put(text.Font.Spacing);
    put(text.Font.TextTags);
    put(first.Smooth);
    key.append(text.Text);
    // A text seen for the first time may never come again (a counter, a fading line): it is
    // drawn glyph by glyph until a later frame shows it again.
    if (!DrawCached(key, text.Glyphs, text.X, text.Y)) TKitCommon::DoString(text);
}

bool TSdlKit::DrawCached(const std::string& key, const std::vector<TBlit>& blits,
                         std::int32_t originX, std::int32_t originY) {
    const TSdlTextCache::TEntry& entry = textCache_.Use(key, framesPresented_);
    const bool current = entry.Drawn && entry.Generation == atlas_.Generation();
    if (!current &&
        (entry.FirstFrame == framesPresented_ || !DrawIntoCache(blits, originX, originY, key)))
        return false;
    // DrawIntoCache filled in this same entry.
    const TSdlTextCache::TEntry& drawn = entry;
    const auto left = static_cast<float>(originX + drawn.OffsetX);
    const auto top = static_cast<float>(originY + drawn.OffsetY);
    const float right = left + static_cast<float>(drawn.Area.w);
    const float bottom = top + static_cast<float>(drawn.Area.h);
    constexpr float width = TSdlAtlas::PageWidth, height = TSdlAtlas::PageHeight;
    const float u0 = static_cast<float>(drawn.Area.x) / width;
    const float v0 = static_cast<float>(drawn.Area.y) / height;
    const float u1 = static_cast<float>(drawn.Area.x + drawn.Area.w) / width;
    const float v1 = static_cast<float>(drawn.Area.y + drawn.Area.h) / height;
    constexpr SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex quad[4] = {{{left, top}, white, {u0, v0}},
                                {{right, top}, white, {u1, v0}},
                                {{right, bottom}, white, {u1, v1}},
                                {{left, bottom}, white, {u0, v1}}};
    AddQuad(drawn.Page, PageContent(), TSdlAtlas::PageWidth, TSdlAtlas::PageHeight, -1,
            static_cast<SDL_BlendMode>(premultipliedMode_), quad);
    ++copiesFromCache_;
    return true;
}

bool TSdlKit::DrawTransformedFromCache(const TBlit& b) {
    // A picture drawn smoothly at another size or angle needs linear filtering, which the
    // nearest-sampled pages cannot give; drawn once onto a page as it appears, it can be copied
    // from there. Only blending and opaque copies come out the same from a premultiplied copy.
    if (!renderer_ || premultipliedMode_ == 0 || drawingOnPage_) return false;
    const bool copy = b.Mode.Blend == TBlend::None;
    if (b.Mode.Blend != TBlend::Blend && !(copy && b.Mode.Alpha == 255)) return false;
    const auto originX = static_cast<std::int32_t>(std::floor(b.DestX));
    const auto originY = static_cast<std::int32_t>(std::floor(b.DestY));
    std::string key = "picture";
    auto put = [&key](const auto& value) { AppendBytes(key, value); };
    put(b.ImageId);
    put(b.TextureIndex);
    put(b.Texture->Version);
    for (const std::int32_t v : {b.SourceX, b.SourceY, b.SourceWidth, b.SourceHeight}) put(v);
    // Where it falls within a pixel, as well as its size and angle, decides its samples.
    for (const float v : {b.DestX - static_cast<float>(originX),
                          b.DestY - static_cast<float>(originY), b.DestWidth, b.DestHeight})
        put(v);
    put(b.AngleDegrees);
    for (const std::uint8_t v : {b.Mode.Red, b.Mode.Green, b.Mode.Blue, b.Mode.Alpha}) put(v);
    put(copy);
    TSdlTextCache::TEntry& entry = textCache_.Use(key, framesPresented_);
    if (!entry.Drawn) {
        // Copying pixels that are not all opaque replaces what lies below with them, which
        // laying premultiplied pixels over cannot do.
        if (entry.Refused || (copy && !OpaquePixels(b))) {
            entry.Refused = true;
            return false;
        }
    }
    return DrawCached(key, {b}, originX, originY);
}

bool TSdlKit::DrawIntoCache(const std::vector<TBlit>& blits, std::int32_t originX,
                            std::int32_t originY, const std::string& key) {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool firstCorner = true;
    for (const TBlit& b : blits) {
        SDL_FPoint corners[4];
        Corners(b, corners);
        for (const SDL_FPoint& p : corners) {
            const float x = p.x - static_cast<float>(originX);
            const float y = p.y - static_cast<float>(originY);
            minX = firstCorner ? x : std::min(minX, x);
            minY = firstCorner ? y : std::min(minY, y);
            maxX = firstCorner ? x : std::max(maxX, x);
            maxY = firstCorner ? y : std::max(maxY, y);
            firstCorner = false;
        }
    }
    // Whole pixels only: the blits then land on the page's pixels exactly as they would have
    // on the frame's, sampled the same way.
    const auto left = static_cast<std::int32_t>(std::floor(minX));
    const auto top = static_cast<std::int32_t>(std::floor(minY));
    const auto width = static_cast<std::int32_t>(std::ceil(maxX)) - left;
    const auto height = static_cast<std::int32_t>(std::ceil(maxY)) - top;
    TSdlAtlas::TArea area;
    if (width <= 0 || height <= 0 ||
        !atlas_.Reserve(renderer_, width, height, area, [this] { DrawPendingFrame(); }))
        return false;
    // Draws gathered from the page's old contents reach SDL before the page changes.
    batch_.Flush(renderer_);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    const bool drawn = SDL_SetRenderTarget(renderer_, area.Page) == 0;
    if (drawn) {
        pageClip_ = {area.Rect.x, area.Rect.y, area.Rect.x + area.Rect.w,
                     area.Rect.y + area.Rect.h};
        SDL_RenderSetClipRect(renderer_, &area.Rect);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer_, &area.Rect);
        // Blended onto transparent black, the blits leave premultiplied pixels behind (and an
        // opaque copy leaves its own pixels, which are premultiplied already).
        drawingOnPage_ = true;
        for (TBlit b : blits) {
            b.DestX += static_cast<float>(area.Rect.x - originX - left);
            b.DestY += static_cast<float>(area.Rect.y - originY - top);
            DoBlit(b);
        }
        batch_.Flush(renderer_);
        drawingOnPage_ = false;
    }
    SDL_SetRenderTarget(renderer_, before);
    DoClip(clip_);
    if (!drawn) return false;
    TSdlTextCache::TEntry& entry = textCache_.Use(key, framesPresented_);
    entry.Drawn = true;
    entry.Generation = atlas_.Generation();
    entry.Page = area.Page;
    entry.Area = area.Rect;
    entry.OffsetX = left;
    entry.OffsetY = top;
    return true;
}

void TSdlKit::DrawLayer(std::string_view key, const TRect& area,
                        const std::function<void()>& draw) {
    const TRect box{std::max(area.Left, 0), std::max(area.Top, 0),
                    std::min(area.Right, SurfaceWidth), std::min(area.Bottom, SurfaceHeight)};
    if (!renderer_ || premultipliedMode_ == 0 || !inFrame_ || drawingLayer_ ||
        box.Right <= box.Left || box.Bottom <= box.Top) {
        draw();
        return;
    }
    std::string fullKey(key);
    for (const std::int32_t v : {box.Left, box.Top, box.Right, box.Bottom, clip_.Left, clip_.Top,
                                 clip_.Right, clip_.Bottom})
        AppendBytes(fullKey, v);
    if (!layer_ || layerKey_ != fullKey) {
        layerKey_.clear();
        if (layer_ && frameList_.Uses(layer_)) DrawPendingFrame();
        if (!layer_) {
            layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, SurfaceWidth, SurfaceHeight);
            if (layer_) SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
        }
        batch_.Flush(renderer_);
        SDL_Texture* before = SDL_GetRenderTarget(renderer_);
        if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) {
            SDL_SetRenderTarget(renderer_, before);
            DoClip(clip_);
            draw();
            return;
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // The calls meet the clip they would meet on the frame. Blended onto transparent black
        // they leave premultiplied pixels, which laid over the frame give what the calls give.
        drawingLayer_ = true;
        DoClip(clip_);
        draw();
        batch_.Flush(renderer_);
        drawingLayer_ = false;
        SDL_SetRenderTarget(renderer_, before);
        DoClip(clip_);
        layerKey_ = std::move(fullKey);
        layerContent_ = ++contents_;
    }
    const auto left = static_cast<float>(box.Left), top = static_cast<float>(box.Top);
    const auto right = static_cast<float>(box.Right), bottom = static_cast<float>(box.Bottom);
    constexpr float width = SurfaceWidth, height = SurfaceHeight;
    constexpr SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex quad[4] = {{{left, top}, white, {left / width, top / height}},
                                {{right, top}, white, {right / width, top / height}},
                                {{right, bottom}, white, {right / width, bottom / height}},
                                {{left, bottom}, white, {left / width, bottom / height}}};
    AddQuad(layer_, layerContent_, SurfaceWidth, SurfaceHeight, -1,
            static_cast<SDL_BlendMode>(premultipliedMode_), quad);
}

void TSdlKit::OnImageChanged(std::uint32_t imageId) {
    if (!renderer_) return;
    batch_.Flush(renderer_);
    atlas_.DropImage(imageId);
    if (imageId >= uploaded_.size()) return;
    for (const TUploaded& u : uploaded_[imageId])
        if (u.Texture && frameList_.Uses(u.Texture)) DrawPendingFrame();
    for (TUploaded& u : uploaded_[imageId])
        if (u.Texture) SDL_DestroyTexture(u.Texture);
    uploaded_[imageId].clear();
}

void TSdlKit::DropTextures() {
    if (renderer_) batch_.Flush(renderer_);
    frameList_.Forget();
    for (auto& perImage : uploaded_)
        for (TUploaded& u : perImage)
            if (u.Texture) SDL_DestroyTexture(u.Texture);
    uploaded_.clear();
    atlas_.Clear();
    textCache_.Clear();
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    layerKey_.clear();
}

}  // namespace vorn
