/*
 * Reads and writes the scrambled world file, the progress file and the record line of a custom
 * script, and answers which rooms may be played or unlocked. LoadWorld parses the world file, lays
 * the step counts over the rooms and appends the user room entry last; saving takes that entry off
 * again. So the functions working on state.Rooms rely on the custom room being the final element,
 * and on room order, because requirements and progress records refer to rooms by index. Text is
 * UTF-8 in memory and Windows-1250 on disk, with scrambling applied to the Windows-1250 bytes.
 */
#include "rooms/world.h"

#include <charconv>
#include <filesystem>

#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "platform/text_files.h"
#include "rooms/room_codes.h"
#include "rooms/scramble.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

// A decimal integer, blanks around it allowed.
std::optional<std::int32_t> ParseInteger(std::string_view text) {
    text = TrimText(text);
    // from_chars accepts a minus but no plus, so a leading plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "12a" stops before end and is refused, as is a value
    // outside 32 bits.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The writer uses the same ScrambleLine, so reading relies on it undoing itself. It must run
// before the conversion, since it works on Windows-1250 bytes.
std::string Unscramble(std::string_view rawLine) {
    return Cp1250ToUtf8(ScrambleLine(rawLine));
}

// Splits a requirement list at "|": "-1" gives the single entry -1.
std::optional<std::vector<std::int32_t>> ParseRequires(std::string_view text) {
    // "3|7" gives 3 and 7. An empty field is no integer, so "3|" or an empty line refuses the
    // whole list.
    std::vector<std::int32_t> needed;
    while (true) {
        const size_t bar = text.find('|');
        std::optional<std::int32_t> value = ParseInteger(text.substr(0, bar));
        if (!value) return std::nullopt;
        needed.push_back(*value);
        if (bar == std::string_view::npos) return needed;
        text.remove_prefix(bar + 1);
    }
}

// An empty list is written as "-1" because ParseRequires refuses an empty line. It reads back as
// one entry of -1, which the access rules skip.
std::string JoinRequires(const std::vector<std::int32_t>& needed) {
    if (needed.empty()) return "-1";
    std::string text;
    for (size_t i = 0; i < needed.size(); ++i) {
        if (i > 0) text += "|";
        text += std::to_string(needed[i]);
    }
    return text;
}

std::string FileNameOf(std::string_view gamePath) {
    const size_t slash = gamePath.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? gamePath : gamePath.substr(slash + 1));
}

bool IsGoodbye(const TMistnost& room) {
    return room.Code == "Goodbye";
}

// The real path of the custom room's script: a game path, or a real path inside the game folder.
std::optional<fs::path> UserScriptPath(const TGameFolder& folder, const std::string& code) {
    if (code.empty()) return std::nullopt;
    const fs::path given(code);
    if (!given.is_absolute()) return ResolveGamePath(folder, code);
    std::error_code error;
    // Links and ".." are resolved before the comparison below, so a path that only begins like the
    // game folder but leads elsewhere is not accepted.
    const fs::path script = fs::weakly_canonical(given, error);
    if (error) return std::nullopt;
    // Inside the game's folder or the player's own (where custom rooms live).
    for (const fs::path& root : {folder.Base, PlayerDataFolder(folder)}) {
        const fs::path base = fs::weakly_canonical(root, error);
        // A root that cannot be resolved is passed over; the other one may still hold the script.
        if (error) continue;
        // For a script under the root this gives something like "DATA\a.usr". It is empty when the
        // paths have no common root, and begins with ".." when the script lies outside.
        const fs::path inside = script.lexically_relative(base);
        if (!inside.empty() && *inside.begin() != "..") return script;
    }
    return std::nullopt;
}

}  // namespace

WorldParse ParseWorldFile(std::string_view bytes, std::string_view fileName) {
    WorldParse result;
    const std::vector<std::string> lines = SplitLines(bytes);
    // Takes an index from 0 and reports a line from 1. The rooms read so far are dropped, so a
    // caller never gets half a world.
    auto fail = [&](size_t lineIndex, std::string what) {
        result.Rooms.clear();
        result.Error = Error::At(std::string(fileName), static_cast<std::int32_t>(lineIndex + 1),
                                 std::move(what));
        return result;
    };
    size_t at = 0;
    while (at < lines.size()) {
        const std::string name = Unscramble(lines[at]);
        if (TrimText(name).empty()) {
            ++at;
            continue;
        }
        const size_t first = at;
        // A record is five lines: name, code, position, requirements, unlock flag. With first 0
        // and four lines, 4 >= 4 refuses; with five lines the record just fits.
        if (first + 4 >= lines.size()) {
            return fail(first, "the record of room \"" + name + "\" ends before its fifth line");
        }
        TMistnost room;
        room.Name = name;
        room.Code = Unscramble(lines[first + 1]);
        const std::string position = Unscramble(lines[first + 2]);
        const auto mapX = ParseInteger(PickField(position, '|', 1));
        const auto mapY = ParseInteger(PickField(position, '|', 2));
        // The bar is demanded separately, so a lone number is refused whatever PickField returns
        // for it. Fields after the second, such as the "=4=" the writer adds, are ignored.
        if (!mapX || !mapY || position.find('|') == std::string::npos) {
            return fail(first + 2, "map position \"" + position + "\" is not two numbers x|y");
        }
        room.MapX = *mapX;
        room.MapY = *mapY;
        const std::string needed = Unscramble(lines[first + 3]);
        auto parsed = ParseRequires(needed);
        if (!parsed) {
            return fail(first + 3,
                        "requirements \"" + needed + "\" are not room numbers joined by |");
        }
        room.Requires = std::move(*parsed);
        // Anything but "0" counts as unlocked, even an empty line.
        room.Unlocked = TrimText(Unscramble(lines[first + 4])) != "0";
        result.Rooms.push_back(std::move(room));
        at = first + 5;
    }
    return result;
}

// On an error bytes may hold the records before the refused one, so it is usable only after
// success. lineNumber follows the lines as they will stand in the file, for the error position.
Result<void> WorldFileBytes(const std::vector<TMistnost>& rooms, std::string& bytes) {
    bytes.clear();
    std::int32_t lineNumber = 0;
    for (size_t index = 0; index < rooms.size(); ++index) {
        const TMistnost& room = rooms[index];
        if (TrimText(room.Name).empty()) {
            return Error::At("", lineNumber + 1, "room " + std::to_string(index) + " has no name");
        }
        // The order must match ParseWorldFile. Room 4 at 120, 85 gets the position line
        // "120|85|=4=".
        const std::string lines[5] = {room.Name, room.Code,
                                      std::to_string(room.MapX) + "|" + std::to_string(room.MapY) +
                                          "|=" + std::to_string(index) + "=",
                                      JoinRequires(room.Requires), room.Unlocked ? "1" : "0"};
        for (const std::string& line : lines) {
            ++lineNumber;
            bool lossless = true;
            const std::string ansi = Utf8ToCp1250(line, &lossless);
            if (!lossless) {
                return Error::At("", lineNumber,
                                 "room " + std::to_string(index) + ": \"" + line +
                                     "\" holds a character outside Windows-1250");
            }
            if (!ScrambledLineSurvives(ansi)) {
                return Error::At("", lineNumber,
                                 "room " + std::to_string(index) + ": \"" + line +
                                     "\" cannot be stored scrambled (a character would read "
                                     "back as a line end or a trimmed blank)");
            }
            bytes += ScrambleLine(ansi);
            bytes += "\r\n";
        }
        ++lineNumber;
        bytes += "\r\n";
    }
    return Ok();
}

void ApplyProgress(std::vector<TMistnost>& rooms, std::optional<std::string_view> progress) {
    for (size_t i = 0; i < rooms.size(); ++i) {
        rooms[i].BestSteps = 0;
        // A room needs all four of its bytes; a record cut short at the end of the file counts as
        // unsolved.
        if (!progress || progress->size() < (i + 1) * 4) continue;
        std::uint32_t value = 0;
        for (int b = 3; b >= 0; --b) {
            // Goes from the highest byte down: 2C 01 00 00 builds 0x012C, 300 steps. The cast to
            // uint8_t keeps a byte above 7F from being sign-extended over the higher bits.
            value = (value << 8) | static_cast<std::uint8_t>((*progress)[i * 4 + b]);
        }
        rooms[i].BestSteps = static_cast<std::int32_t>(value);
    }
}

// The inverse of ApplyProgress, low byte first: 300 becomes 2C 01 00 00.
std::string ProgressBytes(const std::vector<TMistnost>& rooms) {
    std::string bytes;
    for (const TMistnost& room : rooms) {
        const auto value = static_cast<std::uint32_t>(room.BestSteps);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((value >> (8 * b)) & 0xFF));
    }
    return bytes;
}

Result<void> LoadWorld(const TGameFolder& folder, RoomState& state) {
    const std::string worldName = FileNameOf(WorldFileName);
    std::optional<fs::path> worldPath = ResolveGamePath(folder, WorldFileName);
    std::optional<std::string> bytes;
    if (worldPath) bytes = ReadWholeFile(*worldPath);
    if (!bytes) return Error::At(worldName, 0, "the world file is missing or unreadable");
    WorldParse parsed = ParseWorldFile(*bytes, worldName);
    if (parsed.Error) return *parsed.Error;

    std::optional<std::string> progress;
    if (auto progressPath = ResolveGamePath(folder, ProgressFileName)) {
        progress = ReadWholeFile(*progressPath);
    }
    // Applied before the user room entry is added, so that entry never takes a count from the
    // file. A missing progress file is no error.
    ApplyProgress(parsed.Rooms,
                  progress ? std::optional<std::string_view>(*progress) : std::nullopt);
    TMistnost user;
    user.Name = std::string(UserRoomName);
    parsed.Rooms.push_back(std::move(user));
    // Assigned only after every step that can fail, which keeps the old list on an error.
    state.Rooms = std::move(parsed.Rooms);
    return Ok();
}

namespace {

// Drops the last entry, the user room. The empty case needs its own return because end() - 1 is
// not valid there.
std::vector<TMistnost> BuiltInRooms(const RoomState& state) {
    if (state.Rooms.empty()) return {};
    return std::vector<TMistnost>(state.Rooms.begin(), state.Rooms.end() - 1);
}

Result<void> WriteGameFile(const TGameFolder& folder, std::string_view gamePath,
                           std::string_view bytes) {
    const std::string name = FileNameOf(gamePath);
    std::optional<fs::path> path = ResolveGamePathToWrite(folder, gamePath);
    if (!path) return Error::At(name, 0, "no place for the file");
    if (const Result<void> written = WriteFileAtomic(*path, bytes); !written)
        return Error::At(name, 0, written.Error().Describe());
    return Ok();
}

}  // namespace

Result<void> SaveWorld(const TGameFolder& folder, const RoomState& state) {
    std::string bytes;
    if (const Result<void> stored = WorldFileBytes(BuiltInRooms(state), bytes); !stored) {
        // WorldFileBytes knows the line but not the file, so the name is filled in here. The world
        // file has not been touched at this point.
        Error error = stored.Error();
        error.File = FileNameOf(WorldFileName);
        return error;
    }
    return WriteGameFile(folder, WorldFileName, bytes);
}

std::vector<std::string> WithSolutionLine(std::vector<std::string> lines, std::int32_t bestSteps) {
    const std::string solution = "solution: " + std::to_string(bestSteps);
    for (std::string& line : lines) {
        // Only the beginning is compared, so "Solution 12" without a colon is replaced too. Later
        // matching lines stay as they are.
        if (LowerCaseCzech(TrimText(line)).starts_with("solution")) {
            line = solution;
            return lines;
        }
    }
    lines.emplace_back();
    lines.push_back(solution);
    return lines;
}

Result<void> SaveProgress(const TGameFolder& folder, const RoomState& state,
                          IScoreSubmission& score) {
    if (state.IsUserRoom) {
        if (state.Rooms.empty()) return Error::At("", 0, "there is no user room entry");
        const TMistnost& user = state.Rooms.back();
        std::optional<fs::path> script = UserScriptPath(folder, user.Code);
        if (!script) return Error::At(user.Code, 0, "the custom room lies outside the game folder");
        std::optional<std::string> bytes = ReadWholeFile(*script);
        if (!bytes) return Error::At(user.Code, 0, "the custom room script cannot be read");
        // Keep the script in the encoding the player wrote it in.
        const bool utf8 = IsValidUtf8(*bytes);
        std::string_view text = *bytes;
        // The byte order mark is taken off so that it does not become part of the first line and
        // hide a "solution" there; it is put back on writing.
        const bool bom = utf8 && text.starts_with("\xEF\xBB\xBF");
        if (bom) text.remove_prefix(3);
        const std::vector<std::string> lines = WithSolutionLine(
            SplitLines(utf8 ? std::string(text) : Cp1250ToUtf8(text)), user.BestSteps);
        std::string out = bom ? "\xEF\xBB\xBF" : "";
        // Every line is written with CR LF, whatever line ends the script had.
        for (const std::string& line : lines) {
            out += utf8 ? line : Utf8ToCp1250(line);
            out += "\r\n";
        }
        if (const Result<void> written = WriteFileAtomic(*script, out); !written)
            return Error::At(user.Code, 0, written.Error().Describe());
        return Ok();
    }
    const std::vector<TMistnost> builtIn = BuiltInRooms(state);
    // The progress is stored first; if that fails, no score is submitted.
    if (Result<void> written = WriteGameFile(folder, ProgressFileName, ProgressBytes(builtIn));
        !written)
        return written;
    // An empty list does not count as solved. The farewell room must be solved too, though
    // TotalBestSteps leaves it out.
    bool allSolved = !builtIn.empty();
    for (const TMistnost& room : builtIn) allSolved = allSolved && room.BestSteps >= 1;
    if (allSolved) score.SubmitScore(state);
    return Ok();
}

bool RoomAccessible(const std::vector<TMistnost>& rooms, std::int32_t index) {
    const auto count = static_cast<std::int32_t>(rooms.size());
    if (index < 0 || index >= count) return false;
    const TMistnost& room = rooms[static_cast<size_t>(index)];
    if (room.Unlocked) return true;
    for (std::int32_t required : room.Requires) {
        // A negative number means no requirement, so a room with just -1 is open from the start. A
        // number past the list can never be met.
        if (required < 0) continue;
        if (required >= count || rooms[static_cast<size_t>(required)].BestSteps <= 0) return false;
    }
    return true;
}

// Looks one step further than RoomAccessible: the required rooms must be playable, not solved. If
// 1 requires 0, 2 requires 1 and nothing is solved, room 1 can be unlocked but 2 cannot; once 1 is
// unlocked, 2 can be as well.
bool RoomUnlockable(const std::vector<TMistnost>& rooms, std::int32_t index) {
    const auto count = static_cast<std::int32_t>(rooms.size());
    if (index < 0 || index >= count) return false;
    const TMistnost& room = rooms[static_cast<size_t>(index)];
    if (room.Code == CodeLbb || room.Code == CodeGoodbye) return false;
    for (std::int32_t required : room.Requires) {
        if (required < 0) continue;
        if (required >= count || !RoomAccessible(rooms, required)) return false;
    }
    return true;
}

std::int32_t TotalBestSteps(const std::vector<TMistnost>& rooms) {
    std::uint32_t total = 0;  // wraps like the 32-bit sum it stands for
    // Stops before the last entry, so the list must include the user room. Written as i + 1 <
    // size() because size() - 1 would wrap on an empty list.
    for (size_t i = 0; i + 1 < rooms.size(); ++i) {
        if (!IsGoodbye(rooms[i])) total += static_cast<std::uint32_t>(rooms[i].BestSteps);
    }
    return static_cast<std::int32_t>(total);
}

}  // namespace vorn
