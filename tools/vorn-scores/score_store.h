// Where the table lives: SQLite in a file (the default) or a PostgreSQL server. Both keep the
// same schema, brought up to date when the store opens, and answer the same questions.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vorn-scores/score_rules.h"

namespace vorn {

// Anything the database refused; the server answers 500 and stores nothing.
class ScoreStoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One line of the leaderboard: a player's best entry (the e-mail address never leaves the store).
struct TScoreRow {
    std::string Name;
    std::int32_t Total = 0;
    std::int64_t Score = 0;
    std::string Date;
    bool Verified = false;
};

class IScoreStore {
  public:
    virtual ~IScoreStore() = default;
    // Stores the entry; it is committed when this returns.
    virtual void Add(const TScoreEntry& entry) = 0;
    // The best entry of each player (lowest total, a verified one first on a tie), best first.
    virtual std::vector<TScoreRow> Best(std::int64_t offset, std::int64_t count) = 0;
    // How many players the table holds.
    virtual std::int64_t PlayerCount() = 0;
    // The schema version the store is at.
    virtual int SchemaVersion() = 0;
};

// The schema's steps, in order; a store at version N has run the first N. Each step is written
// once for both databases where they agree, with the one place they differ given twice.
struct TSchemaStep {
    std::string_view Sqlite;
    std::string_view Postgres;
};
const std::vector<TSchemaStep>& ScoreSchemaSteps();

// The best-per-player query shared by both stores: "?" placeholders for the count and the
// offset (the PostgreSQL store turns them into $1, $2).
std::string_view BestQuery();
std::string_view PlayerCountQuery();
// After an entry is stored: makes it its player's best when it is better (name, entry id, total,
// score, created, verified).
std::string_view KeepBestQuery();

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."). Throws ScoreStoreError.
std::unique_ptr<IScoreStore> OpenScoreStore(std::string_view address);

std::unique_ptr<IScoreStore> OpenSqliteStore(const std::string& path);
std::unique_ptr<IScoreStore> OpenPostgresStore(const std::string& address);

}  // namespace vorn
