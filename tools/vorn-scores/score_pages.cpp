/*
 * Builds the score service's HTML pages and its JSON list as strings, without reading the store
 * itself. PageLanguage turns a request's wishes into 1 for English or 2 for Czech, and the page
 * functions take that number to choose their texts. Both pages open with PageHead and close the
 * body themselves. Text that comes from outside passes through EscapeHtml on its way into the
 * markup.
 */
#include "tools/vorn-scores/score_pages.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/text_fields.h"

namespace vorn {

namespace {

// The texts are written "English|Czech", so the language number is also the field number.
std::string Pick(std::string_view text, std::int32_t language) {
    return std::string(PickField(text, '|', language));
}

// Leaves the body open for the caller to fill and close. The title is escaped here, so it must be
// passed in raw or it would be escaped twice.
std::string PageHead(std::string_view title, std::int32_t language) {
    return std::string("<!DOCTYPE html>\n<html lang=\"") + (language == 2 ? "cs" : "en") +
           "\">\n<head><meta charset=\"utf-8\"><title>" + EscapeHtml(title) +
           "</title>\n<style>body{font-family:sans-serif;margin:2em;background:#10182a;"
           "color:#e8e8d8}table{border-collapse:collapse}td,th{padding:.3em .8em;"
           "border-bottom:1px solid #3a4a70}td.n{text-align:right}a{color:#9fc0ff}"
           ".ok{color:#7fdc7f}</style></head>\n<body>\n";
}

}  // namespace

// Covers both kinds of quotes, so the result also fits inside an attribute value. Working byte by
// byte leaves UTF-8 intact, because the bytes of multibyte characters never equal these ASCII
// ones.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// An explicit parameter beats the browser's header; an unknown parameter value is ignored and the
// header decides.
std::int32_t PageLanguage(std::string_view langParameter, std::string_view acceptLanguage) {
    if (langParameter == "cz" || langParameter == "cs") return 2;
    if (langParameter == "en") return 1;
    // "cs-CZ,cs;q=0.9,en;q=0.8": the highest weight of the two languages we have wins; the
    // first given wins a tie.
    double best = -1;
    std::int32_t language = 1;
    while (!acceptLanguage.empty()) {
        const std::size_t comma = acceptLanguage.find(',');
        std::string_view item = acceptLanguage.substr(0, comma);
        acceptLanguage =
            comma == std::string_view::npos ? std::string_view() : acceptLanguage.substr(comma + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        // An item without a weight counts as 1, as HTTP defines it. "en;q=0.5, cs" therefore gives
        // Czech, 1 against 0.5.
        double weight = 1;
        if (const std::size_t semi = item.find(';'); semi != std::string_view::npos) {
            const std::string_view rest = item.substr(semi + 1);
            item = item.substr(0, semi);
            if (const std::size_t q = rest.find("q="); q != std::string_view::npos) {
                try {
                    weight = std::stod(std::string(rest.substr(q + 2)));
                } catch (...) {
                    // stod throws on text that is no number; such an item drops to the lowest
                    // weight and the page is still served.
                    weight = 0;
                }
            }
        }
        // Only the primary part counts, so "en-US" and "en-GB" both match "en".
        std::string tag(item.substr(0, 2));
        std::transform(tag.begin(), tag.end(), tag.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::int32_t which = (tag == "cs" || tag == "cz") ? 2 : tag == "en" ? 1 : 0;
        if (which != 0 && weight > best) {
            best = weight;
            language = which;
        }
    }
    return language;
}

// The message holds both languages, separated by a bar. The link back is relative, so it also
// works when the service lives under a folder, and it carries the language along.
std::string AnswerPage(std::string_view message, std::int32_t language) {
    const std::string text = Pick(message, language);
    return PageHead(text, language) + "<h1>" + EscapeHtml(text) +
           "</h1>\n<p><a href=\"./?lang=" + (language == 2 ? "cz" : "en") + "\">" +
           Pick("The score table|Tabulka výsledků", language) + "</a></p>\n</body>\n</html>\n";
}

// Expects the rows of this one page, already in rank order; players is the count over all pages
// and serves only the page links.
std::string LeaderboardPage(const std::vector<TScoreRow>& rows, std::int64_t page,
                            std::int64_t players, std::int32_t language) {
    const std::string title = Pick("V.O.R.N. score table|Tabulka výsledků V.O.R.N.", language);
    const std::string lang = language == 2 ? "cz" : "en";
    std::string out = PageHead(title, language);
    out += "<h1>" + EscapeHtml(title) + "</h1>\n";
    out += "<p><a href=\"?lang=en\">English</a> | <a href=\"?lang=cz\">Česky</a></p>\n";
    if (rows.empty()) {
        out += "<p>" + Pick("No scores yet.|Zatím žádné výsledky.", language) + "</p>\n";
    } else {
        out += "<table id=\"scores\">\n<tr><th>#</th><th>" + Pick("Player|Hráč", language) +
               "</th><th>" + Pick("Steps|Kroky", language) + "</th><th>" +
               Pick("Score|Skóre", language) + "</th><th>" + Pick("Date|Datum", language) +
               "</th><th>" + Pick("Proven|Ověřeno", language) + "</th></tr>\n";
        // Pages count from 1 and the rank goes on across them: with 100 rows per page, page 3
        // would begin at 201.
        std::int64_t rank = (page - 1) * RowsPerPage;
        for (const TScoreRow& row : rows) {
            out += "<tr><td class=\"n\">" + std::to_string(++rank) + "</td><td class=\"player\">" +
                   EscapeHtml(row.Name) + "</td><td class=\"n\">" + std::to_string(row.Total) +
                   "</td><td class=\"n\">" + std::to_string(row.Score) + "</td><td>" +
                   EscapeHtml(row.Date) + "</td><td class=\"ok\">" +
                   (row.Verified ? "&#10004; " + Pick("replayed|přehráno", language) : "") +
                   "</td></tr>\n";
        }
        out += "</table>\n";
    }
    // Rounds up, so one player past a full page opens another; an empty table still shows "1 / 1".
    const std::int64_t pages = std::max<std::int64_t>(1, (players + RowsPerPage - 1) / RowsPerPage);
    out += "<p class=\"pages\">";
    if (page > 1)
        out += "<a rel=\"prev\" href=\"?lang=" + lang + "&amp;page=" + std::to_string(page - 1) +
               "\">&larr; " + Pick("Better|Lepší", language) + "</a> ";
    out +=
        Pick("Page|Strana", language) + " " + std::to_string(page) + " / " + std::to_string(pages);
    if (page < pages)
        out += " <a rel=\"next\" href=\"?lang=" + lang + "&amp;page=" + std::to_string(page + 1) +
               "\">" + Pick("More|Další", language) + " &rarr;</a>";
    out += "</p>\n</body>\n</html>\n";
    return out;
}

std::string ScoresJson(const std::vector<TScoreRow>& rows) {
    // Starting from an explicit array makes an empty table come out as [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const TScoreRow& row : rows)
        list.push_back({{"player", row.Name},
                        {"total", row.Total},
                        {"score", row.Score},
                        {"date", row.Date},
                        {"verified", row.Verified}});
    // A name cut inside a character by an old client must not stop the whole list.
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vorn
