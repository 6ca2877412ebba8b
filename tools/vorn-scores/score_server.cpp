/*
 * Serves the score table over HTTP with cpp-httplib. A score comes in either as the game's own
 * address, checked by its check value, or as a JSON proof whose solutions are replayed; both ways
 * share one rate limit and end in Impl::Store. The leaderboard page and its JSON form read
 * straight from the store. Handlers run on a pool of threads and share the members of Impl, with
 * logMutex guarding the log. Bind has to succeed before Run, which blocks its thread until Stop is
 * called from another one.
 */
#include "tools/vorn-scores/score_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "rooms/score_address.h"
#include "tools/vorn-scores/rate_limit.h"
#include "tools/vorn-scores/score_pages.h"
#include "tools/vorn-scores/score_rules.h"

namespace vorn {

namespace {

constexpr std::string_view Saved = "Score saved|Skóre uloženo";
constexpr std::string_view SlowDown =
    "Too many submissions, try again in a minute|Příliš mnoho odeslání, zkuste to za minutu";
constexpr std::string_view StoreFailed =
    "The score could not be stored, try again later|Skóre nelze uložit, zkuste to později";

const char* HtmlType = "text/html; charset=utf-8";
const char* JsonType = "application/json";

// A missing, unreadable or overflowing number gives the fallback, while one that is merely out of
// range is clamped: for the page, "abc" gives 1 and "5000000" gives 1000000. stoll stops at the
// first character that is no digit, so "7x" counts as 7.
std::int64_t Number(const httplib::Request& req, const char* key, std::int64_t fallback,
                    std::int64_t low, std::int64_t high) {
    if (!req.has_param(key)) return fallback;
    try {
        const std::int64_t value = std::stoll(req.get_param_value(key));
        return std::clamp(value, low, high);
    } catch (...) {
        return fallback;
    }
}

// Counts the bytes that do not continue a character (10xxxxxx), so "ů" with its two bytes counts
// once. The result is right only for valid UTF-8, which Prove checks beforehand.
std::size_t Utf8Chars(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

// gmtime_r fills the caller's own struct; plain gmtime shares one between threads, and handlers
// run on several.
std::string TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

struct TScoreServer::Impl {
    // setup must stay declared before limit: members are initialised in the order of declaration,
    // and limit reads its number from setup because s has already been moved from.
    explicit Impl(TScoreServerSetup s) : setup(std::move(s)), limit(setup.SubmissionsPerMinute) {
        // TLS is used only when both files are named. SSLServer derives from Server, so the rest
        // of the code works through one pointer type.
        if (!setup.TlsCert.empty() && !setup.TlsKey.empty())
            http =
                std::make_unique<httplib::SSLServer>(setup.TlsCert.c_str(), setup.TlsKey.c_str());
        else
            http = std::make_unique<httplib::Server>();
    }

    // The address the rate limit and the log count: the proxy's word for it when one forwards.
    std::string Client(const httplib::Request& req) const {
        // The forwarded header is read only when the connection itself comes from this machine;
        // otherwise a client could choose the address it is counted under.
        if (!setup.BehindProxy || (req.remote_addr != "127.0.0.1" && req.remote_addr != "::1"))
            return req.remote_addr;
        const std::string forwarded = req.get_header_value("X-Forwarded-For");
        if (forwarded.empty()) return req.remote_addr;
        // The proxy appends the address it saw; what comes before it the client may have made up.
        std::string_view last(forwarded);
        // From "a, b" this leaves " b", and the loops below cut the blanks.
        if (const std::size_t comma = last.rfind(','); comma != std::string_view::npos)
            last.remove_prefix(comma + 1);
        while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
        while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
        // An empty or overlong entry falls back to the address of the connection, which also
        // bounds what reaches the limit and the log.
        return last.empty() || last.size() > 64 ? req.remote_addr : std::string(last);
    }

    void Log(const httplib::Request& req, const httplib::Response& res) {
        if (setup.Log == nullptr) return;
        // The path only: the query carries the player's e-mail address.
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
        // Several threads may log at once, and the mutex keeps each line whole. The time is taken
        // before the lock, so neighbouring lines can stand slightly out of order.
        std::lock_guard lock(logMutex);
        *setup.Log << stamp << ' ' << Client(req) << ' ' << req.method << ' ' << req.path << ' '
                   << res.status << ' ' << res.body.size() << '\n'
                   << std::flush;
    }

    void SaveScore(const httplib::Request& req, httplib::Response& res) {
        // The raw target is cut here instead of using the parameters httplib has parsed, because
        // ParseScoreQuery does its own decoding and must see repeated fields.
        const std::size_t question = req.target.find('?');
        const std::string_view query = question == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(req.target).substr(question + 1);
        TScoreVerdict verdict = CheckScoreAddress(query, setup.ServiceKey, md5);
        if (!verdict.Entry) {
            res.status = verdict.Refusal.Status;
            res.set_content(AnswerPage(verdict.Refusal.Reason, verdict.Language), HtmlType);
            return;
        }
        // Asked only after the address has passed its checks, so a refused address does not use up
        // the client's allowance.
        if (!limit.Take(Client(req))) {
            res.status = 429;
            res.set_content(AnswerPage(SlowDown, verdict.Language), HtmlType);
            return;
        }
        // The stored day is the server's, whatever date the player text carries.
        verdict.Entry->Date = TodayUtc();
        Store(*verdict.Entry, verdict.Language, res);
        // Store has already written the failure page when the status is not 200, and it must not
        // be replaced.
        if (res.status == 200) res.set_content(AnswerPage(Saved, verdict.Language), HtmlType);
    }

    // Stores; on a database failure answers 500 (the entry is not stored).
    void Store(const TScoreEntry& entry, std::int32_t language, httplib::Response& res) {
        // Only the store's own errors are answered here, in the player's language; other
        // exceptions go on to the wrapper made in the constructor.
        try {
            setup.Store->Add(entry);
            res.status = 200;
        } catch (const ScoreStoreError& e) {
            if (setup.Log) {
                std::lock_guard lock(logMutex);
                *setup.Log << "store: " << e.what() << '\n';
            }
            res.status = 500;
            res.set_content(AnswerPage(StoreFailed, language), HtmlType);
        }
    }

    void Leaderboard(const httplib::Request& req, httplib::Response& res) {
        const std::int32_t language =
            PageLanguage(req.get_param_value("lang"), req.get_header_value("Accept-Language"));
        const std::int64_t page = Number(req, "page", 1, 1, 1000000);
        // The count and the rows are two separate reads, so a score saved between them can show in
        // one and not in the other.
        const std::int64_t players = setup.Store->PlayerCount();
        // Page 3 starts at row (3 - 1) * 50 = 100. The page is at least 1, so the offset is never
        // negative.
        const auto rows = setup.Store->Best((page - 1) * RowsPerPage, RowsPerPage);
        res.set_content(LeaderboardPage(rows, page, players, language), HtmlType);
    }

    void Json(const httplib::Request& req, httplib::Response& res) {
        // The upper bound limits the size of one answer: "count=5000" gives at most 1000 rows.
        const std::int64_t count = Number(req, "count", 100, 1, 1000);
        const std::int64_t offset = Number(req, "offset", 0, 0, 100000000);
        res.set_content(ScoresJson(setup.Store->Best(offset, count)), JsonType);
    }

    void Refuse(httplib::Response& res, int status, std::string_view reason, std::int32_t language,
                std::string_view room = {}) {
        res.status = status;
        // The reason holds both languages, and the JSON answer carries just the one picked.
        nlohmann::json answer{{"error", PickField(reason, '|', language)}};
        if (!room.empty()) answer["room"] = room;
        // By default dump throws on a string that is not valid UTF-8; the replace handler writes a
        // substitute character instead.
        res.set_content(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                        JsonType);
    }

    // Works from cheap to costly: the form of the body, the texts, the rate limit and then the
    // replay. The client sends no total; the one that is stored comes from the replayed moves.
    void Prove(const httplib::Request& req, httplib::Response& res) {
        // A body that is not JSON becomes a discarded value, which is no object and is refused
        // below. The language is read first so that the refusals can use it.
        const auto body = nlohmann::json::parse(req.body, nullptr, false);
        std::int32_t language = 1;
        if (body.is_object() && body.value("language", 1) == 2) language = 2;
        if (setup.Proof == nullptr)
            return Refuse(res, 503, "This service takes no proofs|Tato služba důkazy nepřijímá",
                          language);
        // contains has to come before each lookup, because [] on a constant object requires the
        // key to exist.
        if (!body.is_object() || !body.contains("name") || !body["name"].is_string() ||
            !body.contains("solutions") || !body["solutions"].is_object() ||
            (body.contains("email") && !body["email"].is_string()))
            return Refuse(res, 400,
                          "Expected {name, email, language, solutions}|Očekáváno {name, email, "
                          "language, solutions}",
                          language);
        const std::string rawName = body["name"].get<std::string>();
        const std::string rawEmail = body.value("email", std::string());
        if (!IsValidUtf8(rawName) || !IsValidUtf8(rawEmail))
            return Refuse(res, 400, "Texts must be UTF-8|Texty musí být v UTF-8", language);
        const std::string name = CleanScoreAnswer(rawName);
        const std::string email = CleanScoreAnswer(rawEmail);
        // Measured after cleaning, since the cleaned texts are the ones stored. The name is
        // counted in characters, the address in bytes.
        if (name.empty() || Utf8Chars(name) > MaxNameChars || email.size() > MaxEmailBytes)
            return Refuse(res, 400,
                          "The name is empty or too long|Jméno je prázdné nebo příliš dlouhé",
                          language);
        std::map<std::string, std::string> solutions;
        for (const auto& [code, moves] : body["solutions"].items()) {
            // The size is tested before the insertion, so 200 solutions pass and one more is
            // refused. Codes the world does not hold are let through here and ignored by the
            // proof.
            if (!moves.is_string() || solutions.size() >= 200)
                return Refuse(res, 400, "A solution is not a text|Řešení není text", language);
            solutions[code] = moves.get<std::string>();
        }
        // Takes from the same allowance as SaveScore. It stands after the checks of form, so a
        // malformed body costs nothing, and before the replay, which is the work to be limited.
        if (!limit.Take(Client(req))) return Refuse(res, 429, SlowDown, language);
        const TProofResult proof = setup.Proof->Prove(solutions);
        if (!proof.Proven) return Refuse(res, 422, proof.Reason, language, proof.Room);

        TScoreEntry entry;
        entry.Name = name;
        // Built from the proven total, so the text, the total and the score of a verified entry
        // agree.
        entry.Player = ScorePlayerText(name, LongDate(Today(), language), proof.Total, language);
        entry.Email = email;
        entry.Total = proof.Total;
        // Prove lets through totals from 1 to 999,999 only, so this is at least 1; 67 steps give
        // 999,933.
        entry.Score = 1000000 - proof.Total;
        entry.Verified = true;
        entry.Date = TodayUtc();
        Store(entry, language, res);
        if (res.status == 200)
            res.set_content(nlohmann::json{{"name", name},
                                           {"total", proof.Total},
                                           {"score", entry.Score},
                                           {"verified", true}}
                                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                            JsonType);
    }

    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1. The day is in
    // UTC like TodayUtc, which keeps the date in the player text in step with the stored one.
    static TScoreDate Today() {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_wday};
    }

    TScoreServerSetup setup;
    TRateLimit limit;
    TLibcryptoMd5 md5;
    std::unique_ptr<httplib::Server> http;
    std::mutex logMutex;
    // These flags are atomic because Run and Stop use them from different threads.
    std::atomic<bool> entered = false;
    std::atomic<bool> stopRequested = false;
    std::atomic<bool> finished = false;
};

TScoreServer::TScoreServer(TScoreServerSetup setup)
    : impl_(std::make_unique<Impl>(std::move(setup))) {
    // The logger and the handlers below keep this reference. It stays valid because Impl lives on
    // the heap and belongs to impl_, which also owns the HTTP server that calls them.
    Impl& impl = *impl_;
    httplib::Server& http = *impl.http;
    // At least one thread, since a negative setting would turn into a huge number when cast. The
    // pool made in the next line is handed over to httplib, which deletes it.
    const std::size_t threads = static_cast<std::size_t>(std::max(1, impl.setup.Threads));
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_payload_max_length(MaxBodyBytes);
    // Headers and body go out as two writes: without this a keep-alive client waits for the
    // delayed acknowledgement of the first (some 40 ms) before it sees the second.
    http.set_tcp_nodelay(true);
    http.set_logger(
        [&impl](const httplib::Request& req, const httplib::Response& res) { impl.Log(req, res); });
    // Wraps a member function of Impl as a route handler. An exception, such as a failing read for
    // the leaderboard, is logged with its text, while the client gets a bare 500 without the
    // details.
    const auto guarded = [&impl](auto handler) {
        return [&impl, handler](const httplib::Request& req, httplib::Response& res) {
            try {
                (impl.*handler)(req, res);
            } catch (const std::exception& e) {
                if (impl.setup.Log) {
                    std::lock_guard lock(impl.logMutex);
                    *impl.setup.Log << "error: " << e.what() << '\n';
                }
                res.status = 500;
                res.set_content("internal error\n", "text/plain");
            }
        };
    };
    http.Get("/savescore.php", guarded(&Impl::SaveScore));
    http.Get("/", guarded(&Impl::Leaderboard));
    http.Get("/scores.json", guarded(&Impl::Json));
    http.Post("/proof", guarded(&Impl::Prove));
}

TScoreServer::~TScoreServer() = default;

bool TScoreServer::Bind(const std::string& host, int port) {
    // Port 0 lets the system choose a free port; port_ then holds the real number, and a failed
    // bind gives none above 0.
    if (port == 0) {
        port_ = impl_->http->bind_to_any_port(host);
        return port_ > 0;
    }
    if (!impl_->http->bind_to_port(host, port)) return false;
    port_ = port;
    return true;
}

bool TScoreServer::Run() {
    impl_->entered = true;
    // A stop asked for before listening began counts as a normal end, so the answer is true
    // although nothing was served.
    if (impl_->stopRequested) return true;
    const bool served = impl_->http->listen_after_bind();
    // Set when listening failed as well, so that Stop does not go on waiting for a server that
    // will not run.
    impl_->finished = true;
    return served;
}

void TScoreServer::Stop() {
    // Raised before anything else, so a Run that starts later returns instead of listening.
    impl_->stopRequested = true;
    // The server only hears a stop once it listens: a Stop right after Run started waits for it.
    while (impl_->entered && !impl_->finished && !impl_->http->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl_->http->stop();
}

}  // namespace vorn
