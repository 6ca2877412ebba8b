#include "platform/paths.h"

#include <deque>
#include <system_error>
#include <vector>

#include "platform/text_encoding.h"

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <unistd.h>
#endif

namespace vorn {

namespace fs = std::filesystem;

fs::path ExecutableFolder() {
    std::error_code error;
#if defined(__linux__)
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) return self.parent_path();
#endif
    fs::path current = fs::current_path(error);
    return error ? fs::path(".") : current;
}

namespace {
bool HoldsData(const fs::path& folder);
}  // namespace

TGameFolder TGameFolder::FromExecutable() {
    const fs::path folder = ExecutableFolder();
#if defined(VORN_DATA_FROM_BINDIR)
    // Installed, the program's folder is bin and the DATA lie in share/vorn; a DATA beside the
    // program (the build tree, a portable copy) comes first.
    if (!HoldsData(folder)) {
        const fs::path installed = (folder / VORN_DATA_FROM_BINDIR).lexically_normal();
        if (HoldsData(installed)) return TGameFolder{installed};
    }
#endif
    return TGameFolder{folder};
}

TGameFolder TGameFolder::OfData(const fs::path& data) {
    const fs::path absolute = fs::absolute(data);
    return TGameFolder{absolute.parent_path(), absolute, absolute};
}

namespace {

// Splits at "\" and "/", dropping empty parts and "." parts.
bool SplitGamePath(std::string_view gamePath, std::vector<std::string>& parts) {
    std::string part;
    auto flush = [&]() -> bool {
        if (part == "..") return false;
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
        return true;
    };
    for (char c : gamePath) {
        if (c == '\\' || c == '/') {
            if (!flush()) return false;
        } else {
            if (c == '\0') return false;
            part.push_back(c);
        }
    }
    return flush();
}

// Lower and capital letters take the same number of UTF-8 bytes, so only names of the wanted
// length need comparing.
bool SameName(std::string_view name, const std::string& wanted, const std::string& wantedUpper) {
    return name.size() == wanted.size() && UpperCaseCzech(name) == wantedUpper;
}

// Hands each name in `folder` to `visit` until it returns true. False when the folder cannot
// be read (or its reading fails part way).
template <typename Visit>
bool VisitNames(const fs::path& folder, Visit&& visit) {
#if defined(__unix__) || defined(__APPLE__)
    // readdir without a path object per entry: a missing file costs one pass over the names.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir))
        if (visit(std::string_view(entry->d_name))) break;
    ::closedir(dir);
    return true;
#else
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return false;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return false;
        if (visit(std::string_view(it->path().filename().string()))) break;
    }
    return true;
#endif
}

// The names of folders read during one call, so that each is read at most once by it. Nothing
// is written while a call runs, so a name read a moment ago answers as a second pass would.
class TFolderNames {
  public:
    // The folder's names; nullopt when it cannot be read.
    const std::optional<std::vector<std::string>>& Of(const fs::path& folder) {
        for (const auto& [path, names] : read_)
            if (path == folder) return names;
        read_.emplace_back(folder, Read(folder));
        return read_.back().second;
    }

    // True when the folder was read and could be.
    bool Has(const fs::path& folder) const {
        for (const auto& [path, names] : read_)
            if (path == folder) return names.has_value();
        return false;
    }

  private:
    static std::optional<std::vector<std::string>> Read(const fs::path& folder) {
        std::vector<std::string> names;
        if (!VisitNames(folder, [&names](std::string_view name) {
                names.emplace_back(name);
                return false;
            }))
            return std::nullopt;
        return names;
    }

    // A deque: the answers handed out stay where they are as more folders are read.
    std::deque<std::pair<fs::path, std::optional<std::vector<std::string>>>> read_;
};

// One pass over `folder` for the name that equals `wanted` without regard to case; it stops at
// the first match.
std::optional<std::string> ScanCaseless(const fs::path& folder, const std::string& wanted,
                                        const std::string& wantedUpper) {
    std::optional<std::string> found;
    VisitNames(folder, [&](std::string_view name) {
        if (!SameName(name, wanted, wantedUpper)) return false;
        found = std::string(name);
        return true;
    });
    return found;
}

std::optional<std::string> FindIn(const std::vector<std::string>& names, const std::string& wanted,
                                  const std::string& wantedUpper) {
    for (const std::string& name : names)
        if (name == wanted) return name;
    for (const std::string& name : names)
        if (SameName(name, wanted, wantedUpper)) return name;
    return std::nullopt;
}

// The name in `folder` that equals `wanted` without regard to case, if any. With `folders`, the
// folder's names are read once for all look-ups that share it; without, it is scanned.
std::optional<std::string> FindCaseless(const fs::path& folder, const std::string& wanted,
                                        TFolderNames* folders) {
    std::error_code error;
    const std::string wantedUpper = UpperCaseCzech(wanted);
    // A folder already read answers by its names alone, the exact spelling first (a name the
    // listing holds exists, and one it lacks does not).
    if (folders && folders->Has(folder)) return FindIn(*folders->Of(folder), wanted, wantedUpper);
    if (fs::exists(folder / wanted, error)) return wanted;
    if (!folders) return ScanCaseless(folder, wanted, wantedUpper);
    const std::optional<std::vector<std::string>>& names = folders->Of(folder);
    if (!names) return std::nullopt;
    return FindIn(*names, wanted, wantedUpper);
}

// The lock of the single instance, named here so that it counts as one of the player's files.
constexpr std::string_view LockName = ".vorn.lock";

bool IsPlayerPart(const std::vector<std::string>& parts) {
    // parts[0] is "DATA"; the player's files are named by what follows.
    if (parts.size() < 2 || UpperCaseCzech(parts[0]) != "DATA") return false;
    const std::string first = UpperCaseCzech(parts[1]);
    if (first == "USERLEVELS") return true;
    if (parts.size() == 2)
        return first == "OPTIONS.DAT" || first == "SENDSOLUTION.URL" ||
               first == UpperCaseCzech(LockName);
    if (parts.size() == 3 && first == "LEVELS") {
        const std::string name = UpperCaseCzech(parts[2]);
        return name.size() > 4 && (name.ends_with(".SOL") || name.ends_with(".SAV"));
    }
    return false;
}

// The world file: shipped, but rewritten with the player's unlocks. The player's copy, once
// there is one, is the one read; writes always go to the player's folder.
bool IsPlayersCopy(const std::vector<std::string>& parts) {
    return parts.size() == 3 && UpperCaseCzech(parts[0]) == "DATA" &&
           UpperCaseCzech(parts[1]) == "LEVELS" && UpperCaseCzech(parts[2]) == "WORLD.VDT";
}

// Each part that exists on disk below `result` is matched without regard to case.
fs::path Below(fs::path result, std::span<const std::string> parts, TFolderNames* folders) {
    bool onDisk = true;  // once a part is missing, nothing below it can exist either
    for (const std::string& part : parts) {
        if (onDisk) {
            if (std::optional<std::string> found = FindCaseless(result, part, folders)) {
                result /= *found;
                continue;
            }
            onDisk = false;
        }
        result /= part;
    }
    return result;
}

std::optional<fs::path> Resolve(const TGameFolder& folder, std::string_view gamePath,
                                TFolderNames* folders, bool toWrite = false) {
    if (gamePath.empty() || gamePath.front() == '\\' || gamePath.front() == '/')
        return std::nullopt;
    // A drive letter ("C:..."), or any ":" at all, has no meaning below the base folder.
    if (gamePath.find(':') != std::string_view::npos) return std::nullopt;
    std::vector<std::string> parts;
    if (!SplitGamePath(gamePath, parts) || parts.empty()) return std::nullopt;

    const bool split = !folder.Data.empty() || !folder.Player.empty();
    if (split && UpperCaseCzech(parts[0]) == "DATA") {
        const std::span<const std::string> below = std::span(parts).subspan(1);
        if (!folder.Player.empty() && IsPlayersCopy(parts)) {
            const fs::path mine = Below(folder.Player, below, folders);
            std::error_code error;
            if (toWrite || fs::exists(mine, error)) return mine;
        }
        const fs::path& root = IsPlayerPart(parts) && !folder.Player.empty()
                                   ? folder.Player
                                   : ShippedDataFolder(folder);
        return Below(root, below, folders);
    }
    return Below(folder.Base, parts, folders);
}

}  // namespace

std::optional<fs::path> ResolveGamePath(const TGameFolder& folder, std::string_view gamePath) {
    return Resolve(folder, gamePath, nullptr);
}

std::optional<fs::path> ResolveGamePathToWrite(const TGameFolder& folder,
                                               std::string_view gamePath) {
    return Resolve(folder, gamePath, nullptr, true);
}

std::vector<std::optional<fs::path>> ResolveGamePaths(const TGameFolder& folder,
                                                      std::span<const std::string_view> gamePaths) {
    TFolderNames folders;
    std::vector<std::optional<fs::path>> out;
    out.reserve(gamePaths.size());
    for (std::string_view gamePath : gamePaths) out.push_back(Resolve(folder, gamePath, &folders));
    return out;
}

fs::path ShippedDataFolder(const TGameFolder& folder) {
    if (!folder.Data.empty()) return folder.Data;
    const std::vector<std::string> data = {"DATA"};
    return Below(folder.Base, data, nullptr);
}

fs::path PlayerDataFolder(const TGameFolder& folder) {
    return folder.Player.empty() ? ShippedDataFolder(folder) : folder.Player;
}

bool IsPlayerGamePath(std::string_view gamePath) {
    std::vector<std::string> parts;
    return SplitGamePath(gamePath, parts) && IsPlayerPart(parts);
}

fs::path PlayerFilePath(const TGameFolder& folder, std::string_view name) {
    return (folder.Player.empty() ? folder.Base : folder.Player) / fs::path(name);
}

std::optional<fs::path> UserPlayerFolder(const char* xdgDataHome, const char* home) {
    // The XDG rules: an empty or relative value counts as unset.
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "vorn";
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "vorn";
    return std::nullopt;
}

fs::path RunFolderParent(const char* xdgRuntimeDir) {
    std::error_code error;
    if (xdgRuntimeDir && fs::path(xdgRuntimeDir).is_absolute() &&
        fs::is_directory(xdgRuntimeDir, error))
        return xdgRuntimeDir;
    fs::path temp = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : temp;
}

namespace {
bool HoldsData(const fs::path& folder) {
    std::error_code error;
    const std::optional<std::string> data = FindCaseless(folder, "DATA", nullptr);
    return data && fs::is_directory(folder / *data, error);
}
}  // namespace

bool GameFileExists(const TGameFolder& folder, std::string_view gamePath) {
    std::optional<fs::path> path = ResolveGamePath(folder, gamePath);
    std::error_code error;
    return path && fs::is_regular_file(*path, error);
}

}  // namespace vorn
