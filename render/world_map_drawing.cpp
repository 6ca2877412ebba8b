/*
 * Paints the world map screen from back to front: side panel, map picture, room icons, the
 * selected room's menu, then credits or legend over them and the entry fade on top. DrawMapDialogs
 * paints the file chooser and the message box in a separate call. The drawing mostly just reads
 * the state, but the credits change their title line and end themselves by clearing their start
 * stamp. The font scale is shared through the kit, so code here that shrinks it puts it back to
 * 256 for the next text.
 */
#include "render/world_map_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/world_map_screen.h"
#include "platform/text_encoding.h"
#include "render/help_keys.h"
#include "render/texts.h"
#include "rooms/world.h"

namespace vorn {

namespace {

constexpr TColour Grey(std::uint32_t level, std::uint32_t alpha = 255) {
    return MakeColour(level, level, level, alpha);
}

// The same rule as the RoundEven of room_screen_rules.h, local to this file. Including that header
// here would make the call in DrawSidePanel ambiguous.
std::int32_t RoundEven(double v) {
    return static_cast<std::int32_t>(std::nearbyint(v));
}

// Alpha 224 of 255 lets a little of the map show through the plate.
constexpr TColour MapTitlePlate = Grey(248, 224);

// Key is an owned string because its text is built at run time from the player's keys; Name points
// to a literal.
struct TButton {
    TRect Rect;
    std::int32_t Picture;
    const char* Name;
    std::string Key;
};

// The highlight goes out while the left button is held, so a press is visible on the button
// itself.
bool Highlighted(const TKit& kit, const GameState& game, const TRect& rect) {
    return Inside(rect, game.screen.PointerX, game.screen.PointerY) && !kit.MouseButtonDown(0);
}

// The highlighted button shows pattern 1, and its name and key appear at one shared spot in the
// panel instead of beside the button.
void SidePanelButtons(TKit& kit, const GameState& game) {
    // The keys in force, as the player's keys file set them.
    auto keys = [&game](Action action) { return "<" + HelpKeysOf(game.input, action, "/") + ">"; };
    // The table is rebuilt on each call, so a changed key or language shows in the next frame. The
    // language button's picture number follows the current language.
    const TButton buttons[] = {
        {MapQuitButton, 13, "Quit|Konec", keys(Action::Back)},
        {MapCreditsButton, 20, "Credits|Autoři", ""},
        {MapHelpButton, 19, "Help|Nápověda", keys(Action::Help)},
        {MapLanguageButton, 29 + game.language.Language, "CZ / EN|EN / CZ", keys(Action::Language)},
        {MapCustomButton, 39, "Custom...|Vlastní...", keys(Action::CustomRooms)},
    };
    // The hook of the one letter and the tail of the other make this pair as tall as a line gets,
    // so it serves as the line height.
    const std::int32_t h = kit.StringHeight("Řj");
    for (const TButton& button : buttons) {
        const TKitImage picture = kit.ImageAt(AGFImageList, button.Picture);
        if (Highlighted(kit, game, button.Rect)) {
            kit.DrawImage(picture, button.Rect.Left, button.Rect.Top, 1, EffectBlend);
            MufferawOut(kit, game.language, button.Name, 876, 721, InterfaceGrey, AlignCentre,
                        AlignCentre);
            MufferawOut(kit, game.language, button.Key, 876, 721 + h, InterfaceGrey, AlignCentre,
                        AlignCentre);
        } else {
            kit.DrawImage(picture, button.Rect.Left, button.Rect.Top, 0, EffectBlend);
        }
    }
}

// The map picture is busy where the room titles go: they stand on a plate of the panel's grey,
// as wide as the wider of the two lines (measured as drawn, in capitals) and as tall as both.
void TitlePlate(TKit& kit, const GameState& game, const std::string& name,
                const std::string& best) {
    const std::int32_t h = kit.StringHeight("Řj");
    std::int32_t w = kit.StringWidth(UpperCaseCzech(PickLanguage(name, game.language)));
    if (!best.empty()) w = std::max(w, kit.StringWidth(UpperCaseCzech(best)));
    // Text is centred on y 704, and on 736 for the second line, so the plate reaches half a line
    // beyond, plus 4 pixels. With h = 25 it runs from 688 to 753, or to 721 without a best
    // solution.
    const std::int32_t top = 704 - h / 2 - 4;
    const std::int32_t bottom = (best.empty() ? 704 : 736) + (h + 1) / 2 + 4;
    kit.FillArea(384 - w / 2 - 20, top, w + 40, bottom - top, MapTitlePlate, EffectBlend);
}

// Picks a state s for each room: -1 closed, 0 accessible but unsolved, 1 solved, 2 accessible and
// pointed at or selected, 3 the same for an inaccessible room. States from 0 up are also the
// pattern numbers of the icon picture.
void RoomIcons(TKit& kit, const GameState& game) {
    const RoomState& room = game.room;
    const std::int32_t selected = game.map.SelectedMapRoom;
    const TKitImage icon = kit.ImageAt(AGFImageList, RoomIconPicture);
    const TKitImage closed = kit.ImageAt(AGFImageList, ClosedRoomPicture);
    const std::int32_t w = kit.PatternWidth(icon);
    const std::int32_t h = kit.PatternHeight(icon);
    for (std::int32_t r = 0; r < UserRoomEntry(room); ++r) {
        if (!RoomHasIcon(room, r)) continue;
        const TMistnost& entry = room.Rooms[static_cast<std::size_t>(r)];
        const bool accessible = RoomAccessible(room.Rooms, r);
        std::int32_t s = accessible ? (entry.BestSteps > 0 ? 1 : 0) : -1;
        const bool hovered =
            Inside(RoomIconRect(entry, w, h), game.screen.PointerX, game.screen.PointerY);
        // Pointing counts only while no room is selected; with the menu open the selected room
        // alone stays lit.
        if ((hovered && selected == -1) || r == selected) s = accessible ? 2 : 3;
        if (s == -1) {
            // The closed picture is centred by its own size, which may differ from the icon's.
            kit.DrawImage(closed, entry.MapX - kit.PatternWidth(closed) / 2,
                          entry.MapY - kit.PatternHeight(closed) / 2, 0, EffectBlend);
        } else {
            kit.DrawImage(icon, entry.MapX - w / 2, entry.MapY - h / 2, s, EffectBlend);
        }
        // The title is for pointing only. Once a room is selected, RoomMenu shows the name.
        if (selected != -1 || !hovered) continue;
        if (s == 2) {
            std::string best;
            if (entry.BestSteps > 0) {
                // The parts are picked before they are joined. Joined first, the text would hold
                // two separators and the language fields would be cut in the wrong places.
                best = PickLanguage("Best solution: |Nejlepší řešení: ", game.language) +
                       std::to_string(entry.BestSteps) +
                       PickLanguage(" steps| kroků", game.language);
            }
            TitlePlate(kit, game, entry.Name, best);
            MufferawOut(kit, game.language, entry.Name, 384, 704, InterfaceGrey, AlignCentre,
                        AlignCentre);
            if (!best.empty())
                MufferawOut(kit, game.language, best, 384, 736, InterfaceGrey, AlignCentre,
                            AlignCentre);
        } else if (s == 3 && RoomUnlockable(room.Rooms, r)) {
            // A closed room gives away its name only if it can be unlocked; others show no title.
            TitlePlate(kit, game, entry.Name, "");
            MufferawOut(kit, game.language, entry.Name, 384, 704, Grey(128), AlignCentre,
                        AlignCentre);
        }
    }
}

void RoomMenu(TKit& kit, const GameState& game) {
    const RoomState& room = game.room;
    const std::int32_t selected = game.map.SelectedMapRoom;
    // No selection is -1, so this also keeps the menu hidden on the plain map.
    if (selected < 0 || selected >= static_cast<std::int32_t>(room.Rooms.size())) return;
    const TMistnost& entry = room.Rooms[static_cast<std::size_t>(selected)];
    const TRect& panel = RoomMenuPanel;
    kit.FillRect(panel, Grey(248), EffectNone);
    for (std::int32_t i = 1; i <= 3; ++i) {
        // Three one-pixel frames, each a pixel further out, in greys 224, 204 and 224: the darkest
        // in the middle gives a soft border.
        kit.DrawFrame(panel.Left - i, panel.Top - i, panel.Right - panel.Left + 2 * i,
                      panel.Bottom - panel.Top + 2 * i,
                      Grey(static_cast<std::uint32_t>(204 + std::abs(i - 2) * 20)), EffectNone);
    }
    // Three cases follow: an accessible room has its full name and can be played, an unlockable
    // one has a paler name and can be unlocked, and a room that is neither shows a question mark
    // and no buttons.
    const bool accessible = RoomAccessible(room.Rooms, selected);
    const bool unlockable = RoomUnlockable(room.Rooms, selected);
    if (accessible || unlockable) {
        MufferawOut(kit, game.language, entry.Name, 384, 304,
                    accessible ? InterfaceGrey : Grey(128), AlignCentre, AlignCentre);
        if (entry.BestSteps > 0) {
            const std::string text = "(" + std::to_string(entry.BestSteps) +
                                     PickLanguage(" steps)| kroků)", game.language);
            MufferawOut(kit, game.language, text, 384, 336, InterfaceGrey, AlignCentre,
                        AlignCentre);
        }
    } else {
        MufferawOut(kit, game.language, "?", 384, 304, Grey(192), AlignCentre, AlignCentre);
        MufferawOut(kit, game.language, "- Hic sunt isoptera -", 384, 384, Grey(219), AlignCentre,
                    AlignCentre);
    }
    // Draws a menu button and, while it is highlighted, its tooltip on the line at y 432 that all
    // the menu's buttons share.
    auto button = [&](const TRect& rect, std::int32_t picture, const char* tooltip) {
        const TKitImage image = kit.ImageAt(AGFImageList, picture);
        if (Highlighted(kit, game, rect)) {
            kit.DrawImage(image, rect.Left, rect.Top, 1, EffectNone);
            MufferawOut(kit, game.language, tooltip, 384, 432, InterfaceGrey, AlignCentre,
                        AlignCentre);
        } else {
            kit.DrawImage(image, rect.Left, rect.Top, 0, EffectNone);
        }
    };
    if (accessible) button(MenuPlayButton, 37, "Play this room|Řešit místnost");
    // A replay needs a solution, which a best step count above 0 stands for.
    if (accessible && entry.BestSteps > 0)
        button(MenuReplayButton, 36, "Replay solution|Přehrát řešení");
    if (!accessible && unlockable)
        button(MenuUnlockButton, 28, "Unlock this room|Odemknout místnost");
}

// Text climbs one pixel every 25 ms over a plate that gains one alpha step every 50 ms, up to 255,
// and loses them again near the end. Signed 64-bit values are used because line positions go below
// 0 as they leave the top.
void Credits(TKit& kit, GameState& game, std::uint32_t now) {
    MapScreenState& map = game.map;
    std::vector<std::string>& lines = game.texts.CreditsText;
    const std::int64_t n = static_cast<std::int64_t>(lines.size());
    const std::int64_t h = kit.StringHeight("Řj");
    const std::int64_t screenHeight = kit.Height();
    const std::int64_t e = now - map.CreditsStart;
    // The step at which the plate starts to fade. With 100 lines, h = 25 and a height of 768 it is
    // 77068 / 50 = 1541, about 77 seconds in; the plate is then clear at step 1796, just before
    // the text ends at about 90 seconds.
    const std::int64_t length = ((n + 9) * (h + 3) * 25 + screenHeight) / 50;
    const std::int64_t step = e / 50;
    const std::int64_t alpha = step < length ? std::min<std::int64_t>(step, 255)
                                             : 255 - std::min<std::int64_t>(step - length, 255);
    kit.FillArea(0, 0, 789, kit.Height(), Grey(248, static_cast<std::uint32_t>(alpha)),
                 EffectBlend);
    if (lines.size() > CreditsTitleLine) {
        // Writes into the stored credits text, which is why game is not const here. The choice is
        // made anew each frame, so a restarted roll begins with the first title again.
        lines[CreditsTitleLine] =
            e / 27 <= screenHeight + 3 * (h + 3) ? CreditsTitleZeroes : CreditsTitleHeroes;
    }
    for (std::int64_t i = 0; i < n; ++i) {
        // At the start the first line stands a full line below the bottom edge, so the text enters
        // from outside the screen.
        const std::int64_t top = (h + 3) * (i + 1) + screenHeight - e / 25;
        MufferawOut(kit, game.language, lines[static_cast<std::size_t>(i)], 384,
                    static_cast<std::int32_t>(top), InterfaceGrey, AlignCentre, AlignNear);
    }
    // The roll ends itself once the space of the last line has passed the top; a start of 0 stops
    // DrawWorldMap from calling this again.
    if ((n + 1) * (h + 3) + screenHeight - e / 25 < 0) map.CreditsStart = 0;
}

void Legend(TKit& kit, const GameState& game, std::uint32_t now) {
    // Set before anything is measured, since the line height and widths below must belong to the
    // scale the text is drawn at.
    kit.Font().Scale = 224;
    kit.FillArea(0, 0, 789, kit.Height(), Grey(248, 255), EffectBlend);
    const std::vector<std::string> lines = LegendLines(game.texts.LegendText, game.input);
    const std::int32_t h = kit.StringHeight("Řj");
    for (std::size_t n = 0; n < lines.size(); ++n) {
        MufferawOut(kit, game.language, lines[n], 384,
                    (h + 3) * (static_cast<std::int32_t>(n) + 1) - 10, InterfaceGrey, AlignCentre,
                    AlignNear);
    }
    // Pictures beside five lines, on the left (k = 0) and the right (k = 1) of the line.
    struct TBeside {
        // Line counts from 0. LeftToo adds a picture on the left to the one on the right; Shade
        // darkens what lies below, and such an entry ignores Animated.
        std::size_t Line;
        TImageList List;
        std::int32_t Picture;
        bool LeftToo;
        bool Animated;
        bool Shade;
    };
    // The line numbers are tied to the order of the legend text, so adding or removing a line
    // there means adjusting them here.
    const TBeside beside[] = {
        {14, ObjectList, 12, true, false, false},  {17, ObjectList, 0, true, false, false},
        {18, AGFImageList, 5, false, false, true}, {20, ObjectList, 11, true, true, false},
        {24, ObjectList, 13, true, true, false},
    };
    for (const TBeside& item : beside) {
        if (item.Line >= lines.size()) continue;
        // The pictured line is measured as it is drawn: picked and in capitals, at this scale.
        const std::int32_t lineWidth =
            kit.StringWidth(UpperCaseCzech(PickLanguage(lines[item.Line], game.language)));
        const TKitImage picture = kit.ImageAt(item.List, item.Picture);
        const std::int32_t pw = kit.PatternWidth(picture);
        const std::int32_t y = (h + 3) * (static_cast<std::int32_t>(item.Line) + 1) - 18;
        for (std::int32_t k = item.LeftToo ? 0 : 1; k <= 1; ++k) {
            const std::int32_t sign = k == 0 ? -1 : 1;
            const std::int32_t x = ((lineWidth + pw) * sign) / 2 + 384 - pw / 2;
            if (item.Shade) {
                kit.DrawImageScaledTinted(picture, x, y, 256, MakeColour(255, 255, 255, 128), 0,
                                          EffectDarken);
            } else {
                // Eight patterns of 200 ms each; the right picture runs four ahead, half a cycle,
                // so the two do not move in step.
                const std::int32_t pattern =
                    item.Animated ? static_cast<std::int32_t>(
                                        ((now / 200) + 4u * static_cast<std::uint32_t>(k)) % 8u)
                                  : 0;
                kit.DrawImageScaled(picture, x, y, 256, pattern, EffectBlend);
            }
        }
    }
    kit.Font().Scale = 256;
}

// For 250 ms the two areas are covered by their own ground greys, fading to nothing: at 125 ms the
// alpha is 255 - 128 = 127. The gradient strip between them is left uncovered and stands from the
// first frame.
void FadeIn(TKit& kit, const GameState& game, std::uint32_t now) {
    const std::uint32_t t = now - game.screen.MapEnterTime;
    if (t >= 250) return;
    const std::uint32_t alpha = static_cast<std::uint32_t>(255 - RoundEven(t / 250.0 * 255.0));
    kit.FillArea(0, 0, 768, 768, Grey(219, alpha), EffectBlend);
    kit.FillArea(789, 0, kit.Width() - 789, 768, Grey(248, alpha), EffectBlend);
}

// Text lines of a dialog, already picked, drawn with DrawString so that a "|" in a file name is
// shown as it is; in the game's capitals unless they name a file.
void CentredLine(TKit& kit, const std::string& text, std::int32_t y, TColour colour,
                 bool capitals = true) {
    // Capitals come before measuring, because they change the width the centring depends on.
    const std::string shown = capitals ? UpperCaseCzech(text) : text;
    const bool smoothing = kit.Smoothing();
    kit.SetSmoothing(true);
    kit.DrawString(shown, 384 - kit.StringWidth(shown) / 2, y, colour, EffectBlend);
    kit.SetSmoothing(smoothing);
}

void DialogPanel(TKit& kit, const TRect& panel) {
    kit.FillRect(panel, Grey(248), EffectNone);
    for (std::int32_t i = 1; i <= 3; ++i) {
        kit.DrawFrame(panel.Left - i, panel.Top - i, panel.Right - panel.Left + 2 * i,
                      panel.Bottom - panel.Top + 2 * i,
                      Grey(static_cast<std::uint32_t>(204 + std::abs(i - 2) * 20)), EffectNone);
    }
}

// The label is centred in the rectangle but not fitted to it, so a longer text needs a wider
// button.
void TextButton(TKit& kit, const GameState& game, const TRect& rect, const char* text) {
    const bool lit = Highlighted(kit, game, rect);
    kit.FillRect(rect, lit ? Grey(219) : Grey(234), EffectNone);
    kit.DrawFrame(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top, Grey(160),
                  EffectNone);
    MufferawOut(kit, game.language, text, (rect.Left + rect.Right) / 2,
                (rect.Top + rect.Bottom) / 2, InterfaceGrey, AlignCentre, AlignCentre);
}

void Chooser(TKit& kit, const GameState& game) {
    const FileChooserState& chooser = game.map.Chooser;
    DialogPanel(kit, ChooserPanel);
    MufferawOut(kit, game.language, ChooserTitle, 384, 140, InterfaceGrey, AlignCentre,
                AlignCentre);
    // The folder line is smaller; the scale goes back to full before the rows are measured and
    // drawn.
    kit.Font().Scale = 192;
    const std::string where =
        chooser.Folder.empty() ? std::string("UserLevels") : "UserLevels/" + chooser.Folder;
    CentredLine(kit, PickLanguage(ChooserFilter, game.language) + "  -  " + where, 166, Grey(128));
    kit.Font().Scale = 256;
    const std::int32_t count = static_cast<std::int32_t>(chooser.Entries.size());
    for (std::int32_t row = 0; row < ChooserRows; ++row) {
        // Rows show a window into the list: with FirstShown 5, row 2 is entry 7. The list may end
        // before the rows do.
        const std::int32_t index = chooser.FirstShown + row;
        if (index >= count) break;
        const TRect rect = ChooserRowRect(row);
        const TChooserEntry& entry = chooser.Entries[static_cast<std::size_t>(index)];
        // The selection wins over the pointer, so a selected row keeps its darker ground when
        // pointed at.
        if (index == chooser.Selected)
            kit.FillRect(rect, Grey(219), EffectNone);
        else if (Inside(rect, game.screen.PointerX, game.screen.PointerY))
            kit.FillRect(rect, Grey(236), EffectNone);
        const std::string label = entry.Folder ? "[" + entry.Name + "]" : entry.Name;
        const bool smoothing = kit.Smoothing();
        kit.SetSmoothing(true);
        // Drawn directly and not through MufferawOut, which would put the name in capitals and
        // take a "|" in it for a language separator.
        kit.DrawString(label, rect.Left + 12,
                       rect.Top + (ChooserRowHeight - kit.StringHeight("Řj")) / 2,
                       entry.Folder ? Grey(128) : InterfaceGrey, EffectBlend);
        kit.SetSmoothing(smoothing);
    }
    if (count == 0) {
        CentredLine(
            kit,
            "- " + PickLanguage("no custom rooms|žádné vlastní místnosti", game.language) + " -",
            ChooserRowsTop + 8, Grey(160));
    }
    TextButton(kit, game, ChooserOpenButton, ChooserOpenText);
    TextButton(kit, game, ChooserCancelButton, ChooserCancelText);
}

// MessageBoxLayout decides the scale, line positions and button place, so the lines must be drawn
// at its scale. The button's label is drawn after the return to 256.
void Message(TKit& kit, const GameState& game) {
    const TMessageLayout layout = MessageBoxLayout(kit, game.map.MessageText);
    DialogPanel(kit, layout.Panel);
    kit.Font().Scale = layout.Scale;
    std::int32_t y = layout.FirstLineTop;
    // A message names files and folders: it keeps its own letters, as a message box would.
    for (const std::string& line : layout.Lines) {
        CentredLine(kit, line, y, InterfaceGrey, false);
        y += layout.LineHeight;
    }
    kit.Font().Scale = 256;
    TextButton(kit, game, layout.Ok, "OK");
}

}  // namespace

// Sets smoothing on for the emblem and off afterwards, whatever it was before; without an emblem
// it is not touched.
void DrawSidePanel(TKit& kit, TEmblem emblem) {
    kit.ResetClip();
    for (std::int32_t i = 1; i <= 21; ++i) {
        // Runs from 220 at x 769 to 248 at x 789, so the strip blends the map's ground, 219, into
        // the panel's grey without a visible edge.
        const std::uint32_t level = static_cast<std::uint32_t>(219 + RoundEven(29.0 * i / 21.0));
        kit.DrawLine(768 + i, 0, 768 + i, kit.Height(), Grey(level), Grey(level), EffectNone);
    }
    kit.FillArea(790, 0, kit.Width() - 790, kit.Height(), Grey(248), EffectNone);
    if (emblem == TEmblem::None) return;
    // Beside the portraits the emblem shrinks into the corner they leave free: drawn full size
    // there, their frames (x 832 to 961) would cover half of it.
    const bool corner = emblem == TEmblem::Corner;
    kit.SetSmoothing(true);
    kit.DrawImageRotated(
        kit.ImageAt(AGFImageList, 25), corner ? kit.Width() - EmblemCornerCentre : kit.Width() - 69,
        corner ? EmblemCornerCentre : 69, 32, corner ? EmblemCornerScale : 256, 0, EffectNone);
    kit.SetSmoothing(false);
}

void DrawWorldMap(TKit& kit, GameState& game, std::uint32_t now) {
    kit.ClearScreen(Grey(219));
    kit.ResetClip();
    DrawSidePanel(kit, TEmblem::Full);
    SidePanelButtons(kit, game);
    kit.DrawImage(kit.ImageAt(AGFImageList, 33), 0, 0, 0, EffectBlend);
    RoomIcons(kit, game);
    RoomMenu(kit, game);
    if (game.map.CreditsStart != 0) Credits(kit, game, now);
    // Drawn after the credits, so the opaque legend hides them if both are on.
    if (game.map.MapHelpShown) Legend(kit, game, now);
    FadeIn(kit, game, now);
}

void DrawMapDialogs(TKit& kit, const GameState& game) {
    if (game.map.Chooser.Open) Chooser(kit, game);
    // Drawn last so that a message raised while the chooser is open lies on top of it.
    if (!game.map.MessageText.empty()) Message(kit, game);
}

}  // namespace vorn
