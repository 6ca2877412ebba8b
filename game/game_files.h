// The move files and room files on disk, below the game folder.
#pragma once

#include "game/tick_context.h"
#include "platform/paths.h"

namespace vorn {

// Game paths beginning with "DATA\" are resolved below the game folder (folder names in any
// case); any other path (a custom room's companion file) is taken as a real path.
class DiskGameFiles final : public IGameFiles {
  public:
    explicit DiskGameFiles(TGameFolder folder) : folder_(std::move(folder)) {}

    bool Exists(const std::string& path) override;
    std::optional<std::string> ReadFirstLine(const std::string& path) override;
    bool WriteLine(const std::string& path, std::string_view line) override;
    std::string RealPath(const std::string& path) override;
    std::string LastWriteError() override { return lastWriteError_; }

  private:
    TGameFolder folder_;
    std::string lastWriteError_;
};

}  // namespace vorn
