/*
 * Turns a bilingual string into pixels: one language's field is picked, put in capitals, measured,
 * shifted by its alignment and drawn. Both public output functions pass through the same helper,
 * DrawAligned, and differ only in whether smoothing is switched on around the call. The two
 * speaker colour functions read one table through one lookup, so a text and its shadow come from
 * the same row.
 */
#include "render/texts.h"

#include <array>

#include "platform/text_encoding.h"

namespace vorn {

std::string PickLanguage(std::string_view text, const TLanguageState& language) {
    return PickField(text, '|', language.Language);
}

namespace {

void DrawAligned(TKit& kit, const TLanguageState& language, std::string_view text, std::int32_t x,
                 std::int32_t y, TColour colour, std::int32_t horizontal, std::int32_t vertical) {
    // The string is picked and capitalised before it is measured, because the other language or
    // the small letters may have a different width. Everything below must use this copy, not the
    // raw text.
    const std::string shown = UpperCaseCzech(PickLanguage(text, language));
    if (horizontal == AlignFar) {
        x -= kit.StringWidth(shown);
    } else if (horizontal == AlignCentre) {
        // A width of 101 centred on x = 384 gives 384 - 50 = 334; integer division leaves the odd
        // pixel on the right.
        x -= kit.StringWidth(shown) / 2;
    }
    if (vertical == AlignFar) {
        y -= kit.StringHeight(shown);
    } else if (vertical == AlignCentre) {
        y -= kit.StringHeight(shown) / 2;
    }
    kit.DrawString(shown, x, y, colour, EffectBlend);
}

struct TSpeakerColours {
    TColour Text;
    TColour Shadow;
};

constexpr std::array<TSpeakerColours, 10> kSpeakerColours{{
    {MakeColour(0, 192, 0), MakeColour(0, 96, 0)},
    {MakeColour(255, 145, 130), MakeColour(127, 72, 65)},
    {MakeColour(48, 48, 48), MakeColour(240, 240, 240)},
    {MakeColour(0, 157, 255), MakeColour(0, 78, 127)},
    {MakeColour(64, 128, 0), MakeColour(32, 64, 0)},
    {MakeColour(160, 160, 160), MakeColour(80, 80, 80)},
    {MakeColour(160, 0, 160), MakeColour(80, 0, 80)},
    {MakeColour(185, 225, 247), MakeColour(92, 112, 123)},
    {MakeColour(118, 118, 153), MakeColour(59, 59, 76)},
    {MakeColour(128, 128, 128), MakeColour(0, 0, 0)},
}};

// Speakers count from 1 and rows from 0: speaker 3 reads row 2, dark text with a light shadow.
// Numbers outside the table must stop here, before the cast to an unsigned index.
TSpeakerColours ColoursOf(std::int32_t speaker) {
    if (speaker >= 1 && speaker <= static_cast<std::int32_t>(kSpeakerColours.size())) {
        return kSpeakerColours[static_cast<size_t>(speaker - 1)];
    }
    return {InterfaceGrey, InterfaceGrey};
}

}  // namespace

void MufferawOut(TKit& kit, const TLanguageState& language, std::string_view text, std::int32_t x,
                 std::int32_t y, TColour colour, std::int32_t horizontal, std::int32_t vertical) {
    const bool smoothing = kit.Smoothing();
    kit.SetSmoothing(true);
    DrawAligned(kit, language, text, x, y, colour, horizontal, vertical);
    kit.SetSmoothing(smoothing);
}

void MufferawOutSharp(TKit& kit, const TLanguageState& language, std::string_view text,
                      std::int32_t x, std::int32_t y, TColour colour, std::int32_t horizontal,
                      std::int32_t vertical) {
    DrawAligned(kit, language, text, x, y, colour, horizontal, vertical);
}

TColour SpeakerTextColour(std::int32_t speaker) {
    return ColoursOf(speaker).Text;
}

TColour SpeakerShadowColour(std::int32_t speaker) {
    return ColoursOf(speaker).Shadow;
}

}  // namespace vorn
