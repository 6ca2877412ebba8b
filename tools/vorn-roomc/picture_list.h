// The picture lists the room compiler checks a room against: the object list (a kind is the
// index of its picture) and the terrain list (background N is picture N - 1). Both are read
// from the art's manifest files: "index file pattern_width pattern_height pattern_count".
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

struct TPictureSize {
    std::int32_t Width = 0;  // pixels of one pattern
    std::int32_t Height = 0;
    std::int32_t Patterns = 1;
};

struct TPictureList {
    std::map<std::int32_t, TPictureSize> Pictures;

    const TPictureSize* Find(std::int32_t index) const {
        const auto found = Pictures.find(index);
        return found == Pictures.end() ? nullptr : &found->second;
    }
};

// Reads a manifest; "#" lines and blank lines are skipped. On a bad line: nothing, and error
// names the file and the line.
std::optional<TPictureList> ParsePictureManifest(std::string_view text, std::string_view fileName,
                                                 std::string& error);

}  // namespace vorn
