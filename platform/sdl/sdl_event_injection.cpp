/*
 * Makes SDL keyboard, mouse and text events and pushes them onto SDL's queue, and drives a virtual
 * joystick whose changes SDL itself turns into events. A true result means that SDL took the
 * input, not that the program has handled it. Pushed events leave SDL's own record of held keys
 * and buttons as it was. The mouse functions go through ToWindow first; the pad keeps its device
 * for as long as its object lives.
 */
#include "platform/sdl/sdl_event_injection.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/key_map.h"

namespace vorn {

namespace {

// SDL rescales mouse events from window to logical pixels on their way into the queue, so an
// event is made in window pixels.
void ToWindow(SDL_Renderer* renderer, std::int32_t x, std::int32_t y, int& wx, int& wy) {
    wx = x;
    wy = y;
    // The half aims at the middle of the logical pixel, so cutting to whole window pixels stays
    // inside it. At a scale of 1.5, x = 11 gives 17.25, cut to 17, which maps back to 11; without
    // the half, 16 would map back to 10.
    if (renderer)
        SDL_RenderLogicalToWindow(renderer, static_cast<float>(x) + 0.5f,
                                  static_cast<float>(y) + 0.5f, &wx, &wy);
}

Uint32 WindowId() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GetMouseFocus();
    return window ? SDL_GetWindowID(window) : 0;
}

}  // namespace

bool InjectKey(std::int32_t directInputCode, bool down) {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    for (const TKeyMapEntry& entry : KeyMapTable())
        if (entry.Code == directInputCode) {
            scancode = entry.Scancode;
            break;
        }
    if (scancode == SDL_SCANCODE_UNKNOWN) return false;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = WindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = KMOD_NONE;
    return SDL_PushEvent(&event) == 1;
}

bool InjectButton(SDL_Renderer* renderer, std::int32_t button, bool down, std::int32_t x,
                  std::int32_t y) {
    static constexpr Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    if (button < 0 || button > 2) return false;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    event.button.button = buttons[button];
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    ToWindow(renderer, x, y, event.button.x, event.button.y);
    return SDL_PushEvent(&event) == 1;
}

bool InjectPointer(SDL_Renderer* renderer, std::int32_t x, std::int32_t y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    ToWindow(renderer, x, y, event.motion.x, event.motion.y);
    return SDL_PushEvent(&event) == 1;
}

bool InjectText(std::string_view utf8) {
    constexpr std::size_t room = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    bool ok = true;
    while (!utf8.empty()) {
        // Characters of three bytes show the cut: 31 falls inside the eleventh, so it moves back
        // to 30 and ten whole ones are sent.
        std::size_t cut = std::min(utf8.size(), room);
        // Never split a character: step back over continuation bytes.
        while (cut < utf8.size() && cut > 0 &&
               (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
            --cut;
        // A run of nothing but continuation bytes steps back to 0; taking a full piece keeps the
        // loop moving.
        if (cut == 0) cut = std::min(utf8.size(), room);
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = WindowId();
        utf8.copy(event.text.text, cut);
        event.text.text[cut] = '\0';
        // The push stands before ok, so a refused piece does not stop the later ones.
        ok = SDL_PushEvent(&event) == 1 && ok;
        utf8.remove_prefix(cut);
    }
    return ok;
}

// Any failed step leaves pad_ null, and Button and Stick then return false.
TInjectedPad::TInjectedPad() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device_ >= 0) pad_ = SDL_JoystickOpen(device_);
}

TInjectedPad::~TInjectedPad() {
    if (pad_) SDL_JoystickClose(pad_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool TInjectedPad::Button(std::int32_t button, bool down) {
    if (!pad_ || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return false;
    const bool set = SDL_JoystickSetVirtualButton(pad_, button, down ? 1 : 0) == 0;
    // Has SDL read the new value now rather than at the next pump.
    SDL_JoystickUpdate();
    return set;
}

bool TInjectedPad::Stick(std::int32_t x, std::int32_t y) {
    if (!pad_) return false;
    // Clamped before narrowing: 40000 becomes 32767, where the bare cast would wrap to -25536.
    auto axis = [](std::int32_t v) { return static_cast<Sint16>(std::clamp(v, -32768, 32767)); };
    const bool set = SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, axis(x)) == 0 &&
                     SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, axis(y)) == 0;
    SDL_JoystickUpdate();
    return set;
}

}  // namespace vorn
