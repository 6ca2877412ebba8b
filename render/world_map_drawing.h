// The world map as the player sees it: the map with its room icons, the side panel, the room
// menu, the scrolling credits, the legend and the fade-in; and the file chooser and message box
// the map shows over itself.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "platform/kit.h"

namespace vorn {

// Where the side panel shows its emblem: not at all (the closing screen), full size in its
// top right corner (the map), or smaller in the corner right of the portraits (the room screen).
enum class TEmblem { None, Full, Corner };
// The corner emblem: centred this far from the right and top edges, at this scale (1/256), so
// that its turned square stays right of the portraits' frames.
inline constexpr std::int32_t EmblemCornerCentre = 31;
inline constexpr std::int32_t EmblemCornerScale = 112;

// The side panel's edge, its panel and the emblem.
void DrawSidePanel(TKit& kit, TEmblem emblem);

// The map screen up to its fade-in (the volume bars and the pointer come after it). The credits
// change two things here: their title line swaps its last word as it rises into view, and they
// close themselves once their last line has left the top.
void DrawWorldMap(TKit& kit, GameState& game, std::uint32_t now);

// The custom-room file chooser and the message box, drawn over the map while they are open.
void DrawMapDialogs(TKit& kit, const GameState& game);

// The title line of the credits and its two forms.
inline constexpr std::size_t CreditsTitleLine = 24;
inline constexpr const char* CreditsTitleZeroes = "Vornia's Own Real Zeroes";
inline constexpr const char* CreditsTitleHeroes = "Vornia's Own Real Heroes";

}  // namespace vorn
