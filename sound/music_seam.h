#pragma once
// The music the game asks for on each screen and in each room: style 0 in the intro, 1 on the
// world map and in the ordinary rooms, 2 for the closing sequence, 3 in the music room, and in a
// custom room the player's own music folder named like the room's file. The room "Noty" plays
// notes of its own, so the music is stopped inside it and restarted when it is left.

#include <string>
#include <string_view>
#include <vector>

#include "game/tick_context.h"
#include "sound/music_player.h"

namespace vorn {

// The styles of the built-in folders; the player's own folders follow from UserMusicStyle on.
inline constexpr std::int32_t IntroMusicStyle = 0;
inline constexpr std::int32_t GameMusicStyle = 1;
inline constexpr std::int32_t OutroMusicStyle = 2;
inline constexpr std::int32_t ChambreMusicStyle = 3;
inline constexpr std::int32_t UserMusicStyle = 4;

inline constexpr std::string_view CodeChambre = "Chambre de la musique";

// The index of the player's music folder for a custom room (its file name without the
// extension, letters in any case), or -1 when none has that name.
std::int32_t UserMusicFor(const std::vector<std::string>& userMusicNames,
                          std::string_view scriptPath);

class PlayerMusicSeam final : public MusicSeam {
  public:
    // userMusicNames: the bare names of the player's music folders, in style order.
    PlayerMusicSeam(TMusicPlayer& player, std::vector<std::string> userMusicNames)
        : player_(player), userMusicNames_(std::move(userMusicNames)) {}

    void NextPiece(GameState&) override { player_.NextTrack(); }
    void Pause(GameState&) override { player_.StopMusic(); }
    void Resume(GameState&) override { player_.PlayMusic(); }
    void GameStyle(GameState&) override { player_.SelectStyle(GameMusicStyle, false); }
    void OutroStyle(GameState&) override { player_.SelectStyle(OutroMusicStyle, false); }
    void EnterRoom(GameState& game, std::string_view code) override;
    void LeaveRoom(GameState& game, std::string_view code) override;

  private:
    TMusicPlayer& player_;
    std::vector<std::string> userMusicNames_;
};

}  // namespace vorn
