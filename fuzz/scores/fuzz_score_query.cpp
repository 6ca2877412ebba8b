// Whatever query reaches savescore.php: the service neither crashes nor takes an entry that the
// game could not have written. An accepted entry has the game's numbers, a name the game's box
// could give, a check value that is the game's, and shows on the page without markup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text_encoding.h"
#include "tools/vorn-scores/score_pages.h"
#include "tools/vorn-scores/score_rules.h"

namespace {

// A key of all zeros would let a fuzzer find MD5 collisions no sooner than any other key; what
// is tested here is everything around the check value, so the fuzzer is told the key.
constexpr std::string_view Key = "0123456789";

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view query(reinterpret_cast<const char*>(data), size);
    const vorn::TLibcryptoMd5 md5;
    const vorn::TScoreVerdict verdict = vorn::CheckScoreAddress(query, Key, md5);
    if (!verdict.Entry) {
        Require(verdict.Refusal.Status >= 400 && verdict.Refusal.Status < 500);
        return 0;
    }
    const vorn::TScoreEntry& entry = *verdict.Entry;
    Require(entry.Total >= 1 && entry.Total < 1000000);
    Require(entry.Score == 1000000 - entry.Total);
    Require(!entry.Name.empty() && entry.Name.size() <= vorn::MaxPlayerTextBytes);
    Require(entry.Player.starts_with(entry.Name + " ("));
    Require(vorn::IsValidUtf8(entry.Name) && vorn::IsValidUtf8(entry.Email));
    Require(vorn::CleanScoreAnswer(entry.Name) == entry.Name);
    // The game's own check value for what was accepted is the one that was sent.
    const auto fields = vorn::ParseScoreQuery(query);
    Require(fields.has_value());
    Require(fields->at("check") == vorn::ScoreCheckValue(md5, vorn::Utf8ToCp1250(entry.Player),
                                                         entry.Score, Key, entry.Total));
    const std::string page = vorn::LeaderboardPage(
        {{entry.Name, entry.Total, entry.Score, "2027-01-03", false}}, 1, 1, verdict.Language);
    const std::size_t cell = page.find("<td class=\"player\">") + 19;
    const std::string shown = page.substr(cell, page.find("</td>", cell) - cell);
    Require(shown.find('<') == std::string::npos && shown.find('>') == std::string::npos);
    return 0;
}
