/*
 * Checks which face number a hero's portrait gets and how the portraits are framed on the room
 * screen. Each table row is written into a RenderRig's game state by hand; PortraitFace is asked
 * for the face directly, and then a whole frame is drawn to see that the same number reaches the
 * draw call. A second test reads finished pixels beside and under two portraits to check the glow
 * and the names. The state has to be in place before rig.Frame(), because the frame is drawn from
 * it.
 */
#include <gtest/gtest.h>

#include "render/room_screen_rules.h"
#include "tests/render/render_rig.h"

namespace vorn {
namespace {

// At 1200 ms the pace of the mouth keeps it shut, at 1000 ms it is open.
constexpr std::uint32_t MouthShut = 1200;
// A row picks the mouth's position by passing one of these two times as now. The open mouth must
// show only while the ant's own hero speaks: with another hero speaking at this time the face
// stays 1.
constexpr std::uint32_t MouthOpen = 1000;

// One situation and the face expected in it. The defaults describe an ant to which nothing is
// happening, so a row names only what differs. Designated initialisers must follow the order of
// the fields, so moving a field here means reordering the rows.
struct FaceCase {
    const char* what;
    // Hero of the second ant, the one examined.
    Hero hero;
    // When false, the first ant, a Zob, is the current one.
    bool current;
    std::uint32_t now;
    // Situation.
    std::int32_t spokenFace = -1;  // a line of this ant's hero is spoken with that face
    // The line is then given to Zob, so a row that sets this needs a hero other than Zob.
    bool otherSpeaks = false;      // a line of another hero is spoken
    bool caught = false;
    bool solved = false;
    // Expected to change the face of the current ant only.
    bool dropsMissing = false;
    bool ate = false;
    std::int32_t blinkAgo = -1;  // ms since the ant's idle animation began
    bool lbbThreat = false;      // room "LBB" after its line 27
    // With the mouth open the number is 7 above the shut one.
    std::int32_t face = 0;
};

// The table has no name generator, so GoogleTest only numbers the rows; this text in the failure
// message tells which row it was. For the same reason it may hold spaces and commas.
void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.what;
}

class PortraitFaces : public ::testing::TestWithParam<FaceCase> {};

TEST_P(PortraitFaces, FollowTheFaceRules) {
    const FaceCase& c = GetParam();
    // The examined ant stands second, behind a fixed Zob, so that another ant can be current and
    // another hero can speak. The room is called LBB only for the threat row, since that rule
    // belongs to one room.
    test::RenderRig rig(10, 8, c.lbbThreat ? "LBB" : "Test", {Hero::Zob, c.hero});
    GameState& game = rig.game;
    const std::size_t antIndex = 1;
    game.room.CurrentAnt = c.current ? 1 : 0;
    game.room.DialogLines.resize(30);
    if (c.lbbThreat) game.room.DialogLines[27].Said = 1;
    if (c.spokenFace >= 0 || c.otherSpeaks) {
        TReplika& line = game.room.DialogLines[3];
        line.Speaker = HeroNumber(c.otherSpeaks ? Hero::Zob : c.hero);
        // When only the other hero speaks, spokenFace is -1 and the line gets face 2. The expected
        // face 1 then shows that an ant does not take its face from another hero's line.
        line.Param = c.spokenFace >= 0 ? c.spokenFace : 2;
        line.Text = "HELLO";
        // The line counts as being spoken once CurrentLine holds its index; filling in the line
        // alone is not enough.
        game.lines.CurrentLine = 3;
    }
    if (c.caught) game.room.Ants[antIndex].AnimFlags = AnimCaught;
    // A time before both values of now, 1000 and 1200, so the room is already solved when the face
    // is asked for.
    if (c.solved) game.moves.SolvedTime = 500;
    if (c.dropsMissing) game.room.SpareDrops = -1;
    game.moves.AteThisStep = c.ate;
    // Turns an age into a start time: 50 ms ago at 1200 gives 1150. No row has an age greater than
    // now, so the unsigned subtraction does not wrap. Without an age the rig's own start time
    // stays.
    if (c.blinkAgo >= 0)
        game.moves.IdleAnimStart[antIndex] = c.now - static_cast<std::uint32_t>(c.blinkAgo);

    // The rule is checked on its own first, so a failure here points at the rule, and a failure
    // only below points at the drawing.
    EXPECT_EQ(PortraitFace(game, antIndex, c.now), c.face);

    // The frame draws the portrait of that hero with that face, below the first one.
    rig.SetNow(c.now);
    // Puts the start of the room 5 seconds back. At 1200 the subtraction wraps in 32 bits to
    // 4294963496, but an unsigned difference of now and this start is 5000 again.
    game.moves.RoomStartTime = c.now - 5000;
    const auto calls = rig.Frame();
    // The picture's name is agf followed by 20 plus the hero's number; a hero numbered 3 would be
    // looked for as agf23. The position is that of the second portrait.
    const std::string picture = "agf" + std::to_string(20 + HeroNumber(c.hero)) + ", 835, 164, ";
    const std::string face = std::to_string(c.face);
    // A caught ant's portrait goes through the tinted call, which records the tint before the
    // face; the others use the plain call. GoogleTest's macros are written to work in an if and
    // else without braces.
    if (c.caught)  // it fades out with the ant (frame 0: still opaque)
        EXPECT_TRUE(test::Has(calls, "DrawImageTinted(" + picture + "$FFFFFFFF, " + face + ", 5)"));
    else
        EXPECT_TRUE(test::Has(calls, "DrawImage(" + picture + face + ", 0)"));
}

// The rows show how the rules combine. Speaking with an open mouth adds 7: face 2 becomes 9, a
// blink's 3 becomes 10, a caught 6 becomes 13, and a solved room's 0 becomes 7 although the line
// asks for 5. Harro eating gives 8 with the mouth open or shut, so nothing is added to it. A blink
// lasts while its age is below 100: 99 still gives the blink, 100 does not, and a caught face does
// not blink. Missing drops give Pirk 4 but Gorandic 5.
INSTANTIATE_TEST_SUITE_P(Table, PortraitFaces,
                         ::testing::Values(FaceCase{.what = "at rest",
                                                    .hero = Hero::Pirk,
                                                    .current = true,
                                                    .now = MouthShut,
                                                    .face = 1},
                                           FaceCase{.what = "solved room",
                                                    .hero = Hero::Pirk,
                                                    .current = false,
                                                    .now = MouthShut,
                                                    .solved = true,
                                                    .face = 0},
                                           FaceCase{.what = "caught",
                                                    .hero = Hero::Zob,
                                                    .current = false,
                                                    .now = MouthShut,
                                                    .caught = true,
                                                    .face = 6},
                                           FaceCase{.what = "drops missing, Pirk",
                                                    .hero = Hero::Pirk,
                                                    .current = true,
                                                    .now = MouthShut,
                                                    .dropsMissing = true,
                                                    .face = 4},
                                           FaceCase{.what = "drops missing, Gorandic",
                                                    .hero = Hero::Gorandic,
                                                    .current = true,
                                                    .now = MouthShut,
                                                    .dropsMissing = true,
                                                    .face = 5},
                                           FaceCase{.what = "drops missing, not the current ant",
                                                    .hero = Hero::Gorandic,
                                                    .current = false,
                                                    .now = MouthShut,
                                                    .dropsMissing = true,
                                                    .face = 1},
                                           FaceCase{.what = "speaking, mouth shut",
                                                    .hero = Hero::Pirk,
                                                    .current = true,
                                                    .now = MouthShut,
                                                    .spokenFace = 2,
                                                    .face = 2},
                                           FaceCase{.what = "speaking, mouth open",
                                                    .hero = Hero::Pirk,
                                                    .current = true,
                                                    .now = MouthOpen,
                                                    .spokenFace = 2,
                                                    .face = 9},
                                           FaceCase{.what = "another hero speaks",
                                                    .hero = Hero::Pirk,
                                                    .current = true,
                                                    .now = MouthOpen,
                                                    .otherSpeaks = true,
                                                    .face = 1},
                                           FaceCase{.what = "speaking in a solved room",
                                                    .hero = Hero::Harro,
                                                    .current = true,
                                                    .now = MouthOpen,
                                                    .spokenFace = 5,
                                                    .solved = true,
                                                    .face = 7},
                                           FaceCase{.what = "speaking while caught",
                                                    .hero = Hero::Zob,
                                                    .current = false,
                                                    .now = MouthOpen,
                                                    .spokenFace = 2,
                                                    .caught = true,
                                                    .face = 13},
                                           FaceCase{.what = "Harro eating",
                                                    .hero = Hero::Harro,
                                                    .current = true,
                                                    .now = MouthShut,
                                                    .ate = true,
                                                    .face = 8},
                                           FaceCase{.what = "Harro eating while talking",
                                                    .hero = Hero::Harro,
                                                    .current = true,
                                                    .now = MouthOpen,
                                                    .spokenFace = 1,
                                                    .ate = true,
                                                    .face = 8},
                                           FaceCase{.what = "Pirk does not chew",
                                                    .hero = Hero::Pirk,
                                                    .current = true,
                                                    .now = MouthShut,
                                                    .ate = true,
                                                    .face = 1},
                                           FaceCase{.what = "blink",
                                                    .hero = Hero::Pirk,
                                                    .current = true,
                                                    .now = MouthShut,
                                                    .blinkAgo = 50,
                                                    .face = 3},
                                           FaceCase{.what = "blink while talking",
                                                    .hero = Hero::Pirk,
                                                    .current = true,
                                                    .now = MouthOpen,
                                                    .spokenFace = 1,
                                                    .blinkAgo = 99,
                                                    .face = 10},
                                           FaceCase{.what = "blink is over after 100 ms",
                                                    .hero = Hero::Pirk,
                                                    .current = true,
                                                    .now = MouthShut,
                                                    .blinkAgo = 100,
                                                    .face = 1},
                                           FaceCase{.what = "no blink on a caught face",
                                                    .hero = Hero::Pirk,
                                                    .current = true,
                                                    .now = MouthShut,
                                                    .caught = true,
                                                    .blinkAgo = 10,
                                                    .face = 6},
                                           FaceCase{.what = "LBB: worried after the threat",
                                                    .hero = Hero::Zob,
                                                    .current = false,
                                                    .now = MouthShut,
                                                    .lbbThreat = true,
                                                    .face = 4}));

TEST(PortraitFrames, CurrentAntGlowsInItsHeroColour) {
    // Pirk's portrait is the upper one and Harro's lies 136 pixels lower, so the rows read below
    // come in pairs: 100 and 236 beside the portraits, 144 and 280 under them.
    test::RenderRig rig(10, 8, "Test", {Hero::Pirk, Hero::Harro});
    // Must be set before the frame, which decides from it whose portrait glows.
    rig.game.room.CurrentAnt = 1;
    rig.Frame();
    // What the player sees left of each portrait, from the outside in, halfway down it.
    // Pirk, not current: greys 239, 229, 219.
    EXPECT_EQ(test::SeenAt(rig.kit, 832, 100), 0xEFEFEFu);
    // The greys are EF, E5 and DB in hex, 10 darker with each pixel towards the portrait.
    EXPECT_EQ(test::SeenAt(rig.kit, 833, 100), 0xE5E5E5u);
    EXPECT_EQ(test::SeenAt(rig.kit, 834, 100), 0xDBDBDBu);
    // Harro, current: (0, 157, 255) brightened by 45, 30, 15, capped at 255.
    EXPECT_EQ(test::SeenAt(rig.kit, 832, 236), 0xFFCA2Du);
    // Blue is in the highest byte of the value. Brightened by 30, red 0 becomes 1E, green 157
    // becomes 187 or BB, and blue stays at its cap FF, which reads 0xFFBB1E.
    EXPECT_EQ(test::SeenAt(rig.kit, 833, 236), 0xFFBB1Eu);
    // By 15 the same sum gives red 0F and green 172, or AC, so the glow weakens towards the
    // portrait.
    EXPECT_EQ(test::SeenAt(rig.kit, 834, 236), 0xFFAC0Fu);
    // Names under the portraits: the current one in its speaker colour, the other in grey 64,
    // which reads on the portrait's light lower edge (grey 219 there was grey on grey).
    EXPECT_EQ(test::SeenAt(rig.kit, 837, 144), 0x404040u);
    // This is (0, 157, 255) as it stands, 157 being 9D: the name has the plain colour from which
    // the glow beside the portrait is brightened.
    EXPECT_EQ(test::SeenAt(rig.kit, 837, 280), 0xFF9D00u);
}

}  // namespace
}  // namespace vorn
