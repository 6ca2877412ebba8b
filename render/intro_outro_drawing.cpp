/*
 * Draws the intro, the closing screen and the boss screen over the whole surface. The intro is a
 * chain of stages timed by stamps in the screen state, where zero means a stage hasn't come yet:
 * the picture fades in, the title appears, four pieces are uncovered, a white veil thickens, and
 * the text rises. The later stamps are set while drawing, so the chain moves on only if frames
 * keep being drawn. The closing screen needs a single start time, and the boss screen none.
 */
#include "render/intro_outro_drawing.h"

#include <algorithm>
#include <cmath>

#include "render/texts.h"
#include "render/world_map_drawing.h"

namespace vorn {

namespace {

constexpr TColour White(std::uint32_t alpha) {
    return MakeColour(255, 255, 255, alpha);
}

TKitImage Picture(const TKit& kit, std::int32_t index) {
    return kit.ImageAt(AGFImageList, index);
}

void CornerMark(TKit& kit, TColour tint, bool tinted) {
    const TKitImage mark = Picture(kit, 12);
    const std::int32_t x = kit.Width() - kit.PatternWidth(mark) - 16;
    const std::int32_t y = kit.Height() - kit.PatternHeight(mark) - 13;
    if (tinted)
        kit.DrawImageTinted(mark, x, y, tint, 0, EffectBlendColour);
    else
        kit.DrawImage(mark, x, y, 0, EffectBlend);
}

void RisingText(TKit& kit, const GameState& game, const std::vector<std::string>& lines,
                std::uint32_t elapsed) {
    // A capital with an accent and a letter with a tail, so the height covers both extremes.
    const std::int32_t h = kit.StringHeight("Řj");
    const std::int64_t rise = elapsed / 50;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::int64_t top = static_cast<std::int64_t>(n) * (h + 3) + kit.Height() - rise;
        if (top > kit.Height() || top < -h) continue;  // off the surface: nothing to draw
        MufferawOut(kit, game.language, lines[n], kit.Width() / 2, static_cast<std::int32_t>(top),
                    MakeColour(128, 128, 128), AlignCentre, AlignNear);
    }
}

}  // namespace

void DrawIntro(TKit& kit, GameState& game, std::uint32_t now) {
    ScreenState& screen = game.screen;
    const std::int32_t w = kit.Width();
    const std::int32_t h = kit.Height();
    kit.ClearScreen(ColourWhite);
    if (screen.IntroTimed) {
        kit.SetSmoothing(true);
        // 512 is double size in 1/256 units. The alpha gains one step per 10 ms and is full after
        // 2.55 seconds.
        kit.DrawImageScaledTinted(
            Picture(kit, 6), 0, 0, 512,
            White(std::min<std::uint32_t>((now - screen.IntroStart) / 10, 255)), 0,
            EffectBlendColour);
        kit.SetSmoothing(false);
    }
    if (screen.IntroTimed && now - screen.IntroStart > 2500) {
        const TKitImage title = Picture(kit, 7);
        kit.DrawImageTinted(title, (w - kit.PatternWidth(title)) / 2,
                            (h - kit.PatternHeight(title)) / 2,
                            White(static_cast<std::uint32_t>(std::clamp(screen.IntroFade, 0, 255))),
                            0, EffectBlendColour);
    }
    if (screen.IntroTimed && screen.IntroFadeDone != 0) {
        const std::int64_t t = now - screen.IntroFadeDone;
        auto clip = [&](std::int64_t right, std::int64_t bottom) {
            kit.SetClip({0, 0, static_cast<std::int32_t>(std::min<std::int64_t>(w, right)),
                         static_cast<std::int32_t>(std::min<std::int64_t>(h, bottom))});
        };
        // The clip's corner starts at the piece's own corner, so nothing shows at first; it then
        // moves right by a pixel per 6 ms and down by one per 3 ms.
        clip(t / 6 + 628, t / 3 + 626);
        kit.DrawImage(Picture(kit, 8), 628, 626, 0, EffectBlend);
        // The lower edge starts above the piece and reaches its top at 588 after 600 ms. The next
        // piece begins to show after 920 ms and the last, uncovered from the left, after 1240 ms.
        clip(w, t / 4 + 438);
        kit.DrawImage(Picture(kit, 9), 650, 588, 0, EffectBlend);
        clip(w, t / 4 + 361);
        kit.DrawImage(Picture(kit, 10), 670, 591, 0, EffectBlend);
        clip(t / 4 + 333, h);
        kit.DrawImage(Picture(kit, 11), 643, 601, 0, EffectBlend);
        // Stamped once, when the clip's edge has passed the piece's right side. A piece 200 wide
        // needs t / 4 above 510, so 2044 ms.
        if (screen.IntroRevealDone == 0 && 643 + kit.PatternWidth(Picture(kit, 11)) < t / 4 + 333)
            screen.IntroRevealDone = now;
        // Without this the corner mark and the veil would be cut by the last piece's clip.
        kit.ResetClip();
    }
    CornerMark(kit, 0, false);
    if (screen.IntroTimed && screen.IntroRevealDone != 0 && now - screen.IntroRevealDone > 5000) {
        // The veil waits five seconds, then gains a step per 10 ms up to 207, which leaves the
        // picture faintly visible. The text starts at step 208, 2.08 seconds after the veil.
        const std::uint32_t step = (now - screen.IntroRevealDone - 5000) / 10;
        kit.FillArea(0, 0, w, h, White(std::min<std::uint32_t>(step, 207)), EffectBlend);
        if (step > 207 && screen.IntroTextStart == 0) screen.IntroTextStart = now;
    }
    if (screen.IntroTextStart != 0)
        RisingText(kit, game, game.texts.IntroText, now - screen.IntroTextStart);
}

void DrawOutro(TKit& kit, const GameState& game, std::uint32_t now) {
    const std::uint32_t elapsed = now - game.screen.OutroStart;
    const TColour tint = White(std::min<std::uint32_t>(elapsed / 10, 255));
    const std::int32_t w = kit.Width();
    const std::int32_t h = kit.Height();
    kit.ClearScreen(MakeColour(219, 219, 219));
    kit.ResetClip();
    DrawSidePanel(kit, TEmblem::None);
    kit.DrawImageScaledTinted(Picture(kit, 6), 0, 0, 512, tint, 0, EffectBlendColour);
    const TKitImage title = Picture(kit, 7);
    kit.DrawImageTinted(title, (w - kit.PatternWidth(title)) / 2,
                        (h - kit.PatternHeight(title)) / 2, tint, 0, EffectBlendColour);
    kit.DrawImageTinted(Picture(kit, 8), 628, 626, tint, 0, EffectBlendColour);
    kit.DrawImageTinted(Picture(kit, 9), 650, 588, tint, 0, EffectBlendColour);
    kit.DrawImageTinted(Picture(kit, 10), 670, 591, tint, 0, EffectBlendColour);
    kit.DrawImageTinted(Picture(kit, 11), 643, 601, tint, 0, EffectBlendColour);
    CornerMark(kit, tint, true);
    kit.FillArea(0, 0, w, h, White(207), EffectBlend);
    // After 255 seconds a second veil turns the screen fully white in about 4.8 seconds. The text
    // is drawn later, so it stays on top.
    if (elapsed > 255000)
        kit.FillArea(0, 0, w, h, White(std::min<std::uint32_t>((elapsed - 255000) / 19, 255)),
                     EffectBlend);
    RisingText(kit, game, game.texts.OutroText, elapsed);
}

std::int32_t BossScale(std::int32_t desktopWidth, std::int32_t surfaceWidth) {
    // Full size for an unknown width, which also avoids dividing by zero. A desktop 1920 wide on a
    // surface of 1024 gives 136.5, rounded to 137.
    if (desktopWidth <= 0) return 256;
    return static_cast<std::int32_t>(std::nearbyint(256.0 / desktopWidth * surfaceWidth));
}

void DrawBossScreen(TKit& kit, const GameState& game, const TBossPicture& boss) {
    const ScreenState& screen = game.screen;
    // The picture may be kept smaller than the desktop was: it spans the surface width whatever
    // its own width, while the pointer scales with the desktop.
    const std::int32_t scale = BossScale(boss.DesktopWidth, kit.Width());
    const std::int32_t pictureWidth = kit.PatternWidth(boss.Desktop);
    kit.SetSmoothing(true);
    kit.DrawImageScaled(boss.Desktop, screen.BossPicX, screen.BossPicY,
                        pictureWidth > 0 ? BossScale(pictureWidth, kit.Width()) : scale, 0,
                        EffectNone);
    kit.SetSmoothing(false);
    if (screen.BossAprilFool) {
        kit.Font().Scale = 512;
        MufferawOut(kit, game.language, "Hello, boss!|Zdravíčko, šéfe!", kit.Width() / 2,
                    kit.Height() / 2, MakeColour(255, 0, 0), AlignCentre, AlignCentre);
        kit.Font().Scale = 256;
    }
    kit.DrawImageScaled(boss.Cursor, screen.PointerX - boss.HotX, screen.PointerY - boss.HotY,
                        scale, 0, EffectBlend);
}

}  // namespace vorn
