// The sentences of a custom room (".dlg" beside the script's dialogs folder).
//
// Condition lines ("pirk x = 5, steps > 20, alreadysaid 2 = 1") each start a new sentence whose
// conditions are the comma-separated parts of the line; text lines ("->pirk: ^Look!^ face: 3
// delay: 1500 id: 2", or "=>") give the sentence its speaker, text and options.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/room_model.h"

namespace vorn {

// Appends the sentences of the file to sentences (the caller empties it). A file that cannot be
// read adds nothing.
void LoadUserDialogs(const std::filesystem::path& path, std::vector<TUserSentence>& sentences);

// The same from lines already read (UTF-8), for tools and tests.
void ParseUserDialogs(const std::vector<std::string>& lines, std::vector<TUserSentence>& sentences);

// One term of a condition ("-2 + steps", "objectbychar A x + 1"): kind, reference and sum.
struct TTerm {
    std::uint8_t Kind = TermNumber;
    std::int32_t Ref = 0;
    std::int32_t Add = 0;
    bool operator==(const TTerm&) const = default;
};
TTerm ParseTerm(std::string_view text);

}  // namespace vorn
