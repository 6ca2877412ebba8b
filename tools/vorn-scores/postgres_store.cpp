// The store of a public service: a PostgreSQL server through libpqxx. A few connections are
// kept open and lent to the request threads one at a time.
#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>

#include "tools/vorn-scores/score_store.h"

namespace vorn {

namespace {

// Enough for the request threads that write at once: each commit waits for its log flush, and
// the server flushes the commits of many connections together.
constexpr std::size_t PoolSize = 32;

// "?" placeholders as PostgreSQL numbers them.
std::string Numbered(std::string_view sql) {
    std::string out;
    int n = 0;
    for (char c : sql) {
        // Numbering follows the order of appearance: "a = ? AND b = ?" becomes "a = $1 AND b =
        // $2". Every question mark is replaced, even inside a quoted literal, so the shared
        // queries may use it for placeholders only.
        if (c == '?')
            out += "$" + std::to_string(++n);
        else
            out += c;
    }
    return out;
}

// The constructor fills the pool and brings the schema up to date; after that each public method
// passes a job to Run, which lends it one connection. A job opens its own transaction and copies
// its results into the caller's locals, since the connection goes to another thread afterwards.
class PostgresStore final : public IScoreStore {
  public:
    explicit PostgresStore(const std::string& address) {
        try {
            // All connections are opened up front, so an unreachable server fails construction and
            // not a later request.
            for (std::size_t i = 0; i < PoolSize; ++i)
                idle_.push_back(std::make_unique<pqxx::connection>(address));
            Migrate(*idle_.front());
        } catch (const pqxx::failure& e) {
            // Only library failures are wrapped here; the ScoreStoreError that Migrate throws for
            // a newer schema passes through with its own text.
            throw ScoreStoreError(std::string("postgresql: ") + e.what());
        }
    }

    void Add(const TScoreEntry& entry) override {
        Run([&](pqxx::connection& c) {
            // The insert and the update of the best result share one transaction: leaving before
            // commit rolls both back.
            pqxx::work txn(c);
            const auto id =
                txn.exec_params1(
                       "INSERT INTO scores (name, player, email, total, score, verified, created) "
                       "VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
                       entry.Name, entry.Player, entry.Email, entry.Total, entry.Score,
                       entry.Verified ? 1 : 0, entry.Date)[0]
                    .as<std::int64_t>();
            // The text is built once, on first use. The arguments below must keep the order of the
            // placeholders in KeepBestQuery, with the new row's id second.
            static const std::string keepBest = Numbered(KeepBestQuery());
            txn.exec_params(keepBest, entry.Name, id, entry.Total, entry.Score, entry.Date,
                            entry.Verified ? 1 : 0);
            txn.commit();
        });
    }

    std::vector<TScoreRow> Best(std::int64_t offset, std::int64_t count) override {
        std::vector<TScoreRow> rows;
        Run([&](pqxx::connection& c) {
            pqxx::read_transaction txn(c);
            static const std::string sql = Numbered(BestQuery());
            // The row limit is bound first and the offset second, the reverse of this method's
            // parameters.
            for (const auto& row : txn.exec_params(sql, count, offset))
                rows.push_back({row[0].as<std::string>(), row[1].as<std::int32_t>(),
                                row[2].as<std::int64_t>(), row[3].as<std::string>(),
                                row[4].as<int>() != 0});
        });
        return rows;
    }

    std::int64_t PlayerCount() override {
        std::int64_t players = 0;
        Run([&](pqxx::connection& c) {
            pqxx::read_transaction txn(c);
            players = txn.exec1(std::string(PlayerCountQuery()))[0].as<std::int64_t>();
        });
        return players;
    }

    int SchemaVersion() override {
        int version = 0;
        Run([&](pqxx::connection& c) {
            pqxx::read_transaction txn(c);
            version = txn.exec1("SELECT version FROM schema_version")[0].as<int>();
        });
        return version;
    }

  private:
    // Lends a connection to the job, waiting while all are out. A failure of the job reaches the
    // caller as ScoreStoreError. A job must not call Run itself: it would hold one connection
    // while waiting for another, and threads doing so together could wait forever.
    template <typename Job>
    void Run(Job&& job) {
        std::unique_ptr<pqxx::connection> connection;
        {
            std::unique_lock lock(mutex_);
            free_.wait(lock, [this] { return !idle_.empty(); });
            // The block ends the lock before the job runs, so the mutex covers only the list and
            // queries run side by side.
            connection = std::move(idle_.back());
            idle_.pop_back();
        }
        // Must run on both ways out: a connection not returned would shrink the pool for good.
        const auto giveBack = [&] {
            std::lock_guard lock(mutex_);
            idle_.push_back(std::move(connection));
            free_.notify_one();
        };
        try {
            job(*connection);
        } catch (const std::exception& e) {
            giveBack();
            throw ScoreStoreError(std::string("postgresql: ") + e.what());
        }
        giveBack();
    }

    // Every step in its own transaction with the new version number; an advisory lock keeps two
    // services starting at once from running the same step twice.
    static void Migrate(pqxx::connection& c) {
        {
            pqxx::work txn(c);
            txn.exec("SELECT pg_advisory_xact_lock(864201)");
            txn.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
            // Seeds version 0 once; later starts find the row and insert nothing, which keeps the
            // table at the single row that exec1 demands.
            txn.exec(
                "INSERT INTO schema_version SELECT 0 WHERE NOT EXISTS "
                "(SELECT 1 FROM schema_version)");
            txn.commit();
        }
        const auto& steps = ScoreSchemaSteps();
        while (true) {
            // The version is read again under the lock in each round, so a step that another
            // service has just finished is skipped.
            pqxx::work txn(c);
            txn.exec("SELECT pg_advisory_xact_lock(864201)");
            const int have = txn.exec1("SELECT version FROM schema_version")[0].as<int>();
            if (have > static_cast<int>(steps.size()))
                throw ScoreStoreError("postgresql: the table is newer (schema " +
                                      std::to_string(have) + ") than this service");
            // Leaving without a commit drops a transaction that changed nothing, and its advisory
            // lock with it.
            if (have == static_cast<int>(steps.size())) break;
            // The version counts the steps done and so is also the index of the next: at version 1
            // of 3, steps[1] runs and 2 is stored.
            txn.exec(std::string(steps[static_cast<std::size_t>(have)].Postgres));
            txn.exec_params("UPDATE schema_version SET version = $1", have + 1);
            txn.commit();
        }
    }

    std::mutex mutex_;
    std::condition_variable free_;
    // Guarded by mutex_; holds only the connections not lent out.
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
};

}  // namespace

std::unique_ptr<IScoreStore> OpenPostgresStore(const std::string& address) {
    return std::make_unique<PostgresStore>(address);
}

}  // namespace vorn
