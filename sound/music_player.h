#pragma once
// Background music: one shuffled play list per music folder (one folder per style), one track
// at a time played by a worker thread, the next one started when a track ends, and a switch to
// another style's list on request.
//
// The game's thread asks (SelectStyle, NextTrack, PlayMusic, StopMusic); the worker makes every
// call on the music device and chooses the tracks. They share four flags, each set by one side
// and cleared by the other, so a request is served late at worst, never lost; the play lists
// and the current list are guarded by a mutex. The destructor waits for the worker to end.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/music_device.h"
#include "sound/music_folders.h"

namespace vorn {

class TMusicPlayer;

// The list of the game's own tunes (the world map's), which plays when the current list has
// nothing that opens: an empty intro folder, a player's folder of broken files.
inline constexpr std::int32_t FallbackMusicList = 1;

// The worker: it owns the open track and serves the player's flags until it is told to end,
// no play list holds a track when it starts, or no track at all will open. A track that does not
// open is left out of its list and the next one plays.
class TOpenThread {
  public:
    TOpenThread(TMusicPlayer& partner, MusicDevice& device, IMusicFolders& folders);
    ~TOpenThread();
    TOpenThread(const TOpenThread&) = delete;
    TOpenThread& operator=(const TOpenThread&) = delete;

    void Start();
    // Tells the worker to end after its current pass and waits until it has.
    void Terminate();

    bool Ended() const { return ended_; }
    bool TrackOpened() const { return opened_; }
    // "Error" when not one track would open, "No MCI device open" when the device was asked
    // about a track while none was open; "" otherwise.
    std::string LastError() const;

  private:
    void Run();
    bool PlayNextTrack();
    // The next track of a list (moved to its end), none when the list is empty.
    std::optional<std::string> ChooseTrack(std::int32_t listIndex);
    // Drops a track that would not open from its list.
    void LeaveOut(std::int32_t listIndex, const std::string& track);
    // Plays the first track of the list that opens: true when one plays, false when the device
    // failed, none when the list has no track that opens (failed tells whether one was tried).
    std::optional<bool> PlayFrom(std::int32_t list, bool& failed);
    bool OpenTrack(const std::string& track);
    bool PlayTrack();
    bool StopTrack();
    bool RewindTrack();
    void CloseTrack();
    bool NeedTrack();
    void Fail(const char* text);

    TMusicPlayer* partner_;
    MusicDevice& device_;
    IMusicFolders& folders_;
    bool deviceOpen_ = false;
    std::string fileName_;
    bool autoRewind_ = true;
    mutable std::mutex errorMutex_;
    std::string lastError_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> ended_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

class TMusicPlayer {
  public:
    // folders: the music folders in style order, separated by "|". Returns once the worker has
    // opened its first track, or has ended without one (no music can play).
    TMusicPlayer(MusicDevice& device, IMusicFolders& musicFolders, const std::string& folders,
                 std::uint64_t seed);
    ~TMusicPlayer();
    TMusicPlayer(const TMusicPlayer&) = delete;
    TMusicPlayer& operator=(const TMusicPlayer&) = delete;

    // The folders, each ending in "\". Assigning them rebuilds the play lists.
    std::vector<std::string> Directories() const;
    void SetDirectories(const std::vector<std::string>& folders);
    std::string FileMask = "*.mid";

    // Rebuilds the play lists from the folders and the mask, each list shuffled.
    void Rescan();
    std::int32_t MusicStyle() const;
    void SetMusicStyle(std::int32_t value);
    // Switches to the style's list and starts a new track from it; an empty list, an unknown
    // style, or the current style without force changes nothing.
    void SelectStyle(std::int32_t value, bool force);
    void NextTrack();
    void PlayMusic();
    void StopMusic();

    // What the worker works from, for tests.
    std::vector<std::string> PlayList(std::int32_t index) const;
    std::int32_t ListCount() const;
    std::int32_t CurrentList() const;
    const TOpenThread& Worker() const { return *worker_; }

  private:
    friend class TOpenThread;
    // Random(n): uniform over 0 .. n - 1, and 0 for n <= 0.
    std::int32_t Random(std::int32_t n);
    void Wake();

    mutable std::mutex mutex_;  // the folders, the lists, the style, the random source
    std::condition_variable wake_;
    std::vector<std::string> directories_;
    std::vector<std::vector<std::string>> playLists_;
    std::int32_t currentList_ = 0;
    std::int32_t musicStyle_ = 0;
    std::string lastChosen_;  // a rescan puts it last again, so it does not play twice in a row
    bool rescanRunning_ = false;
    std::mt19937_64 random_;
    IMusicFolders& folders_;

    std::atomic<bool> nextRequested_{false};
    std::atomic<bool> playRequested_{false};
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> musicPlaying_{false};

    std::unique_ptr<TOpenThread> worker_;
};

}  // namespace vorn
