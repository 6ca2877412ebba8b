#pragma once
// The private folder of one run: the shipped DATA as links, with the pack files unpacked beside
// them, so that the shipped DATA is only read. It lives below $XDG_RUNTIME_DIR (or the temporary
// folder), is removed at close, and a folder left by a run that crashed is swept at the next
// start: each run holds a lock on a file in its folder, and a folder whose lock can be taken
// belongs to no running copy.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/result.h"

namespace vorn {

class TRunFolder {
  public:
    // Sweeps the folders left by crashed runs below `parent`, then makes a new one mirroring
    // `shipped`. On failure the error names the folder, with the system's reason as its cause.
    static Result<std::unique_ptr<TRunFolder>> Make(const std::filesystem::path& parent,
                                                    const std::filesystem::path& shipped);
    ~TRunFolder();
    TRunFolder(const TRunFolder&) = delete;
    TRunFolder& operator=(const TRunFolder&) = delete;

    // The folder laid out as DATA that the run reads and unpacks into.
    const std::filesystem::path& Data() const { return data_; }

  private:
    TRunFolder(std::filesystem::path folder, int lockFd);

    std::filesystem::path folder_;
    std::filesystem::path data_;
    int lockFd_ = -1;
};

// Removes the run folders below `parent` that no running copy holds. Returns how many.
int SweepRunFolders(const std::filesystem::path& parent);

// The name every run folder starts with.
inline constexpr std::string_view RunFolderPrefix = "vorn-unpacked-";

}  // namespace vorn
