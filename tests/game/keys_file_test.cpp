// The player's keys file: good lines rebind, bad and conflicting lines are reported with their
// line numbers and leave the defaults.
#include "game/keys_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/key_names.h"
#include "platform/key_codes.h"
#include "shell/keys_file_reading.h"

namespace vorn {
namespace {

// Reads short keys texts with ReadKeysText and compares the whole resulting map and the reported
// problems with a table row. The expected map starts from the defaults and takes only the bindings
// the row lists, so a line that changes some other action fails too. The reported line numbers
// must match in number and order, and the first report must contain the row's text. The remaining
// tests check that KeyName and KeyCodeNamed agree, that default keys have names, and that a
// missing file leaves the defaults.
struct Binds {
    Action Act;
    std::vector<std::int32_t> Keys;
};

struct KeysFileCase {
    const char* name;
    const char* text;
    std::vector<Binds> expected;    // the keys of these actions; the rest as by default
    std::vector<int> problemLines;  // the lines reported, in order
    const char* firstProblem = "";  // a part of the first report's text
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as KeysFileCase. With it a failing row is shown by its name, not by the bytes of
// the struct.
void PrintTo(const KeysFileCase& c, std::ostream* os) {
    *os << c.name;
}

class KeysFile : public ::testing::TestWithParam<KeysFileCase> {};

TEST_P(KeysFile, BindsTheGoodLinesAndReportsTheRest) {
    const KeysFileCase& c = GetParam();
    const KeysFileResult result = ReadKeysText(c.text);
    InputMap expected;
    for (const Binds& binds : c.expected)
        expected.Keys[static_cast<std::size_t>(binds.Act)] = binds.Keys;
    for (std::size_t action = 0; action < ActionCount; ++action)
        EXPECT_EQ(result.Map.Keys[action], expected.Keys[action])
            << ActionName(static_cast<Action>(action));
    // Comparing one list of line numbers checks a missing report, an extra one and a wrong order
    // at once.
    std::vector<int> lines;
    for (const KeysFileProblem& problem : result.Problems) lines.push_back(problem.Line);
    EXPECT_EQ(lines, c.problemLines);
    // The guard keeps the index below valid. A row that expects reports and gets none has already
    // failed on the line numbers.
    if (!result.Problems.empty()) {
        EXPECT_NE(result.Problems[0].Text.find(c.firstProblem), std::string::npos)
            << result.Problems[0].Text;
    }
}

const KeysFileCase Cases[] = {
    {"Empty", "", {}, {}},
    {"CommentsAndBlanks", "# my keys\n\n   # indented\n", {}, {}},
    {"LetterStep",
     "Right = D\nLeft = a  # lower case is the same\n",
     {{Action::Right, {DIK_D}}, {Action::Left, {DIK_A}}},
     {}},
    {"NamesInAnyCase",
     "nextant = ENTER\r\nhelp = f2\r\nsave = F1\r\n",
     {{Action::NextAnt, {DIK_RETURN}}, {Action::Help, {DIK_F2}}, {Action::Save, {DIK_F1}}},
     {}},
    {"SeveralKeys",
     "Modifier = LeftShift, RightShift, CapsLock\n",
     {{Action::Modifier, {DIK_LSHIFT, DIK_RSHIFT, DIK_CAPITAL}}},
     {}},
    {"SwappedSteps",
     "Up = Down\nDown = Up\n",
     {{Action::Up, {DIK_DOWN}}, {Action::Down, {DIK_UP}}},
     {}},
    {"KeyFreedByAnEarlierLine",
     "Hold = Enter\nUp = Space\n",
     {{Action::Hold, {DIK_RETURN}}, {Action::Up, {DIK_SPACE}}},
     {}},
    {"HintMoved", "Hint = G\n", {{Action::Hint, {DIK_G}}}, {}},
    {"HintsKeyTaken", "Right = H\n", {}, {1}, "H is Hint's key by default"},
    {"NoEquals", "Right = D\nLeft A\n", {{Action::Right, {DIK_D}}}, {2}, "not \"action = key\""},
    {"UnknownAction", "Jump = Space\n", {}, {1}, "no action is called \"Jump\""},
    {"UnknownKey", "# a\nUp = Numpad99\n", {}, {2}, "no key is called \"Numpad99\""},
    {"MissingKey", "Up =\nDown = S,\n", {}, {1, 2}, "a key is missing"},
    {"VolumeKey", "Help = F6\n", {}, {1}, "volume key"},
    {"ActionTwice", "Up = W\nUp = K\n", {{Action::Up, {DIK_W}}}, {2}, "set on line 1 already"},
    {"ConflictWithADefault", "Up = Space\n", {}, {1}, "Space is Hold's key by default"},
    {"ConflictBetweenLines",
     "Up = W\nLeft = A\nDown = W\n",
     {{Action::Up, {DIK_W}}, {Action::Left, {DIK_A}}},
     {3},
     "W is Up's key on line 1"},
    // Down's line gives way to Up's and Down takes its default key back, which Left's line
    // had taken: Left gives way too.
    {"GivingWayCascades",
     "Up = W\nLeft = Down\nDown = W\n",
     {{Action::Up, {DIK_W}}},
     {2, 3},
     "Down is Down's key by default"},
    // The map's and the chooser's keys: a key may serve a room and the map at once, not two
    // actions of one screen or an action of every screen.
    {"MapAndChooserKeys",
     "CustomRooms = C\nChooserUp = W\nConfirm = Space, O\n",
     {{Action::CustomRooms, {DIK_C}},
      {Action::ChooserUp, {DIK_W}},
      {Action::Confirm, {DIK_SPACE, DIK_O}}},
     {}},
    {"ARoomKeyOnTheMap", "CreditsUp = Tab\n", {{Action::CreditsUp, {DIK_TAB}}}, {}},
    {"ConflictOnTheMap",
     "# the map\nCustomRooms = C\nCreditsUp = C\n",
     {{Action::CustomRooms, {DIK_C}}},
     {3},
     "C is CustomRooms's key on line 2"},
    {"ConflictInTheChooser", "ParentFolder = End\n", {}, {1}, "End is LastLine's key by default"},
    {"ConflictWithAKeyOfEveryScreen", "ChooserUp = Escape\n", {}, {1}, "Escape is Back's key"},
    {"BadMapLine", "CustomRooms = F11\nCreditsDown Down\n", {}, {2}, "not \"action = key\""},
    {"ChordSharesAndMayHoldAVolumeKey",
     "Chord = Space, F6\n",
     {{Action::Chord, {DIK_SPACE, DIK_F6}}},
     {}},
    {"ChordOfEightKeys", "Chord = A, B, C, D, E, F, G, H\n", {}, {1}, "more than 7 keys"},
};

// The row's name becomes part of the test's name, so names must differ from each other and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, KeysFile, ::testing::ValuesIn(Cases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(KeyNames, EveryNameReadsBackToItsCode) {
    for (std::int32_t code = 0; code < KeyCodeCount; ++code) {
        const std::string name = KeyName(code);
        // KeyName gives a text starting with "Key " for a code that has no name of its own. Such a
        // text is not meant to be read back, as the check of "Key 3" below shows, so these codes
        // are left out.
        if (name.starts_with("Key ")) continue;
        EXPECT_EQ(KeyCodeNamed(name), code) << name;
    }
    EXPECT_EQ(KeyCodeNamed("Backspace"), DIK_BACK);
    // A key may have a second spelling: reports write "Escape", while a player may also type "esc"
    // in any case.
    EXPECT_EQ(KeyCodeNamed("esc"), DIK_ESCAPE);
    EXPECT_FALSE(KeyCodeNamed("Key 3").has_value());
}

// Reports name default keys, as in "Space is Hold's key by default". A default key without a name
// would show there as a text that cannot be typed back into the keys file.
TEST(KeysFile, EveryDefaultKeyHasAName) {
    for (const auto& keys : InputMap::DefaultKeys())
        for (const std::int32_t key : keys) EXPECT_FALSE(KeyName(key).starts_with("Key ")) << key;
}

TEST(KeysFile, AMissingFileIsTheDefaultsWithoutAWord) {
    const KeysFileResult result = ReadKeysFile("/nonexistent/vorn/keys.txt");
    EXPECT_TRUE(result.Problems.empty());
    EXPECT_EQ(result.Map.Keys, InputMap::DefaultKeys());
}

}  // namespace
}  // namespace vorn
