/*
 * Forwards calls made through DialogSeam to free step functions, handing on the game state and
 * tick context unchanged. The class's own state is farewell_, which goes to StoryLines.
 */
#include "game/dialog.h"

#include "game/dialog_lines.h"
#include "game/reactions.h"
#include "game/user_sentences.h"

namespace vorn {

void TDialog::FingerChord(GameState& game, TickContext& context) {
    FingerChordStep(game, context);
}

void TDialog::RoomLines(GameState& game, TickContext& context) {
    // Runs first, so that when a line runs out, the steps below already find CurrentLine at -1 in
    // the same tick.
    EndLineWhenDone(game, context);
    if (game.room.IsUserRoom)
        UserSentenceLines(game, context);
    else
        StoryLines(game, context, farewell_);
    // Comes last, for both kinds of room: a line begun above through StartLine has already cleared
    // BunkersPending.
    BunkersStep(game, context);
}

void TDialog::IdleReminders(GameState& game, TickContext& context) {
    IdleReminderStep(game, context);
}

void TDialog::AnswerSelection(GameState& game, TickContext& context, std::int32_t antIndex) {
    SayAnswer(game, context, antIndex);
}

void TDialog::Cheer(GameState& game, TickContext& context, bool record) {
    SayCheer(game, context, record);
}

void TDialog::Regret(GameState& game, TickContext& context) {
    SayRegret(game, context);
}

void TDialog::CryOut(GameState& game, TickContext& context, std::int32_t antIndex) {
    SayCry(game, context, antIndex);
}

}  // namespace vorn
