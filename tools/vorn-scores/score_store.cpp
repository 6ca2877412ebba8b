#include "tools/vorn-scores/score_store.h"

namespace vorn {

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
    };
    return steps;
}

std::string_view BestQuery() {
    return "SELECT name, total, score, created, verified FROM ("
           "SELECT name, total, score, created, verified, id, ROW_NUMBER() OVER ("
           "PARTITION BY name ORDER BY total ASC, verified DESC, id ASC) AS place FROM scores"
           ") AS best WHERE place = 1 ORDER BY total ASC, verified DESC, id ASC LIMIT ? OFFSET ?";
}

std::string_view PlayerCountQuery() {
    return "SELECT COUNT(DISTINCT name) FROM scores";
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
