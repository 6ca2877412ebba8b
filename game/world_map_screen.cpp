/*
 * Runs the world map screen for one tick and starts rooms from it. MapTick gives a message box
 * first claim on keys and clicks, then the file chooser, and otherwise goes through its numbered
 * steps. A click is a flag in game.screen, and a step that uses it clears it so that later steps
 * do not act on it again; the order of the steps therefore matters. In the chooser, ChooserTick
 * moves the selection, ChooseEntry changes the folder or hands a file to OpenFile, and OpenFile
 * returns to the map with a message when the room is refused.
 */
#include "game/world_map_screen.h"

#include <algorithm>
#include <cstddef>

#include "game/pad_pointer.h"
#include "game/room_entry.h"
#include "game/tick.h"
#include "platform/key_codes.h"
#include "platform/text_encoding.h"
#include "rooms/user_room.h"
#include "rooms/world.h"

namespace vorn {

namespace {

void ConsumeClicks(GameState& game) {
    game.screen.LeftClick = false;
    game.screen.RightClick = false;
}

// A clip that is already playing is left alone, so the help can open without its own speech.
void PlayMapHelp(GameState& game, TickContext& context) {
    if (context.Speech().SpeechPlaying(game)) return;
    context.Speech().PlaySpeechFile(
        game, "DATA\\SPEECH\\AntHelp0_" + std::to_string(game.language.Language) + ".mp3");
}

bool ClickOn(const GameState& game, const TRect& rect) {
    return game.screen.LeftClick && Inside(rect, game.screen.PointerX, game.screen.PointerY);
}

// The index is used unchecked and must name a room in the list. The same icon picture gives the
// size for each room.
TRect IconRect(const GameState& game, TickContext& context, std::int32_t index) {
    const TKitImage icon = context.kit.ImageAt(AGFImageList, RoomIconPicture);
    return RoomIconRect(game.room.Rooms[static_cast<std::size_t>(index)],
                        context.kit.PatternWidth(icon), context.kit.PatternHeight(icon));
}

// Keys that leave the overlays open: music, volumes, language and boss; the credits' scrolling
// keys (unless the help is shown) and the help's own key, which toggles it.
bool KeyKeepsOverlays(const InputMap& input, std::int32_t key, bool helpShown) {
    if (key >= DIK_F5 && key <= DIK_F8) return true;
    if (Bound(input, Action::NextMusic, key) || Bound(input, Action::Language, key) ||
        Bound(input, Action::Boss, key))
        return true;
    if ((Bound(input, Action::CreditsUp, key) || Bound(input, Action::CreditsDown, key)) &&
        !helpShown)
        return true;
    // By the time this is asked, step 4 of MapTick has already toggled the help. Without this line
    // the key release that opened it would close it again in step 10.
    return Bound(input, Action::Help, key) && helpShown;
}

void CreditsAsides(GameState& game, TickContext& context) {
    MapScreenState& map = game.map;
    const std::uint32_t elapsed = context.Now() - map.CreditsStart;
    std::string candidate;
    // Asides count from 1 in their file names and in CreditsAsideSaid, while the table of times
    // counts from 0.
    for (std::size_t n = 1; n <= CreditsAsideTime.size(); ++n) {
        const std::uint32_t due = CreditsAsideTime[n - 1];
        if (due >= elapsed) {
            map.CreditsAsideSaid[n] = false;  // rewinding makes it due again
        } else if (!map.CreditsAsideSaid[n]) {
            // When scrolling makes several asides due at once, each is marked as said but the last
            // one replaces the others as candidate. The candidate is dropped, not postponed, if a
            // clip is playing.
            candidate = "DATA\\SPEECH\\error" + std::to_string(n) + "_" +
                        std::to_string(game.language.Language) + ".mp3";
            map.CreditsAsideSaid[n] = true;
        }
    }
    if (!candidate.empty() && !context.Speech().SpeechPlaying(game))
        context.Speech().PlaySpeechFile(game, candidate);
}

std::string LowerTrimmed(const std::string& text) {
    return LowerCaseCzech(TrimText(text));
}

// "a/b/" and "a/b" name the same folder; so do "\" and "/".
std::string FolderKey(const std::string& folder) {
    // Case and outer blanks do not count either. A lone "/" keeps its slash.
    std::string key = LowerTrimmed(folder);
    std::replace(key.begin(), key.end(), '\\', '/');
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
}

// An empty folder stands for the top one, so no slash is put in front of the name.
std::string JoinFolder(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

TRect RoomIconRect(const TMistnost& room, std::int32_t iconWidth, std::int32_t iconHeight) {
    // The halves are whole numbers: an icon 41 wide at MapX 100 spans 80 to 120.
    return {room.MapX - iconWidth / 2, room.MapY - iconHeight / 2, room.MapX + iconWidth / 2,
            room.MapY + iconHeight / 2};
}

bool RoomHasIcon(const RoomState& room, std::int32_t index) {
    // The entry for custom rooms and whatever follows it have no icon, and neither has the
    // farewell room.
    return index >= 0 && index < UserRoomEntry(room) && index != FarewellRoomIndex;
}

// The row counts lines on the screen, not entries; the caller adds FirstShown to get the entry.
TRect ChooserRowRect(std::int32_t row) {
    const std::int32_t top = ChooserRowsTop + row * ChooserRowHeight;
    return {ChooserRowLeft, top, ChooserRowRight, top + ChooserRowHeight};
}

// Splits the text into lines, finds a font scale at which they fit, then places the panel, the
// text and the OK button from the measured height.
TMessageLayout MessageBoxLayout(TKit& kit, const std::string& text) {
    constexpr std::int32_t left = 64, right = 704, margin = 20, gap = 16;
    constexpr std::int32_t okWidth = 120, okHeight = 44, tallest = 768 - 2 * margin;
    TMessageLayout layout;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find("\r\n", start);
        // The last line runs to the end of the text. An empty text still gives one empty line, so
        // the panel has a height.
        layout.Lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    const std::int32_t count = static_cast<std::int32_t>(layout.Lines.size());
    // The scale belongs to the kit's own font, so measuring must put it back afterwards or later
    // text would change size.
    const std::int32_t saved = kit.Font().Scale;
    auto widest = [&] {
        std::int32_t w = 0;
        for (const std::string& line : layout.Lines) w = std::max(w, kit.StringWidth(line));
        return w;
    };
    auto height = [&] {
        // The sample has an accent above a capital and a letter reaching below the line. Besides
        // returning the panel height, this lambda stores LineHeight for the scale now set.
        layout.LineHeight = kit.StringHeight("Řj") + 2;
        return margin + count * layout.LineHeight + gap + okHeight + margin;
    };
    // Long lines (a folder's path) or many of them shrink the text until it fits the panel.
    kit.Font().Scale = layout.Scale;
    // The text may be 704 - 64 - 32 = 608 wide and the panel 728 high. The scale falls by one at a
    // time and stops at 128 even if the text still does not fit.
    while (layout.Scale > 128 && (widest() > right - left - 32 || height() > tallest))
        kit.Font().Scale = --layout.Scale;
    // The loop can stop at 128 without measuring again, so the height and LineHeight are taken
    // once more, before the old scale returns.
    const std::int32_t panelHeight = height();
    kit.Font().Scale = saved;
    // A panel 300 high starts at 234; one taller than the screen starts at 0 instead of above it.
    const std::int32_t top = std::max(0, (768 - panelHeight) / 2);
    layout.Panel = {left, top, right, top + panelHeight};
    layout.FirstLineTop = top + margin;
    const std::int32_t okTop = layout.FirstLineTop + count * layout.LineHeight + gap;
    // This centres the button between the panel's sides: (64 + 704 - 120) / 2 = 324, so it spans
    // 324 to 444.
    const std::int32_t okLeft = (left + right - okWidth) / 2;
    layout.Ok = {okLeft, okTop, okLeft + okWidth, okTop + okHeight};
    return layout;
}

bool CustomRoomFileAllowed(const std::string& fileFolder, const std::string& userLevelsFolder) {
    // The whole folder has to match, so a file in a subfolder is refused too.
    return FolderKey(fileFolder) == FolderKey(userLevelsFolder);
}

std::string WrongFolderText(const std::string& userLevelsFolder, std::int32_t language) {
    // Each language is built on its own, so a "|" in the folder's name cannot split the text.
    if (language == LanguageCzech)
        return "Musíte vybrat soubor z adresáře\r\n\"" + userLevelsFolder + "\"";
    return "You have to select a file from the\r\n'" + userLevelsFolder + "'\r\ndirectory.";
}

void WorldMapScreen::OpenChooser(GameState& game) {
    FileChooserState& chooser = game.map.Chooser;
    chooser.Open = true;
    chooser.Entries.clear();
    // The top folder gets no ".." line, so the chooser cannot climb above it. In other folders
    // that line is at index 0, which ChooserTick relies on.
    if (!chooser.Folder.empty()) chooser.Entries.push_back({"..", true});
    for (TChooserEntry& entry : folder_.List(chooser.Folder)) chooser.Entries.push_back(entry);
    // The old selection belonged to another list and could lie past the end of this one.
    chooser.Selected = 0;
    chooser.FirstShown = 0;
}

void WorldMapScreen::OpenFile(GameState& game, TickContext& context, const std::string& name) {
    FileChooserState& chooser = game.map.Chooser;
    const std::string top = folder_.UserLevelsFolder();
    // Names are appended directly to the top folder, so UserLevelsFolder has to end with a
    // separator.
    const std::string fileFolder = chooser.Folder.empty() ? top : top + chooser.Folder + "/";
    if (!TrimText(name).empty() && !CustomRoomFileAllowed(fileFolder, top)) {
        // The chooser stays open behind the information.
        game.map.MessageText = WrongFolderText(top, game.language.Language);
        return;
    }
    chooser.Open = false;
    chooser.Folder.clear();
    const std::string path = fileFolder + name;
    const UserRoomLoad load = OpenCustomRoom(game, context, path);
    ClickSound(game, context);
    const RoomCheck check = CheckUserRoom(game.room, load);
    // The check reads the loaded room, so a refused one has already been opened and must be left
    // again before the map can show the message.
    if (!check.Refused()) return;
    LeaveRoomForMap(game, context);
    game.map.MessageText = RefusalMessage(check, name, game.language.Language);
}

void WorldMapScreen::ChooseEntry(GameState& game, TickContext& context) {
    FileChooserState& chooser = game.map.Chooser;
    // This also covers an empty folder, where Selected is 0 but no entry exists.
    if (chooser.Selected < 0 ||
        static_cast<std::size_t>(chooser.Selected) >= chooser.Entries.size())
        return;
    // The entry is copied, so its name does not depend on the list while the folder or the room
    // changes.
    const TChooserEntry entry = chooser.Entries[static_cast<std::size_t>(chooser.Selected)];
    if (!entry.Folder) {
        OpenFile(game, context, entry.Name);
        return;
    }
    ClickSound(game, context);
    if (entry.Name == "..") {
        // From "a/b" this goes to "a", and from "a" to the empty string, the top folder.
        const std::size_t cut = chooser.Folder.rfind('/');
        chooser.Folder = cut == std::string::npos ? std::string() : chooser.Folder.substr(0, cut);
    } else {
        chooser.Folder = JoinFolder(chooser.Folder, entry.Name);
    }
    // The list still shows the old folder; opening again reads the new one and selects its first
    // line.
    OpenChooser(game);
}

void WorldMapScreen::ChooserTick(GameState& game, TickContext& context) {
    FileChooserState& chooser = game.map.Chooser;
    TKit& kit = context.kit;
    const std::int32_t count = static_cast<std::int32_t>(chooser.Entries.size());
    const std::int32_t x = game.screen.PointerX;
    const std::int32_t y = game.screen.PointerY;

    const InputMap& input = game.input;
    if (ReleasedOnMap(kit, input, Action::Back) || ClickOn(game, ChooserCancelButton)) {
        ClickSound(game, context);
        chooser.Open = false;
        // Forgetting the folder makes the next opening start at the top.
        chooser.Folder.clear();
        ConsumeClicks(game);
        return;
    }
    if (ReleasedOnMap(kit, input, Action::ChooserUp))
        chooser.Selected = std::max(0, chooser.Selected - 1);
    if (ReleasedOnMap(kit, input, Action::ChooserDown))
        chooser.Selected = std::min(count - 1, chooser.Selected + 1);
    if (ReleasedOnMap(kit, input, Action::PageUp))
        chooser.Selected = std::max(0, chooser.Selected - ChooserRows);
    if (ReleasedOnMap(kit, input, Action::PageDown))
        chooser.Selected = std::min(count - 1, chooser.Selected + ChooserRows);
    if (ReleasedOnMap(kit, input, Action::FirstLine)) chooser.Selected = 0;
    if (ReleasedOnMap(kit, input, Action::LastLine)) chooser.Selected = count - 1;
    // In an empty list, count - 1 is -1, and the moves down, by page or to the last line would
    // leave that as the selection.
    chooser.Selected = std::max(0, chooser.Selected);
    if (ReleasedOnMap(kit, input, Action::ParentFolder) && !chooser.Folder.empty()) {
        chooser.Selected = 0;  // the ".." line
        ChooseEntry(game, context);
        return;
    }

    bool choose = ReleasedOnMap(kit, input, Action::Confirm) || ClickOn(game, ChooserOpenButton);
    if (game.screen.LeftClick) {
        // Rows map to entries through FirstShown, so this must run before the scrolling below
        // changes it. Rows past the last entry are skipped.
        for (std::int32_t row = 0; row < ChooserRows; ++row) {
            const std::int32_t index = chooser.FirstShown + row;
            if (index >= count || !Inside(ChooserRowRect(row), x, y)) continue;
            // A click selects a line; a click on the selected line opens it.
            if (chooser.Selected == index) choose = true;
            chooser.Selected = index;
        }
    }
    ConsumeClicks(game);
    // Keep the selected line in view.
    if (chooser.Selected < chooser.FirstShown) chooser.FirstShown = chooser.Selected;
    // If ChooserRows were 10, selecting entry 12 from the top would set FirstShown to 3, showing
    // entries 3 to 12.
    if (chooser.Selected >= chooser.FirstShown + ChooserRows)
        chooser.FirstShown = chooser.Selected - ChooserRows + 1;
    // Choosing comes last, as it may rebuild the list or leave the map; the clicks are already
    // used up by then.
    if (choose) ChooseEntry(game, context);
}

void WorldMapScreen::MapTick(GameState& game, TickContext& context) {
    ScreenState& screen = game.screen;
    MapScreenState& map = game.map;
    RoomState& room = game.room;
    TKit& kit = context.kit;
    const InputMap& input = game.input;
    const std::uint32_t now = context.Now();

    // A message box or the chooser has the keys and clicks to itself; the volume keys go on.
    if (!map.MessageText.empty()) {
        context.Shell().HandleVolumeKeys(game, context);
        if (ReleasedOnMap(kit, input, Action::Back) || ReleasedOnMap(kit, input, Action::Confirm) ||
            ClickOn(game, MessageBoxLayout(kit, map.MessageText).Ok)) {
            ClickSound(game, context);
            // An empty text means no box. A chooser that was open behind it still is, and has the
            // input again from the next tick.
            map.MessageText.clear();
        }
        // A click beside the OK button is used up as well, so nothing under the box reacts to it.
        ConsumeClicks(game);
        return;
    }
    if (map.Chooser.Open) {
        context.Shell().HandleVolumeKeys(game, context);
        if (ReleasedOnMap(kit, input, Action::Language)) ToggleLanguage(game, context);
        ChooserTick(game, context);
        return;
    }

    // 1. Custom room.
    if (ReleasedOnMap(kit, input, Action::CustomRooms) || ClickOn(game, MapCustomButton)) {
        OpenChooser(game);
        ConsumeClicks(game);
        return;
    }
    // 2. Credits button.
    if (ClickOn(game, MapCreditsButton)) {
        // CreditsStart is both the opening time and the open flag; 0 means closed.
        if (map.CreditsStart != 0) {
            map.CreditsStart = 0;
        } else {
            map.SelectedMapRoom = -1;
            map.MapHelpShown = false;
            context.Speech().StopSpeech(game);
            map.CreditsStart = now;
        }
        // Without this, step 9 would see the same click and close the credits that were just
        // opened.
        ConsumeClicks(game);
    }
    // 3. Help button.
    if (ClickOn(game, MapHelpButton)) {
        if (map.MapHelpShown) {
            map.MapHelpShown = false;
            context.Speech().StopSpeech(game);
        } else {
            map.SelectedMapRoom = -1;
            map.MapHelpShown = true;
            PlayMapHelp(game, context);
            map.CreditsStart = 0;
        }
        ConsumeClicks(game);
    }
    // 4. F1.
    if (ReleasedOnMap(kit, input, Action::Help)) {
        ClickSound(game, context);
        map.MapHelpShown = !map.MapHelpShown;
        if (map.MapHelpShown)
            PlayMapHelp(game, context);
        else
            context.Speech().StopSpeech(game);
        map.CreditsStart = 0;
    }
    // 5. Music, language, volumes.
    if (ReleasedOnMap(kit, input, Action::NextMusic)) NextMusicPiece(game, context);
    if (ReleasedOnMap(kit, input, Action::Language)) ToggleLanguage(game, context);
    context.Shell().HandleVolumeKeys(game, context);
    if (ClickOn(game, MapLanguageButton)) {
        ToggleLanguage(game, context);
        ConsumeClicks(game);
    }
    // 6. Quit.
    const bool nothingOpen = map.SelectedMapRoom < 0 && !map.MapHelpShown && map.CreditsStart == 0;
    // Esc leaves the game only from the bare map, while the quit button works with overlays open
    // too.
    if ((ReleasedOnMap(kit, input, Action::Back) && nothingOpen) || ClickOn(game, MapQuitButton)) {
        context.Speech().StopSpeech(game);
        context.Shell().CloseMainWindow(game);
        return;
    }
    // 7. Esc closes what is open.
    if (ReleasedOnMap(kit, input, Action::Back)) {
        ClickSound(game, context);
        map.SelectedMapRoom = -1;
        map.MapHelpShown = false;
        map.CreditsStart = 0;
        context.Speech().StopSpeech(game);
    }
    // 8. Credits: scrolling keys and the spoken asides (in Czech).
    if (map.CreditsStart != 0) {
        // Scrolling moves the opening stamp, which must stay between the clock's start and now:
        // a stamp after now would wrap the elapsed time round to a huge one, which closes the
        // credits and makes every aside due; 0 would mean closed.
        if (HeldOnMap(kit, input, Action::CreditsDown))
            map.CreditsStart -= std::min<std::uint32_t>(400, map.CreditsStart - 1);
        if (HeldOnMap(kit, input, Action::CreditsUp))
            map.CreditsStart = now - map.CreditsStart > 440 ? map.CreditsStart + 440 : now;
        if (game.language.Language == LanguageCzech) CreditsAsides(game, context);
    }
    // 9. A click closes the overlays.
    if (screen.LeftClick || screen.RightClick) {
        if (map.CreditsStart != 0) {
            map.CreditsStart = 0;
            ConsumeClicks(game);
        }
        if (map.MapHelpShown) {
            map.MapHelpShown = false;
            ConsumeClicks(game);
        }
        context.Speech().StopSpeech(game);
        // The flags are tested again because closing the credits or the help has used the click
        // up; one click does not also close the menu. A click inside the panel is kept for the
        // menu buttons below.
        if (map.SelectedMapRoom >= 0 && (screen.LeftClick || screen.RightClick) &&
            !Inside(RoomMenuPanel, screen.PointerX, screen.PointerY)) {
            map.SelectedMapRoom = -1;
            // Using the click up keeps it from starting a room whose icon lies under the pointer.
            ConsumeClicks(game);
        }
    }
    // 10. So does a key.
    for (std::int32_t key = 0; key < KeyCodeCount; ++key) {
        // Keys that KeyFromPad reports do not count here.
        if (!kit.KeyReleased(key) || kit.KeyFromPad(key) ||
            KeyKeepsOverlays(input, key, map.MapHelpShown))
            continue;
        // The room menu is left open by this step.
        map.CreditsStart = 0;
        map.MapHelpShown = false;
        context.Speech().StopSpeech(game);
    }

    // Both searches below end before the entry for custom rooms.
    const std::int32_t lastIcon = UserRoomEntry(room);
    // 11. Left click on an open room plays it.
    if (map.SelectedMapRoom < 0 && screen.LeftClick) {
        for (std::int32_t r = 0; r < lastIcon; ++r) {
            if (!RoomHasIcon(room, r) || !RoomAccessible(room.Rooms, r)) continue;
            if (!Inside(IconRect(game, context, r), screen.PointerX, screen.PointerY)) continue;
            EnterRoomToPlay(game, context, r);
            // The right click is cleared too, so step 12 cannot open a menu in the tick that
            // starts a room.
            ConsumeClicks(game);
            ClickSound(game, context);
            // The first open room under the pointer wins here, unlike in step 12.
            break;
        }
    }
    // 12. Right click on any room opens its menu; the last icon under the pointer wins.
    if (map.SelectedMapRoom < 0 && screen.RightClick) {
        for (std::int32_t r = 0; r < lastIcon; ++r) {
            // Closed rooms are accepted as well, because their menu is where they can be unlocked.
            if (!RoomHasIcon(room, r)) continue;
            if (!Inside(IconRect(game, context, r), screen.PointerX, screen.PointerY)) continue;
            map.SelectedMapRoom = r;
            // The menu is handled further down in this same tick, and a left click arriving
            // together with the right one would press a button the player has not seen yet.
            screen.LeftClick = false;
            ClickSound(game, context);
        }
    }
    // 13 to 15. The room menu.
    const std::int32_t selected = map.SelectedMapRoom;
    if (selected >= 0 && selected < static_cast<std::int32_t>(room.Rooms.size())) {
        const bool accessible = RoomAccessible(room.Rooms, selected);
        // At most one button acts per tick. Play needs an accessible room, replay a stored best
        // step count, and unlocking a closed room that RoomUnlockable accepts.
        if (ClickOn(game, MenuPlayButton) && accessible) {
            EnterRoomToPlay(game, context, selected);
            map.SelectedMapRoom = -1;
            ClickSound(game, context);
        } else if (ClickOn(game, MenuReplayButton) &&
                   room.Rooms[static_cast<std::size_t>(selected)].BestSteps > 0) {
            EnterRoomToReplay(game, context, selected);
            map.SelectedMapRoom = -1;
            ClickSound(game, context);
        } else if (ClickOn(game, MenuUnlockButton) && !accessible &&
                   RoomUnlockable(room.Rooms, selected)) {
            room.Rooms[static_cast<std::size_t>(selected)].Unlocked = true;
            // The unlocking is saved at once. The menu stays open, unlike after play and replay.
            context.Progress().SaveWorld(game);
            ClickSound(game, context);
        }
    }
}

}  // namespace vorn
