/*
 * Translates between key codes and the names written in a keys file. One table serves both ways
 * and is searched from the top: KeyCodeNamed stops at the first matching name, KeyName at the
 * first matching code. So several names may lead to one code, while a code is written in one way
 * only.
 */
#include "game/key_names.h"

#include <array>
#include <cctype>

#include "platform/key_codes.h"

namespace vorn {

namespace {

// One row of the table below, whose length is written out and has to grow with each new row. A
// length larger than the rows would leave null names at the end, and KeyCodeNamed must not make a
// string_view from those.
struct KeyNaming {
    const char* Name;
    std::int32_t Code;
};

// The first name of a code is the one it is written with; later ones are read as well.
constexpr std::array<KeyNaming, 104> KeyNamings = {{
    {"Escape", DIK_ESCAPE},
    {"Esc", DIK_ESCAPE},
    {"1", DIK_1},
    {"2", DIK_2},
    {"3", DIK_3},
    {"4", DIK_4},
    {"5", DIK_5},
    {"6", DIK_6},
    {"7", DIK_7},
    {"8", DIK_8},
    {"9", DIK_9},
    {"0", DIK_0},
    {"Minus", DIK_MINUS},
    {"Equals", DIK_EQUALS},
    {"Backspace", DIK_BACK},
    {"Tab", DIK_TAB},
    {"Q", DIK_Q},
    {"W", DIK_W},
    {"E", DIK_E},
    {"R", DIK_R},
    {"T", DIK_T},
    {"Y", DIK_Y},
    {"U", DIK_U},
    {"I", DIK_I},
    {"O", DIK_O},
    {"P", DIK_P},
    {"LeftBracket", DIK_LBRACKET},
    {"RightBracket", DIK_RBRACKET},
    {"Enter", DIK_RETURN},
    {"Return", DIK_RETURN},
    {"LeftCtrl", DIK_LCONTROL},
    {"Ctrl", DIK_LCONTROL},
    {"A", DIK_A},
    {"S", DIK_S},
    {"D", DIK_D},
    {"F", DIK_F},
    {"G", DIK_G},
    {"H", DIK_H},
    {"J", DIK_J},
    {"K", DIK_K},
    {"L", DIK_L},
    {"Semicolon", DIK_SEMICOLON},
    {"Apostrophe", DIK_APOSTROPHE},
    {"Grave", DIK_GRAVE},
    {"LeftShift", DIK_LSHIFT},
    {"Shift", DIK_LSHIFT},
    {"Backslash", DIK_BACKSLASH},
    {"Z", DIK_Z},
    {"X", DIK_X},
    {"C", DIK_C},
    {"V", DIK_V},
    {"B", DIK_B},
    {"N", DIK_N},
    {"M", DIK_M},
    {"Comma", DIK_COMMA},
    {"Period", DIK_PERIOD},
    {"Slash", DIK_SLASH},
    {"RightShift", DIK_RSHIFT},
    {"KeypadMultiply", DIK_MULTIPLY},
    {"LeftAlt", DIK_LMENU},
    {"Alt", DIK_LMENU},
    {"Space", DIK_SPACE},
    {"CapsLock", DIK_CAPITAL},
    {"F1", DIK_F1},
    {"F2", DIK_F2},
    {"F3", DIK_F3},
    {"F4", DIK_F4},
    {"F5", DIK_F5},
    {"F6", DIK_F6},
    {"F7", DIK_F7},
    {"F8", DIK_F8},
    {"F9", DIK_F9},
    {"F10", DIK_F10},
    {"F11", DIK_F11},
    {"F12", DIK_F12},
    {"Keypad7", DIK_NUMPAD7},
    {"Keypad8", DIK_NUMPAD8},
    {"Keypad9", DIK_NUMPAD9},
    {"KeypadMinus", DIK_SUBTRACT},
    {"Keypad4", DIK_NUMPAD4},
    {"Keypad5", DIK_NUMPAD5},
    {"Keypad6", DIK_NUMPAD6},
    {"KeypadPlus", DIK_ADD},
    {"Keypad1", DIK_NUMPAD1},
    {"Keypad2", DIK_NUMPAD2},
    {"Keypad3", DIK_NUMPAD3},
    {"Keypad0", DIK_NUMPAD0},
    {"KeypadPeriod", DIK_DECIMAL},
    {"KeypadEnter", DIK_NUMPADENTER},
    {"RightCtrl", DIK_RCONTROL},
    {"KeypadDivide", DIK_DIVIDE},
    {"RightAlt", DIK_RMENU},
    {"Home", DIK_HOME},
    {"Up", DIK_UP},
    {"PageUp", DIK_PRIOR},
    {"Left", DIK_LEFT},
    {"Right", DIK_RIGHT},
    {"End", DIK_END},
    {"Down", DIK_DOWN},
    {"PageDown", DIK_NEXT},
    {"Insert", DIK_INSERT},
    {"Delete", DIK_DELETE},
    {"Pause", DIK_PAUSE},
    {"Menu", DIK_APPS},
}};

// The sizes are compared first, which keeps b[i] in range and "F1" apart from "F10". The casts are
// needed because tolower is undefined for a negative char.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// The name must match whole, with no blanks around it; ParseLine trims it beforehand. "ctrl" and
// "LeftCtrl" both give DIK_LCONTROL, and "Shift" means the left one only. A digit names its key
// and is not a code: "1" gives DIK_1.
std::optional<std::int32_t> KeyCodeNamed(std::string_view name) {
    for (const KeyNaming& naming : KeyNamings)
        if (SameLetters(naming.Name, name)) return naming.Code;
    return std::nullopt;
}

// DIK_RETURN comes out as "Enter", since that row stands above "Return". The "Key 123" form is for
// messages only: KeyCodeNamed does not read it back.
std::string KeyName(std::int32_t code) {
    for (const KeyNaming& naming : KeyNamings)
        if (naming.Code == code) return naming.Name;
    return "Key " + std::to_string(code);
}

}  // namespace vorn
