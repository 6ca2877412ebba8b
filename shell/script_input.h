#pragma once
// Where a script's input goes: straight into the headless kit's input, or as events into the
// window's event queue, so the window's own event handling reads it as a player's.

#include <cstdint>

namespace vorn {

class THeadlessKit;
class TSdlKit;

class ScriptInput {
public:
    virtual ~ScriptInput() = default;
    virtual void Key(std::int32_t code, bool down) = 0;
    virtual void Button(std::int32_t button, bool down) = 0;
    virtual void Pointer(std::int32_t x, std::int32_t y) = 0;
};

class HeadlessScriptInput final : public ScriptInput {
public:
    explicit HeadlessScriptInput(THeadlessKit& kit) : kit_(kit) {}
    void Key(std::int32_t code, bool down) override;
    void Button(std::int32_t button, bool down) override;
    void Pointer(std::int32_t x, std::int32_t y) override;

private:
    THeadlessKit& kit_;
};

class WindowScriptInput final : public ScriptInput {
public:
    // Clicks happen where the pointer was last put; until then where it is now.
    explicit WindowScriptInput(TSdlKit& kit);
    void Key(std::int32_t code, bool down) override;
    void Button(std::int32_t button, bool down) override;
    void Pointer(std::int32_t x, std::int32_t y) override;

private:
    TSdlKit& kit_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

}  // namespace vorn
