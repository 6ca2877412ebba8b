/*
 * Decides whether the query of a game's score address becomes a table entry. ParseScoreQuery
 * splits it into decoded fields, and CheckScoreQuery takes them through tests that build on each
 * other: presence before the pointers are used, sizes before parsing, the numbers before the
 * player text that must repeat the total, and the check value last. The first failing test returns
 * a refusal, so Entry is set only when all of them pass. Texts stay in the game's CP1250 until
 * then and are converted to UTF-8 for the entry.
 */
#include "tools/vorn-scores/score_rules.h"

#include <charconv>

#include "platform/text_encoding.h"

namespace vorn {

namespace {

// An address of the game holds six fields; a few more leave room for a browser's own.
constexpr std::size_t MaxFields = 12;

constexpr std::string_view NoGame = "This is not a V.O.R.N. score|Toto není skóre hry V.O.R.N.";
constexpr std::string_view Incomplete = "The address is incomplete|Adresa není úplná";
constexpr std::string_view TooLong = "A field is too long|Některá položka je příliš dlouhá";
constexpr std::string_view BadNumbers =
    "The score does not match the step count|Skóre neodpovídá počtu kroků";
constexpr std::string_view BadPlayer =
    "The player text is not the game's|Text hráče nepochází ze hry";
constexpr std::string_view BadCheck = "The check value is wrong|Kontrolní hodnota nesouhlasí";

TScoreVerdict Refuse(std::string_view reason, std::int32_t language, int status = 400) {
    TScoreVerdict verdict;
    verdict.Refusal = {status, std::string(reason)};
    verdict.Language = language;
    return verdict;
}

// A decimal number as the game writes it: digits only, no leading zero, at most seven digits.
std::optional<std::int64_t> GameNumber(std::string_view text) {
    // "0" passes and "067" does not. Seven characters cannot overflow 64 bits, and the end test
    // refuses a tail as in "12a".
    if (text.empty() || text.size() > 7 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The bytes are read as unsigned because CP1250 letters lie above 0x7F; as negative values they
// would count as below 0x20.
bool HasControl(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace

bool IsServiceKey(std::string_view key) {
    if (key.size() != 10) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Splitting comes before decoding, so an encoded "&" inside a value does not start a new field.
// Empty pieces are skipped: "a=1&&b=2" gives two fields.
std::optional<std::map<std::string, std::string>> ParseScoreQuery(std::string_view query) {
    std::map<std::string, std::string> fields;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view field = query.substr(0, amp);
        if (!field.empty()) {
            // Only the first "=" divides; a field without one keeps its whole text as the key and
            // gets an empty value.
            const std::size_t equals = field.find('=');
            const std::string key(field.substr(0, equals));
            const std::string value = equals == std::string_view::npos
                                          ? std::string()
                                          : DecodeScoreAddress(field.substr(equals + 1));
            // emplace reports false for a key already there. The count is tested after the
            // insertion, so twelve fields pass and a thirteenth is refused.
            if (!fields.emplace(key, value).second || fields.size() > MaxFields)
                return std::nullopt;
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return fields;
}

TScoreVerdict CheckScoreQuery(const std::map<std::string, std::string>& fields,
                              std::string_view serviceKey, const IMd5& md5) {
    const auto field = [&fields](const char* key) -> const std::string* {
        const auto it = fields.find(key);
        return it == fields.end() ? nullptr : &it->second;
    };
    const std::string* player = field("player");
    // The language is told by the player text's last word, before anything else is trusted.
    static const std::string CzechSteps = Utf8ToCp1250(" kroků)");
    static const std::string EnglishSteps = " steps)";
    std::int32_t language = 1;
    // player still holds CP1250 bytes, hence the converted ending. A text with neither ending
    // counts as English here and fails the test of the ending below.
    if (player != nullptr && player->ends_with(CzechSteps)) language = 2;

    const std::string* gid = field("gid");
    if (gid == nullptr || *gid != "2") return Refuse(NoGame, language);
    const std::string* score = field("score");
    const std::string* email = field("email");
    const std::string* rand = field("rand");
    const std::string* check = field("check");
    if (player == nullptr || score == nullptr || email == nullptr || rand == nullptr ||
        check == nullptr)
        return Refuse(Incomplete, language);
    if (player->size() > MaxPlayerTextBytes || email->size() > MaxEmailBytes ||
        check->size() > 32 || score->size() > 7 || rand->size() > 7)
        return Refuse(TooLong, language, 413);

    const std::optional<std::int64_t> total = GameNumber(*rand);
    const std::optional<std::int64_t> scoreValue = GameNumber(*score);
    // For 67 steps rand is 67 and score must be 999933.
    if (!total || !scoreValue || *total < 1 || *total >= 1000000 || *scoreValue != 1000000 - *total)
        return Refuse(BadNumbers, language);

    // Name + " (" + date + ", " + total + " steps)" or " kroků)".
    const std::string& steps = language == 2 ? CzechSteps : EnglishSteps;
    const std::string ending = ", " + std::to_string(*total) + steps;
    const std::size_t open = player->find(" (");
    // The ending is tested first: once it holds, the size minus the ending's length cannot wrap
    // below zero.
    if (!player->ends_with(ending) || open == std::string::npos || open == 0 ||
        open + 2 > player->size() - ending.size() || HasControl(*player) || HasControl(*email))
        return Refuse(BadPlayer, language);
    const std::string name = player->substr(0, open);
    // The game turns these into "[", "]" and ":" in every name it writes.
    if (name.find_first_of("()\"'/\\") != std::string::npos || name.front() == ' ' ||
        name.back() == ' ')
        return Refuse(BadPlayer, language);

    // Computed over the player text as received, so the conversion to UTF-8 has to wait until
    // after it.
    if (*check !=
        ScoreCheckValue(md5, *player, *scoreValue, serviceKey, static_cast<std::int32_t>(*total)))
        return Refuse(BadCheck, language, 403);

    TScoreVerdict verdict;
    verdict.Language = language;
    // Verified stays false: the numbers agree, but no moves were replayed.
    TScoreEntry entry;
    entry.Name = Cp1250ToUtf8(name);
    entry.Player = Cp1250ToUtf8(*player);
    entry.Email = Cp1250ToUtf8(*email);
    entry.Total = static_cast<std::int32_t>(*total);
    entry.Score = *scoreValue;
    verdict.Entry = std::move(entry);
    return verdict;
}

TScoreVerdict CheckScoreAddress(std::string_view query, std::string_view serviceKey,
                                const IMd5& md5) {
    const auto fields = ParseScoreQuery(query);
    // Without fields there is no player text to tell the language from, so the reason is given in
    // English.
    if (!fields)
        return Refuse(
            "A field is given twice or too many fields|Některá položka je uvedena "
            "dvakrát nebo je jich příliš mnoho",
            1);
    return CheckScoreQuery(*fields, serviceKey, md5);
}

}  // namespace vorn
