/*
 * Draws one frame of the tongue from an angle that runs with time: its sine gives the reach, and
 * the prey, an ant or an object, is placed from the same sine. The tongue's rules run after the
 * drawing, so a frame shows the state as it was before they act. While TongueStart is 0 neither
 * happens.
 */
#include "render/tongue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/lbb_tongue.h"
#include "game/moves.h"
#include "render/room_screen_rules.h"

namespace vorn {

namespace {

constexpr std::int32_t PictureTongue = 121;  // in the object list

}  // namespace

void DrawTongue(GameState& game, TickContext& context, std::uint32_t now) {
    LbbState& lbb = game.lbb;
    if (lbb.TongueStart == 0) return;
    TKit& kit = context.kit;
    RoomState& room = game.room;
    const std::int32_t left = BoardLeft(room);
    const std::int32_t top = BoardTop(room);

    // Milliseconds / 2.5 read as degrees: out in 225 ms, back in another 225 ms.
    const double d = TongueDegrees(game, now);
    const double s = std::sin(d * std::numbers::pi / 180.0);
    const TKitImage tongue = kit.ImageAt(ObjectList, PictureTongue);
    // The picture's right edge is the tip. With column 10 at 30 degrees the sine is 0.5, so the
    // tip stands at 160 + 32 = 192.
    kit.DrawImage(tongue, RoundEven(s * lbb.TongueColumn * 32 + 32) - kit.PatternWidth(tongue), 194,
                  0, EffectBlend);

    const bool returning = d >= 90;
    // At 90 degrees the sine is 1 and this equals the waiting ant's place, so the ant starts its
    // ride without a jump.
    const std::int32_t ridingX = RoundEven(s * lbb.TongueColumn * 32) + left;
    if (lbb.TongueAnt >= 0 && static_cast<std::size_t>(lbb.TongueAnt) < room.Ants.size()) {
        const TAnt& ant = room.Ants[static_cast<std::size_t>(lbb.TongueAnt)];
        const std::int32_t x = (returning ? ridingX : lbb.TongueColumn * 32 + left) + ant.ShiftX;
        kit.DrawImageScaledTinted(kit.ImageAt(AGFImageList, HeroNumber(ant.Hero)), x,
                                  top + 192 + ant.ShiftY, 256, ColourWhite,
                                  static_cast<std::int32_t>(ant.Facing), EffectBlendColour);
    }
    // An index below 0 or past the list means no object was caught.
    if (lbb.TongueObject >= 0 && static_cast<std::size_t>(lbb.TongueObject) < room.Objects.size()) {
        const TObjekt& object = room.Objects[static_cast<std::size_t>(lbb.TongueObject)];
        const std::int32_t x = returning
                                   ? ridingX + object.ShiftX
                                   : (object.DrawDX + lbb.TongueColumn) * 32 + left + object.ShiftX;
        kit.DrawImage(kit.ImageAt(ObjectList, object.Kind), x,
                      (object.DrawDY + 6) * 32 + top + object.ShiftY, object.Frame, EffectBlend);
    }
    TongueFrame(game, context);
}

}  // namespace vorn
