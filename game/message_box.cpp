/*
 * Composes the text for a failed save and runs the box that shows it on the room screen. The box
 * has no flag of its own: it is up exactly while game.map.MessageText is non-empty, so
 * ShowSaveFailure opens it by storing text and RoomMessageTick closes it by clearing the same
 * string.
 */
#include "game/message_box.h"

#include <cerrno>
#include <cstring>

#include "game/tick.h"
#include "game/world_map_screen.h"

namespace vorn {

namespace {

// Compares text, not codes: a detail whose reason is worded some other way falls through to the
// general headline.
bool Names(std::string_view detail, int error) {
    // The writers put the system's own reason into their messages.
    return detail.find(std::strerror(error)) != std::string_view::npos;
}

}  // namespace

std::string SaveFailureText(std::string_view detail, std::int32_t language) {
    const bool czech = language == LanguageCzech;
    std::string head;
    if (Names(detail, ENOSPC) || Names(detail, EDQUOT))
        head = czech ? "Nelze uložit: disk je plný" : "Could not save: disk full";
    else if (Names(detail, EROFS) || Names(detail, EACCES) || Names(detail, EPERM))
        head = czech ? "Nelze uložit: složka je jen pro čtení"
                     : "Could not save: the folder is read-only";
    else
        head = czech ? "Nelze uložit" : "Could not save";
    if (detail.empty()) return head;
    return head + "\r\n" + std::string(detail);
}

void ShowSaveFailure(GameState& game, std::string_view detail) {
    if (!game.map.MessageText.empty()) return;
    game.map.MessageText = SaveFailureText(detail, game.language.Language);
}

bool RoomMessageTick(GameState& game, TickContext& context) {
    if (game.map.MessageText.empty()) return false;
    TKit& kit = context.kit;
    ScreenState& screen = game.screen;
    if (Released(kit, game.input, Action::Back) || Released(kit, game.input, Action::Confirm) ||
        (screen.LeftClick && Inside(MessageBoxLayout(kit, game.map.MessageText).Ok, screen.PointerX,
                                    screen.PointerY))) {
        ClickSound(game, context);
        game.map.MessageText.clear();
    }
    // Clicks are spent whether or not they hit OK, so none is left for the room, and the closing
    // tick still returns true.
    screen.LeftClick = false;
    screen.RightClick = false;
    return true;
}

}  // namespace vorn
