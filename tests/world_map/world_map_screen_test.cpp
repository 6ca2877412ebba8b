/*
 * Plays the world map through clicks and key taps and checks the state they leave. The cases run
 * from icons and the room menu through the overlays and credits to the chooser of custom rooms and
 * its messages. The fixture's shell, world and speech keep count of what the screen asks of them,
 * so a test can also show that nothing was saved, closed or spoken. Most checks start from a fresh
 * fixture, because a click may leave the map or open something that takes the next key. The
 * message box is checked from three sides, layout, tick and drawing, which must agree on where OK
 * stands.
 */
#include "game/world_map_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/archive.h"
#include "platform/key_codes.h"
#include "render/world_map_drawing.h"
#include "rooms/user_room.h"
#include "tests/world_map/map_fixture.h"

namespace vorn::testing {
namespace {

// Entering a room is recognised by the change of screen. CurrentRoom is compared only then, since
// it says nothing about a click that was refused.
TEST(WorldMapIcons, LeftClickPlaysOnlyOpenRoomsThatHaveAnIcon) {
    struct Case {
        int room;
        int solved;  // a room whose best count is set first (-1 none)
        bool plays;
    };
    const Case cases[] = {
        {0, -1, true},    // no requirements
        {1, -1, false},   // needs room 0, unsolved
        {1, 0, true},     // room 0 solved
        {2, 0, false},    // needs room 1, which is open but unsolved
        {3, -1, false},   // needs a room beyond the list
        {34, -1, false},  // the farewell room has no icon
    };
    for (const Case& c : cases) {
        MapFixture f;
        // A best count other than 0 marks the room as solved; 9 has no further meaning for what
        // opens.
        if (c.solved >= 0) f.h.game->room.Rooms[static_cast<std::size_t>(c.solved)].BestSteps = 9;
        f.LeftClickRoom(c.room);
        EXPECT_EQ(f.h.game->screen.GameScreen == Screen::Room, c.plays) << "room " << c.room;
        if (c.plays) {
            EXPECT_EQ(f.h.game->room.CurrentRoom, c.room);
        }
    }
}

// The menu opens for a locked room too, so its buttons have to refuse by themselves. Unlocking
// asks whether the required room is accessible, which is weaker than the solved room that a plain
// click on the icon needs.
TEST(WorldMapMenu, RightClickOpensTheMenuOfALockedRoomAndUnlockWorksOnlyWhenAllowed) {
    struct Case {
        int room;
        bool unlocks;
    };
    // Room 2 needs room 1, which is itself open only once room 0 is solved; room 3 can never be
    // unlocked; room 1 is unlockable because room 0 is accessible, solved or not.
    const Case cases[] = {{1, true}, {2, false}, {3, false}};
    for (const Case& c : cases) {
        MapFixture f;
        f.RightClickRoom(c.room);
        ASSERT_EQ(f.h.game->map.SelectedMapRoom, c.room);
        f.LeftClick(MenuPlayButton);  // locked: play does nothing
        EXPECT_EQ(f.h.game->screen.GameScreen, Screen::WorldMap);
        EXPECT_EQ(f.h.game->map.SelectedMapRoom, c.room) << "a click inside the panel keeps it";
        f.LeftClick(MenuUnlockButton);
        const TMistnost& room = f.h.game->room.Rooms[static_cast<std::size_t>(c.room)];
        EXPECT_EQ(room.Unlocked, c.unlocks) << "room " << c.room;
        // A refused unlock must not write the world either.
        EXPECT_EQ(f.world.WorldSaves, c.unlocks ? 1 : 0);
        if (!c.unlocks) continue;
        EXPECT_EQ(f.h.game->map.SelectedMapRoom, c.room) << "the menu stays open after unlocking";
        // The same button that did nothing above now enters the room, although room 0 is still
        // unsolved: the Unlocked flag replaces the requirement. Entering also clears the
        // selection, so the menu is closed on the way back.
        f.LeftClick(MenuPlayButton);
        EXPECT_EQ(f.h.game->screen.GameScreen, Screen::Room);
        EXPECT_EQ(f.h.game->room.CurrentRoom, c.room);
        EXPECT_EQ(f.h.game->map.SelectedMapRoom, -1);
    }
}

TEST(WorldMapMenu, ReplayNeedsAStoredSolutionAndAClickOutsideClosesTheMenu) {
    MapFixture f;
    f.RightClickRoom(0);
    f.LeftClick(MenuReplayButton);
    EXPECT_EQ(f.h.game->screen.GameScreen, Screen::WorldMap) << "no solution: nothing to replay";
    // The refused click left the menu open, so setting the best count is enough for a second click
    // on the same button to start the replay.
    f.h.game->room.Rooms[0].BestSteps = 12;
    f.LeftClick(MenuReplayButton);
    EXPECT_EQ(f.h.game->screen.GameScreen, Screen::Room);
    EXPECT_TRUE(f.h.game->screen.ReplayMode);

    // A second fixture is needed because the first one has already left the map for the room.
    MapFixture g;
    g.RightClickRoom(5);
    ASSERT_EQ(g.h.game->map.SelectedMapRoom, 5);
    g.LeftClick(700, 700);  // outside the panel
    EXPECT_EQ(g.h.game->map.SelectedMapRoom, -1);
    EXPECT_EQ(g.h.game->screen.GameScreen, Screen::WorldMap) << "the closing click plays nothing";
}

// Esc goes to an open overlay first, and the shell is asked to close only by an Esc that finds
// nothing open. The count therefore goes from 0 to exactly 1 over two taps.
TEST(WorldMapKeys, EscClosesWhatIsOpenFirstAndQuitsSecond) {
    struct Case {
        const char* what;
        void (*open)(MapFixture&);
    };
    const Case cases[] = {
        {"credits", [](MapFixture& f) { f.LeftClick(MapCreditsButton); }},
        {"help", [](MapFixture& f) { f.h.Tap(DIK_F1); }},
        {"menu", [](MapFixture& f) { f.RightClickRoom(4); }},
    };
    for (const Case& c : cases) {
        MapFixture f;
        f.h.game->map.MapHelpShown = false;
        c.open(f);
        const MapScreenState& map = f.h.game->map;
        // Makes sure that the case's overlay really opened, so that a failed opening is not
        // mistaken for Esc quitting too early. `map` is a reference, so the checks after each tap
        // see the current state.
        ASSERT_TRUE(map.CreditsStart != 0 || map.MapHelpShown || map.SelectedMapRoom >= 0)
            << c.what;
        f.h.Tap(DIK_ESCAPE);
        EXPECT_EQ(f.shell.Closes, 0) << c.what;
        EXPECT_TRUE(map.CreditsStart == 0 && !map.MapHelpShown && map.SelectedMapRoom < 0)
            << c.what;
        f.h.Tap(DIK_ESCAPE);
        EXPECT_EQ(f.shell.Closes, 1) << c.what;
    }
}

// The same key can differ between overlays: Up scrolls the credits and leaves them open, but
// closes the help, which has no use for it.
TEST(WorldMapKeys, OverlayClosingKeysAndTheKeysThatLeaveThemOpen) {
    struct Case {
        std::int32_t key;
        bool help;  // help shown (else credits)
        bool stillOpen;
    };
    const Case cases[] = {
        {DIK_SPACE, false, false}, {DIK_DOWN, false, true}, {DIK_UP, false, true},
        {DIK_UP, true, false},     {DIK_F5, false, true},   {DIK_F12, true, true},
        {DIK_F10, true, true},     {DIK_A, true, false},
    };
    for (const Case& c : cases) {
        MapFixture f;
        f.h.game->map.MapHelpShown = c.help;
        // Both fields are set in every case so that exactly one overlay is open, whatever the
        // fixture starts with.
        f.h.game->map.CreditsStart = c.help ? 0 : f.h.kit.GetTickCount();
        f.h.Tap(c.key);
        const bool open = f.h.game->map.MapHelpShown || f.h.game->map.CreditsStart != 0;
        EXPECT_EQ(open, c.stillOpen) << "key " << c.key << (c.help ? " over the help" : "");
    }
}

TEST(WorldMapCredits, FastForwardInCzechMarksEveryPassedAsideAndPlaysOnlyTheLatest) {
    MapFixture f;
    f.h.game->map.MapHelpShown = false;
    f.h.game->language.Language = LanguageCzech;
    f.LeftClick(MapCreditsButton);
    ASSERT_NE(f.h.game->map.CreditsStart, 0u);
    // Down moves the start 400 ms earlier a tick: 150 ticks are a minute ahead (plus real time).
    f.h.kit.PressKey(DIK_DOWN);
    // 150 ticks x 400 ms make 60000 ms, and the time of the ticks themselves comes on top. The
    // bounds below leave room for that and must stay between the third aside and the fourth.
    f.h.Tick(150);
    const std::uint32_t elapsed = f.h.kit.GetTickCount() - f.h.game->map.CreditsStart;
    ASSERT_GT(elapsed, 58000u);
    ASSERT_LT(elapsed, 76000u);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(f.h.game->map.CreditsAsideSaid[static_cast<std::size_t>(n)]);
    EXPECT_FALSE(f.h.game->map.CreditsAsideSaid[4]);
    // Every aside became due on its own tick here, so each was played in turn; with speech
    // playing, a passed aside is marked but not played.
    EXPECT_EQ(f.speech.Played.back(), "DATA\\SPEECH\\error3_2.mp3");

    MapFixture g;
    g.h.game->map.MapHelpShown = false;
    g.h.game->language.Language = LanguageCzech;
    // With no speech in progress, nothing holds the due aside back.
    g.speech.Playing = false;
    g.h.game->map.CreditsStart = g.h.kit.GetTickCount() - 100000;  // five asides passed at once
    // A single tick finds five asides passed. One entry in the list shows that the four older ones
    // were dropped instead of being played late.
    g.h.Tick();
    ASSERT_EQ(g.speech.Played.size(), 1u);
    EXPECT_EQ(g.speech.Played[0], "DATA\\SPEECH\\error5_2.mp3");
    // Rewinding makes them due again.
    g.h.game->map.CreditsStart = g.h.kit.GetTickCount() - 10000;
    g.h.Tick();
    // Ten seconds in, the first aside still lies ahead, so its mark has to be cleared or it would
    // stay silent the next time round.
    EXPECT_FALSE(g.h.game->map.CreditsAsideSaid[1]);

    MapFixture english;
    english.h.game->map.MapHelpShown = false;
    english.h.game->map.CreditsStart = english.h.kit.GetTickCount() - 100000;
    english.h.Tick();
    EXPECT_TRUE(english.speech.Played.empty()) << "the asides are spoken in Czech only";
}

// Rewinding must stop at the current time. A start later than the clock would make the unsigned
// elapsed time wrap to a huge number, and the credits would look long finished.
TEST(WorldMapCredits, UpInTheFirstHalfSecondScrollsBackToTheStartInsteadOfClosing) {
    for (const std::int32_t language : {LanguageEnglish, LanguageCzech}) {
        MapFixture f;
        f.h.game->map.MapHelpShown = false;
        f.h.game->language.Language = language;
        f.LeftClick(MapCreditsButton);
        ASSERT_NE(f.h.game->map.CreditsStart, 0u);
        f.h.kit.PressKey(DIK_UP);
        f.h.Tick(25);
        f.h.kit.ReleaseKey(DIK_UP);
        // The release gets a tick of its own, so closing on the way up would be noticed too.
        f.h.Tick();
        ASSERT_NE(f.h.game->map.CreditsStart, 0u) << "Up closed the credits";
        // A start beyond the clock fails here as well, because the wrapped difference is far above
        // 100.
        EXPECT_LE(f.h.kit.GetTickCount() - f.h.game->map.CreditsStart, 100u)
            << "held back, the credits stand at their beginning";
        EXPECT_TRUE(f.speech.Played.empty()) << "no aside is due at the beginning";
        // The drawing sees the beginning too and keeps them open.
        DrawWorldMap(f.h.kit, *f.h.game, f.h.kit.GetTickCount());
        EXPECT_NE(f.h.game->map.CreditsStart, 0u);
    }
}

// The two ways of switching share one setting: the button goes from English to Czech and F10 back
// again. Two saves mean one for each switch.
TEST(WorldMapLanguage, ButtonAndF10SwitchAndSave) {
    MapFixture f;
    f.h.game->map.MapHelpShown = false;
    f.LeftClick(MapLanguageButton);
    EXPECT_EQ(f.h.game->language.Language, LanguageCzech);
    f.h.Tap(DIK_F10);
    EXPECT_EQ(f.h.game->language.Language, LanguageEnglish);
    EXPECT_EQ(f.shell.SettingsSaves, 2);
}

// The folder has to be equal as a whole, apart from case, spaces round it and a slash at the end.
// A test for a common beginning would let "Mine" through.
TEST(CustomRoomFolder, OnlyTheCustomRoomFolderItselfIsAccepted) {
    struct Case {
        const char* folder;
        bool allowed;
    };
    const Case cases[] = {
        {"/game/DATA/UserLevels/", true},       {"/game/DATA/UserLevels", true},
        {"/GAME/data/userlevels/", true},       {"  /game/DATA/UserLevels/ ", true},
        {"/game/DATA/UserLevels/Mine/", false}, {"/game/DATA/", false},
        {"/elsewhere/UserLevels/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomRoomFileAllowed(c.folder, "/game/DATA/UserLevels/"), c.allowed) << c.folder;
}

TEST(CustomRoomChooser, AFileFromASubfolderIsRefusedAndTheChooserStaysOpen) {
    MapFixture f;
    f.h.game->map.MapHelpShown = false;
    // "Mine" stands first, so Return enters it without moving the selection.
    f.folder.Entries[""] = {{"Mine", true}, {"a.usr", false}};
    f.folder.Entries["Mine"] = {{"b.usr", false}};
    f.h.Tap(DIK_F11);
    ASSERT_TRUE(f.h.game->map.Chooser.Open);
    ASSERT_EQ(f.h.game->map.Chooser.Entries.size(), 2u);
    f.h.Tap(DIK_RETURN);  // into "Mine"
    ASSERT_EQ(f.h.game->map.Chooser.Folder, "Mine");
    ASSERT_EQ(f.h.game->map.Chooser.Entries.front().Name, "..");
    // The ".." entry takes the first line of a subfolder, so one step down reaches b.usr.
    f.h.Tap(DIK_DOWN);
    f.h.Tap(DIK_RETURN);  // b.usr
    EXPECT_TRUE(f.h.game->map.Chooser.Open);
    EXPECT_EQ(f.h.game->map.MessageText,
              "You have to select a file from the\r\n'/game/DATA/UserLevels/'\r\ndirectory.");
    EXPECT_EQ(f.h.game->screen.GameScreen, Screen::WorldMap);
    // The message takes this Return before the chooser does. If the chooser got it too, b.usr
    // would be picked again and the message would come straight back.
    f.h.Tap(DIK_RETURN);  // OK
    EXPECT_TRUE(f.h.game->map.MessageText.empty());
    EXPECT_TRUE(f.h.game->map.Chooser.Open);
    f.h.Tap(DIK_ESCAPE);
    EXPECT_FALSE(f.h.game->map.Chooser.Open);
    EXPECT_EQ(f.shell.Closes, 0) << "Esc in the chooser does not quit";
}

// This room is read from the disk, so the test writes a real file and points the fixture's folder
// at it. The process number in the path keeps parallel runs apart. Unlike a file from a wrong
// folder, a refused room closes the chooser.
TEST(CustomRoomChooser, ARefusedRoomReturnsToTheMapWithEveryFailedCheck) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("vorn-chooser-" + std::to_string(::getpid())) / "UserLevels";
    std::filesystem::create_directories(dir);
    {
        // 26 squares wide, walled, an ant, no object.
        std::ofstream out(dir / "wide.usr");
        const std::string wall(26, '*');
        // The middle row is 1 + 1 + 23 + 1 = 26 squares, as wide as the walls. The room is
        // therefore not ragged, and just two checks fail: no objects, and 26 - 24 = 2 squares too
        // many.
        out << wall << "\n*P" << std::string(23, ' ') << "*\n" << wall << "\n";
    }
    MapFixture f;
    f.h.game->map.MapHelpShown = false;
    f.folder.Top = dir.string() + "/";
    f.folder.Entries[""] = {{"wide.usr", false}};
    f.h.Tap(DIK_F11);
    f.h.Tap(DIK_RETURN);
    EXPECT_FALSE(f.h.game->map.Chooser.Open);
    EXPECT_EQ(f.h.game->screen.GameScreen, Screen::WorldMap);
    EXPECT_EQ(
        f.h.game->map.MessageText,
        "Errors in the 'wide.usr' room:\r\n\r\n\r\n- There are no objects in the room.\r\n\r\n- "
        "The room is 2 sq. wider than possible 24 squares.");
    // Removes the folder with the process number and "UserLevels" inside it. The checks above are
    // EXPECTs, which do not return, so a failed one still gets here.
    std::filesystem::remove_all(dir.parent_path());
}

// A font of plain boxes, 10 x 18, for every printable ASCII character.
void LoadBoxFont(THeadlessKit& kit) {
    // Without a font the line height is 0 and a layout could not be judged. The name given to the
    // font must be the one LoadFont asks for.
    TArchive archive;
    TArchiveFont font;
    font.Name = "MUFFERAWFONT";
    for (char32_t c = 32; c < 127; ++c)
        font.Glyphs.push_back({c, 10, 18, std::vector<std::uint32_t>(180, ColourWhite)});
    // push_back copies the font, so its glyphs must be complete by now.
    archive.Fonts.push_back(font);
    const auto path = std::filesystem::temp_directory_path() /
                      ("vorn-box-font-" + std::to_string(::getpid()) + ".vtd");
    ASSERT_TRUE(WriteArchive(archive, path.string()));
    ASSERT_TRUE(kit.LoadFont(path.string(), "MUFFERAWFONT"));
    std::filesystem::remove(path);
}

TEST(MapMessageBox, ThePanelHoldsEveryLineAndOkStandsBelowTheLast) {
    MapFixture f;
    LoadBoxFont(f.h.kit);
    // A ragged map fails three checks: the longest refusal there is of a room that loads.
    RoomCheck ragged;
    ragged.Failures = {RoomCheckFailure::NoAnts, RoomCheckFailure::NoObjects,
                       RoomCheckFailure::RaggedRows};
    RoomCheck all = ragged;
    all.Failures = {RoomCheckFailure::NotEnoughDrops, RoomCheckFailure::NoAnts,
                    RoomCheckFailure::NoObjects,      RoomCheckFailure::TooWide,
                    RoomCheckFailure::TooHigh,        RoomCheckFailure::NotWalled,
                    RoomCheckFailure::RaggedRows};
    // These figures go with the failures listed above: a width of 30 is 6 squares over the 24
    // allowed.
    all.SpareDrops = -3;
    all.Width = all.Height = 30;
    for (const RoomCheck& check : {ragged, all}) {
        for (const std::int32_t language : {LanguageEnglish, LanguageCzech}) {
            const std::string text = RefusalMessage(check, "Ragged.usr", language);
            const TMessageLayout layout = MessageBoxLayout(f.h.kit, text);
            // With a height of 0 the last line would end where the first begins, and the check on
            // OK would prove nothing.
            ASSERT_GT(layout.LineHeight, 0);
            const std::int32_t lastBottom =
                layout.FirstLineTop +
                static_cast<std::int32_t>(layout.Lines.size()) * layout.LineHeight;
            EXPECT_GE(layout.Ok.Top, lastBottom) << text;
            EXPECT_GE(layout.FirstLineTop, layout.Panel.Top);
            EXPECT_LE(layout.Ok.Bottom, layout.Panel.Bottom);
            EXPECT_GE(layout.Panel.Top, 0);
            EXPECT_LE(layout.Panel.Bottom, 768);
            // Layout is worked out between drawings, so a scale left changed would alter the text
            // drawn next.
            EXPECT_EQ(f.h.kit.Font().Scale, 256) << "measuring leaves the font as it was";
        }
    }

    // The tick closes the box on the OK that is drawn, and a click on the text does not.
    f.h.game->map.MessageText = RefusalMessage(ragged, "Ragged.usr", LanguageEnglish);
    const TMessageLayout layout = MessageBoxLayout(f.h.kit, f.h.game->map.MessageText);
    // Eight pixels above OK is still inside the panel, on the text, so this tells a click on the
    // button from one anywhere in the box.
    f.LeftClick(layout.Ok.Left + 4, layout.Ok.Top - 8);
    EXPECT_FALSE(f.h.game->map.MessageText.empty()) << "a click on the last line closed the box";
    f.LeftClick(layout.Ok);
    EXPECT_TRUE(f.h.game->map.MessageText.empty());

    // The drawing puts the OK button where the tick looks for it, below the last line.
    f.h.game->map.MessageText = RefusalMessage(ragged, "Ragged.usr", LanguageEnglish);
    f.h.kit.SetRecording(true);
    // Drops whatever was recorded before, so the rectangles found below come from DrawMapDialogs.
    f.h.kit.ClearRecorded();
    DrawMapDialogs(f.h.kit, *f.h.game);
    const std::vector<std::string>& calls = f.h.kit.Recorded();
    // Builds only the beginning of the call, up to the bottom edge. The searches compare it as a
    // prefix, so the colour may change without breaking them.
    auto rect = [](const TRect& r) {
        return "FillRect(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " +
               std::to_string(r.Right) + ", " + std::to_string(r.Bottom);
    };
    const auto ok = std::find_if(calls.begin(), calls.end(), [&](const std::string& call) {
        return call.rfind(rect(layout.Ok), 0) == 0;
    });
    EXPECT_NE(ok, calls.end()) << "no OK button at the layout's place";
    const auto panel = std::find_if(calls.begin(), calls.end(), [&](const std::string& call) {
        return call.rfind(rect(layout.Panel), 0) == 0;
    });
    EXPECT_NE(panel, calls.end()) << "no panel at the layout's place";
}

// F10 has to get past the open chooser, which takes other keys for itself, and must not close it.
TEST(CustomRoomChooser, F10SwitchesTheLanguageWhileTheChooserIsOpen) {
    MapFixture f;
    f.h.game->map.MapHelpShown = false;
    f.h.Tap(DIK_F11);
    ASSERT_TRUE(f.h.game->map.Chooser.Open);
    f.h.Tap(DIK_F10);
    EXPECT_EQ(f.h.game->language.Language, LanguageCzech);
    EXPECT_TRUE(f.h.game->map.Chooser.Open);
}

}  // namespace
}  // namespace vorn::testing
