/*
 * Code that draws through a TKit gets this kit instead, and the test then reads back what was
 * asked of it. Strings go into Strings, outlines and fills into Areas, smoothing switches into
 * SmoothingCalls; each list keeps the order of its calls, but the order between two lists is not
 * kept. SetSmoothing also leaves a state that DrawString copies into its entry, so a switch
 * affects later strings and not earlier ones. The measuring methods read the scale and spacing of
 * Font() at the moment of the call. The lists are never emptied here, so a test that wants one
 * step alone clears them first.
 */
#pragma once
// A kit that draws nothing and remembers the text calls, for tests of the text output.
// Its font measures lower-case ASCII letters 10 pixels wide and every other character 13, and
// a text with any non-ASCII character is 20 pixels tall instead of 16 (an empty one 0), so a test
// can tell which form of a text was measured.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace vorn::testing {

// One DrawString call. DrawString fills it by position in braces, so the order of the fields must
// match the order there.
struct TDrawnString {
    std::string Text;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    TColour Colour = 0;
    TEffect Effect = EffectNone;
    bool Smoothing = false;  // the device's smoothing while the text was drawn
    // Compares every field, Smoothing included, so an expected entry must also state whether
    // smoothing was on.
    friend bool operator==(const TDrawnString&, const TDrawnString&) = default;
};

// Time stands still at 0, so nothing drawn can depend on when the test runs; code that waits for
// this clock to advance would wait forever.
class TFixedClock : public TClock {
  public:
    std::uint32_t GetTickCount() const override { return 0; }
    std::uint64_t MicroSeconds() const override { return 0; }
};

class TRecordingKit : public TKit {
  public:
    std::vector<TDrawnString> Strings;
    // Every switch in order, also one that sets the value already in force, so a test can count
    // redundant calls.
    std::vector<bool> SmoothingCalls;

    void DrawString(std::string_view text, std::int32_t x, std::int32_t y, TColour colour,
                    TEffect effect) override {
        // The text is copied because a string_view may point to a buffer that is gone by the time
        // the test looks.
        Strings.push_back({std::string(text), x, y, colour, effect, smoothing_});
    }
    // Adds up the characters of UTF-8 text one by one. At scale 256 and spacing 0, "aB" is 10 + 13
    // = 23 wide; an empty text is 0.
    std::int32_t StringWidth(std::string_view text) const override {
        std::int32_t width = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            // UTF-8 bytes of the form 10xxxxxx follow a lead byte that has already been counted. A
            // two-byte letter such as C4 8D thus counts once, as 13, through its lead byte.
            if ((byte & 0xC0) == 0x80) continue;  // continuation byte of the same character
            const std::int32_t glyph = (byte >= 'a' && byte <= 'z') ? 10 : 13;
            // The division rounds down for each character, not for the sum: at scale 224 a
            // lower-case letter is 10 * 224 / 256 = 8, so ten of them are 80 and not 87. The
            // spacing is not scaled and is added after the last character too.
            width += glyph * Font().Scale / 256 + Font().Spacing;
        }
        return width;
    }
    // The height does not depend on the length: at scale 224 an ASCII text is 16 * 224 / 256 = 14
    // tall and one with an accented letter 20 * 224 / 256 = 17, rounded down.
    std::int32_t StringHeight(std::string_view text) const override {
        if (text.empty()) return 0;
        bool tall = false;
        // Lead and continuation bytes alike are 0x80 or above in UTF-8, so one such byte anywhere
        // makes the whole text tall. The cast matters where char is signed, since those bytes
        // would be negative there.
        for (char c : text) tall = tall || static_cast<unsigned char>(c) >= 0x80;
        return (tall ? 20 : 16) * Font().Scale / 256;
    }
    void SetSmoothing(bool on) override {
        smoothing_ = on;
        SmoothingCalls.push_back(on);
    }
    bool Smoothing() const override { return smoothing_; }

    // Outlines and fills, one readable line each: "frame x y w h colour effect", colour in hex.
    std::vector<std::string> Areas;
    void DrawFrame(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   TColour colour, TEffect effect) override {
        Areas.push_back(AreaLine("frame", x, y, width, height, colour, effect));
    }
    void FillArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  TColour colour, TEffect effect) override {
        Areas.push_back(AreaLine("fill", x, y, width, height, colour, effect));
    }
    // Builds the line that Areas stores; being static and public, it can also build the expected
    // line in a test. A "fill" at 1, 2 of size 3 x 4 with colour 0x80FF0000 and an effect of value
    // 4 becomes "fill 1 2 3 4 80FF0000 4".
    static std::string AreaLine(const char* what, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, TColour colour,
                                TEffect effect) {
        // Eight hex digits and the closing zero take 9 bytes, so 16 are enough for a 32-bit
        // colour.
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(colour));
        return std::string(what) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
               std::to_string(width) + " " + std::to_string(height) + " " + hex + " " +
               std::to_string(static_cast<int>(effect));
    }
    const TClock& Clock() const override { return clock_; }

    // Everything else does nothing.
    std::int32_t StartDevice() override { return {}; }
    std::int32_t OpenDevice() override { return {}; }
    void StopDevice() override {}
    std::string LastError() const override { return {}; }
    void SetFullscreen(bool) override {}
    bool Fullscreen() const override { return {}; }
    void RaiseWindow() override {}
    void ShowMessageBox(std::string_view, std::string_view, bool) override {}
    bool PumpEvents() override { return {}; }
    void RequestQuit() override {}
    void BeginFrame() override {}
    void EndFrame() override {}
    void PresentFrame() override {}
    Result<void> SaveFrame(const std::string&) override { return {}; }
    void ClearScreen(TColour) override {}
    void SetClip(const TRect&) override {}
    void ResetClip() override {}
    void DrawLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, TColour, TColour,
                  TEffect) override {}
    // Leaves no entry in Areas, unlike FillArea, so a test cannot see a fill made this way.
    void FillRect(const TRect&, TColour, TEffect) override {}
    void DrawImage(TKitImage, std::int32_t, std::int32_t, std::int32_t, TEffect) override {}
    void DrawImageScaled(TKitImage, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                         TEffect) override {}
    void DrawImageTinted(TKitImage, std::int32_t, std::int32_t, TColour, std::int32_t,
                         TEffect) override {}
    void DrawImageScaledTinted(TKitImage, std::int32_t, std::int32_t, std::int32_t, TColour,
                               std::int32_t, TEffect) override {}
    void DrawImageRotated(TKitImage, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                          std::int32_t, TEffect) override {}
    Result<void> LoadFont(const std::string&, const std::string&) override { return {}; }
    TKitImage ImageAt(TImageList, std::int32_t) const override { return {}; }
    std::int32_t ImageCount(TImageList) const override { return {}; }
    TKitImage ImageNamed(TImageList, std::string_view) const override { return {}; }
    Result<void> LoadImages(TImageList, const std::string&) override { return {}; }
    void AddImages(TImageList, std::vector<TArchiveImage>) override {}
    void ClearImages(TImageList) override {}
    TKitImage NewImage() override { return {}; }
    void FreeImage(TKitImage) override {}
    Result<void> LoadImageRecord(TKitImage, const std::string&, const std::string&) override {
        return {};
    }
    Result<void> LoadBitmapFile(TKitImage, const std::string&, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t) override {
        return {};
    }
    void SetImagePixels(TKitImage, const TArchiveImage&) override {}
    void TakeImagePixels(TKitImage, TArchiveImage) override {}
    std::int32_t PatternWidth(TKitImage) const override { return {}; }
    std::int32_t PatternHeight(TKitImage) const override { return {}; }
    std::int32_t PatternCount(TKitImage) const override { return {}; }
    std::int32_t TextureCount(TKitImage) const override { return {}; }
    TColour PixelAt(TKitImage, std::int32_t, std::int32_t, std::int32_t) const override {
        return {};
    }
    void SetPixelAlpha(TKitImage, std::int32_t, std::int32_t, std::uint8_t, std::int32_t) override {
    }
    void ReleaseImage(TKitImage) override {}
    std::int32_t StartInput() override { return {}; }
    void StopInput() override {}
    std::int32_t PollInput() override { return {}; }
    bool KeyDown(std::int32_t) const override { return {}; }
    bool KeyPressed(std::int32_t) const override { return {}; }
    bool KeyReleased(std::int32_t) const override { return {}; }
    bool MouseButtonDown(std::int32_t) const override { return {}; }
    bool MouseButtonUp(std::int32_t) const override { return {}; }
    std::int32_t MouseDeltaX() const override { return {}; }
    std::int32_t MouseDeltaY() const override { return {}; }
    std::int32_t MouseX() const override { return {}; }
    std::int32_t MouseY() const override { return {}; }
    void ShowSystemPointer(bool) override {}
    void WarpPointer(std::int32_t, std::int32_t) override {}
    void StartTextEntry() override {}
    void StopTextEntry() override {}
    std::string TakeTypedText() override { return {}; }

  private:
    // Text drawn before the first SetSmoothing is recorded as not smoothed.
    bool smoothing_ = false;
    TFixedClock clock_;
};

}  // namespace vorn::testing
