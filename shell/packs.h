// Pack files (".vpk", ".vrm", ".vdt"): plain containers of named files, unpacked at start into
// the folder the pack lies in and deleted again by file-name masks at close.
//
// A pack is a sequence of entries with nothing before, between or after them. Each entry is a
// data size (signed 32-bit, little-endian, not negative), a 256-byte name field (byte 0 the name
// length, then the name in Windows-1250; the rest unused) and the data. Reading stops when fewer
// than two bytes remain, so a single stray byte at the end is ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace vorn {

inline constexpr std::size_t PackNameField = 256;
inline constexpr std::size_t PackEntryHead = 4 + PackNameField;

// What went wrong: the pack itself (it cannot be read, or is cut short or malformed: the data
// are damaged), or the folder it is unpacked into (a file there cannot be created, written or
// put in place: the disk is full or the folder is not writable).
enum class PackFault { Damaged, Unwritable };

struct PackError {
    PackFault Fault = PackFault::Damaged;
    std::string Pack;         // the pack's path
    std::string Entry;        // the entry's name (UTF-8), or "" when the error is not about one
    std::int64_t Offset = 0;  // where the entry begins in the pack
    std::string Message;      // what is wrong

    // One line for a person: "PACK: entry 'NAME' at byte N: MESSAGE".
    std::string Text() const;
};

// Unpacks the pack at folder + packName into folder, replacing files of the same names. Does
// nothing when either string is empty. A folder that ends neither in "\" nor in "/" gets a
// separator appended; "\" counts as a folder separator on every system.
//
// The data are copied straight from the pack to each file; the pack is never held in memory.
// Each file is written beside its final name and renamed into place, so a file is either the
// whole entry or untouched. An entry whose name is empty, holds a folder part, a drive, "." or
// ".." stops the unpacking with an error naming the pack and the entry, as does an entry whose
// data run past the end of the pack; files unpacked before it stay. Nothing is ever written
// outside the folder.
//
// `kinds` (wildcard masks separated by "|", "" for any name) are the names of the files the pack
// is made to hold: an entry of another name stops the unpacking before anything of it is
// written, so a pack cannot replace the player's files that lie in the same folder (the
// progress, the settings, a solution).
Result<void, PackError> UnpackPack(const std::string& folder, const std::string& packName,
                                   std::string_view kinds = {});

// Deletes every ordinary file in folder whose name matches the wildcard mask ("*" any run, "?"
// one character, letters without regard to case). Folders, hidden files and links are left
// alone, and so is a file that cannot be deleted. Does nothing when either string is empty.
void DeleteByMask(const std::string& folder, const std::string& mask);

// True when the wildcard mask matches name (ASCII letters without regard to case).
bool MaskMatches(std::string_view mask, std::string_view name);

// True when an entry of this name may be unpacked: not empty, no "/", "\" or ":", not "." or
// "..", no control character.
bool PackEntryNameAllowed(std::string_view utf8Name);

struct PackEntryInfo {
    std::string Name;  // UTF-8
    std::int64_t Size = 0;
    std::int64_t Offset = 0;  // of the entry's head in the pack
};

// Lists the entries of a pack without reading their data. On an error, entries keeps those
// read before it (a tool still shows them).
Result<void, PackError> ListPack(const std::filesystem::path& pack,
                                 std::vector<PackEntryInfo>& entries);

// Writes a pack holding the given files, each under its own file name, in the order given.
// The pack is written beside its final name and renamed into place.
Result<void, PackError> CreatePack(const std::filesystem::path& pack,
                                   const std::vector<std::filesystem::path>& files);

// Unpacks a pack into another folder (the pack's own folder is what the game uses; tools may
// want another).
Result<void, PackError> ExtractPack(const std::filesystem::path& pack,
                                    const std::filesystem::path& folder);

}  // namespace vorn
