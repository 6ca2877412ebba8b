#pragma once
// Scripts of timed input for the game window: one event a line, "TICK what ...", ticks counted
// from 0 at 20 ms each. Used by the tests and by people who want a reproducible run:
//
//   # comment
//   10 key down 205        (DirectInput code: 205 is the right arrow)
//   14 key up 205
//   20 mouse 830 100       (pointer to a surface position)
//   21 click left          (button down at tick 21, up at tick 22)
//   40 screenshot after.png
//   50 text Anna Novakova  (typed into a text box: everything after "text ", as written)
//   51 key down 28         (Enter takes it)
//   55 pad attach          (a pad plugged in: SDL's virtual joystick in a window)
//   56 pad button a down   (a b x y back guide start leftstick rightstick leftshoulder
//   57 pad button a up      rightshoulder dpup dpdown dpleft dpright)
//   58 pad stick 32767 0   (the left stick, x and y -32768..32767)
//   60 quit
//
// Events of one tick happen in the order written. A run without "quit" ends after its last event.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace vorn {

enum class TScriptAction {
    KeyDown,
    KeyUp,
    Mouse,
    ClickLeft,
    ClickRight,
    Text,
    Screenshot,
    Quit,
    PadAttach,
    PadButtonDown,
    PadButtonUp,
    PadStick
};

struct TScriptEvent {
    std::int64_t Tick = 0;
    TScriptAction Action = TScriptAction::Quit;
    std::int32_t Key = 0;  // KeyDown, KeyUp; the pad's button (SDL's number)
    std::int32_t X = 0;    // Mouse, PadStick
    std::int32_t Y = 0;
    std::string File;       // Screenshot
    std::string Text;       // Text: UTF-8, inner blanks kept
    std::int32_t Line = 0;  // where it was written
};

// Events sorted by tick (stable, so the order within a tick is kept).
using TScript = std::vector<TScriptEvent>;

// The script, or an error naming the source and its line: Describe() reads "source:line: what".
Result<TScript> ParseScript(std::string_view text, std::string_view source);

// Longest script accepted (ticks): a day of play.
inline constexpr std::int64_t MaxScriptTick = 24LL * 3600 * 50;

}  // namespace vorn
