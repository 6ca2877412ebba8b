/*
 * Chooses the music that fits a room and passes the choice to the player. Entering a custom room
 * looks for a folder named like the room's file; other rooms go by their code, and leaving returns
 * to the ordinary style.
 */
#include "sound/music_seam.h"

#include <algorithm>
#include <cctype>

#include "game/game_state.h"
#include "game/moves.h"

namespace vorn {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::int32_t UserMusicFor(const std::vector<std::string>& userMusicNames,
                          std::string_view scriptPath) {
    std::string_view name = scriptPath;
    // The folder part goes first, so that a dot in a folder's name is not taken for the extension;
    // "ROOMS\Maze.2.txt" gives "Maze.2".
    if (const auto slash = name.find_last_of("\\/"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    for (std::size_t k = 0; k < userMusicNames.size(); ++k)
        if (SameIgnoringCase(userMusicNames[k], name)) return static_cast<std::int32_t>(k);
    return -1;
}

void PlayerMusicSeam::EnterRoom(GameState& game, std::string_view code) {
    if (game.room.IsUserRoom) {
        const std::int32_t folder = UserMusicFor(userMusicNames_, code);
        // Index 2 becomes style 6; with no matching folder the current music goes on.
        if (folder >= 0) player_.SelectStyle(UserMusicStyle + folder, false);
        return;
    }
    if (code == CodeNoty) {
        player_.StopMusic();
    } else if (code == CodeChambre) {
        player_.SelectStyle(ChambreMusicStyle, false);
    } else {
        player_.SelectStyle(GameMusicStyle, false);
    }
}

void PlayerMusicSeam::LeaveRoom(GameState&, std::string_view code) {
    player_.SelectStyle(GameMusicStyle, false);
    // The style may not have changed, and SelectStyle then does nothing, so the stopped music
    // needs its own request to play.
    if (code == CodeNoty) player_.PlayMusic();
}

}  // namespace vorn
