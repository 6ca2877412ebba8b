// What the SDL kit and the headless kit share: images and their textures kept in memory, the
// three image lists, the bitmap font and its text layout, the effect rules, input snapshots
// and the optional record of every drawing call. A backend only turns the resolved calls
// (fill, line, textured blit) into pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_state.h"
#include "platform/kit.h"

namespace vorn {

// One texture of an image: pixels in memory (the source of truth for PixelAt) and a version
// that changes whenever they do, so a backend knows when to upload again.
struct TKitTexture {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint32_t> Pixels;
    std::uint64_t Version = 0;
};

// Where a pattern lies: texture index and top-left corner in it.
struct TKitPattern {
    std::int32_t Texture = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

struct TKitImageData {
    bool Alive = false;
    std::string Name;
    std::int32_t PatternWidth = 0;
    std::int32_t PatternHeight = 0;
    std::vector<TKitTexture> Textures;
    std::vector<TKitPattern> Patterns;
};

// The blending a backend applies, after the effect rules are resolved.
enum class TBlend : std::uint8_t { None, Blend, Add, Darken };

// Source pixels are multiplied by (Red, Green, Blue)/255 and their alpha by Alpha/255.
struct TDrawMode {
    TBlend Blend = TBlend::Blend;
    std::uint8_t Red = 255;
    std::uint8_t Green = 255;
    std::uint8_t Blue = 255;
    std::uint8_t Alpha = 255;
};

// The effect rules: how an image call, a text or a fill/line blends.
TDrawMode ImageDrawMode(TEffect effect, TColour tint);
TDrawMode TextDrawMode(TEffect effect, TColour colour);
TDrawMode ShapeDrawMode(TEffect effect, TColour colour);

// A textured blit: the source rectangle of a texture onto a destination rectangle (floating
// logical pixels), turned by AngleDegrees clockwise around the destination's centre.
struct TBlit {
    std::uint32_t ImageId = 0;
    std::int32_t TextureIndex = 0;
    const TKitTexture* Texture = nullptr;
    std::int32_t SourceX = 0;
    std::int32_t SourceY = 0;
    std::int32_t SourceWidth = 0;
    std::int32_t SourceHeight = 0;
    float DestX = 0;
    float DestY = 0;
    float DestWidth = 0;
    float DestHeight = 0;
    double AngleDegrees = 0;
    TDrawMode Mode;
    bool Smooth = false;
};

// A text ready to draw: the call as the game made it and the glyph blits it resolves to.
struct TStringDraw {
    std::string_view Text;
    TColour Colour = 0;
    TEffect Effect = EffectBlend;
    TFontSettings Font;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    const std::vector<TBlit>& Glyphs;
};

// One colour tag or glyph placement of a laid-out text.
struct TGlyphPlace {
    std::int32_t Glyph = -1;  // index into the font's glyphs
    std::int32_t X = 0;       // pen position, relative to the text's x, before scaling offsets
    TColour Colour = 0;
};

class TKitCommon : public TKit {
  public:
    TKitCommon();

    // Every drawing call is appended as one readable line while recording is on.
    void SetRecording(bool on) { recording_ = on; }
    bool Recording() const { return recording_; }
    const std::vector<std::string>& Recorded() const { return recorded_; }
    void ClearRecorded() { recorded_.clear(); }

    // --- frame and drawing (recorded, then handed to the backend) ---
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void ClearScreen(TColour colour) override;
    void SetClip(const TRect& rect) override;
    void ResetClip() override;
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                  TColour colour1, TColour colour2, TEffect effect) override;
    void DrawFrame(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   TColour colour, TEffect effect) override;
    void FillArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  TColour colour, TEffect effect) override;
    void FillRect(const TRect& rect, TColour colour, TEffect effect) override;
    void DrawImage(TKitImage image, std::int32_t x, std::int32_t y, std::int32_t pattern,
                   TEffect effect) override;
    void DrawImageScaled(TKitImage image, std::int32_t x, std::int32_t y, std::int32_t scale,
                         std::int32_t pattern, TEffect effect) override;
    void DrawImageTinted(TKitImage image, std::int32_t x, std::int32_t y, TColour colour,
                         std::int32_t pattern, TEffect effect) override;
    void DrawImageScaledTinted(TKitImage image, std::int32_t x, std::int32_t y, std::int32_t scale,
                               TColour colour, std::int32_t pattern, TEffect effect) override;
    void DrawImageRotated(TKitImage image, std::int32_t x, std::int32_t y, std::int32_t angle,
                          std::int32_t scale, std::int32_t pattern, TEffect effect) override;
    void SetSmoothing(bool on) override;
    bool Smoothing() const override { return smoothing_; }

    // --- font ---
    Result<void> LoadFont(const std::string& archivePath, const std::string& recordName) override;
    void SetFont(const TArchiveFont& font);
    void DrawString(std::string_view text, std::int32_t x, std::int32_t y, TColour colour,
                    TEffect effect) override;
    std::int32_t StringWidth(std::string_view text) const override;
    std::int32_t StringHeight(std::string_view text) const override;

    // --- lists and images ---
    TKitImage ImageAt(TImageList list, std::int32_t index) const override;
    std::int32_t ImageCount(TImageList list) const override;
    TKitImage ImageNamed(TImageList list, std::string_view name) const override;
    Result<void> LoadImages(TImageList list, const std::string& archivePath) override;
    void AddImages(TImageList list, std::vector<TArchiveImage> records) override;
    void ClearImages(TImageList list) override;
    TKitImage NewImage() override;
    void FreeImage(TKitImage image) override;
    Result<void> LoadImageRecord(TKitImage image, const std::string& archivePath,
                                 const std::string& recordName) override;
    Result<void> LoadBitmapFile(TKitImage image, const std::string& fileName,
                                std::int32_t patternWidth, std::int32_t patternHeight,
                                std::int32_t textureWidth, std::int32_t textureHeight) override;
    void SetImagePixels(TKitImage image, const TArchiveImage& pixels) override;
    void TakeImagePixels(TKitImage image, TArchiveImage pixels) override;
    std::int32_t PatternWidth(TKitImage image) const override;
    std::int32_t PatternHeight(TKitImage image) const override;
    std::int32_t PatternCount(TKitImage image) const override;
    std::int32_t TextureCount(TKitImage image) const override;
    TColour PixelAt(TKitImage image, std::int32_t x, std::int32_t y,
                    std::int32_t texture) const override;
    void SetPixelAlpha(TKitImage image, std::int32_t x, std::int32_t y, std::uint8_t alpha,
                       std::int32_t texture) override;
    void ReleaseImage(TKitImage image) override;

    // --- input ---
    std::int32_t StartInput() override;
    void StopInput() override;
    std::int32_t PollInput() override;
    bool KeyDown(std::int32_t key) const override { return input_.KeyDown(key); }
    bool KeyPressed(std::int32_t key) const override { return input_.KeyPressed(key); }
    bool KeyReleased(std::int32_t key) const override { return input_.KeyReleased(key); }
    bool MouseButtonDown(std::int32_t button) const override { return input_.ButtonDown(button); }
    bool MouseButtonUp(std::int32_t button) const override { return !input_.ButtonDown(button); }
    std::int32_t MouseDeltaX() const override { return input_.DeltaX(); }
    std::int32_t MouseDeltaY() const override { return input_.DeltaY(); }
    std::int32_t MouseX() const override { return input_.X(); }
    std::int32_t MouseY() const override { return input_.Y(); }
    bool PadButtonDown(TPadButton button) const override { return input_.PadButtonDown(button); }
    bool PadButtonReleased(TPadButton button) const override {
        return input_.PadButtonReleased(button);
    }
    std::int32_t PadStickX() const override { return input_.PadStickX(); }
    std::int32_t PadStickY() const override { return input_.PadStickY(); }
    std::string PadButtonName(TPadButton button) const override {
        return input_.PadButtonName(button);
    }
    bool KeyFromPad(std::int32_t key) const override { return input_.KeyFromPad(key); }

    // A name for an image in recorded lines: its record name, or "#id".
    std::string ImageLabel(TKitImage image) const;
    // The text laid out glyph by glyph (tags resolved), as DrawString places it.
    std::vector<TGlyphPlace> LayoutText(std::string_view text, TColour colour) const;

  protected:
    // Backend hooks.
    virtual void DoBeginFrame() {}
    virtual void DoEndFrame() {}
    virtual void DoPresentFrame() {}
    virtual void DoClear(TColour colour) = 0;
    // The clip rectangle, already intersected with the surface (may be empty).
    virtual void DoClip(const TRect& rect) = 0;
    virtual void DoFill(const TRect& rect, const TDrawMode& mode) = 0;
    virtual void DoLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        TColour colour1, TColour colour2, TBlend blend) = 0;
    virtual void DoBlit(const TBlit& blit) = 0;
    // A whole text; by default its glyphs one by one.
    virtual void DoString(const TStringDraw& text) {
        for (const TBlit& glyph : text.Glyphs) DoBlit(glyph);
    }
    // An image's textures changed or went away; a backend drops what it uploaded.
    virtual void OnImageChanged(std::uint32_t /*imageId*/) {}

    const TKitImageData* Data(TKitImage image) const;
    TKitImageData* Data(TKitImage image);
    TInputState input_;
    bool inputStarted_ = false;

  private:
    void Record(std::string line);
    void Blit(TKitImage image, float x, float y, std::int32_t scale, std::int32_t pattern,
              double angleDegrees, bool centred, const TDrawMode& mode);
    // A sheet taken over as the image's one texture, its pixels moved rather than copied.
    void TakeSheet(TKitImageData& data, TArchiveImage&& sheet);
    void StoreSheet(TKitImageData& data, const std::string& name, std::int32_t patternWidth,
                    std::int32_t patternHeight, std::int32_t patternCount, std::int32_t width,
                    std::int32_t height, const std::vector<std::uint32_t>& pixels,
                    std::int32_t textureWidth, std::int32_t textureHeight);
    void Changed(std::uint32_t id, TKitImageData& data);
    void ShapeFill(const TRect& rect, TColour colour, TEffect effect);

    std::vector<TKitImageData> images_;  // index = id; 0 unused
    std::vector<std::uint32_t> freeIds_;
    std::vector<TKitImage> lists_[ImageListCount];
    bool smoothing_ = false;
    bool recording_ = false;
    std::vector<std::string> recorded_;
    std::uint64_t nextVersion_ = 1;

    // The font: glyph metrics plus one atlas image holding every glyph bitmap.
    TArchiveFont font_glyphs_;
    std::vector<TKitPattern> glyphPlaces_;  // atlas position of each glyph
    std::int32_t asciiGlyph_[128];
    TKitImage fontAtlas_;
    std::int32_t FindGlyph(char32_t code) const;
};

}  // namespace vorn
