/*
 * Turns the readable world table into rooms and back. ParseWorldTable cuts the text into lines and
 * each line into fields, checks them and fills a TMistnost; the first error ends the reading and
 * leaves no rooms. A room's index is not stored but is its place in the vector, which is why the
 * lines must come in order. WorldTableLine writes the same form, and KeepUnlocks carries unlock
 * flags over from an older room list.
 */
#include "rooms/world_table.h"

#include <charconv>

#include "platform/text_encoding.h"
#include "platform/text_files.h"

namespace vorn {

namespace {

// Splits at any one of the separator characters and keeps empty parts, so "a;;b" gives "a", "" and
// "b", and empty text gives one empty part. The parts are views into text, which must outlive
// them.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find_first_of(separators, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The whole trimmed text must be a number that fits 32 bits: "12x", "+5" and empty text all give
// nullopt.
std::optional<std::int32_t> Integer(std::string_view text) {
    text = TrimText(text);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

WorldTable ParseWorldTable(std::string_view text, std::string_view fileName) {
    WorldTable table;
    auto fail = [&](size_t line, std::string what) {
        table.Rooms.clear();
        table.Error =
            Error::At(std::string(fileName), static_cast<std::int32_t>(line), std::move(what));
        return table;
    };
    if (!IsValidUtf8(text)) return fail(0, "the table is not UTF-8 text");
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // The fields below are views into these strings, so they have to live through the whole loop.
    const std::vector<std::string> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t lineNumber = i + 1;
        const std::string_view line = TrimText(lines[i]);
        if (line.empty() || line.front() == '#') continue;
        // A trailing ";" counts as a sixth, empty field, which the unlocked check then refuses.
        const std::vector<std::string_view> fields = SplitAt(line, ";");
        if (fields.size() != 5 && fields.size() != 6) {
            return fail(lineNumber,
                        "expected 5 or 6 fields separated by \";\" (index; code; "
                        "name; x,y; requirements[; unlocked]), found " +
                            std::to_string(fields.size()));
        }
        const auto index = Integer(fields[0]);
        if (!index || *index != static_cast<std::int32_t>(table.Rooms.size())) {
            return fail(lineNumber, "index \"" + std::string(TrimText(fields[0])) +
                                        "\" should be " + std::to_string(table.Rooms.size()));
        }
        TMistnost room;
        room.Code = std::string(TrimText(fields[1]));
        room.Name = std::string(TrimText(fields[2]));
        if (room.Code.empty()) return fail(lineNumber, "the code is empty");
        if (room.Name.empty()) return fail(lineNumber, "the name is empty");
        const std::vector<std::string_view> position = SplitAt(fields[3], ",");
        const auto x = position.size() == 2 ? Integer(position[0]) : std::nullopt;
        const auto y = position.size() == 2 ? Integer(position[1]) : std::nullopt;
        if (!x || !y) {
            return fail(lineNumber,
                        "map position \"" + std::string(TrimText(fields[3])) + "\" is not x,y");
        }
        room.MapX = *x;
        room.MapY = *y;
        const std::string_view needed = TrimText(fields[4]);
        if (needed != "-" && !needed.empty()) {
            // Commas and spaces both separate, so "0, 3" splits into "0", "" and "3", and the
            // empty part is skipped. The upper bound waits until all rooms are read, because a
            // room may require a later one.
            for (std::string_view part : SplitAt(needed, ", ")) {
                if (part.empty()) continue;
                const auto value = Integer(part);
                if (!value || *value < -1) {
                    return fail(lineNumber,
                                "requirement \"" + std::string(part) + "\" is not a room index");
                }
                // -1 is the world file's mark for "no requirement"; the table writes that as
                // "-", so it never holds -1 and its listing reads back the same.
                if (*value != -1) room.Requires.push_back(*value);
            }
        }
        if (fields.size() == 6) {
            const std::string_view unlocked = TrimText(fields[5]);
            if (unlocked != "0" && unlocked != "1") {
                return fail(lineNumber,
                            "unlocked is \"" + std::string(unlocked) + "\", expected 0 or 1");
            }
            room.Unlocked = unlocked == "1";
        }
        table.Rooms.push_back(std::move(room));
    }
    // Requirements must name rooms of the table.
    for (size_t i = 0; i < table.Rooms.size(); ++i) {
        // Negative values never got this far, so only the upper bound is tested.
        for (std::int32_t needed : table.Rooms[i].Requires) {
            if (needed >= static_cast<std::int32_t>(table.Rooms.size())) {
                return fail(0, "room " + std::to_string(i) + " requires room " +
                                   std::to_string(needed) + ", which the table does not hold");
            }
        }
    }
    return table;
}

// A list holding just -1 is written as "-", like an empty one. Requirements 0 and 2 become "0 2",
// which the parser splits at the space.
std::string WorldTableLine(const TMistnost& room, std::size_t index) {
    std::string needed;
    const bool none =
        room.Requires.empty() || (room.Requires.size() == 1 && room.Requires[0] == -1);
    if (none) {
        needed = "-";
    } else {
        for (size_t i = 0; i < room.Requires.size(); ++i) {
            if (i > 0) needed += " ";
            needed += std::to_string(room.Requires[i]);
        }
    }
    return std::to_string(index) + "; " + room.Code + "; " + room.Name + "; " +
           std::to_string(room.MapX) + "," + std::to_string(room.MapY) + "; " + needed + "; " +
           (room.Unlocked ? "1" : "0");
}

// Only ever turns flags on: a room already unlocked in the new list stays so, and one whose code
// is missing from old keeps its own flag.
void KeepUnlocks(std::vector<TMistnost>& rooms, const std::vector<TMistnost>& old) {
    for (TMistnost& room : rooms) {
        for (const TMistnost& before : old) {
            if (before.Code == room.Code && before.Unlocked) room.Unlocked = true;
        }
    }
}

}  // namespace vorn
