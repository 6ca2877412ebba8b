#include "shell/script_input.h"

#include "platform/headless_kit.h"
#include "platform/sdl/sdl_event_injection.h"
#include "platform/sdl/sdl_kit.h"

namespace vorn {

void HeadlessScriptInput::Key(std::int32_t code, bool down) { kit_.Input().SetKey(code, down); }
void HeadlessScriptInput::Button(std::int32_t button, bool down) { kit_.SetButton(button, down); }
void HeadlessScriptInput::Pointer(std::int32_t x, std::int32_t y) { kit_.MovePointer(x, y); }

WindowScriptInput::WindowScriptInput(TSdlKit& kit) : kit_(kit), x_(kit.MouseX()), y_(kit.MouseY()) {}

void WindowScriptInput::Key(std::int32_t code, bool down) { InjectKey(code, down); }
void WindowScriptInput::Button(std::int32_t button, bool down) {
    InjectButton(kit_.Renderer(), button, down, x_, y_);
}
void WindowScriptInput::Pointer(std::int32_t x, std::int32_t y) {
    x_ = x;
    y_ = y;
    InjectPointer(kit_.Renderer(), x, y);
}

}  // namespace vorn
