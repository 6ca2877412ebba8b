/*
 * Turns the music player's folder and track names into real paths and lists a folder's files by
 * mask. List sends its folder through RealPath first, then filters and sorts what the directory
 * holds, so both methods agree on where a name leads.
 */
#include "sound/music_folders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vorn {

namespace {

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool Matches(const char* mask, const char* name) {
    // Iterative wildcard match with one backtracking point, so no mask can take long.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != '\0') {
        if (*mask == '*') {
            star = mask++;
            resume = name;
        } else if (*mask != '\0' && (*mask == '?' || Lower(*mask) == Lower(*name))) {
            ++mask;
            ++name;
        } else if (star != nullptr) {
            // A mismatch after a star lets that star take one more character and tries again. With
            // "*.mid" and "a.b.mid" the first dot fits but "b" does not, so matching resumes at
            // "b" and succeeds from the second dot.
            mask = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*mask == '*') ++mask;
    return *mask == '\0';
}

}  // namespace

std::string DiskMusicFolders::RealPath(const std::string& track) {
    // The added slash ends the prefix at a folder boundary, so a base of "/g/vorn" does not claim
    // "/g/vorn2/a.mid".
    const std::string base = (folder_.Base / "").string();
    if (!base.empty() && track.compare(0, base.size(), base) == 0) {
        const auto real = ResolveGamePath(folder_, track.substr(base.size()));
        return real ? real->string() : std::string();
    }
    std::string path = track;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::vector<std::string> DiskMusicFolders::List(const std::string& folder,
                                                const std::string& mask) {
    std::vector<std::string> names;
    std::string real = RealPath(folder);
    while (real.size() > 1 && real.back() == '/') real.pop_back();
    if (real.empty()) return names;
    std::error_code error;
    // An error ends the loop, and the names found so far are returned.
    for (std::filesystem::directory_iterator it(real, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;  // hidden
        if (Matches(mask.c_str(), name.c_str())) names.push_back(name);
    }
    // The system lists in no particular order; a fixed one keeps a seeded shuffle repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vorn
