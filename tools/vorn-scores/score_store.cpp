#include "tools/vorn-scores/score_store.h"

namespace vorn {

namespace {

constexpr std::string_view FillBest =
    "INSERT INTO best (name, entry, total, score, created, verified) "
    "SELECT name, id, total, score, created, verified FROM ("
    "SELECT name, id, total, score, created, verified, ROW_NUMBER() OVER ("
    "PARTITION BY name ORDER BY total ASC, verified DESC, id ASC) AS place FROM scores"
    ") AS ranked WHERE place = 1";

}  // namespace

const std::vector<TSchemaStep>& ScoreSchemaSteps() {
    static const std::vector<TSchemaStep> steps = {
        {"CREATE TABLE scores (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
         "player TEXT NOT NULL, email TEXT NOT NULL, total INTEGER NOT NULL, "
         "score INTEGER NOT NULL, verified INTEGER NOT NULL, created TEXT NOT NULL)",
         "CREATE TABLE scores (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL, "
         "player TEXT NOT NULL, email TEXT NOT NULL, total INTEGER NOT NULL, "
         "score BIGINT NOT NULL, verified INTEGER NOT NULL, created TEXT NOT NULL)"},
        // The leaderboard picks each player's best: by name, then total.
        {"CREATE INDEX scores_by_player ON scores (name, total, verified DESC, id)",
         "CREATE INDEX scores_by_player ON scores (name, total, verified DESC, id)"},
        // Each player's best entry, kept up to date by every submission, so that a page of the
        // leaderboard reads an index instead of ranking the whole table.
        {"CREATE TABLE best (name TEXT PRIMARY KEY, entry INTEGER NOT NULL, "
         "total INTEGER NOT NULL, score INTEGER NOT NULL, created TEXT NOT NULL, "
         "verified INTEGER NOT NULL)",
         "CREATE TABLE best (name TEXT PRIMARY KEY, entry BIGINT NOT NULL, "
         "total INTEGER NOT NULL, score BIGINT NOT NULL, created TEXT NOT NULL, "
         "verified INTEGER NOT NULL)"},
        {"CREATE INDEX best_by_rank ON best (total, verified DESC, entry)",
         "CREATE INDEX best_by_rank ON best (total, verified DESC, entry)"},
        {FillBest, FillBest},
    };
    return steps;
}

std::string_view BestQuery() {
    return "SELECT name, total, score, created, verified FROM best "
           "ORDER BY total ASC, verified DESC, entry ASC LIMIT ? OFFSET ?";
}

std::string_view PlayerCountQuery() {
    return "SELECT COUNT(*) FROM best";
}

std::string_view KeepBestQuery() {
    // Only a strictly better entry (fewer steps, or as few and proven) replaces the best, so the
    // earliest of equal entries keeps its place.
    return "INSERT INTO best (name, entry, total, score, created, verified) "
           "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (name) DO UPDATE SET entry = excluded.entry, "
           "total = excluded.total, score = excluded.score, created = excluded.created, "
           "verified = excluded.verified WHERE excluded.total < best.total OR "
           "(excluded.total = best.total AND excluded.verified > best.verified)";
}

std::unique_ptr<IScoreStore> OpenScoreStore(std::string_view address) {
    if (address.starts_with("sqlite:")) {
        const std::string path(address.substr(7));
        if (path.empty()) throw ScoreStoreError("sqlite: needs a file name");
        return OpenSqliteStore(path);
    }
    if (address.starts_with("postgresql://") || address.starts_with("postgres://"))
        return OpenPostgresStore(std::string(address));
    throw ScoreStoreError("the database must be sqlite:PATH or postgresql://...");
}

}  // namespace vorn
