/*
 * Turns the game state and the current tick into the numbers and texts the room screen draws. The
 * game state is only read; FitSubtitleScale alone changes something, the kit's font. The spoken
 * line feeds the portrait rule, and one linear ramp feeds both fades. The alpha functions answer
 * -1 when there is nothing to draw, so test for it before using the value.
 */
#include "render/room_screen_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/moves.h"
#include "game/room_layout.h"

namespace vorn {

std::int32_t RoundEven(double value) {
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// Text is a view, so use the result before the room's lists change. An index below 0 or past the
// end gives a line with Valid false.
TSpokenLine CurrentSpokenLine(const GameState& game) {
    const std::int32_t index = game.lines.CurrentLine;
    TSpokenLine line;
    if (index < 0) return line;
    const auto n = static_cast<std::size_t>(index);
    if (game.lines.LineIsUser) {
        if (n >= game.room.UserSentences.size()) return line;
        const TUserSentence& sentence = game.room.UserSentences[n];
        return {true, sentence.Speaker, sentence.Face, sentence.Text};
    }
    if (n >= game.room.DialogLines.size()) return line;
    const TReplika& replika = game.room.DialogLines[n];
    return {true, replika.Speaker, replika.Param, replika.Text};
}

// The rules run from weakest to strongest, a later one overwriting the earlier: worry, the spoken
// line's face, the current ant with SpareDrops below 0, caught, solved. Mouth and blink come last
// because they shift the face already chosen. antIndex must be valid for Ants.
std::int32_t PortraitFace(const GameState& game, std::size_t antIndex, std::uint32_t now) {
    const RoomState& room = game.room;
    const TAnt& ant = room.Ants[antIndex];
    std::int32_t face = 1;
    // After the creature's threat in the final room every ant looks worried.
    if (RoomIs(game, CodeLbb) && LineSaid(room, 27)) face = 4;

    const TSpokenLine line = CurrentSpokenLine(game);
    const bool speaking = line.Valid && line.Speaker == HeroNumber(ant.Hero);
    if (speaking) face = line.Face;
    const bool current = static_cast<std::int32_t>(antIndex) == room.CurrentAnt;
    if (current && room.SpareDrops < 0)
        face = ant.Hero == Hero::Pirk || ant.Hero == Hero::Zob ? 4 : 5;
    if ((ant.AnimFlags & AnimCaught) != 0) face = 6;
    if (game.moves.SolvedTime != 0) face = 0;
    // The mouth moves at a pace that itself changes every 1.65 seconds.
    if (speaking && (now / ((now / 1650) % 100 + 200)) % 3 != 0) face += 7;
    // The face < 7 test keeps a talking Harro from being shifted by 7 twice.
    if (ant.Hero == Hero::Harro && game.moves.AteThisStep && face < 7) face += 7;

    const std::uint32_t blink =
        antIndex < game.moves.IdleAnimStart.size() ? game.moves.IdleAnimStart[antIndex] : 0;
    // For 100 ms faces 0 to 2 become 3 and their talking forms 7 to 9 become 10; other faces stay
    // as they are.
    if (blink != 0 && now - blink < 100) {
        if (face >= 0 && face <= 2)
            face = 3;
        else if (face >= 7 && face <= 9)
            face = 10;
    }
    return face;
}

const std::array<TRoomButtonInfo, 4> RoomButtons = {{
    {TRoomButton::Abort, AbortButtonRect, 13, "Abort|Zru\xC5\xA1it", "<ESC>"},
    {TRoomButton::Save, SaveButtonRect, 14, "Save|Ulo\xC5\xBEit", "<F2>"},
    {TRoomButton::Load, LoadButtonRect, 15, "Load|Na\xC4\x8D\xC3\xADst", "<F3>"},
    {TRoomButton::Restart, RestartButtonRect, 16, "Restart", "<F9>"},
}};

bool ButtonGated(const GameState& game) {
    return game.moves.SolvedTime == 0 && !RoomIs(game, CodeTelocvicna) &&
           !RoomIs(game, CodeGoodbye);
}

std::string StepCounterText(const GameState& game) {
    const RoomState& room = game.room;
    std::int32_t best = 0;
    if (room.CurrentRoom >= 0 && static_cast<std::size_t>(room.CurrentRoom) < room.Rooms.size())
        best = room.Rooms[static_cast<std::size_t>(room.CurrentRoom)].BestSteps;
    const std::string steps = std::to_string(room.StepCount);
    if (best > 0 && !RoomIs(game, CodeGoodbye)) {
        const std::string both = steps + " (" + std::to_string(best) + ")";
        return "Steps: " + both + "|Kroky: " + both;
    }
    return "Steps: " + steps + "|Kroky: " + steps;
}

// Starts from the scale the font already has and leaves it lowered, so set it back before drawing
// other text. At 128 it stops even if the text is still too wide.
std::int32_t FitSubtitleScale(TKit& kit, std::string_view text) {
    TFontSettings& font = kit.Font();
    while (kit.StringWidth(text) > 748 && font.Scale > 128) --font.Scale;
    return font.Scale;
}

namespace {

// Not clamped: past length the result exceeds 255, so callers cap it or stop earlier. Halfway,
// 1250 of 2500 ms gives 127.5, rounded to 128.
std::int32_t Ramp(std::uint32_t elapsed, double length) {
    return RoundEven(static_cast<double>(elapsed) / length * 255.0);
}

}  // namespace

std::int32_t FadeOutAlpha(const GameState& game, std::uint32_t now) {
    std::uint32_t stamp = 0;
    double length = 0;
    if (RoomIs(game, CodeGoodbye) && game.presentation.GoodbyeFadeStart != 0) {
        stamp = game.presentation.GoodbyeFadeStart;
        length = 5000;
    } else if (RoomIs(game, CodeLbb) && LineSaid(game.room, 34) && game.lines.LineStartTime != 0) {
        stamp = game.lines.LineStartTime;
        length = 2500;
    } else {
        return -1;
    }
    return std::min(255, Ramp(now - stamp, length));
}

std::int32_t FadeInAlpha(const GameState& game, std::uint32_t now) {
    const double length = ReplayRunning(game) ? 250 : 750;
    const std::uint32_t elapsed = now - game.moves.RoomStartTime;
    if (static_cast<double>(elapsed) >= length) return -1;
    return 255 - Ramp(elapsed, length);
}

std::int32_t PressAnyKeyAlpha(const GameState& game, std::uint32_t now) {
    const std::uint32_t solved = game.moves.SolvedTime;
    if (solved == 0) return -1;
    const std::uint32_t delay = game.screen.ReplayMode ? 3000 : 1500;
    if (now - solved <= delay) return -1;
    // One degree every 15 ms makes a pulse of 5400 ms. The cosine starts it at alpha 0 and reaches
    // 160 after 2700 ms.
    const std::uint32_t degrees = ((now - solved - delay) / 15) % 360;
    const std::int32_t p = RoundEven(80.0 * std::cos(degrees * std::numbers::pi / 180.0));
    return 80 - p;
}

}  // namespace vorn
