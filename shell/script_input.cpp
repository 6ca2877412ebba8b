/*
 * Plays a parsed script into a kit, one tick at a time. TScriptFeed::Apply picks the events of a
 * tick and calls a ScriptInput, which either sets the headless kit's input directly or injects
 * events for the window. Screenshots and quitting aren't input, so they go back to the caller in
 * TTickEvents. The feed holds references to the script and the input, so both must outlive it.
 */
#include "shell/script_input.h"

#include <array>
#include <string>

#include "platform/headless_kit.h"
#include "platform/sdl/sdl_event_injection.h"
#include "platform/sdl/sdl_kit.h"

namespace vorn {

void HeadlessScriptInput::Key(std::int32_t code, bool down) {
    kit_.Input().SetKey(code, down);
}
void HeadlessScriptInput::Button(std::int32_t button, bool down) {
    kit_.SetButton(button, down);
}
void HeadlessScriptInput::Pointer(std::int32_t x, std::int32_t y) {
    kit_.MovePointer(x, y);
}
void HeadlessScriptInput::Text(const std::string& utf8) {
    kit_.TypeText(utf8);
}

// The names stand in the order of the button numbers ParseScript gives out: "start" is 6 there,
// and "Start" is entry 6 here. The two tables must change together.
void HeadlessScriptInput::PadAttach() {
    static const std::array<std::string, PadButtonCount> Names = {"A",
                                                                  "B",
                                                                  "X",
                                                                  "Y",
                                                                  "Back",
                                                                  "Guide",
                                                                  "Start",
                                                                  "Left stick",
                                                                  "Right stick",
                                                                  "Left shoulder",
                                                                  "Right shoulder",
                                                                  "D-pad up",
                                                                  "D-pad down",
                                                                  "D-pad left",
                                                                  "D-pad right"};
    kit_.Input().SetPadButtonNames(Names);
}
// The range is checked before the cast, so a number outside the pad's buttons is ignored. Unlike
// the window's version, this one needs no PadAttach first.
void HeadlessScriptInput::PadButton(std::int32_t button, bool down) {
    if (button >= 0 && static_cast<std::size_t>(button) < PadButtonCount)
        kit_.Input().SetPadButton(static_cast<TPadButton>(button), down);
}
void HeadlessScriptInput::PadStick(std::int32_t x, std::int32_t y) {
    kit_.Input().SetPadStick(x, y);
}

// Starts from the kit's current pointer, so a click before the script's first mouse event has a
// position to carry.
WindowScriptInput::WindowScriptInput(TSdlKit& kit)
    : kit_(kit), x_(kit.MouseX()), y_(kit.MouseY()) {}
// Defined here because the header only declares TInjectedPad, and unique_ptr needs the complete
// type to delete it.
WindowScriptInput::~WindowScriptInput() = default;

void WindowScriptInput::Key(std::int32_t code, bool down) {
    InjectKey(code, down);
}
void WindowScriptInput::Button(std::int32_t button, bool down) {
    InjectButton(kit_.Renderer(), button, down, x_, y_);
}
// The position is remembered because Button must send one with every click and release.
void WindowScriptInput::Pointer(std::int32_t x, std::int32_t y) {
    x_ = x;
    y_ = y;
    InjectPointer(kit_.Renderer(), x, y);
}
void WindowScriptInput::Text(const std::string& utf8) {
    InjectText(utf8);
}
// A second attach keeps the pad already there. Until the first one, PadButton and PadStick do
// nothing.
void WindowScriptInput::PadAttach() {
    if (!pad_) pad_ = std::make_unique<TInjectedPad>();
}
void WindowScriptInput::PadButton(std::int32_t button, bool down) {
    if (pad_) pad_->Button(button, down);
}
void WindowScriptInput::PadStick(std::int32_t x, std::int32_t y) {
    if (pad_) pad_->Stick(x, y);
}

// Ticks must come one by one: if one with events were skipped, next_ would stay on its first
// event, whose tick never matches again, and the rest of the script would not play.
TScriptFeed::TTickEvents TScriptFeed::Apply(std::int64_t tick) {
    // Due releases go out before the tick's own events. With clicks at 21 and 22, tick 22 sends up
    // and then down; the other way round, the second press would meet a button still held and be
    // released at once.
    for (auto it = releases_.begin(); it != releases_.end();) {
        if (it->first == tick) {
            input_.Button(it->second, false);
            it = releases_.erase(it);
        } else {
            ++it;
        }
    }
    TTickEvents events;
    for (; next_ < script_.size() && script_[next_].Tick == tick; ++next_) {
        const TScriptEvent& event = script_[next_];
        switch (event.Action) {
            case TScriptAction::KeyDown:
                input_.Key(event.Key, true);
                break;
            case TScriptAction::KeyUp:
                input_.Key(event.Key, false);
                break;
            case TScriptAction::Mouse:
                input_.Pointer(event.X, event.Y);
                break;
            case TScriptAction::ClickLeft:
            case TScriptAction::ClickRight: {
                const std::int32_t button = event.Action == TScriptAction::ClickLeft ? 0 : 1;
                input_.Button(button, true);
                // Kept for the next call, so the button is held for a whole tick: pressed at 21,
                // released at 22.
                releases_.emplace_back(tick + 1, button);
                break;
            }
            case TScriptAction::Text:
                input_.Text(event.Text);
                break;
            case TScriptAction::Screenshot:
                events.Shots.push_back(event.File);
                break;
            case TScriptAction::Quit:
                // Only sets a flag, so events written after quit in the same tick are still
                // applied.
                events.Quit = true;
                break;
            case TScriptAction::PadAttach:
                input_.PadAttach();
                break;
            case TScriptAction::PadButtonDown:
            case TScriptAction::PadButtonUp:
                input_.PadButton(event.Key, event.Action == TScriptAction::PadButtonDown);
                break;
            case TScriptAction::PadStick:
                input_.PadStick(event.X, event.Y);
                break;
        }
    }
    return events;
}

}  // namespace vorn
