#pragma once
// The decisions the room screen makes before it draws: board placement, portrait faces, the
// toolbar's highlight, the step counter's text, the subtitle's font size and the fades. Kept
// apart from the drawing calls so each rule can be read (and tested) on its own.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/tick.h"
#include "platform/kit.h"

namespace vorn {

// Nearest integer, halves to the even neighbour.
std::int32_t RoundEven(double value);

// The line being spoken, whichever list it comes from.
struct TSpokenLine {
    bool Valid = false;
    std::int32_t Speaker = 0;
    std::int32_t Face = 0;
    std::string_view Text;
};
TSpokenLine CurrentSpokenLine(const GameState& game);

// Portrait pattern of the ant at position antIndex: faces 0-6, +7 while talking.
std::int32_t PortraitFace(const GameState& game, std::size_t antIndex, std::uint32_t now);

// The four buttons of the room screen.
enum class TRoomButton { Abort, Save, Load, Restart };
struct TRoomButtonInfo {
    TRoomButton Button;
    TRect Rect;
    std::int32_t Picture;  // in the interface list; pattern 1 is the highlight
    std::string_view Name;
    std::string_view Key;
};
extern const std::array<TRoomButtonInfo, 4> RoomButtons;

// A button lights up under the pointer while the left button is up; Save, Load and Restart
// only while they can act (the room unsolved and neither the demonstration room nor the
// farewell room), Load only while the saved game exists. saveExists is asked only when needed.
template <class SaveExists>
bool ButtonHighlighted(const GameState& game, const TKit& kit, const TRoomButtonInfo& button,
                       SaveExists&& saveExists);

// "Steps: n (best)|Kroky: n (best)", the best only when there is one and not in "Goodbye".
std::string StepCounterText(const GameState& game);

// Lowers the font's Scale one step at a time while the text is wider than 748 pixels, down to
// half size at most. Returns the scale left set.
std::int32_t FitSubtitleScale(TKit& kit, std::string_view text);

// A full-screen fade: the alpha over the play area and the side panel, or -1 for none.
// Fade-outs of rooms "Goodbye" and "LBB", then the fade-in after a room was loaded.
std::int32_t FadeOutAlpha(const GameState& game, std::uint32_t now);
std::int32_t FadeInAlpha(const GameState& game, std::uint32_t now);

// The pulse of "Press any key to continue..." after a solved room: alpha 0..160, or -1 while
// not shown.
std::int32_t PressAnyKeyAlpha(const GameState& game, std::uint32_t now);

// ---------------------------------------------------------------------------------------------

bool ButtonGated(const GameState& game);  // Save, Load and Restart may act

template <class SaveExists>
bool ButtonHighlighted(const GameState& game, const TKit& kit, const TRoomButtonInfo& button,
                       SaveExists&& saveExists) {
    const TRect& r = button.Rect;
    const std::int32_t x = game.screen.PointerX;
    const std::int32_t y = game.screen.PointerY;
    if (!(x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)) return false;
    if (kit.MouseButtonDown(0)) return false;
    if (button.Button == TRoomButton::Abort) return true;
    if (!ButtonGated(game)) return false;
    if (button.Button == TRoomButton::Load) return saveExists();
    return true;
}

}  // namespace vorn
