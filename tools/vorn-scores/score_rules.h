// What the score service accepts from the game's address: the query of
// "savescore.php?gid=2&player=...&score=...&email=...&rand=...&check=..." exactly as the game
// writes it (rooms/score_address.h), decoded with the game's own decoder and checked against
// the MD5 the game computes with the shared service key.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "rooms/score_address.h"

namespace vorn {

// Longest values the service takes, in bytes after decoding. The game's box takes 60
// characters of name; the player text adds the date and the total.
inline constexpr std::size_t MaxPlayerTextBytes = 200;
inline constexpr std::size_t MaxEmailBytes = 120;
inline constexpr std::size_t MaxNameChars = 60;

// One entry of the table, as stored (texts in UTF-8).
struct TScoreEntry {
    std::string Name;    // the player text up to its first " ("
    std::string Player;  // the whole player text
    std::string Email;   // kept for the operator, never shown
    std::int32_t Total = 0;
    std::int64_t Score = 0;
    bool Verified = false;  // the total was replayed from the player's solutions
    std::string Date;       // when the service took it, "YYYY-MM-DD" (UTC)
};

// The fields of a query, each value decoded as the game's reader decodes it. A field given twice
// is refused (nullopt), as is a query with more fields than an address of the game holds.
std::optional<std::map<std::string, std::string>> ParseScoreQuery(std::string_view query);

// A refusal: the HTTP status and the reason in both languages ("English|Czech").
struct TScoreRefusal {
    int Status = 400;
    std::string Reason;
};

struct TScoreVerdict {
    std::optional<TScoreEntry> Entry;  // set when accepted (Date left empty)
    TScoreRefusal Refusal;             // otherwise
    std::int32_t Language = 1;         // the player text's language when it could be told
};

// The checks of one submission: gid 2, every field once, sane lengths, the player text in the
// game's form ending in the total, score = 1,000,000 - total, rand = total and the check value
// of the service key.
TScoreVerdict CheckScoreQuery(const std::map<std::string, std::string>& fields,
                              std::string_view serviceKey, const IMd5& md5);

// ParseScoreQuery and CheckScoreQuery together: the verdict on the query of one request.
TScoreVerdict CheckScoreAddress(std::string_view query, std::string_view serviceKey,
                                const IMd5& md5);

// True for ten lower-case hexadecimal characters, the only form of service key the game uses.
bool IsServiceKey(std::string_view key);

}  // namespace vorn
