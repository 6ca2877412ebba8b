/*
 * Paints the current hint over the board: marks on the squares, and separately a note near the top
 * edge. The hint's level decides the marks: from 1 the ant and its objects are outlined, from 2
 * the walk and a push arrow are laid beneath those outlines. Squares turn into pixels at 32 each
 * from the board's corner, and the outlines add the ant's or object's own pixel shift as well. The
 * game state is only read; the font scale, which the note changes, is put back to 256 afterwards.
 */
#include "render/hint_marks.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "game/hint.h"
#include "platform/text_encoding.h"
#include "render/room_screen_rules.h"
#include "render/texts.h"

namespace vorn {

namespace {

constexpr TColour AntMark = MakeColour(255, 204, 0, 255);
constexpr TColour ObjectMark = MakeColour(255, 80, 40, 255);
constexpr TColour PathMark = MakeColour(255, 204, 0, 200);
constexpr TColour MarkShadow = MakeColour(0, 0, 0, 110);
constexpr std::int32_t Thick = 3;

// A thick outline of a square, with a dark edge around it so it shows on light and dark floors.
void OutlineSquare(TKit& kit, std::int32_t x, std::int32_t y, TColour colour) {
    // One pixel outside the square on each side: 34 wide from x - 1. The coloured rings then take
    // insets 0, 1 and 2, and the last dark ring sits at inset 3, 26 wide.
    kit.DrawFrame(x - 1, y - 1, 34, 34, MarkShadow, EffectBlend);
    for (std::int32_t i = 0; i < Thick; ++i)
        kit.DrawFrame(x + i, y + i, 32 - 2 * i, 32 - 2 * i, colour, EffectBlend);
    kit.DrawFrame(x + Thick, y + Thick, 32 - 2 * Thick, 32 - 2 * Thick, MarkShadow, EffectBlend);
}

bool HasCell(const TObjekt& object, std::int32_t dx, std::int32_t dy) {
    return std::any_of(object.Cells.begin(), object.Cells.end(),
                       [&](const TObjektCell& c) { return c.DX == dx && c.DY == dy; });
}

// The outline of the object's outer edge only, so a big object gets one line around it.
void OutlineObject(TKit& kit, const TObjekt& object, std::int32_t left, std::int32_t top) {
    // A side is drawn only where the object has no neighbouring cell. Cells at DX 0 and 1 in the
    // same row therefore share no line between them.
    for (const TObjektCell& cell : object.Cells) {
        const std::int32_t x = (object.X + cell.DX) * 32 + left + object.ShiftX;
        const std::int32_t y = (object.Y + cell.DY) * 32 + top + object.ShiftY;
        if (!HasCell(object, cell.DX, cell.DY - 1)) {
            // The dark line lies just outside the square and is 34 long, so that it meets the dark
            // lines of the adjoining sides at the corners.
            kit.FillArea(x - 1, y - 1, 34, 1, MarkShadow, EffectBlend);
            kit.FillArea(x, y, 32, Thick, ObjectMark, EffectBlend);
        }
        if (!HasCell(object, cell.DX, cell.DY + 1)) {
            kit.FillArea(x - 1, y + 32, 34, 1, MarkShadow, EffectBlend);
            kit.FillArea(x, y + 32 - Thick, 32, Thick, ObjectMark, EffectBlend);
        }
        if (!HasCell(object, cell.DX - 1, cell.DY)) {
            kit.FillArea(x - 1, y - 1, 1, 34, MarkShadow, EffectBlend);
            kit.FillArea(x, y, Thick, 32, ObjectMark, EffectBlend);
        }
        if (!HasCell(object, cell.DX + 1, cell.DY)) {
            kit.FillArea(x + 32, y - 1, 1, 34, MarkShadow, EffectBlend);
            kit.FillArea(x + 32 - Thick, y, Thick, 32, ObjectMark, EffectBlend);
        }
    }
}

std::int32_t Centre(std::int32_t square, std::int32_t origin) {
    return square * 32 + origin + 16;
}

// An axis-parallel band between two square centres.
void Band(TKit& kit, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
          std::int32_t width, TColour colour) {
    // Both ends reach half the width past the centres, so bands that turn a corner overlap there
    // without a notch. From 16 to 48 at width 6 the band starts at 13 and is 38 long. A slanted
    // pair would fill its whole bounding box.
    const std::int32_t l = std::min(x1, x2) - width / 2;
    const std::int32_t t = std::min(y1, y2) - width / 2;
    kit.FillArea(l, t, std::abs(x2 - x1) + width, std::abs(y2 - y1) + width, colour, EffectBlend);
}

void DrawPath(TKit& kit, const HintAnswer& hint, const std::vector<HintSquare>& objectCells,
              std::int32_t left, std::int32_t top) {
    const std::vector<HintSquare>& walk = hint.Walk;
    // Starting at 1 pairs each square with the one before; an empty walk or a single square draws
    // nothing.
    for (std::size_t i = 1; i < walk.size(); ++i)
        Band(kit, Centre(walk[i - 1].X, left), Centre(walk[i - 1].Y, top), Centre(walk[i].X, left),
             Centre(walk[i].Y, top), 6, PathMark);
    for (std::size_t i = 1; i < walk.size(); ++i)
        kit.FillArea(Centre(walk[i].X, left) - 5, Centre(walk[i].Y, top) - 5, 10, 10, PathMark,
                     EffectBlend);

    // The push: a thick arrow one square on, the way the object goes. It starts on the object
    // when the ant pushes (or eats) it, on the ant when it pulls the object after it.
    const auto f = static_cast<std::size_t>(hint.Direction) & 3;
    const std::int32_t dx = FacingDX[f], dy = FacingDY[f];
    HintSquare from = hint.PushFrom;
    const HintSquare ahead{from.X + dx, from.Y + dy};
    if (hint.Push != HintPush::Pull &&
        std::find(objectCells.begin(), objectCells.end(), ahead) != objectCells.end())
        from = ahead;
    const std::int32_t x1 = Centre(from.X, left), y1 = Centre(from.Y, top);
    // The tip lies 40 pixels from the start's centre. Going right from 16 it is at 56: the head's
    // first row is at 42, 27 pixels tall, and its last at 55, one pixel tall.
    const std::int32_t x2 = x1 + dx * 40, y2 = y1 + dy * 40;
    Band(kit, x1 + dx * 4, y1 + dy * 4, x2 - dx * 12, y2 - dy * 12, 4, MarkShadow);
    Band(kit, x1, y1, x2 - dx * 12, y2 - dy * 12, 6, ObjectMark);
    // The head: rows across the shaft, narrowing toward the tip.
    for (std::int32_t k = 0; k < 14; ++k) {
        const std::int32_t half = 13 - k;
        const std::int32_t cx = x2 - dx * (14 - k), cy = y2 - dy * (14 - k);
        if (dx != 0)
            kit.FillArea(cx, cy - half, 1, 2 * half + 1, ObjectMark, EffectBlend);
        else
            kit.FillArea(cx - half, cy, 2 * half + 1, 1, ObjectMark, EffectBlend);
    }
}

}  // namespace

void DrawHintMarks(TKit& kit, const GameState& game, std::int32_t left, std::int32_t top) {
    const HintState& hint = game.hint;
    if (hint.Level < 1) return;
    const RoomState& room = game.room;
    if (hint.Level >= 2) {
        std::vector<HintSquare> cells;
        for (const std::int32_t index : hint.Shown.Objects) {
            // An index that doesn't fit the room's objects is skipped here and again at the
            // outlines below.
            if (index < 0 || static_cast<std::size_t>(index) >= room.Objects.size()) continue;
            const TObjekt& o = room.Objects[static_cast<std::size_t>(index)];
            for (const TObjektCell& c : o.Cells) cells.push_back({o.X + c.DX, o.Y + c.DY});
        }
        DrawPath(kit, hint.Shown, cells, left, top);
    }
    for (const std::int32_t index : hint.Shown.Objects)
        if (index >= 0 && static_cast<std::size_t>(index) < room.Objects.size())
            OutlineObject(kit, room.Objects[static_cast<std::size_t>(index)], left, top);
    if (hint.Shown.Ant >= 0 && static_cast<std::size_t>(hint.Shown.Ant) < room.Ants.size()) {
        const TAnt& ant = room.Ants[static_cast<std::size_t>(hint.Shown.Ant)];
        OutlineSquare(kit, ant.X * 32 + left + ant.ShiftX, ant.Y * 32 + top + ant.ShiftY, AntMark);
    }
}

void DrawHintNote(TKit& kit, const GameState& game) {
    const std::string_view note = HintNote(game);
    if (note.empty()) return;
    // Measured as drawn: in capitals.
    const std::string text = UpperCaseCzech(PickLanguage(note, game.language));
    // The scale must be settled before measuring, since the box is sized from the text's width and
    // height.
    FitSubtitleScale(kit, text);
    const std::int32_t w = kit.StringWidth(text);
    const std::int32_t h = kit.StringHeight(text);
    const bool warning = game.hint.Unsolvable;
    // Centred on the 768-pixel board area with 16 pixels to spare each side: a text 400 wide gets
    // a box from 168 to 600.
    kit.FillArea((768 - w) / 2 - 16, 6, w + 32, h + 14, MakeColour(248, 248, 248, 215),
                 EffectBlend);
    if (warning)
        kit.FillArea((768 - w) / 2 - 16, 6, 4, h + 14, MakeColour(200, 30, 20, 255), EffectBlend);
    const TColour colour = warning ? MakeColour(170, 20, 10) : MakeColour(70, 70, 70);
    // 13 + h / 2 is the middle of a box that starts at 6 and is h + 14 tall.
    MufferawOut(kit, game.language, note, 384, 13 + h / 2, colour, AlignCentre, AlignCentre);
    kit.Font().Scale = 256;
}

}  // namespace vorn
