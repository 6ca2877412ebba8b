#pragma once
// The device background music plays on: one track open at a time, played without waiting from
// its current position, stopped, rewound, and asked where it is. The music player's worker
// thread makes every call; only the volume is set from the game's thread. The real device plays
// MIDI through SDL2_mixer; the headless one records what would have played.

#include <cstdint>
#include <string>

namespace vorn {

class MusicDevice {
  public:
    virtual ~MusicDevice() = default;

    // Opens a track (closing none: the caller closes first). False when the file cannot be
    // opened; no track is open then.
    virtual bool Open(const std::string& file) = 0;
    virtual void Close() = 0;
    // Plays from the current position to the end, without waiting.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Back to the start of the track.
    virtual void Rewind() = 0;
    // Where the open track is and how long it is, in one unit of the device's own: the two are
    // only compared with each other (equal once the track has played to its end).
    virtual std::int64_t Position() = 0;
    virtual std::int64_t Length() = 0;

    // Loudness of the music, 0..65535.
    virtual void SetVolume(std::uint16_t volume) = 0;

    // The thread that made the calls above ends: the device lets go of what it kept for it.
    virtual void ThreadEnds() {}
};

}  // namespace vorn
