// Keys become moves in one place: the input map's table and its room moves.
#include "game/input_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless_kit.h"
#include "platform/key_codes.h"

namespace vorn {
namespace {

// Turns key states from a headless kit into moves through RoomMoveOf and compares them with a
// table, then checks the default key table for gaps and clashes. A table row passes through Apply,
// which needs two polls to make keys look held or just released, and then through RoomMoveOf with
// a default InputMap. The last tests need no kit: they read InputMap and ask ScopeOf, ScopesMeet
// and Bound which actions may share a key. Kits and maps are local to a test, so no key state
// carries over from one to the next.
struct KeysCase {
    const char* name;
    std::vector<std::int32_t> held;      // down in the last poll
    std::vector<std::int32_t> released;  // went up in the last poll
    bool harro;
    std::optional<Move> expected;
};

// A key counts as released only when one poll sees it down and the next sees it up, so the first
// poll must come before the release. With Tab released and Up held, the first poll sees Tab down,
// the second sees Tab up and Up down.
void Apply(THeadlessKit& kit, const KeysCase& c) {
    for (const std::int32_t key : c.released) kit.PressKey(key);
    kit.PollInput();
    for (const std::int32_t key : c.released) kit.ReleaseKey(key);
    for (const std::int32_t key : c.held) kit.PressKey(key);
    kit.PollInput();
}

class RoomKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(RoomKeys, MakeTheMoveOfTheTable) {
    const KeysCase& c = GetParam();
    THeadlessKit kit;
    kit.SetRecording(false);
    Apply(kit, c);
    const std::optional<Move> move = RoomMoveOf(kit, InputMap{}, c.harro);
    // Both sides must agree on whether there is a move before either is read. A mismatch ends the
    // test here, so the expected move is not read while it is empty.
    ASSERT_EQ(move.has_value(), c.expected.has_value());
    if (!move) return;
    EXPECT_EQ(move->Kind, c.expected->Kind);
    EXPECT_EQ(move->Direction, c.expected->Direction);
    EXPECT_EQ(move->SpaceHeld, c.expected->SpaceHeld);
}

Move M(MoveKind kind, Facing direction, bool space) {
    return {.Kind = kind, .Direction = direction, .SpaceHeld = space};
}

// The order in which keys are pressed does not decide the move: LeftBeforeUp presses Up first and
// still expects Left. Tab acts when it goes up, and it wins over a held Up, whose direction is
// still reported with NextAnt.
INSTANTIATE_TEST_SUITE_P(
    Table, RoomKeys,
    ::testing::Values(
        KeysCase{"Nothing", {}, {}, false, std::nullopt},
        KeysCase{"UpSteps", {DIK_UP}, {}, false, M(MoveKind::Step, Facing::Up, false)},
        KeysCase{
            "LeftBeforeUp", {DIK_UP, DIK_LEFT}, {}, false, M(MoveKind::Step, Facing::Left, false)},
        KeysCase{"SpaceWithAStepHolds",
                 {DIK_DOWN, DIK_SPACE},
                 {},
                 false,
                 M(MoveKind::Step, Facing::Down, true)},
        KeysCase{"HarroEatsWithSpace",
                 {DIK_RIGHT, DIK_SPACE},
                 {},
                 true,
                 M(MoveKind::Eat, Facing::Right, true)},
        KeysCase{"HarroStepsWithoutSpace",
                 {DIK_RIGHT},
                 {},
                 true,
                 M(MoveKind::Step, Facing::Right, false)},
        KeysCase{"TabSelectsTheNextAnt",
                 {DIK_UP},
                 {DIK_TAB},
                 false,
                 M(MoveKind::NextAnt, Facing::Up, false)},
        KeysCase{"ShiftTabIsNoRoomMove", {DIK_LSHIFT}, {DIK_TAB}, false, std::nullopt},
        KeysCase{"SpaceAloneIsNoMove", {DIK_SPACE}, {}, false, std::nullopt}),
    [](const ::testing::TestParamInfo<KeysCase>& p) { return std::string(p.param.name); });

TEST(InputMap, AReboundActionAnswersToItsNewKeyOnly) {
    InputMap map;
    // The assignment replaces the action's whole list, so the default key stops working instead of
    // staying beside the new one.
    map.Keys[static_cast<std::size_t>(Action::Up)] = {DIK_W};
    THeadlessKit kit;
    kit.SetRecording(false);
    kit.PressKey(DIK_UP);
    kit.PollInput();
    EXPECT_FALSE(RoomMoveOf(kit, map, false).has_value());
    // Up is let go first, so that W alone is down in the next poll and the direction can come only
    // from the new binding.
    kit.ReleaseKey(DIK_UP);
    kit.PressKey(DIK_W);
    kit.PollInput();
    const std::optional<Move> move = RoomMoveOf(kit, map, false);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->Direction, Facing::Up);
}

TEST(InputMap, EveryActionHasAKeyAndNoKeyServesTwoActions) {
    const InputMap map;
    std::vector<std::int32_t> seen;
    // The room's actions and those of every screen.
    for (std::size_t a = 0; a < ActionCount; ++a) {
        const ActionScope scope = ScopeOf(static_cast<Action>(a));
        if (scope != ActionScope::Room && scope != ActionScope::Everywhere) continue;
        EXPECT_FALSE(map.Keys[a].empty()) << "action " << a;
        for (const std::int32_t key : map.Keys[a]) {
            // The key is counted before it is added, so a key listed twice for one action fails as
            // well as one shared by two.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0) << "key " << key;
            seen.push_back(key);
        }
    }
}

TEST(InputMap, NoDefaultKeyServesTwoActionsWhereBothAct) {
    const InputMap map;
    for (std::size_t a = 0; a < ActionCount; ++a) {
        EXPECT_FALSE(map.Keys[a].empty()) << "action " << a;
        // Starting after a visits each pair once and never compares an action with itself.
        for (std::size_t b = a + 1; b < ActionCount; ++b) {
            if (!ScopesMeet(static_cast<Action>(a), static_cast<Action>(b))) continue;
            for (const std::int32_t key : map.Keys[a])
                EXPECT_FALSE(Bound(map, static_cast<Action>(b), key))
                    << "key " << key << " of actions " << a << " and " << b;
        }
    }
}

TEST(InputMap, ScreensMeetAsThePlayerUsesThem) {
    EXPECT_TRUE(ScopesMeet(Action::Back, Action::ChooserUp));  // Esc closes the chooser
    EXPECT_TRUE(ScopesMeet(Action::PageUp, Action::Confirm));
    EXPECT_FALSE(ScopesMeet(Action::Up, Action::ChooserUp));
    EXPECT_FALSE(ScopesMeet(Action::CreditsUp, Action::Up));
    // As these two do not meet, the pair check above skips them and they may share a key.
    EXPECT_FALSE(ScopesMeet(Action::Chord, Action::Hold));  // held together on purpose
}

}  // namespace
}  // namespace vorn
