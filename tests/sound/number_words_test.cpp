/*
 * Checks how counts, durations and step totals are turned into English and Czech words. Each test
 * walks a table that pairs one number with its text in both languages and calls the same function
 * once per language state. The expected strings fix the exact wording, including commas, joining
 * words and the forms of the Czech units, so a change in any of them shows up here.
 */
#include "sound/number_words.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

const TLanguageState kEnglish{LanguageEnglish};
const TLanguageState kCzech{LanguageCzech};

// One number with its expected text in both languages; the number also labels a failure.
struct Case {
    std::int32_t input;
    const char* english;
    const char* czech;
};

// Zero and negative numbers give no words at all. English sets a comma after a thousands part and
// puts "and" before what is left below one hundred, even with no hundreds in between: 1005 is "one
// thousand, and five". Czech uses neither.
TEST(NumberToWordsTest, CountsInBothLanguages) {
    const Case cases[] = {
        {0, "", ""},
        {7, "seven", "sedm"},
        {12, "twelve", "dvanáct"},
        {15, "fifteen", "patnáct"},
        {19, "nineteen", "devatenáct"},
        {40, "forty", "čtyřicet"},
        {42, "forty-two", "čtyřicet dva"},
        {100, "one hundred", "sto"},
        {110, "one hundred and ten", "sto deset"},
        {203, "two hundred and three", "dvě stě tři"},
        {340, "three hundred and forty", "tři sta čtyřicet"},
        {999, "nine hundred and ninety-nine", "devět set devadesát devět"},
        {1000, "one thousand", "tisíc"},
        {1005, "one thousand, and five", "tisíc pět"},
        {1010, "one thousand, and ten", "tisíc deset"},
        {1100, "one thousand, one hundred", "tisíc sto"},
        {1234, "one thousand, two hundred and thirty-four", "tisíc dvě stě třicet čtyři"},
        {2000, "two thousand", "dva tisíce"},
        {2005, "two thousand, and five", "dva tisíce pět"},
        {3000, "three thousand", "tři tisíce"},
        {5300, "five thousand, three hundred", "pět tisíc tři sta"},
        {21000, "twenty-one thousand", "dvacet jedna tisíc"},
        {100000, "one hundred thousand", "sto tisíc"},
        {1000000, "one thousand thousand", "tisíc tisíc"},
        {-5, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberToWords(c.input, kEnglish), c.english) << c.input;
        EXPECT_EQ(NumberToWords(c.input, kCzech), c.czech) << c.input;
    }
    // The largest count still reads as words, without doubled or trailing spaces.
    const std::string largest = NumberToWords(2147483647, kEnglish);
    // Nothing larger than a thousand has a name here. The number splits into 2, 147, 483 and 647,
    // and each group but the last is followed by "thousand".
    EXPECT_EQ(largest,
              "two thousand, one hundred and forty-seven thousand, four hundred and "
              "eighty-three thousand, six hundred and forty-seven");
}

// Parts that are zero are left out, the last two are joined by "and" or "a", and a comma stands
// before that. The Czech unit has one form for 1, another for 2 to 4 and a third from 5 on; 22
// minutes takes the third. The long row is 5 * 3600 + 21 * 60 + 45 seconds.
TEST(DurationToWordsTest, HoursMinutesAndSecondsWithTheirForms) {
    const Case cases[] = {
        {0, "", ""},
        {1, "one second", "jednu sekundu"},
        {2, "two seconds", "dvě sekundy"},
        {3, "three seconds", "tři sekundy"},
        {59, "fifty-nine seconds", "padesát devět sekund"},
        {61, "one minute and one second", "jednu minutu a jednu sekundu"},
        {240, "four minutes", "čtyři minuty"},
        {300, "five minutes", "pět minut"},
        {1320, "twenty-two minutes", "dvacet dva minut"},
        {3600, "one hour", "jednu hodinu"},
        {3602, "one hour and two seconds", "jednu hodinu a dvě sekundy"},
        {3661, "one hour, one minute and one second", "jednu hodinu, jednu minutu a jednu sekundu"},
        {7322, "two hours, two minutes and two seconds", "dvě hodiny, dvě minuty a dvě sekundy"},
        {10800, "three hours", "tři hodiny"},
        {18000 + 1260 + 45, "five hours, twenty-one minutes and forty-five seconds",
         "pět hodin, dvacet jedna minut a čtyřicet pět sekund"},
        {-1, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DurationToWords(c.input, kEnglish), c.english) << c.input;
        EXPECT_EQ(DurationToWords(c.input, kCzech), c.czech) << c.input;
    }
}

// The step word is appended as it is, with its leading space. Zero has no words of its own, so
// only " steps" remains, and 1 does not change the form.
TEST(StepsToWordsTest, AlwaysEndsWithTheStepWord) {
    const Case cases[] = {
        {0, " steps", " kroků"},
        {1, "one steps", "jedna kroků"},
        {1234, "one thousand, two hundred and thirty-four steps",
         "tisíc dvě stě třicet čtyři kroků"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepsToWords(c.input, kEnglish), c.english) << c.input;
        EXPECT_EQ(StepsToWords(c.input, kCzech), c.czech) << c.input;
    }
}

}  // namespace
}  // namespace vorn
