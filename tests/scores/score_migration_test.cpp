// A table written by an older service (schema 2: the entries only) is brought up to date when the
// store opens: the players' best entries are found in the entries already stored.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "tools/vorn-scores/score_store.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

TEST(ScoreSchema, AnOlderTableGetsItsBestEntriesWhenOpened) {
    std::string pattern = (fs::temp_directory_path() / "vorn-scores-schema-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const std::string path = (folder / "scores.db").string();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        std::string sql =
            "CREATE TABLE schema_version (version INTEGER NOT NULL);"
            "INSERT INTO schema_version VALUES (2);";
        for (std::size_t i = 0; i < 2; ++i) sql += std::string(ScoreSchemaSteps()[i].Sqlite) + ";";
        // Zob twice (the later, equal one proven), Pirk three times.
        sql +=
            "INSERT INTO scores (name, player, email, total, score, verified, created) VALUES "
            "('Pirk', 'p', '', 900, 999100, 0, '2027-01-01'),"
            "('Zob', 'z', '', 850, 999150, 0, '2027-01-01'),"
            "('Pirk', 'p', '', 700, 999300, 0, '2027-01-02'),"
            "('Zob', 'z', '', 850, 999150, 1, '2027-01-03'),"
            "('Pirk', 'p', '', 800, 999200, 1, '2027-01-04');";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    auto store = OpenScoreStore("sqlite:" + path);
    EXPECT_EQ(store->SchemaVersion(), static_cast<int>(ScoreSchemaSteps().size()));
    EXPECT_EQ(store->PlayerCount(), 2);
    const auto rows = store->Best(0, 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "Pirk");
    EXPECT_EQ(rows[0].Total, 700);
    EXPECT_FALSE(rows[0].Verified);
    EXPECT_EQ(rows[1].Name, "Zob");
    EXPECT_TRUE(rows[1].Verified);
    EXPECT_EQ(rows[1].Date, "2027-01-03");

    // New entries keep the best up to date: a worse one changes nothing, a better one wins.
    TScoreEntry worse{"Pirk", "p", "", 750, 999250, true, "2027-01-05"};
    TScoreEntry better{"Zob", "z", "", 600, 999400, false, "2027-01-05"};
    store->Add(worse);
    store->Add(better);
    const auto after = store->Best(0, 10);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].Name, "Zob");
    EXPECT_EQ(after[0].Total, 600);
    EXPECT_EQ(after[1].Total, 700);
    store.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace vorn
