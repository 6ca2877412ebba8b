// The game's input box for the online score: a caption, a prompt and one line of text typed
// with the window system's text input, drawn with the kit over a dimmed screen. Enter takes
// the line, Esc gives an empty answer (the name box then simply asks again).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/kit.h"
#include "rooms/score_address.h"

namespace vorn {

// The longest answer the box takes, in characters.
inline constexpr std::size_t ScoreBoxMaxChars = 60;

// Adds typed text to the line (characters past ScoreBoxMaxChars and control characters are
// dropped) and removes `backspaces` whole UTF-8 characters from its end.
void EditScoreLine(std::string& line, std::string_view typed, std::int32_t backspaces);

// One box on the screen. Step reads the input of one poll and draws one frame.
class TScoreBox {
  public:
    TScoreBox(std::string caption, std::string prompt)
        : caption_(std::move(caption)), prompt_(std::move(prompt)) {}

    // Polls, edits, draws; true once Enter or Esc was released.
    bool Step(TKit& kit);
    // Polls and draws the question with the line of its keys instead of the text line; the
    // answer once one of its keys was released.
    std::optional<bool> StepQuestion(TKit& kit, std::string_view keys);
    const std::string& Line() const { return line_; }

  private:
    void Draw(TKit& kit, std::string_view keys) const;

    std::string caption_;
    std::string prompt_;
    std::string line_;
};

// IScorePrompt over the kit: runs a box until it is answered or the window closes. While it is
// shown the game's frames stand still and the system pointer is used (put where the game's
// pointer was); afterwards the game's pointer takes the system pointer's position.
class TKitScorePrompt final : public IScorePrompt {
  public:
    // betweenFrames, when given, runs after each frame of the box instead of a short sleep (a
    // scripted run feeds its input and moves its clock there); false from it gives up the box.
    TKitScorePrompt(TKit& kit, std::int32_t& pointerX, std::int32_t& pointerY,
                    std::function<bool()> betweenFrames = {})
        : kit_(kit),
          pointerX_(pointerX),
          pointerY_(pointerY),
          betweenFrames_(std::move(betweenFrames)) {}

    std::optional<std::string> AskLine(std::string_view caption, std::string_view prompt) override;
    // The same box with the question and no line: Enter, Y or A (ano) say yes; Esc or N no.
    bool AskYesNo(std::string_view caption, std::string_view question,
                  std::string_view keys) override;
    void OpenAddress(std::string_view address) override;

  private:
    TKit& kit_;
    std::int32_t& pointerX_;
    std::int32_t& pointerY_;
    std::function<bool()> betweenFrames_;
};

// Where the score goes: the build's defaults (CMake cache VORN_SCORE_ADDRESS and
// VORN_SCORE_KEY), each replaced by the environment variable of the same name when set.
TScoreService ScoreServiceSetting();

// Today in local time.
TScoreDate TodayForScore();

}  // namespace vorn
