// The tick's music requests while the music player starts beside the first frames: nothing
// waits until a request comes, each request reaches the player, and a game without music
// drops them.
#include "shell/late_music_seam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_state.h"

namespace vorn {
namespace {

// Writes each request down as a short text in the order of arrival, and adds the code for the two
// room calls, so a test can compare the whole sequence at once. The code is copied into a string
// because a view need not outlive the call.
class TRecordingSeam final : public MusicSeam {
  public:
    std::vector<std::string> Calls;
    void NextPiece(GameState&) override { Calls.push_back("next"); }
    void Pause(GameState&) override { Calls.push_back("pause"); }
    void Resume(GameState&) override { Calls.push_back("resume"); }
    void GameStyle(GameState&) override { Calls.push_back("game"); }
    void OutroStyle(GameState&) override { Calls.push_back("outro"); }
    void EnterRoom(GameState&, std::string_view code) override {
        Calls.push_back("enter " + std::string(code));
    }
    void LeaveRoom(GameState&, std::string_view code) override {
        Calls.push_back("leave " + std::string(code));
    }
};

TEST(LateMusicSeam, WaitsForThePlayerOnlyAtTheFirstRequestAndPassesEveryOneOn) {
    TRecordingSeam player;
    int waits = 0;
    // The callback stands for the wait: it counts how often it is asked and then hands over the
    // player. Building the seam must not call it.
    TLateMusicSeam late([&]() -> MusicSeam* {
        ++waits;
        return &player;
    });
    EXPECT_EQ(waits, 0) << "nothing waits before a request";
    GameState game;
    late.GameStyle(game);
    late.EnterRoom(game, "Zob");
    late.Pause(game);
    late.Resume(game);
    late.NextPiece(game);
    late.LeaveRoom(game, "Zob");
    late.OutroStyle(game);
    // Seven requests cost one wait, so the player handed over at the first has to be kept for the
    // others.
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(player.Calls, (std::vector<std::string>{"game", "enter Zob", "pause", "resume",
                                                      "next", "leave Zob", "outro"}));
}

TEST(LateMusicSeam, AGameWithoutMusicDropsTheRequests) {
    int waits = 0;
    TLateMusicSeam late([&]() -> MusicSeam* {
        ++waits;
        // A null answer means there is no music, and the requests must then end without a call
        // through it.
        return nullptr;
    });
    GameState game;
    late.GameStyle(game);
    late.EnterRoom(game, "Zob");
    // The null answer is remembered too: the second request does not ask again.
    EXPECT_EQ(waits, 1);
}

}  // namespace
}  // namespace vorn
