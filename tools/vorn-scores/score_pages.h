// What the service shows: the answer to a submission, the leaderboard page and its JSON form.
// Every text that came from a player is escaped; the e-mail address is never part of a page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vorn-scores/score_store.h"

namespace vorn {

inline constexpr std::int64_t RowsPerPage = 50;

// "&", "<", ">", the double quote and "'" as HTML entities.
std::string EscapeHtml(std::string_view text);

// 1 English, 2 Czech: "?lang=cz" (or "cs") and "?lang=en" win, then the Accept-Language header's
// most wanted of the two, else English.
std::int32_t PageLanguage(std::string_view langParameter, std::string_view acceptLanguage);

// A small page with one message ("English|Czech", picked for the language).
std::string AnswerPage(std::string_view message, std::int32_t language);

// The leaderboard page: rank, player, steps, score, date and a mark for a verified entry, with
// links to the pages before and after. page counts from 1.
std::string LeaderboardPage(const std::vector<TScoreRow>& rows, std::int64_t page,
                            std::int64_t players, std::int32_t language);

// [{"player", "total", "score", "date", "verified"}, ...] best first.
std::string ScoresJson(const std::vector<TScoreRow>& rows);

}  // namespace vorn
