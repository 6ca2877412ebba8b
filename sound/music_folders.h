#pragma once
// Where the music player finds its tracks. The folders are given the game's way (the game's
// folder followed by "DATA\MUSIC\Intro\" and the like); this turns them into real folders on
// this machine and lists the tracks in them.

#include <string>
#include <vector>

#include "platform/paths.h"

namespace vorn {

class IMusicFolders {
  public:
    virtual ~IMusicFolders() = default;
    // The names of the ordinary files of the folder that match the mask ("*" and "?", letters in
    // any case); folders and hidden files are left out. Empty when the folder does not exist.
    virtual std::vector<std::string> List(const std::string& folder, const std::string& mask) = 0;
    // The real path of a track named folder + file name.
    virtual std::string RealPath(const std::string& track) = 0;
};

// The folders on disk. A name that starts with the game's folder is resolved below it as a game
// path (folder names in any case); any other name is taken as it is, "\" read as "/".
class DiskMusicFolders final : public IMusicFolders {
  public:
    explicit DiskMusicFolders(TGameFolder folder) : folder_(std::move(folder)) {}
    std::vector<std::string> List(const std::string& folder, const std::string& mask) override;
    std::string RealPath(const std::string& track) override;

  private:
    TGameFolder folder_;
};

}  // namespace vorn
