#pragma once
// The language every text is shown in. It is one field of the game state, passed by reference to
// whatever picks or draws a text, so a language switch shows on the very next frame.

#include <cstdint>

namespace vorn {

constexpr std::int32_t LanguageEnglish = 1;
constexpr std::int32_t LanguageCzech = 2;

struct TLanguageState {
    // 1 English, 2 Czech; English until the settings are read.
    std::int32_t Language = LanguageEnglish;
};

}  // namespace vorn
