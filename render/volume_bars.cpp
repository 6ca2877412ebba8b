/*
 * Draws a framed panel with a track, a marker and a label for a volume that was changed a moment
 * ago. Both volumes use the same place on the screen, so while both are due the music bar is drawn
 * over the sound bar. All positions are taken from the centre x and from half the height of a text
 * line.
 */
#include "render/volume_bars.h"

#include <string_view>

#include "render/texts.h"

namespace vorn {

namespace {

constexpr TColour Grey(std::uint32_t level, std::uint32_t alpha = 255) {
    return MakeColour(level, level, level, alpha);
}

void DrawBar(TKit& kit, const TLanguageState& language, std::string_view label, TVolumeBar bar,
             std::uint32_t now, std::int32_t c) {
    // The subtraction is unsigned, so it survives the wrap of the tick counter: ShownAt 0xFFFFFF00
    // and now 0x64 give 356, and the bar still shows.
    if (bar.ShownAt == 0 || now - bar.ShownAt >= VolumeBarTime) return;
    const std::int32_t h = kit.StringHeight("Řj");
    const std::int32_t half = h / 2;
    constexpr std::uint32_t frameGreys[] = {239, 219, 239};
    for (std::int32_t i = 1; i <= 3; ++i) {
        kit.DrawFrame(c - 148 - i, 54 - half - i, 296 + 2 * i, h + 52 + 2 * i,
                      Grey(frameGreys[i - 1]), EffectNone);
    }
    kit.FillArea(c - 148, 54 - half, 296, h + 52, Grey(248, 207), EffectBlend);
    // The track is 256 wide, and Volume / 256 gives 0 to 255, one pixel a step. The 8-pixel marker
    // drawn next starts 4 pixels further left, so its middle lies on that step.
    kit.FillArea(c - 128, 74 - half, 256, h - 20, Grey(219, 207), EffectBlend);
    // The marker is opaque: drawn without blending it replaces what is below, alpha included.
    kit.FillArea(c - 132 + bar.Volume / 256, 64 - half, 8, h, Grey(96), EffectNone);
    MufferawOut(kit, language, label, c, 96, InterfaceGrey, AlignCentre, AlignCentre);
}

}  // namespace

void DrawVolumeBars(TKit& kit, const TLanguageState& language, TVolumeBar sound, TVolumeBar music,
                    std::uint32_t now, std::int32_t centre) {
    DrawBar(kit, language, "Sound volume|Hlasitost zvuků", sound, now, centre);
    DrawBar(kit, language, "Music volume|Hlasitost hudby", music, now, centre);
}

}  // namespace vorn
