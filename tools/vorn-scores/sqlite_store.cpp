// The embedded store: one SQLite file in WAL mode. One connection serves every request thread in
// turn; a submission is committed (written to the log) before its answer goes out, so a killed
// server keeps every entry it answered for.
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>

#include "tools/vorn-scores/score_store.h"

namespace vorn {

namespace {

// Owns one prepared statement and turns SQLite's error codes into ScoreStoreError. It must be
// destroyed before its connection is closed. Parameters count from 1, result columns from 0.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) : db_(db) {
        // The length is passed, so sql needs no terminating zero. On failure SQLite leaves stmt_
        // null, so throwing here leaks nothing although the destructor will not run.
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
            SQLITE_OK)
            throw ScoreStoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // sqlite3_reset keeps the bound values, hence the second call. Its result repeats an error the
    // last Step already threw, so it is ignored.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    void Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before
        // Step.
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
    }
    void Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(stmt_, index, value)); }
    // True while there is a row.
    bool Step() {
        // A statement without result rows, such as an INSERT, does all its work in the first call
        // and returns false.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw ScoreStoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }
    std::string Text(int column) const {
        // The text is fetched before its byte count, since fetching may convert the value and
        // change its size. A NULL column becomes an empty string.
        const auto* text = sqlite3_column_text(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

  private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw ScoreStoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Two locks split the work: queueMutex_ guards queue_, committing_ and the Waiting records, mutex_
// the connection and its statements. Add lets go of the first before Commit takes the second, so a
// slow write does not keep new entries from queueing.
class SqliteStore final : public IScoreStore {
  public:
    explicit SqliteStore(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open may still leave a handle: the message is copied out of it before it is
            // closed. Without memory db_ is null, which sqlite3_close accepts.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw ScoreStoreError("sqlite: " + path + ": " + why);
        }
        try {
            Exec("PRAGMA journal_mode=WAL");
            // WAL with NORMAL: a commit is in the log before the answer; a killed process loses
            // nothing, only a power cut can take the last few.
            Exec("PRAGMA synchronous=NORMAL");
            // Waits up to 5000 ms for a lock another connection holds before a statement fails as
            // busy.
            sqlite3_busy_timeout(db_, 5000);
            // Must precede the statements below: preparing them fails while their tables do not
            // exist.
            Migrate();
            add_ = std::make_unique<Statement>(
                db_,
                "INSERT INTO scores (name, player, email, total, score, verified, created) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)");
            keepBest_ = std::make_unique<Statement>(db_, KeepBestQuery());
            best_ = std::make_unique<Statement>(db_, BestQuery());
            count_ = std::make_unique<Statement>(db_, PlayerCountQuery());
        } catch (...) {
            // The destructor does not run when a constructor throws, so its work is repeated here.
            add_.reset();
            keepBest_.reset();
            best_.reset();
            count_.reset();
            sqlite3_close(db_);
            throw;
        }
    }
    ~SqliteStore() override {
        // Members would be destroyed only after this body, too late: sqlite3_close refuses a
        // connection that still has unfinalized statements.
        add_.reset();
        keepBest_.reset();
        best_.reset();
        count_.reset();
        sqlite3_close(db_);
    }

    // Group commit: the submissions that arrive while one transaction is being written wait
    // and go into the next one together. Each caller returns only after the transaction that
    // holds its entry has committed.
    void Add(const TScoreEntry& entry) override {
        // Lives on this caller's stack while queue_ or a batch points to it, which holds because
        // the loop waits until Done is set.
        Waiting me{&entry, false, {}};
        std::unique_lock lock(queueMutex_);
        queue_.push_back(&me);
        // With A writing, B and C queue up and wait. When A finishes, both wake; if B gets the
        // lock first it commits {B, C}, and C then finds itself done.
        while (!me.Done) {
            if (committing_) {
                committed_.wait(lock);
                continue;
            }
            committing_ = true;
            std::vector<Waiting*> batch;
            // Nobody was committing and this entry is not done, so it is still in queue_ and part
            // of the batch. The emptied queue collects the next one.
            batch.swap(queue_);
            lock.unlock();
            const std::string error = Commit(batch);
            lock.lock();
            for (Waiting* waiting : batch) {
                // The batch stands or falls together: one bad entry fails it for every caller in
                // it, and each throws the same reason.
                waiting->Error = error;
                waiting->Done = true;
            }
            committing_ = false;
            // All have to wake: the finished ones return, and one of those queued meanwhile must
            // become the next writer.
            committed_.notify_all();
        }
        if (!me.Error.empty()) throw ScoreStoreError(me.Error);
    }

    std::vector<TScoreRow> Best(std::int64_t offset, std::int64_t count) override {
        std::lock_guard lock(mutex_);
        best_->Reset();
        // The query ends in "LIMIT ? OFFSET ?", so the count is bound first, against the order of
        // the arguments.
        best_->Bind(1, count);
        best_->Bind(2, offset);
        std::vector<TScoreRow> rows;
        while (best_->Step())
            rows.push_back({best_->Text(0), static_cast<std::int32_t>(best_->Int(1)), best_->Int(2),
                            best_->Text(3), best_->Int(4) != 0});
        best_->Reset();
        return rows;
    }

    std::int64_t PlayerCount() override {
        std::lock_guard lock(mutex_);
        count_->Reset();
        const std::int64_t players = count_->Step() ? count_->Int(0) : 0;
        // Only one row was stepped to, so the statement is still active; left so, it would keep
        // its read snapshot open.
        count_->Reset();
        return players;
    }

    int SchemaVersion() override {
        std::lock_guard lock(mutex_);
        // Version takes no lock itself, as Migrate calls it too; calling it from here needs mutex_
        // held.
        return Version();
    }

  private:
    struct Waiting {
        const TScoreEntry* Entry;
        bool Done = false;
        std::string Error;
    };

    // One transaction for the batch; the reason when it failed (nothing of it is stored then).
    std::string Commit(const std::vector<Waiting*>& batch) {
        std::lock_guard lock(mutex_);
        try {
            // IMMEDIATE takes the write lock at once, so waiting for another writer happens here
            // and not in the middle of the batch.
            Exec("BEGIN IMMEDIATE");
            for (const Waiting* waiting : batch) {
                const TScoreEntry& entry = *waiting->Entry;
                add_->Reset();
                add_->Bind(1, entry.Name);
                add_->Bind(2, entry.Player);
                add_->Bind(3, entry.Email);
                add_->Bind(4, std::int64_t{entry.Total});
                add_->Bind(5, entry.Score);
                add_->Bind(6, std::int64_t{entry.Verified ? 1 : 0});
                add_->Bind(7, entry.Date);
                add_->Step();
                add_->Reset();
                keepBest_->Reset();
                keepBest_->Bind(1, entry.Name);
                // Read straight after this entry's insert: the next insert on the connection, the
                // one into best included, may change it.
                keepBest_->Bind(2, static_cast<std::int64_t>(sqlite3_last_insert_rowid(db_)));
                keepBest_->Bind(3, std::int64_t{entry.Total});
                keepBest_->Bind(4, entry.Score);
                keepBest_->Bind(5, entry.Date);
                keepBest_->Bind(6, std::int64_t{entry.Verified ? 1 : 0});
                // With a best of 500 unproven, a proven 500 replaces it, while another unproven
                // 500 or a 501 changes nothing.
                keepBest_->Step();
                keepBest_->Reset();
            }
            Exec("COMMIT");
            return {};
        } catch (const ScoreStoreError& e) {
            add_->Reset();
            keepBest_->Reset();
            // Called directly rather than through Exec, so that a failing rollback, say when BEGIN
            // itself failed, does not throw and hide the first reason.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            // Add takes an empty string for success; the errors thrown above all begin with
            // "sqlite: ", so this one is not empty.
            return e.what();
        }
    }

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // SQLite allocated the message, so it is copied and then freed before the throw.
            const std::string why = error ? error : "failed";
            sqlite3_free(error);
            throw ScoreStoreError(std::string("sqlite: ") + why + " (" + sql + ")");
        }
    }

    int Version() {
        Statement read(db_, "SELECT version FROM schema_version");
        return read.Step() ? static_cast<int>(read.Int(0)) : 0;
    }

    // Each step runs in its own transaction together with the new version number, so a server
    // stopped half-way starts again at the step it had not finished.
    void Migrate() {
        Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        // Keeps the table at exactly one row on first use: 0 goes in only when it is empty, so
        // later starts leave the version alone.
        Exec("INSERT INTO schema_version SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM schema_version)");
        const auto& steps = ScoreSchemaSteps();
        const int have = Version();
        if (have > static_cast<int>(steps.size()))
            throw ScoreStoreError("sqlite: the table is newer (schema " + std::to_string(have) +
                                  ") than this service");
        // The version doubles as the index of the next step: at 3 of 5, steps[3] and steps[4] run
        // and leave 5. New steps therefore belong at the end of the list, and finished ones must
        // keep their places.
        for (std::size_t i = static_cast<std::size_t>(have); i < steps.size(); ++i) {
            Exec("BEGIN IMMEDIATE");
            try {
                // The copy supplies the terminating zero that Exec needs and a string_view does
                // not promise.
                Exec(std::string(steps[i].Sqlite).c_str());
                Statement bump(db_, "UPDATE schema_version SET version = ?");
                bump.Bind(1, static_cast<std::int64_t>(i + 1));
                bump.Step();
                Exec("COMMIT");
            } catch (...) {
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
    }

    sqlite3* db_ = nullptr;
    std::mutex mutex_;  // the connection and its statements
    std::mutex queueMutex_;
    std::condition_variable committed_;
    std::vector<Waiting*> queue_;
    bool committing_ = false;
    std::unique_ptr<Statement> add_;
    std::unique_ptr<Statement> keepBest_;
    std::unique_ptr<Statement> best_;
    std::unique_ptr<Statement> count_;
};

}  // namespace

std::unique_ptr<IScoreStore> OpenSqliteStore(const std::string& path) {
    return std::make_unique<SqliteStore>(path);
}

}  // namespace vorn
