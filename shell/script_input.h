#pragma once
// Where a script's input goes: straight into the headless kit's input, or as events into the
// window's event queue, so the window's own event handling reads it as a player's.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/script.h"

namespace vorn {

class THeadlessKit;
class TSdlKit;
class TInjectedPad;

class ScriptInput {
  public:
    virtual ~ScriptInput() = default;
    virtual void Key(std::int32_t code, bool down) = 0;
    virtual void Button(std::int32_t button, bool down) = 0;
    virtual void Pointer(std::int32_t x, std::int32_t y) = 0;
    // Text typed into whatever takes text (the score box); ignored where nothing does.
    virtual void Text(const std::string& utf8) = 0;
    // A pad: plugged in, a button (SDL's number) down or up, the left stick.
    virtual void PadAttach() = 0;
    virtual void PadButton(std::int32_t button, bool down) = 0;
    virtual void PadStick(std::int32_t x, std::int32_t y) = 0;
};

class HeadlessScriptInput final : public ScriptInput {
  public:
    explicit HeadlessScriptInput(THeadlessKit& kit) : kit_(kit) {}
    void Key(std::int32_t code, bool down) override;
    void Button(std::int32_t button, bool down) override;
    void Pointer(std::int32_t x, std::int32_t y) override;
    void Text(const std::string& utf8) override;
    // Without a window the pad is its buttons and stick as the world map reads them, and the
    // names of a common pad; it presses no keys.
    void PadAttach() override;
    void PadButton(std::int32_t button, bool down) override;
    void PadStick(std::int32_t x, std::int32_t y) override;

  private:
    THeadlessKit& kit_;
};

class WindowScriptInput final : public ScriptInput {
  public:
    // Clicks happen where the pointer was last put; until then where it is now.
    explicit WindowScriptInput(TSdlKit& kit);
    ~WindowScriptInput() override;
    void Key(std::int32_t code, bool down) override;
    void Button(std::int32_t button, bool down) override;
    void Pointer(std::int32_t x, std::int32_t y) override;
    void Text(const std::string& utf8) override;
    void PadAttach() override;
    void PadButton(std::int32_t button, bool down) override;
    void PadStick(std::int32_t x, std::int32_t y) override;

  private:
    TSdlKit& kit_;
    std::unique_ptr<TInjectedPad> pad_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

// Hands a script's events to an input, one tick at a time. A click goes down at its tick and up
// at the next one.
class TScriptFeed {
  public:
    struct TTickEvents {
        std::vector<std::string> Shots;  // frames to save after this tick's frame
        bool Quit = false;
    };

    TScriptFeed(const std::vector<TScriptEvent>& script, ScriptInput& input)
        : script_(script), input_(input) {}
    // The last tick a run needs: one past the last event, so a final click is released.
    std::int64_t LastTick() const { return (script_.empty() ? 0 : script_.back().Tick) + 1; }
    // Call once for every tick, in order from 0.
    TTickEvents Apply(std::int64_t tick);

  private:
    const std::vector<TScriptEvent>& script_;
    ScriptInput& input_;
    std::vector<std::pair<std::int64_t, std::int32_t>> releases_;
    std::size_t next_ = 0;
};

}  // namespace vorn
