// The room screen, drawn back to front: board groove, background, side panel, portraits,
// counter, buttons, squares, objects, ants, the creature of the final room, subtitle, help,
// fades, the "press any key" pulse, the volume bars and the pointer.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/moves.h"
#include "game/room_layout.h"
#include "platform/text_encoding.h"
#include "render/frame.h"
#include "render/help_keys.h"
#include "render/hint_marks.h"
#include "render/room_screen_rules.h"
#include "render/texts.h"
#include "render/tongue.h"
#include "render/world_map_drawing.h"
#include "rooms/room_needs.h"

namespace vorn {

namespace {

constexpr TColour Grey(std::uint32_t level, std::uint32_t alpha = 255) {
    return MakeColour(level, level, level, alpha);
}
// The clamp matters for callers that subtract: a negative alpha turned into an unsigned number
// would otherwise be huge instead of transparent.
constexpr TColour WhiteAlpha(std::int32_t alpha) {
    return MakeColour(255, 255, 255, static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)));
}

// Pictures of the interface list.
constexpr std::int32_t PictureLiftZone = 5;
constexpr std::int32_t PictureCaughtFlash = 17;
constexpr std::int32_t PicturePortrait = 20;  // + hero
constexpr std::int32_t PictureBubble = 26;
constexpr std::int32_t PictureArrow = 27;
constexpr std::int32_t PictureCreatureBody = 32;
constexpr std::int32_t PictureSkMinimized = 34;
constexpr std::int32_t PictureSkButtons = 35;
constexpr std::int32_t PictureCreatureHead = 38;
// Background numbers count from 1, as 0 means no picture, so this one is found at index 5 of the
// terrain list.
constexpr std::int32_t SkBackground = 6;
// The screen round the window room's window: its desktop, stored at a quarter like the other
// rooms' surroundings.
constexpr std::int32_t SkDesktopPicture = 54;

// Indexed by hero number; entry 0 only keeps heroes 1..4 at their own numbers.
constexpr std::array<TColour, 5> HeroFrameColours = {
    0, MakeColour(0, 192, 0), MakeColour(255, 145, 130), MakeColour(96, 96, 96),
    MakeColour(0, 157, 255)};

constexpr std::string_view LineHeightSample = "\xC5\x98j";  // "Řj"

// What each part of one frame's drawing needs. It holds references, so it must not outlive the
// DrawRoomScreen call that builds it, and it is filled by position there, so the order of the
// fields matters. The time is read once, which keeps all parts of the frame at the same moment.
struct TFrame {
    GameState& game;
    TickContext& context;
    ScreenPainters& painters;
    TKit& kit;
    const RoomState& room;
    std::uint32_t now;
    std::int32_t left;
    std::int32_t top;
    std::string_view code;
};

TKitImage Agf(const TFrame& f, std::int32_t index) {
    return f.kit.ImageAt(AGFImageList, index);
}

std::int32_t LineHeight(TKit& kit) {
    return kit.StringHeight(LineHeightSample);
}

void DrawGroove(const TFrame& f) {
    // Seven frames growing outward, darkest in the middle: grey 219 at i = 1, 189 at i = 4 and 219
    // again at i = 7, so both edges melt into the cleared surface.
    for (std::int32_t i = 1; i <= 7; ++i)
        f.kit.DrawFrame(f.left - i, f.top - i, f.room.RoomWidth * 32 + 2 * i,
                        f.room.RoomHeight * 32 + 2 * i,
                        Grey(static_cast<std::uint32_t>(189 + std::abs(i - 4) * 10)), EffectNone);
}

// Right and bottom are exclusive, so rectangles that touch never both claim a point.
bool Inside(std::int32_t x, std::int32_t y, const TRect& r) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

void DrawSkWindow(const TFrame& f) {
    TKit& kit = f.kit;
    const TKitImage window = kit.ImageAt(TerrainList, SkBackground - 1);
    const TKitImage desktop = kit.ImageAt(TerrainList, SkDesktopPicture);
    if (kit.PatternWidth(desktop) > 0)
        kit.DrawImageScaled(desktop,
                            f.left + (f.room.RoomWidth * 32 - kit.PatternWidth(desktop) * 4) / 2,
                            f.top + (f.room.RoomHeight * 32 - kit.PatternHeight(desktop) * 4) / 2,
                            1024, 0, EffectBlend);
    const bool minimized = f.game.screen.SkMinimized;
    if (minimized) {
        // The small picture stands on the line where the full window's lower edge would be, hence
        // the difference of the two heights.
        const TKitImage small = Agf(f, PictureSkMinimized);
        kit.DrawImageScaled(small, f.left,
                            f.top + kit.PatternHeight(window) - kit.PatternHeight(small), 256, 0,
                            EffectBlend);
    } else {
        kit.DrawImageScaled(window, f.left, f.top, 256, 0, EffectBlend);
    }
    if (!kit.MouseButtonDown(0)) return;
    struct TPressable {
        TRect Rect;
        std::int32_t Pattern;
    };
    // Each rectangle goes with the pattern of its pressed picture. The two states have their own
    // tables because the buttons sit elsewhere once the window is minimized.
    static constexpr std::array<TPressable, 2> open = {{{SkMinimizeRect, 0}, {SkCloseOpenRect, 2}}};
    static constexpr std::array<TPressable, 2> shrunk = {
        {{SkRestoreRect, 1}, {SkCloseMinimizedRect, 2}}};
    // The rectangles are measured from the board's corner, so the pointer is brought to the same
    // origin before the test.
    const std::int32_t x = f.game.screen.PointerX - f.left;
    const std::int32_t y = f.game.screen.PointerY - f.top;
    for (const TPressable& button : minimized ? shrunk : open)
        if (Inside(x, y, button.Rect))
            kit.DrawImage(Agf(f, PictureSkButtons), f.left + button.Rect.Left,
                          f.top + button.Rect.Top, button.Pattern, EffectNone);
}

void DrawBackground(const TFrame& f) {
    TKit& kit = f.kit;
    if (f.room.IsUserRoom) {
        const TKitImage picture = f.room.UserBackground;
        const std::int32_t width = kit.PatternWidth(picture);
        // Also keeps the scale below from dividing by zero.
        if (width <= 0) return;
        // The scale fits the picture's width to the board, and the height simply follows: a board
        // of 20 squares and a picture 320 wide give 640 * 256 / 320 = 512, double size.
        kit.DrawImageScaled(picture, f.left, f.top, f.room.RoomWidth * 32 * 256 / width, 0,
                            EffectBlend);
        return;
    }
    const std::int32_t background = f.room.RoomBackground;
    if (background <= 0) return;
    if (background == SkBackground) {
        DrawSkWindow(f);
        return;
    }
    // Backgrounds are stored at a quarter of their size and centred on the board: one the size
    // of the board covers it, one the size of the play area also paints the room's surroundings.
    const TKitImage picture = kit.ImageAt(TerrainList, background - 1);
    // For a board 640 wide, a stored width of 160 grows to 640 and starts at the board's corner,
    // while one of 192 grows to 768 and starts 64 pixels to the left of it.
    kit.DrawImageScaled(picture,
                        f.left + (f.room.RoomWidth * 32 - kit.PatternWidth(picture) * 4) / 2,
                        f.top + (f.room.RoomHeight * 32 - kit.PatternHeight(picture) * 4) / 2, 1024,
                        0, EffectBlend);
}

// Adds the same amount to each channel and stops at 255, so a channel already full cannot wrap
// round to dark.
TColour Brighter(TColour colour, std::int32_t add) {
    auto up = [add](std::uint8_t c) { return static_cast<std::uint32_t>(std::min(255, c + add)); };
    return MakeColour(up(ColourRed(colour)), up(ColourGreen(colour)), up(ColourBlue(colour)));
}

// The names of the ants not selected stand on the portraits' lower band, about grey 160: a dark
// grey reads there; a light one would not.
constexpr TColour OtherAntName = MakeColour(64, 64, 64);

void DrawPortraits(const TFrame& f) {
    TKit& kit = f.kit;
    const TLanguageState& language = f.game.language;
    for (std::size_t i = 0; i < f.room.Ants.size(); ++i) {
        const TAnt& ant = f.room.Ants[i];
        const bool current = static_cast<std::int32_t>(i) == f.room.CurrentAnt;
        const std::int32_t hero = HeroNumber(ant.Hero);
        const auto row = static_cast<std::int32_t>(i) * PortraitPitch;
        for (std::int32_t j = 1; j <= 3; ++j) {
            // The glow falls from 3 on the outermost frame to 1 on the innermost. The selected
            // ant's colour is raised by 45, 30 and 15; the others get greys 239, 229 and 219.
            const std::int32_t glow = std::abs(j - 4);
            const TColour colour =
                current ? Brighter(HeroFrameColours[static_cast<std::size_t>(hero)], glow * 15)
                        : Grey(static_cast<std::uint32_t>(209 + glow * 10));
            kit.DrawFrame(831 + j, 24 + j + row, 130 - 2 * j, 148 - 2 * j, colour, EffectNone);
        }
        const std::int32_t face = PortraitFace(f.game, i, f.now);
        const TKitImage portrait = Agf(f, PicturePortrait + hero);
        // A caught ant's portrait loses 36 of its opacity per frame: 147 is left at frame 3, and
        // from frame 8 on the clamp in WhiteAlpha holds it at 0.
        if ((ant.AnimFlags & AnimCaught) != 0)
            kit.DrawImageTinted(portrait, 835, row + 28, WhiteAlpha(255 - 36 * ant.Frame), face,
                                EffectBlendColour);
        else
            kit.DrawImage(portrait, 835, row + 28, face, EffectNone);

        // Names are set at three quarters of the normal size. The font is shared by all drawing,
        // so the scale goes back to 256 after each name.
        kit.Font().Scale = 192;
        MufferawOutSharp(kit, language, HeroName(ant.Hero), 835, row + 152,
                         current ? SpeakerTextColour(hero) : OtherAntName, AlignNear, AlignFar);
        kit.Font().Scale = 256;
    }
}

void DrawStepCounter(const TFrame& f) {
    // The middle of the side panel, which begins at 789: a surface 989 wide puts it at 889.
    MufferawOut(f.kit, f.game.language, StepCounterText(f.game), (f.kit.Width() - 789) / 2 + 789,
                586, InterfaceGrey, AlignCentre, AlignNear);
}

void DrawButtons(const TFrame& f) {
    TKit& kit = f.kit;
    for (const TRoomButtonInfo& button : RoomButtons) {
        // The question about the saved file is passed as a function, so the disk is asked only if
        // ButtonHighlighted calls it.
        const bool lit = ButtonHighlighted(f.game, kit, button, [&] {
            return f.context.files.Exists(RoomCompanionPath(f.game, ".sav"));
        });
        kit.DrawImage(Agf(f, button.Picture), button.Rect.Left, button.Rect.Top, lit ? 1 : 0,
                      EffectBlend);
        // Only a lit button gets its name and key written, at one fixed place that all the buttons
        // share.
        if (!lit) continue;
        const TLanguageState& language = f.game.language;
        MufferawOut(kit, language, button.Name, 876, 721, InterfaceGrey, AlignCentre, AlignCentre);
        MufferawOut(kit, language, button.Key, 876, 721 + LineHeight(kit), InterfaceGrey,
                    AlignCentre, AlignCentre);
    }
}

void DrawSquares(const TFrame& f) {
    TKit& kit = f.kit;
    // The window room never shades its lift zones, and a user's room does so only when it asks for
    // it.
    const bool shadeZones =
        f.room.RoomBackground != SkBackground && (!f.room.IsUserRoom || f.room.ShowLiftZones);
    // With background 0 no picture shows the walls, so they are filled here.
    const bool greyWalls = f.room.RoomBackground == 0;
    const TKitImage shade = Agf(f, PictureLiftZone);
    // A square is a lift zone or a wall, never both, so the shades and the grey walls can go in
    // two passes; the walls of a column are filled as one run each (the same pixels in far
    // fewer calls, which a renderer that flushes on every change of blending is glad of).
    for (std::int32_t x = 0; x < f.room.RoomWidth && shadeZones; ++x) {
        const auto& column = f.room.Squares[static_cast<std::size_t>(x)];
        for (std::int32_t y = 0; y < f.room.RoomHeight; ++y)
            if (column[static_cast<std::size_t>(y)] == Square::LiftZone)
                kit.DrawImageTinted(shade, f.left + 32 * x, f.top + 32 * y, WhiteAlpha(128), 0,
                                    EffectDarken);
    }
    for (std::int32_t x = 0; x < f.room.RoomWidth && greyWalls; ++x) {
        const auto& column = f.room.Squares[static_cast<std::size_t>(x)];
        // The header has no step: each branch moves y itself. Walls at rows 3, 4 and 5 give end =
        // 6, one fill 96 pixels tall, and the scan resumes at 6.
        for (std::int32_t y = 0; y < f.room.RoomHeight;) {
            if (column[static_cast<std::size_t>(y)] != Square::Wall) {
                ++y;
                continue;
            }
            std::int32_t end = y + 1;
            // The bound is tested first, so a wall in the last row ends the run without reading
            // beyond the room.
            while (end < f.room.RoomHeight && column[static_cast<std::size_t>(end)] == Square::Wall)
                ++end;
            kit.FillArea(f.left + 32 * x, f.top + 32 * y, 32, 32 * (end - y), Grey(128),
                         EffectNone);
            y = end;
        }
    }
}

// Room "Noty": the object playing now, from the five note objects taken by column.
std::int32_t NoteObjectPlaying(const TFrame& f) {
    // Sorted on a copy, so the fixed list of note objects keeps its order. The answer is an object
    // index, or -1 when a note object is missing from the room or the note index lies outside
    // 0..4.
    std::array<std::int32_t, 5> notes{};
    std::copy(NotyNoteObjects.begin(), NotyNoteObjects.end(), notes.begin());
    for (std::int32_t n : notes)
        if (static_cast<std::size_t>(n) >= f.room.Objects.size()) return -1;
    // The notes are ranked by their present column, so moving an object changes when its turn
    // comes: index 2 is the third from the left. The stable sort keeps notes in the same column in
    // their listed order.
    std::stable_sort(notes.begin(), notes.end(), [&](std::int32_t a, std::int32_t b) {
        return f.room.Objects[static_cast<std::size_t>(a)].X <
               f.room.Objects[static_cast<std::size_t>(b)].X;
    });
    const std::int32_t index = f.game.noty.NoteIndex;
    if (index < 0 || index > 4) return -1;
    return notes[static_cast<std::size_t>(index)];
}

bool OnLiftZone(const RoomState& room, const TObjekt& object) {
    // The object's first cell decides for the whole object. One without cells, or whose first cell
    // lies off the grid, counts as not on a zone.
    if (object.Cells.empty()) return false;
    const int x = object.X + object.Cells[0].DX;
    const int y = object.Y + object.Cells[0].DY;
    return x >= 0 && y >= 0 && x < GridSize && y < GridSize &&
           room.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] ==
               Square::LiftZone;
}

void DrawObjects(const TFrame& f) {
    TKit& kit = f.kit;
    const RoomState& room = f.room;
    constexpr TColour noteTint = MakeColour(255, 128, 128, 255);
    std::int32_t playing = -1;
    bool markTinted = false;
    if (f.code == CodeNoty) {
        playing = NoteObjectPlaying(f);
        // The dot is tinted along with the note only while it stands exactly two squares right of
        // it and two below. The size test comes before the dot is looked up, since a room may hold
        // fewer objects.
        if (playing >= 0 && static_cast<std::size_t>(playing) != NotyRestObject &&
            room.Objects.size() > NotyLengtheningDot) {
            const TObjekt& note = room.Objects[static_cast<std::size_t>(playing)];
            const TObjekt& mark = room.Objects[NotyLengtheningDot];
            markTinted = note.X == mark.X - 2 && note.Y == mark.Y - 2;
        }
    }
    const bool numbering = room.IsUserRoom && Held(kit, f.game.input, Action::Control);
    const std::int32_t pictureCount = kit.ImageCount(ObjectList);

    for (std::size_t i = 0; i < room.Objects.size(); ++i) {
        const TObjekt& object = room.Objects[i];
        // DrawDX and DrawDY move the picture's corner away from the object's own square; the cells
        // below are placed without them.
        const std::int32_t x = (object.X + object.DrawDX) * 32 + f.left + object.ShiftX;
        const std::int32_t y = (object.Y + object.DrawDY) * 32 + f.top + object.ShiftY;
        bool drawn = false;
        if (object.Kind >= 0 && object.Kind < pictureCount) {
            const TKitImage picture = kit.ImageAt(ObjectList, object.Kind);
            // The sturdy drop swaps to pattern 1 while it is on a lift zone; otherwise the
            // object's own frame is shown.
            const std::int32_t pattern =
                object.Kind == KindSturdyDrop && OnLiftZone(room, object) ? 1 : object.Frame;
            const auto index = static_cast<std::int32_t>(i);
            if (index == playing || (index == 4 && markTinted))
                kit.DrawImageTinted(picture, x, y, noteTint, pattern, EffectBlend);
            else
                kit.DrawImage(picture, x, y, pattern, EffectBlend);
            drawn = true;
        }
        if (room.IsUserRoom) {
            // The first graphic with the object's letter wins. It goes over the picture of the
            // object's kind if there was one.
            for (const TUserGraphic& graphic : room.UserGraphics) {
                if (graphic.Letter != object.Letter) continue;
                kit.DrawImage(graphic.Picture, x, y, object.Frame, EffectBlend);
                drawn = true;
                break;
            }
        }
        if (numbering) {
            // Numbers shown to the player count from 1, while the index counts from 0. The darker
            // copy a pixel down and right is a shadow that keeps the digits readable.
            const std::string number = std::to_string(i + 1);
            const TLanguageState& language = f.game.language;
            MufferawOut(kit, language, number, x + 17, y + 17, MakeColour(128, 0, 0), AlignCentre,
                        AlignCentre);
            MufferawOut(kit, language, number, x + 16, y + 16, MakeColour(255, 0, 0), AlignCentre,
                        AlignCentre);
        }
        for (const TObjektCell& cell : object.Cells) {
            const std::int32_t cx = (object.X + cell.DX) * 32 + f.left + object.ShiftX;
            const std::int32_t cy = (object.Y + cell.DY) * 32 + f.top + object.ShiftY;
            // Only an object that got no picture at all has its plain cells filled, so it can
            // still be seen and told from its neighbours.
            if (!drawn && cell.Arrow == Arrow::None) {
                // Half-transparent blue, shifted by the object's index.
                const auto n = static_cast<std::int64_t>(i);
                // Green steps by 52 and wraps, while blue sinks slowly: object 0 gets 0 and 255,
                // object 1 gets 52 and 254, object 5 gets 4 and 251.
                const auto green = static_cast<std::uint32_t>((52 * n) % 256);
                const auto blue = static_cast<std::uint32_t>(255 - (204 * n + 255) / 256);
                kit.FillArea(cx, cy, 32, 32, MakeColour(0, green, blue, 128), EffectBlend);
            }
            // One picture serves all the arrows, turned by 64 more for each next value. This
            // relies on the values from Up to Left following one another.
            if (cell.Arrow >= Arrow::Up && cell.Arrow <= Arrow::Left)
                kit.DrawImageRotated(Agf(f, PictureArrow), cx + 16, cy + 16,
                                     (static_cast<std::int32_t>(cell.Arrow) - 1) * 64, 256, 0,
                                     EffectBlend);
        }
    }
}

// The number of caught frames goes by the ant's place in the room, not by its hero; places beyond
// the table get 6.
std::int32_t CaughtFramesOf(std::size_t i) {
    return i < CaughtFrames.size() ? CaughtFrames[i] : 6;
}

void DrawAnts(const TFrame& f) {
    TKit& kit = f.kit;
    const RoomState& room = f.room;
    for (std::size_t i = 0; i < room.Ants.size(); ++i) {
        const TAnt& ant = room.Ants[i];
        std::int32_t scale = 256;
        std::int32_t inset = 0;
        std::int32_t alpha = static_cast<std::int32_t>(i) == room.CurrentAnt ? 255 : 192;
        // The patterns lie in groups of four facings per frame: facing 2 at frame 3 is pattern 14.
        std::int32_t pattern = static_cast<std::int32_t>(ant.Facing) + 4 * ant.Frame;
        // The shrinking waits until the ant has no shift left and no objects are sliding, so it
        // plays on the square where the ant comes to rest.
        const bool shrinking = (ant.AnimFlags & AnimCaught) != 0 && ant.ShiftX == 0 &&
                               ant.ShiftY == 0 && !f.game.moves.ObjectsSliding;
        if (shrinking) {
            // The extra 1 in both terms makes the effect start at once and stop short of the
            // whole. With 6 frames, frame 2 gives 3/7: a selected ant's alpha falls to 146, its
            // scale to 201 and its inset becomes 3.
            const double part = (ant.Frame + 1.0) / (CaughtFramesOf(i) + 1.0);
            pattern = static_cast<std::int32_t>(ant.Facing);
            alpha -= RoundEven(alpha * part);
            // Once the loss has been stamped the scale is 0, so the ant is gone; until then it
            // shrinks toward half size.
            scale = f.game.moves.LostTime != 0 ? 0 : 256 - RoundEven(256 * 0.5 * part);
            // Moves the corner inward by half of what the scale took away, so the ant shrinks
            // about its centre.
            inset = 16 - RoundEven(scale * 16 / 256.0);
        }
        const std::int32_t x = ant.X * 32 + f.left + ant.ShiftX + inset;
        const std::int32_t y = ant.Y * 32 + f.top + ant.ShiftY + inset;
        kit.DrawImageScaledTinted(Agf(f, HeroNumber(ant.Hero)), x, y, scale, WhiteAlpha(alpha),
                                  pattern, EffectBlendColour);
        if (shrinking)
            kit.DrawImageScaledTinted(Agf(f, PictureCaughtFlash), x, y, scale,
                                      MakeColour(255, 0, 0, 255), ant.Frame, EffectAdd);
    }
}

void DrawCreature(const TFrame& f) {
    TKit& kit = f.kit;
    // The tongue goes first, so the body and the head cover it where they overlap.
    DrawTongue(f.game, f.context, f.now);
    const TKitImage body = Agf(f, PictureCreatureBody);
    kit.DrawImage(body, 0, 208 - kit.PatternHeight(body) / 2, 0, EffectBlend);
    const TKitImage head = Agf(f, PictureCreatureHead);
    const std::int32_t headTop = 208 - kit.PatternHeight(head) / 2;
    const TSpokenLine line = CurrentSpokenLine(f.game);
    if (line.Valid && !f.game.lines.LineIsUser && line.Speaker == 5) {
        // It shakes a pixel while it speaks; milliseconds are read as degrees.
        const double t = static_cast<double>(f.now - f.game.lines.LineStartTime);
        const double toRadians = std::numbers::pi / 180.0;
        kit.DrawImage(head, -1 - RoundEven(std::cos(t / 1.5 * toRadians)),
                      headTop + RoundEven(std::sin(t / 4.0 * toRadians)), 0, EffectBlend);
    } else {
        kit.DrawImage(head, 0, headTop, 0, EffectBlend);
    }
}

void DrawSubtitle(const TFrame& f) {
    TKit& kit = f.kit;
    const TSpokenLine line = CurrentSpokenLine(f.game);
    if (!line.Valid) return;
    const std::string text = PickLanguage(line.Text, f.game.language);
    // A line that has no visible text in the chosen language gets neither box nor bubble.
    if (kit.StringWidth(text) <= 0) return;

    // With the window minimized the ants aren't drawn, so no bubble may hang where they would be.
    if (!f.game.screen.SkMinimized) {
        static constexpr std::array<std::array<std::int32_t, 2>, 4> offsets = {
            {{14, -7}, {21, -3}, {16, 11}, {1, -4}}};
        for (std::size_t i = 0; i < f.room.Ants.size(); ++i) {
            const TAnt& ant = f.room.Ants[i];
            if (HeroNumber(ant.Hero) != line.Speaker) continue;
            const auto& offset =
                offsets[static_cast<std::size_t>(std::clamp(static_cast<int>(ant.Facing), 0, 3))];
            // The bubble pales as the speaker's frame rises: with 6 caught frames, frame 0 gives
            // 187 and frame 2 gives 114.
            const std::int32_t fade =
                223 - RoundEven(255.0 * (ant.Frame + 1) / (CaughtFramesOf(i) + 1));
            const auto alpha = static_cast<std::uint32_t>(fade) & 0xFFu;
            // Each speaker has two bubble patterns four apart, swapped every 300 ms: speaker 3
            // alternates between 2 and 6.
            kit.DrawImageTinted(Agf(f, PictureBubble), ant.X * 32 + f.left + ant.ShiftX + offset[0],
                                ant.Y * 32 + f.top + ant.ShiftY + offset[1],
                                MakeColour(255, 255, 255, alpha),
                                line.Speaker - 1 + 4 * static_cast<std::int32_t>((f.now / 300) % 2),
                                EffectBlendColour);
            break;
        }
    }

    FitSubtitleScale(kit, text);
    const std::int32_t h = LineHeight(kit);
    const std::int32_t w = kit.StringWidth(text);
    const bool user = f.game.lines.LineIsUser;
    // Either kind of box is centred on 384, only its margin differs. For a text 300 wide, a user's
    // line runs from 214 to 554 and any other from 220 to 548.
    const std::int32_t x = user ? (728 - w) / 2 : (740 - w) / 2;
    kit.FillArea(x, 694 - h / 2, user ? w + 40 : w + 28, h + 20, Grey(248, 207), EffectBlend);
    const TLanguageState& language = f.game.language;
    MufferawOut(kit, language, text, 385, 705, SpeakerShadowColour(line.Speaker), AlignCentre,
                AlignCentre);
    MufferawOut(kit, language, text, 384, 704, SpeakerTextColour(line.Speaker), AlignCentre,
                AlignCentre);
    kit.Font().Scale = 256;
}

void DrawRoomHelp(const TFrame& f) {
    if (!f.game.screen.RoomHelpShown || f.game.moves.SolvedTime != 0) return;
    TKit& kit = f.kit;
    // Stays 0 when no ant is selected; the overlay is then an empty pale sheet.
    std::int32_t hero = 0;
    if (f.room.CurrentAnt >= 0 && static_cast<std::size_t>(f.room.CurrentAnt) < f.room.Ants.size())
        hero = HeroNumber(f.room.Ants[static_cast<std::size_t>(f.room.CurrentAnt)].Hero);
    const bool texts = IsHeroNumber(hero);
    const TLanguageState& language = f.game.language;
    // The overlay stays the same while it is open, so the window may keep it whole: the key
    // names all it shows.
    // The hero's text names the keys in force (the player's keys file, a pad).
    const std::vector<std::string> lines =
        texts ? RoomHelpLines(f.game.presentation.NumberedTexts[static_cast<std::size_t>(hero)],
                              f.game.input, kit, hero)
              : std::vector<std::string>();
    // Whatever changes the overlay's content has to be part of this key: hero, language and each
    // line. Something left out could leave an old picture on the screen after it changed.
    std::string key =
        "room help " + std::to_string(texts ? hero : 0) + " " + std::to_string(language.Language);
    for (const std::string& line : lines) key += "\n" + line;
    kit.DrawLayer(key, {0, 0, 789, kit.Height()}, [&] {
        // A long list (the keys in force, a pad's buttons) shrinks the text until it fits.
        std::int32_t scale = 224;
        auto fits = [&] {
            kit.Font().Scale = scale;
            const auto count = static_cast<std::int32_t>(lines.size());
            // Two line heights are counted beyond the lines because the text starts two rows down.
            // On a height of 768, 30 lines fit while the line height is at most 20: 23 * 32 = 736,
            // whereas 24 * 32 = 768 exceeds 760.
            if ((LineHeight(kit) + 3) * (count + 2) > kit.Height() - 8) return false;
            for (const std::string& line : lines)
                if (kit.StringWidth(UpperCaseCzech(PickLanguage(line, language))) > 770)
                    return false;
            return true;
        };
        while (scale > 160 && !fits()) --scale;
        // The loop can end at 160 without another call to fits, which would leave the font at 161,
        // so the scale is set once more.
        kit.Font().Scale = scale;
        kit.FillArea(0, 0, 789, kit.Height(), Grey(248, 207), EffectBlend);
        if (texts) {
            const std::int32_t h = LineHeight(kit);
            for (std::size_t n = 0; n < lines.size(); ++n) {
                const std::int32_t y = (h + 3) * (static_cast<std::int32_t>(n) + 2);
                MufferawOut(kit, language, lines[n], 385, y + 1, SpeakerShadowColour(hero),
                            AlignCentre, AlignNear);
                MufferawOut(kit, language, lines[n], 384, y, SpeakerTextColour(hero), AlignCentre,
                            AlignNear);
            }
        }
        kit.Font().Scale = 256;
    });
}

// Board and side panel are faded separately, each toward its own grey; 219 is the colour the
// room's surface is cleared to. The strip from 768 to 788 between them is left as it is.
void DrawVeil(TKit& kit, std::int32_t alpha) {
    const auto a = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255));
    kit.FillArea(0, 0, 768, 768, Grey(219, a), EffectBlend);
    kit.FillArea(789, 0, kit.Width() - 789, 768, Grey(248, a), EffectBlend);
}

void DrawPressAnyKey(const TFrame& f) {
    const std::int32_t alpha = PressAnyKeyAlpha(f.game, f.now);
    // A negative alpha means the message isn't due, unlike 0, which would merely be transparent.
    if (alpha < 0) return;
    TKit& kit = f.kit;
    const std::string text = PickLanguage(
        "Press any key to continue...|Stiskni libovolnou kl\xC3\xA1vesu...", f.game.language);
    const std::int32_t w = kit.StringWidth(text);
    const std::int32_t h = LineHeight(kit);
    const auto a = static_cast<std::uint32_t>(alpha);
    kit.FillArea((728 - w) / 2, (748 - h) / 2, w + 40, h + 20, Grey(248, a), EffectBlend);
    kit.DrawString(text, (768 - w) / 2, (768 - h) / 2, Grey(96, a), EffectBlendColour);
}

}  // namespace

// Gathers the frame's values once, then calls each layer in turn; a later call covers an earlier
// one, so moving a line here changes what hides what.
void DrawRoomScreen(GameState& game, TickContext& context, ScreenPainters& painters) {
    TKit& kit = context.kit;
    const TFrame f{game,
                   context,
                   painters,
                   kit,
                   game.room,
                   context.Now(),
                   BoardLeft(game.room),
                   BoardTop(game.room),
                   CurrentCode(game.room)};
    kit.ClearScreen(Grey(219));
    // The groove and a background larger than the board can reach past the play area, so they are
    // held inside its 768 pixels.
    kit.SetClip({0, 0, 768, 768});
    DrawGroove(f);
    DrawBackground(f);
    DrawSidePanel(kit, TEmblem::Corner);  // the emblem beside the portraits
    DrawPortraits(f);
    DrawStepCounter(f);
    DrawButtons(f);
    DrawSquares(f);
    // A minimized window hides everything that stands in it. The hint's marks come after the ants
    // and objects so that these don't cover them.
    if (!game.screen.SkMinimized) {
        DrawObjects(f);
        DrawAnts(f);
        DrawHintMarks(kit, game, f.left, f.top);
    }
    if (f.code == CodeLbb) DrawCreature(f);
    DrawSubtitle(f);
    // The note and the help overlay would lie on top of each other, so the note gives way.
    if (!game.screen.RoomHelpShown) DrawHintNote(kit, game);
    DrawRoomHelp(f);
    // A fade that isn't running answers with a negative alpha. The veils come before the message
    // to press a key, which therefore stays readable over them.
    if (const std::int32_t alpha = FadeOutAlpha(game, f.now); alpha >= 0) DrawVeil(kit, alpha);
    if (const std::int32_t alpha = FadeInAlpha(game, f.now); alpha >= 0) DrawVeil(kit, alpha);
    DrawPressAnyKey(f);
    // A failed save's box stands over the room until the player closes it.
    if (!game.map.MessageText.empty()) DrawMapDialogs(kit, game);
    painters.DrawVolumeBars(game, context, 384);
    DrawPointer(kit, game);
}

void DrawPointer(TKit& kit, const GameState& game, std::int32_t scale) {
    const auto& table = game.presentation.CursorTable;
    const std::int32_t current = game.presentation.CurrentCursor;
    // An index outside the table, negative ones included, simply shows no pointer.
    if (current < 0 || static_cast<std::size_t>(current) >= table.size()) return;
    const TCursorEntry& cursor = table[static_cast<std::size_t>(current)];
    // Taking off the hot spot puts that point of the picture, not its corner, at the pointer's
    // position.
    kit.DrawImageScaled(cursor.Image, game.screen.PointerX - cursor.HotX,
                        game.screen.PointerY - cursor.HotY, scale, 0, EffectBlend);
}

// One whole frame: exactly one screen is drawn between BeginFrame and EndFrame, then the result is
// presented. A screen value without a case draws nothing of its own, but the frame is still ended
// and shown.
void PowerTimerRender(GameState& game, TickContext& context, ScreenPainters& painters) {
    TKit& kit = context.kit;
    kit.BeginFrame();
    switch (game.screen.GameScreen) {
        case Screen::Intro:
            painters.DrawIntro(game, context);
            break;
        case Screen::Outro:
            painters.DrawOutro(game, context);
            break;
        case Screen::WorldMap:
            painters.DrawWorldMap(game, context);
            break;
        case Screen::Room:
            DrawRoomScreen(game, context, painters);
            break;
        default:
            break;
    }
    // Comes after the switch so that it covers whichever screen was drawn; that screen is still
    // drawn in full beneath it.
    if (game.screen.BossMode) painters.DrawBossScreen(game, context);
    kit.EndFrame();
    kit.PresentFrame();
}

}  // namespace vorn
