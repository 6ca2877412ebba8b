// The small bar that shows a new volume for half a second after F5 to F8, drawn over any screen.
#pragma once

#include <cstdint>

#include "platform/kit.h"
#include "rooms/language.h"

namespace vorn {

struct TVolumeBar {
    std::uint16_t Volume = 0;   // 0..65535
    std::uint32_t ShownAt = 0;  // tick of the last change; 0 = hidden
};

inline constexpr std::uint32_t VolumeBarTime = 500;  // milliseconds a bar stays

// Draws the sound bar, then the music bar, each while less than half a second has passed since
// its stamp. `centre` is the x the bar is centred on: 384 on the map and room screens, half the
// surface width on the intro and closing screens.
void DrawVolumeBars(TKit& kit, const TLanguageState& language, TVolumeBar sound, TVolumeBar music,
                    std::uint32_t now, std::int32_t centre);

}  // namespace vorn
