// The tick's music requests while the music player may still be starting: in real time the
// player (its first track takes FluidSynth some 70-190 ms) starts beside the first frames, and
// the first tick need not wait for it. A request waits for the player; most come later.
#pragma once

#include <functional>
#include <string_view>

#include "game/tick_context.h"

namespace vorn {

class TLateMusicSeam final : public MusicSeam {
  public:
    // ready: waits for the player and gives its seam (null: the game has no music).
    explicit TLateMusicSeam(std::function<MusicSeam*()> ready) : ready_(std::move(ready)) {}

    void NextPiece(GameState& game) override {
        if (MusicSeam* seam = Seam()) seam->NextPiece(game);
    }
    void Pause(GameState& game) override {
        if (MusicSeam* seam = Seam()) seam->Pause(game);
    }
    void Resume(GameState& game) override {
        if (MusicSeam* seam = Seam()) seam->Resume(game);
    }
    void GameStyle(GameState& game) override {
        if (MusicSeam* seam = Seam()) seam->GameStyle(game);
    }
    void OutroStyle(GameState& game) override {
        if (MusicSeam* seam = Seam()) seam->OutroStyle(game);
    }
    void EnterRoom(GameState& game, std::string_view code) override {
        if (MusicSeam* seam = Seam()) seam->EnterRoom(game, code);
    }
    void LeaveRoom(GameState& game, std::string_view code) override {
        if (MusicSeam* seam = Seam()) seam->LeaveRoom(game, code);
    }

  private:
    MusicSeam* Seam() {
        if (!asked_) {
            seam_ = ready_();
            asked_ = true;
        }
        return seam_;
    }
    std::function<MusicSeam*()> ready_;
    MusicSeam* seam_ = nullptr;
    bool asked_ = false;
};

}  // namespace vorn
