// What loading a room asks of the rest of the game: the music for the room, silence, and fresh
// room timers. The room loaders call these; the game plugs in its own.
#pragma once

#include <string_view>

namespace vorn {

class IRoomLoadEvents {
  public:
    virtual ~IRoomLoadEvents() = default;
    // Switch the music for the room with this code.
    virtual void SwitchMusic(std::string_view code) = 0;
    // Stop the speech that plays.
    virtual void StopSpeech() = 0;
    // Reset the room timers of the tick and the idle-reminder state.
    virtual void ResetRoomTimers() = 0;
};

// For tools and tests: loading a room asks for nothing.
class NoRoomLoadEvents final : public IRoomLoadEvents {
  public:
    void SwitchMusic(std::string_view) override {}
    void StopSpeech() override {}
    void ResetRoomTimers() override {}
};

}  // namespace vorn
