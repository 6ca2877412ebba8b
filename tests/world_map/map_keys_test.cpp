// The keys of the world map, the chooser of custom rooms and the message boxes come from the
// input map, so the player's keys file moves them as it moves a room's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/keys_file.h"
#include "platform/key_codes.h"
#include "render/world_map_drawing.h"
#include "tests/world_map/map_fixture.h"

namespace vorn::testing {
namespace {

// Replaces the game's whole input map with the one read from the text. A failed ASSERT returns
// from this helper only, so after a problem in the text the caller runs on with the old map.
// Problems[0] is read only when the assertion fails, hence not on an empty list.
void UseKeys(MapFixture& f, const char* text) {
    const KeysFileResult keys = ReadKeysText(text);
    ASSERT_TRUE(keys.Problems.empty()) << keys.Problems[0].Text;
    f.h.game->input = keys.Map;
}

// A case holds when `done` is still false after the old key and true after the new one, so the
// state that `before` leaves behind must not satisfy `done` already.
struct MapKeyCase {
    const char* name;
    const char* keys;
    std::int32_t oldKey, newKey;
    bool (*done)(const GameState&);  // what the key does
    void (*before)(MapFixture&) = nullptr;
};

void PrintTo(const MapKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class MapKeys : public ::testing::TestWithParam<MapKeyCase> {};

// Both taps go to the same game, the old key first: once the new key has acted, `done` could no
// longer show that the old one did nothing. `before` runs after UseKeys, so it must press the
// remapped keys.
TEST_P(MapKeys, ARemappedKeyActsAndTheDefaultNoLonger) {
    const MapKeyCase& c = GetParam();
    MapFixture f;
    UseKeys(f, c.keys);
    if (c.before) c.before(f);
    f.h.Tap(c.oldKey);
    EXPECT_FALSE(c.done(*f.h.game)) << "the default key still acts";
    f.h.Tap(c.newKey);
    EXPECT_TRUE(c.done(*f.h.game)) << "the file's key does not act";
}

// Presses the default F11, so it suits only cases that leave CustomRooms alone. The three entries
// put the last line at index 2, which is what the LastLine case waits for.
void OpenChooser(MapFixture& f) {
    f.folder.Entries[""] = {{"a.usr", false}, {"b.usr", false}, {"sub", true}};
    f.h.Tap(DIK_F11);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MapKeys,
    ::testing::Values(
        MapKeyCase{"CustomRooms", "CustomRooms = C\n", DIK_F11, DIK_C,
                   [](const GameState& g) { return g.map.Chooser.Open; }},
        MapKeyCase{"Help", "Help = J\n", DIK_F1, DIK_J,
                   [](const GameState& g) { return g.map.MapHelpShown; }},
        MapKeyCase{"BackClosesTheRoomMenu", "Back = Q\n", DIK_ESCAPE, DIK_Q,
                   [](const GameState& g) { return g.map.SelectedMapRoom < 0; },
                   [](MapFixture& f) { f.RightClickRoom(4); }},
        MapKeyCase{"Language", "Language = L\n", DIK_F10, DIK_L,
                   [](const GameState& g) { return g.language.Language == LanguageCzech; }},
        MapKeyCase{"ChooserDown", "ChooserDown = S\nCustomRooms = C\n", DIK_DOWN, DIK_S,
                   [](const GameState& g) { return g.map.Chooser.Selected == 1; },
                   [](MapFixture& f) {
                       f.folder.Entries[""] = {{"a.usr", false}, {"b.usr", false}};
                       f.h.Tap(DIK_C);
                   }},
        MapKeyCase{"LastLine", "LastLine = E\n", DIK_END, DIK_E,
                   [](const GameState& g) { return g.map.Chooser.Selected == 2; }, OpenChooser},
        MapKeyCase{"ConfirmOpensAFolder", "Confirm = O\nLastLine = E\n", DIK_RETURN, DIK_O,
                   [](const GameState& g) { return g.map.Chooser.Folder == "sub"; },
                   [](MapFixture& f) {
                       // E moves the selection to the last line, where "sub" stands, so that
                       // Confirm enters a folder instead of picking a file.
                       OpenChooser(f);
                       f.h.Tap(DIK_E);
                   }},
        MapKeyCase{"ConfirmClosesAMessage", "Confirm = Space\n", DIK_RETURN, DIK_SPACE,
                   [](const GameState& g) { return g.map.MessageText.empty(); },
                   [](MapFixture& f) { f.h.game->map.MessageText = "A message"; }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MapKeys, TheCreditsScrollWithTheirOwnKeysAndOtherKeysStillCloseThem) {
    MapFixture f;
    UseKeys(f, "CreditsDown = S\n");
    MapScreenState& map = f.h.game->map;
    f.h.TickFor(5000);
    // CreditsStart doubles as the open flag, with 0 for closed credits. Moving it back makes the
    // credits look older, which is how fast-forwarding shows below as a smaller value.
    map.CreditsStart = f.h.kit.GetTickCount() - 1000;
    const std::uint32_t start = map.CreditsStart;
    f.h.kit.PressKey(DIK_S);
    f.h.Tick();
    EXPECT_LT(map.CreditsStart, start) << "S fast-forwards";
    f.h.kit.ReleaseKey(DIK_S);
    f.h.Tick();
    EXPECT_NE(map.CreditsStart, 0u) << "the scrolling key leaves the credits open";
    f.h.Tap(DIK_DOWN);
    EXPECT_EQ(map.CreditsStart, 0u) << "the down arrow is an ordinary key now: it closes them";
}

TEST(MapKeys, TheSidePanelNamesTheKeyInForceUnderAHoveredButton) {
    // `shown` includes the quotes of the recorded call, so the whole drawn text has to match. Two
    // keys for one action appear in capitals, joined by a slash.
    struct Case {
        const char* keys;
        const char* shown;
    };
    for (const Case& c :
         {Case{"", "\"<F11>\""}, Case{"CustomRooms = C, Insert\n", "\"<C / INSERT>\""}}) {
        MapFixture f;
        UseKeys(f, c.keys);
        f.h.game->map.MapHelpShown = false;
        f.PointAt((MapCustomButton.Left + MapCustomButton.Right) / 2,
                  (MapCustomButton.Top + MapCustomButton.Bottom) / 2);
        // Recording starts after the pointer is in place, so the search looks at what DrawWorldMap
        // itself draws.
        f.h.kit.SetRecording(true);
        DrawWorldMap(f.h.kit, *f.h.game, f.h.kit.GetTickCount());
        const auto& calls = f.h.kit.Recorded();
        const bool shown = std::any_of(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.starts_with("DrawString(") && call.find(c.shown) != std::string::npos;
        });
        EXPECT_TRUE(shown) << c.shown;
    }
}

}  // namespace
}  // namespace vorn::testing
