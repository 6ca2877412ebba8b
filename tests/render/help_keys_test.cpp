// The room's help overlay names the keys in force: a key the player's keys file moved shows
// under its new name, in English and in Czech, and a connected pad's buttons by their names.
#include "render/help_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/keys_file.h"
#include "tests/render/render_rig.h"

namespace vorn {
namespace {

// Each entry is one line, English before the bar and Czech after it; a lone bar is an empty line
// in both. The arrow line and the closing line are among those the cases below expect to change
// with the keys.
const std::vector<std::string> ZobText = {
    "Zob|Zob",
    "|",
    "Zob pushes.|Zob tlačí.",
    "|",
    "Arrow keys: walk|Šipky: chůze",
    "F2 save|F2 uložit",
    "|",
    "F1 or Esc closes this help.|F1 nebo Esc tuhle nápovědu zavře."};

// Every text the overlay drew, one a line.
std::string DrawnTexts(const std::vector<std::string>& calls) {
    std::string texts;
    for (const std::string& call : calls) {
        // The prefix is 12 characters long: the name, the bracket and the quote. A call that
        // passes has at least that many, so substr(12) cannot throw.
        if (!call.starts_with("DrawString(\"")) continue;
        // The text ends at the first quote followed by a comma and a space. For the text F2 SAVE
        // that is index 19, and 19 - 12 = 7 characters are taken.
        const std::size_t end = call.find("\", ");
        texts += call.substr(12, end - 12) + "\n";
    }
    return texts;
}

// One overlay situation with the pieces of text that must and must not be drawn. The name becomes
// the test's suffix, so it has to be unique and without spaces.
struct HelpCase {
    const char* name;
    // An empty text leaves the default keys in force.
    const char* keys;  // the keys file
    bool pad;
    std::int32_t language;
    std::vector<const char*> shown;  // parts of drawn lines (the font draws capitals)
    std::vector<const char*> notShown;
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.name;
}

class RoomHelpKeys : public ::testing::TestWithParam<HelpCase> {};

// Sets up a room with a single ant and the overlay already on, draws one frame and searches the
// texts it drew.
TEST_P(RoomHelpKeys, TheOverlayNamesTheKeysInForce) {
    const HelpCase& c = GetParam();
    test::RenderRig rig(10, 8, "Test", {Hero::Zob});
    rig.game.room.CurrentAnt = 0;
    rig.game.presentation.NumberedTexts[HeroNumber(Hero::Zob)] = ZobText;
    rig.game.screen.RoomHelpShown = true;
    rig.game.language.Language = c.language;
    const KeysFileResult keys = ReadKeysText(c.keys);
    // Problems[0] is read only when the check fails, and then the list has at least one entry.
    ASSERT_TRUE(keys.Problems.empty()) << keys.Problems[0].Text;
    rig.game.input = keys.Map;
    if (c.pad) {
        // Buttons not named below keep an empty string.
        std::array<std::string, PadButtonCount> names;
        names[static_cast<std::size_t>(TPadButton::A)] = "Cross";
        names[static_cast<std::size_t>(TPadButton::B)] = "Circle";
        names[static_cast<std::size_t>(TPadButton::Start)] = "Start";
        names[static_cast<std::size_t>(TPadButton::RightStick)] = "Right stick";
        // The names are set before the poll, and the poll comes before the frame that is to show
        // them.
        rig.kit.Input().SetPadButtonNames(names);
        rig.kit.PollInput();
    }
    // The drawn lines are joined by newlines, so a part can match only within a single line.
    const std::string drawn = DrawnTexts(rig.Frame());
    for (const char* part : c.shown)
        EXPECT_NE(drawn.find(part), std::string::npos) << part << "\n" << drawn;
    for (const char* part : c.notShown)
        EXPECT_EQ(drawn.find(part), std::string::npos) << part << "\n" << drawn;
}

// With default keys and no pad the hero's own arrow line stays and no STEPS line appears. In the
// undo case the step keys are not moved, yet the Czech arrow line must be gone; a pad with default
// keys replaces the arrow line too. A moved Undo leaves Ctrl+Z in place as the second choice.
INSTANTIATE_TEST_SUITE_P(
    Keys, RoomHelpKeys,
    ::testing::Values(HelpCase{"DefaultsShowTheHerosOwnText",
                               "",
                               false,
                               LanguageEnglish,
                               {"ZOB PUSHES.", "ARROW KEYS: WALK", "F1 OR ESC CLOSES THIS HELP."},
                               {"STEPS UP"}},
                      HelpCase{"RemappedStepsInEnglish",
                               "Up = W\nLeft = A\nDown = S\nRight = D\n",
                               false,
                               LanguageEnglish,
                               {"ZOB PUSHES.", "STEPS UP, LEFT, DOWN, RIGHT: W, A, S, D", "F2 SAVE",
                                "CLICK A SQUARE: ZOB WALKS THERE"},
                               {"ARROW KEYS"}},
                      HelpCase{"RemappedUndoInCzech",
                               "Undo = U\nModifier = CapsLock\n",
                               false,
                               LanguageCzech,
                               {"U NEBO CTRL+Z: VRÁTIT POSLEDNÍ KROK", "CAPSLOCK+U NEBO CTRL+Y",
                                "CAPSLOCK+TAB: PŘEDCHOZÍ"},
                               {"ŠIPKY"}},
                      HelpCase{"RemappedHelpInTheClosingLine",
                               "Help = J\n",
                               false,
                               LanguageEnglish,
                               {"J OR ESC CLOSES THIS HELP."},
                               {"F1 OR ESC"}},
                      HelpCase{"APadsButtonsByTheirNames",
                               "",
                               true,
                               LanguageEnglish,
                               {"CROSS HELD: SPACE", "CIRCLE OR START BACK", "RIGHT STICK A HINT",
                                "STEPS UP, LEFT, DOWN, RIGHT: UP, LEFT, DOWN, RIGHT"},
                               {"ARROW KEYS"}},
                      HelpCase{
                          "APadInCzech", "", true, LanguageCzech, {"CROSS DRŽENÉ: MEZERNÍK"}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The map's legend names keys inside its sentences: each moved key is named by its new name,
// whole words only (F1 moved leaves F11 alone), the rest of the text as it was.
TEST(MapLegendKeys, TheLegendNamesTheKeysInForce) {
    // Both languages sit in one string split by a bar, and keys must be renamed on both sides of
    // it.
    const std::vector<std::string> legend = {
        "In a room the arrow keys move your ant,|V místnosti pohybuješ mravencem šipkami,",
        "Each hero has rules of his own: F1 shows them.|Každý hrdina má svá pravidla: ukáže je F1.",
        "F11 replays your best solution, Esc leaves.|F11 přehraje nejlepší řešení, Esc odejde."};
    struct Case {
        const char* keys;
        std::vector<std::string> expected;
    };
    // Moved step keys turn the arrow phrase into a list in the order up, left, down, right: W, A,
    // S, D. Lines that name no moved key must come back unchanged, as legend[0] and legend[2] do
    // when only Help moves.
    const Case cases[] = {
        {"", legend},
        {"Help = J\n",
         {legend[0],
          "Each hero has rules of his own: J shows them.|Každý hrdina má svá pravidla: ukáže je J.",
          legend[2]}},
        {"Back = Q\nReplayBest = R\nUp = W\nLeft = A\nDown = S\nRight = D\n",
         {"In a room the keys W, A, S, D move your ant,|V místnosti pohybuješ mravencem "
          "klávesami W, A, S, D,",
          legend[1],
          "R replays your best solution, Q leaves.|R přehraje nejlepší řešení, Q odejde."}},
    };
    for (const Case& c : cases) {
        const KeysFileResult keys = ReadKeysText(c.keys);
        ASSERT_TRUE(keys.Problems.empty()) << keys.Problems[0].Text;
        // A mismatch does not end the loop, so the keys text in the message tells which case
        // failed.
        EXPECT_EQ(LegendLines(legend, keys.Map), c.expected) << c.keys;
    }
}

}  // namespace
}  // namespace vorn
