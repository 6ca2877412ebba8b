/*
 * Spells whole numbers, durations and step counts as words in English or Czech. Text pieces hold
 * both languages with a bar between them, and PickField selects one by the language state. TWords
 * assembles the parts with generous spaces and Tidy collapses them at the end, so pieces can carry
 * their own spaces without care for their neighbours. Values of zero or less give no number words.
 */
#include "sound/number_words.h"

#include <array>
#include <string_view>

#include "platform/text_encoding.h"
#include "platform/text_fields.h"

namespace vorn {

namespace {

// Indexed by value up to 19, since the words to nineteen are not composed. The empty entry 0 lets
// a round number such as 300 end without a unit word.
constexpr std::array<std::string_view, 20> kUnits = {"",
                                                     "one|jedna",
                                                     "two|dva",
                                                     "three|tři",
                                                     "four|čtyři",
                                                     "five|pět",
                                                     "six|šest",
                                                     "seven|sedm",
                                                     "eight|osm",
                                                     "nine|devět",
                                                     "ten|deset",
                                                     "eleven|jedenáct",
                                                     "twelve|dvanáct",
                                                     "thirteen|třináct",
                                                     "fourteen|čtrnáct",
                                                     "fifteen|patnáct",
                                                     "sixteen|šestnáct",
                                                     "seventeen|sedmnáct",
                                                     "eighteen|osmnáct",
                                                     "nineteen|devatenáct"};

// Indexed by the tens digit; 0 and 1 are unused.
constexpr std::array<std::string_view, 10> kTens = {"",
                                                    "",
                                                    "twenty|dvacet",
                                                    "thirty|třicet",
                                                    "forty|čtyřicet",
                                                    "fifty|padesát",
                                                    "sixty|šedesát",
                                                    "seventy|sedmdesát",
                                                    "eighty|osmdesát",
                                                    "ninety|devadesát"};

// The word for one unit, for two, for three and four, and for five and more.
struct TUnitPieces {
    std::string_view One;
    std::string_view Two;
    std::string_view Few;
    std::string_view Many;
};

// One and Two contain the number word in the form the noun needs, "jednu" and "dvě" where kUnits
// has "jedna" and "dva". Few and Many hold the noun alone, and Count puts the number in front.
constexpr TUnitPieces kHours = {" one hour | jednu hodinu ", " two hours | dvě hodiny ",
                                " hours | hodiny ", " hours | hodin "};
constexpr TUnitPieces kMinutes = {" one minute | jednu minutu ", " two minutes | dvě minuty ",
                                  " minutes | minuty ", " minutes | minut "};
constexpr TUnitPieces kSeconds = {" one second | jednu sekundu ", " two seconds |dvě sekundy ",
                                  " seconds | sekundy ", " seconds | sekund "};

std::string Trimmed(const std::string& text) {
    return std::string(TrimText(text));
}

// Doubled spaces become single ones, then the ends are trimmed.
std::string Tidy(std::string text) {
    // The search resumes at the same place after each erase, so a run of three spaces also shrinks
    // to one.
    for (size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) {
        text.erase(at, 1);
    }
    return Trimmed(text);
}

class TWords {
  public:
    explicit TWords(const TLanguageState& language) : language_(language) {}
    std::string Pick(std::string_view piece) const {
        return PickField(piece, '|', language_.Language);
    }

    // 21105 splits into 21 thousands, spelled by a call to itself, one hundred and five:
    // "twenty-one thousand, one hundred and five". The recursion ends because each inner call gets
    // n / 1000.
    std::string Number(std::int32_t n) const {
        if (n <= 0) return {};
        std::string r;
        const std::int32_t thousands = n / 1000;
        if (thousands == 1) {
            r += Pick(" one thousand | tisíc ");
        } else if (thousands >= 2 && thousands <= 4) {
            r += Number(thousands) + Pick(" thousand | tisíce ");
        } else if (thousands >= 5) {
            r += Number(thousands) + Pick(" thousand | tisíc ");
        }
        if (thousands > 0 && n % 1000 > 0) r = Trimmed(r) + Pick(",| ");

        // Czech has its own forms here: "dvě stě" for 200, "sta" after three and four, "set" from
        // five on; English reads the same throughout.
        const std::int32_t hundreds = (n % 1000) / 100;
        if (hundreds == 1) {
            r += Pick(" one hundred | sto ");
        } else if (hundreds == 2) {
            r += Pick(" two hundred | dvě stě ");
        } else if (hundreds == 3 || hundreds == 4) {
            r += " " + Pick(kUnits[static_cast<size_t>(hundreds)]) + Pick(" hundred | sta ");
        } else if (hundreds >= 5) {
            r += " " + Pick(kUnits[static_cast<size_t>(hundreds)]) + Pick(" hundred | set ");
        }
        // Tested on n div 100, so 1005 reads "one thousand, and five".
        if (n / 100 > 0 && n % 100 > 0) r = Trimmed(r) + Pick(" and | ");

        const std::int32_t tens = (n % 100) / 10;
        const std::int32_t units = n % 10;
        if (tens == 0) {
            r += Pick(kUnits[static_cast<size_t>(units)]);
        } else if (tens == 1) {
            // 10 to 19 are single words, so both digits together index kUnits: 14 gives
            // "fourteen".
            r += Pick(kUnits[static_cast<size_t>(n % 100)]);
        } else {
            r += Pick(kTens[static_cast<size_t>(tens)]);
            if (units > 0) r += Pick("-| ") + Pick(kUnits[static_cast<size_t>(units)]);
        }
        return Tidy(r);
    }

    std::string Count(std::int32_t n, const TUnitPieces& pieces) const {
        if (n == 1) return Pick(pieces.One);
        if (n == 2) return Pick(pieces.Two);
        if (n == 3 || n == 4) return Number(n) + Pick(pieces.Few);
        if (n >= 5) return Number(n) + Pick(pieces.Many);
        // Zero adds nothing, so a duration names only the units it has.
        return {};
    }

  private:
    // Held by reference, so the language state must outlive this object.
    const TLanguageState& language_;
};

}  // namespace

std::string NumberToWords(std::int32_t n, const TLanguageState& language) {
    return TWords(language).Number(n);
}

std::string DurationToWords(std::int32_t seconds, const TLanguageState& language) {
    if (seconds <= 0) return {};
    const TWords words(language);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which gives "one hour, two minutes and
    // five seconds"; 3605 gives "one hour and five seconds".
    const std::int32_t hours = seconds / 3600;
    std::string r = words.Count(hours, kHours);
    const std::int32_t minutes = (seconds % 3600) / 60;
    if (hours > 0 && minutes > 0) r = Trimmed(r) + ", ";
    r += words.Count(minutes, kMinutes);
    const std::int32_t rest = seconds % 60;
    // The joining word needs something on both sides: 5 alone stays "five seconds".
    if (!r.empty() && rest > 0) r += words.Pick(" and | a ");
    r += words.Count(rest, kSeconds);
    return Tidy(r);
}

std::string StepsToWords(std::int32_t n, const TLanguageState& language) {
    // The space before the noun comes from the piece itself: 12 gives "twelve steps".
    return NumberToWords(n, language) + TWords(language).Pick(" steps| kroků");
}

}  // namespace vorn
