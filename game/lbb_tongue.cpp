/*
 * Follows the tongue from its start until its catch is settled. While TongueStart is not 0,
 * TongueFrame turns the time since then into degrees, lets a taken ant cry out from 90 on, and
 * past 180 has the object eaten, the ant caught and the state cleared. MealEaten counts the
 * objects and treats the sixth as the end of the room.
 */
#include "game/lbb_tongue.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "game/moves.h"
#include "platform/text_encoding.h"

namespace vorn {

namespace {

constexpr std::int32_t AnimCrying = 2;  // bit 1: the taken ant has cried out

void SetLineText(RoomState& room, std::size_t line, std::string_view text) {
    if (line < room.DialogLines.size()) room.DialogLines[line].Text = UpperCaseCzech(text);
}

void MealEaten(GameState& game, TickContext& context, std::int32_t objectIndex) {
    RoomState& room = game.room;
    if (objectIndex >= 0 && static_cast<std::size_t>(objectIndex) < room.Objects.size() &&
        room.Objects[static_cast<std::size_t>(objectIndex)].Kind == KindSturdyDrop)
        context.Sound().PlayNamedWave(game, "BednaChroust");
    LbbState& lbb = game.lbb;
    lbb.LbbEndingCount += 1;
    static constexpr std::array<std::string_view, 4> Comments = {
        "Mmm... it's not bad...|Mmm... to není špatné...",
        "Oh, this is tasty...|Och, to to chutná...",
        "Delicious!|Výborné!",
        "It's great, I might stop eating you!|To je dobrota, možná vás přestanu žrát!",
    };
    if (!game.screen.ReplayMode && lbb.LbbEndingCount >= 2 && lbb.LbbEndingCount <= 5)
        SetLineText(room, static_cast<std::size_t>(15 + lbb.LbbEndingCount),
                    Comments[static_cast<std::size_t>(lbb.LbbEndingCount - 2)]);
    if (lbb.LbbEndingCount != 6) return;
    if (game.screen.ReplayMode) {
        lbb.LbbEndingCount = 0;
        game.moves.SolvedTime = context.Now();
        return;
    }
    SetLineText(room, 21,
                "Ooohh! Maybe I could eat termits...|Óóó! Snad bych mohl jíst termity...");
    if (room.CurrentRoom < 0 || static_cast<std::size_t>(room.CurrentRoom) >= room.Rooms.size())
        return;
    const std::int32_t best = room.Rooms[static_cast<std::size_t>(room.CurrentRoom)].BestSteps;
    // A best of 0 means no solution is recorded yet. A tie counts too: against a best of 40, 40
    // steps pass and 41 do not.
    if ((best >= room.StepCount || best == 0) &&
        ((!game.moves.ReplayFinished && !ReplayRunning(game)) || RoomIs(game, CodeTelocvicna)))
        RecordSolvedRoom(game, context);
}

}  // namespace

// 225 units of the clock make 90 degrees and 450 make 180. The result means something only while
// TongueStart is not 0.
double TongueDegrees(const GameState& game, std::uint32_t now) {
    return static_cast<double>(now - game.lbb.TongueStart) / 2.5;
}

void TongueFrame(GameState& game, TickContext& context) {
    LbbState& lbb = game.lbb;
    if (lbb.TongueStart == 0) return;
    const double d = TongueDegrees(game, context.Now());
    RoomState& room = game.room;
    const bool antTaken =
        lbb.TongueAnt >= 0 && static_cast<std::size_t>(lbb.TongueAnt) < room.Ants.size();
    if (d >= 90 && antTaken) {
        TAnt& ant = room.Ants[static_cast<std::size_t>(lbb.TongueAnt)];
        // The flag keeps the cry to one, as this is reached on each frame from 90 degrees on. A
        // late frame that jumps past 180 still passes here before the ant is caught.
        if (!(ant.AnimFlags & AnimCrying)) {
            ant.AnimFlags |= AnimCrying;
            context.Dialog().CryOut(game, context, lbb.TongueAnt);
        }
    }
    if (d <= 180) return;
    if (lbb.TongueObject >= 0) MealEaten(game, context, lbb.TongueObject);
    if (antTaken) CatchAnt(game, context, lbb.TongueAnt, false);
    // Back to rest, so the next frame returns at once and the same object is not counted twice.
    lbb.TongueStart = 0;
    lbb.TongueColumn = 0;
    lbb.TongueAnt = -1;
    lbb.TongueObject = -1;
}

}  // namespace vorn
