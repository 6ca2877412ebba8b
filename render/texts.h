#pragma once
// Bilingual texts and their output through the bitmap font.
//
// Every text the player sees holds both languages in one string, English first: "Quit|Konec".
// The field for the current language is picked at the moment of drawing.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kit.h"
#include "platform/text_fields.h"
#include "rooms/language.h"

namespace vorn {

// The part of a bilingual text for the current language.
std::string PickLanguage(std::string_view text, const TLanguageState& language);

// Alignment of a text around its point: AlignFar puts the right (bottom) edge on the point,
// AlignCentre the centre; any other value puts the left (top) edge there.
constexpr std::int32_t AlignNear = 1;
constexpr std::int32_t AlignFar = 2;
constexpr std::int32_t AlignCentre = 3;

// Draws a bilingual text in capitals, aligned around (x, y), with smooth glyphs. The device's
// smoothing is left as it was found.
void MufferawOut(TKit& kit, const TLanguageState& language, std::string_view text, std::int32_t x,
                 std::int32_t y, TColour colour, std::int32_t horizontal, std::int32_t vertical);

// The same without touching the smoothing, where glyphs must stay crisp.
void MufferawOutSharp(TKit& kit, const TLanguageState& language, std::string_view text,
                      std::int32_t x, std::int32_t y, TColour colour, std::int32_t horizontal,
                      std::int32_t vertical);

// Subtitle colours of a dialog speaker (1..10; any other number gets the interface grey).
TColour SpeakerTextColour(std::int32_t speaker);
TColour SpeakerShadowColour(std::int32_t speaker);

// The usual colour of interface texts.
constexpr TColour InterfaceGrey = MakeColour(96, 96, 96);

}  // namespace vorn
