// Numbers and durations in words, in the current language: the farewell room tells the player
// the steps of all rooms and the time played, as text and word by word as spoken clips.
#pragma once

#include <cstdint>
#include <string>

#include "rooms/language.h"

namespace vorn {

// "one thousand, two hundred and thirty-four" / "tisíc dvě stě třicet čtyři"; 0 (and any
// negative number, which counts never are) gives the empty text.
std::string NumberToWords(std::int32_t n, const TLanguageState& language);

// "one hour, one minute and one second" / "jednu hodinu, jednu minutu a jednu sekundu"; the Czech
// forms follow the whole number (dvacet dva minut). 0 or less gives the empty text.
std::string DurationToWords(std::int32_t seconds, const TLanguageState& language);

// NumberToWords followed by " steps" / " kroků", for any count.
std::string StepsToWords(std::int32_t n, const TLanguageState& language);

}  // namespace vorn
