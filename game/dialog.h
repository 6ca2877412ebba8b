// The spoken lines of a room plugged into the tick: story lines, custom-room sentences,
// reactions, the finger chord and the idle reminders.
#pragma once

#include "game/story_lines.h"
#include "game/tick_context.h"

namespace vorn {

class TDialog final : public DialogSeam {
  public:
    TDialog() = default;
    explicit TDialog(TFarewellSources farewell) : farewell_(std::move(farewell)) {}

    void FingerChord(GameState& game, TickContext& context) override;
    void RoomLines(GameState& game, TickContext& context) override;
    void IdleReminders(GameState& game, TickContext& context) override;
    void AnswerSelection(GameState& game, TickContext& context, std::int32_t antIndex) override;
    void Cheer(GameState& game, TickContext& context, bool record) override;
    void Regret(GameState& game, TickContext& context) override;
    void CryOut(GameState& game, TickContext& context, std::int32_t antIndex) override;

    TFarewellSources& Farewell() { return farewell_; }

  private:
    TFarewellSources farewell_;
};

}  // namespace vorn
