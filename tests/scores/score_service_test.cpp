// The score service over a real HTTP connection: the server runs on a free port of this machine
// with a real store, an SQLite file or a PostgreSQL server the test starts itself, and every case
// runs on both.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/text_files.h"
#include "tests/scores/postgres_server.h"
#include "tools/vorn-scores/score_client.h"
#include "tools/vorn-scores/score_proof.h"
#include "tools/vorn-scores/score_server.h"
#include "tools/vorn-scores/score_store.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

// Ten lower-case hexadecimal digits, the form IsServiceKey asks for. The server gets the same key
// in Start, so addresses signed with it pass the check.
constexpr std::string_view Key = "5c0e7a91d3";
const TLibcryptoMd5 Md5;

// The game's address for a player, as the query the browser sends.
std::string Submission(std::string_view name, std::int32_t total, std::int32_t language = 1,
                       std::string_view email = "secret@example.org", std::string_view key = Key) {
    // The name is cleaned first, as the service refuses a name the game would have cleaned. The
    // date text stays English for both languages.
    const std::string address =
        BuildScoreUrl({"http://localhost:8642", std::string(key)}, Md5, CleanScoreAnswer(name),
                      email, total, "Sunday, 3 January 2027", language);
    // Scheme, host and port are cut off, because the server under test listens on a port known
    // only at run time and the client supplies it.
    return address.substr(address.find("/savescore.php"));
}

// Each case gets its own folder, database, server thread and client. The rooms for replaying
// proofs and the PostgreSQL server are shared by the whole suite through static pointers. Start
// and Stop are separate from SetUp so that a case can restart the service with other settings on
// the same database.
class ScoreService : public ::testing::TestWithParam<std::string> {
  public:
    // Opened once for all cases. A failure is not reported here: proof_ is then null, the reason
    // is kept in proofError_, and the case that needs the rooms asserts on it.
    static void SetUpTestSuite() {
        std::string error;
        proof_ = TProofRooms::Open(fs::path(VORN_BINARY_DIR) / "bin/DATA", error).release();
        proofError_ = new std::string(error);
    }
    // Deleting postgres_ stops the server and removes its folder. It is null when no case asked
    // for PostgreSQL, and deleting null does nothing.
    static void TearDownTestSuite() {
        delete postgres_;
        postgres_ = nullptr;
        delete proof_;
        delete proofError_;
    }

  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorn-scores-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        if (GetParam() == "postgresql") {
            // Started by the first case that needs it, so the SQLite cases never wait for it.
            if (postgres_ == nullptr) postgres_ = new TPostgresServer();
            // Programs that are not installed skip the case, but a server that is installed and
            // would not start fails it.
            if (postgres_->Absent()) GTEST_SKIP() << postgres_->Problem();
            ASSERT_FALSE(postgres_->Address().empty()) << postgres_->Problem();
            // The cases share one server, so each takes a database of its own: scores1, scores2
            // and so on. Otherwise the rows of one case would show up in the counts of the next.
            db_ = postgres_->NewDatabase("scores" + std::to_string(++databases_));
            ASSERT_FALSE(db_.empty()) << "createdb failed";
        } else {
            db_ = "sqlite:" + (folder_ / "scores.db").string();
        }
        // Rate 0 switches the limit off. Cases such as the paging one send far more submissions
        // than a limit would let through.
        Start(0);
    }

    // This also runs after SetUp has skipped the case, when no server was made. The service is
    // stopped before the folder goes, since the SQLite file is inside it.
    void TearDown() override {
        Stop();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // The order matters: the store must be open before the server receives its pointer, and the
    // port must be bound before the thread runs and the client asks for the number. Called again
    // without Stop, it would replace a store still in use and assign over a running thread, which
    // ends the program.
    void Start(std::int32_t rate, bool behindProxy = false) {
        store_ = OpenScoreStore(db_);
        TScoreServerSetup setup;
        setup.Store = store_.get();
        setup.Proof = proof_;
        setup.ServiceKey = std::string(Key);
        setup.SubmissionsPerMinute = rate;
        setup.Threads = 8;
        setup.BehindProxy = behindProxy;
        setup.Log = &log_;
        server_ = std::make_unique<TScoreServer>(setup);
        ASSERT_TRUE(server_->Bind("127.0.0.1", 0));
        thread_ = std::thread([this] { server_->Run(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
        // Up to 120 seconds for an answer before the client gives up.
        client_->set_read_timeout(120, 0);
        // Bound before the thread started: the first request waits in the listen queue.
    }

    // Run has to return and its thread be joined before the server object is destroyed, and the
    // store goes last because the server points to it. A second call finds null pointers and no
    // joinable thread and does nothing, so a case may call it and TearDown call it again.
    void Stop() {
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
        store_.reset();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_->Port()); }

    // Asks for up to 1000 rows, more than any case stores. When there is no answer at all it
    // returns an empty array, so the caller fails on the count instead of on a null response.
    nlohmann::json Listed() {
        const auto res = client_->Get("/scores.json?count=1000");
        EXPECT_TRUE(res);
        if (!res) return nlohmann::json::array();
        EXPECT_EQ(res->status, 200);
        return nlohmann::json::parse(res->body);
    }

    // Builds a player's folder under folder_/player by copying the .sol files into LEVELS, then
    // reads it back as a map from room code to moves. The folder stays there, and the command line
    // tool is later run on the same files.
    std::map<std::string, std::string> ReferenceSolutions() const {
        const auto solutions = ReadPlayerSolutions(fs::path(VORN_SOURCE_DIR) / "content/rooms");
        EXPECT_FALSE(solutions);  // the sources keep them beside the rooms, not in LEVELS
        fs::create_directories(folder_ / "player/LEVELS");
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(VORN_SOURCE_DIR) / "content/rooms"))
            if (entry.path().extension() == ".sol")
                fs::copy_file(entry.path(), folder_ / "player/LEVELS" / entry.path().filename());
        return ReadPlayerSolutions(folder_ / "player")
            .value_or(std::map<std::string, std::string>{});
    }

    static TPostgresServer* postgres_;
    static TProofRooms* proof_;
    static std::string* proofError_;
    // Shared like the server it numbers databases for. A counter in the fixture object would start
    // again with each case and ask for a name already taken.
    static inline int databases_ = 0;
    fs::path folder_;
    std::string db_;
    std::ostringstream log_;
    std::unique_ptr<IScoreStore> store_;
    std::unique_ptr<TScoreServer> server_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
};

// Null until the first PostgreSQL case creates it.
TPostgresServer* ScoreService::postgres_ = nullptr;
TProofRooms* ScoreService::proof_ = nullptr;
std::string* ScoreService::proofError_ = nullptr;

TEST_P(ScoreService, ListsARightSubmissionAndRefusesAWrongOne) {
    const auto saved = client_->Get(Submission("Pirk", 4321).c_str());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);
    EXPECT_NE(saved->body.find("Score saved"), std::string::npos) << saved->body;

    // Czech: the answer is in the player text's language.
    const auto czech = client_->Get(Submission("Zob", 5000, 2).c_str());
    ASSERT_TRUE(czech);
    EXPECT_EQ(czech->status, 200);
    EXPECT_NE(czech->body.find("Skóre uloženo"), std::string::npos) << czech->body;

    // The first is complete but signed with another key. The second has the right key, but its
    // rand was changed from 100 to 101 after signing, so it no longer agrees with the rest.
    for (const std::string& wrong :
         {Submission("Gorandic", 100, 1, "", "0123456789"),
          Submission("Harro", 100)
              .replace(Submission("Harro", 100).find("rand=100"), 8, "rand=101")}) {
        const auto refused = client_->Get(wrong.c_str());
        ASSERT_TRUE(refused);
        // Any 4xx will do here; the exact codes are checked with the rules.
        EXPECT_GE(refused->status, 400);
        EXPECT_LT(refused->status, 500);
    }

    const nlohmann::json listed = Listed();
    ASSERT_EQ(listed.size(), 2u) << listed.dump();
    // Fewest steps come first: 4321 before 5000. The score follows from it as 1000000 - 4321 =
    // 995679.
    EXPECT_EQ(listed[0]["player"], "Pirk");
    EXPECT_EQ(listed[0]["total"], 4321);
    EXPECT_EQ(listed[0]["score"], 995679);
    EXPECT_EQ(listed[0]["verified"], false);
    EXPECT_EQ(listed[0]["date"].get<std::string>().size(), 10u);
    EXPECT_EQ(listed[1]["player"], "Zob");
    // One line a request, without the query (it holds the e-mail address).
    EXPECT_NE(log_.str().find("GET /savescore.php 200"), std::string::npos) << log_.str();
    EXPECT_EQ(log_.str().find("secret"), std::string::npos);
}

TEST_P(ScoreService, ShowsTheBestOfEachPlayerEscapedAndWithoutEMail) {
    // One player sends 900, 700 and 750. The table must show 700: the second entry improves on the
    // first, and the later but worse third changes nothing. Pirk's 800 then comes second.
    for (const auto& [name, total] :
         std::vector<std::pair<std::string, int>>{{"<b>Bold</b> & co", 900},
                                                  {"<b>Bold</b> & co", 700},
                                                  {"Pirk", 800},
                                                  {"<b>Bold</b> & co", 750}}) {
        const auto res = client_->Get(Submission(name, total).c_str());
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }
    const nlohmann::json listed = Listed();
    ASSERT_EQ(listed.size(), 2u) << listed.dump();
    // The JSON carries the name as plain text, with the slash already turned into a colon by the
    // cleaning. Escaping belongs to the HTML page and is checked there.
    EXPECT_EQ(listed[0]["player"], "<b>Bold<:b> & co");
    EXPECT_EQ(listed[0]["total"], 700);
    EXPECT_EQ(listed[1]["total"], 800);

    const auto page = client_->Get("/");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("&lt;b&gt;Bold&lt;:b&gt; &amp; co"), std::string::npos) << page->body;
    EXPECT_EQ(page->body.find("<b>"), std::string::npos);
    EXPECT_NE(page->body.find("Player"), std::string::npos);
    EXPECT_EQ(page->body.find("secret@"), std::string::npos);
    EXPECT_EQ(listed.dump().find("secret@"), std::string::npos);

    const auto cz = client_->Get("/?lang=cz");
    ASSERT_TRUE(cz);
    EXPECT_NE(cz->body.find("Hráč"), std::string::npos);
    // German is preferred but there is no German page, so the next best counts: Czech at 0.8 wins
    // over English at 0.5.
    const auto byHeader = client_->Get("/", {{"Accept-Language", "de;q=1, cs;q=0.8, en;q=0.5"}});
    ASSERT_TRUE(byHeader);
    EXPECT_NE(byHeader->body.find("Hráč"), std::string::npos);
    // A language without a q value counts as 1, so en-GB wins over Czech at 0.9, and the region
    // after the hyphen must not prevent the match.
    const auto english = client_->Get("/", {{"Accept-Language", "en-GB, cs;q=0.9"}});
    ASSERT_TRUE(english);
    EXPECT_NE(english->body.find("Player"), std::string::npos);
}

TEST_P(ScoreService, PagesTheTable) {
    // 120 different players with totals 1000 to 1119, so the order in the table is the order of
    // the numbers in their names. At 50 rows a page that gives 50, 50 and 20.
    for (int i = 0; i < 120; ++i) {
        const auto res = client_->Get(Submission("Ant " + std::to_string(i), 1000 + i).c_str());
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }
    const auto count = [](const std::string& body, std::string_view what) {
        std::size_t n = 0;
        for (std::size_t at = body.find(what); at != std::string::npos;
             at = body.find(what, at + 1))
            ++n;
        return n;
    };
    const auto first = client_->Get("/");
    const auto third = client_->Get("/?page=3");
    ASSERT_TRUE(first && third);
    EXPECT_EQ(count(first->body, "<td class=\"player\">"), 50u);
    EXPECT_NE(first->body.find(">Ant 0<"), std::string::npos);
    EXPECT_NE(first->body.find("rel=\"next\" href=\"?lang=en&amp;page=2\""), std::string::npos);
    EXPECT_EQ(count(third->body, "<td class=\"player\">"), 20u);
    // Places count on across pages and start at 1 while the names start at 0, so the third page
    // opens with place 101 held by Ant 100.
    EXPECT_NE(third->body.find(">101</td><td class=\"player\">Ant 100<"), std::string::npos);
    // The last page must not link to a fourth, empty one.
    EXPECT_EQ(third->body.find("rel=\"next\""), std::string::npos);
}

TEST_P(ScoreService, LimitsSubmissionsOfOneAddress) {
    // The server from SetUp has no limit, so it is replaced by one that takes three submissions a
    // minute.
    Stop();
    Start(3);
    for (int i = 0; i < 3; ++i) {
        const auto res = client_->Get(Submission("Pirk", 500 + i).c_str());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    // Another player with a better total is refused as well, because the count belongs to the
    // sender's address and not to the name. The table below proves that nothing was stored: one
    // player, whose best is still 500.
    const auto refused = client_->Get(Submission("Zob", 400).c_str());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    const nlohmann::json listed = Listed();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["total"], 500);
}

TEST_P(ScoreService, BehindAProxyCountsTheForwardedAddress) {
    Stop();
    Start(1, true);
    // Gives the status, or 0 when there was no answer, which matches none of the expected codes.
    // All requests come from the same local connection, so only the header tells the senders
    // apart.
    const auto from = [this](const std::string& forwarded, const std::string& name) {
        const auto res =
            client_->Get(Submission(name, 500).c_str(), {{"X-Forwarded-For", forwarded}});
        return res ? res->status : 0;
    };
    EXPECT_EQ(from("203.0.113.7", "Pirk"), 200);
    EXPECT_EQ(from("198.51.100.2", "Zob"), 200);
    EXPECT_EQ(from("203.0.113.7", "Gorandic"), 429);
    // What the client put before the proxy's own entry does not count.
    EXPECT_EQ(from("192.0.2.1, 203.0.113.7", "Harro"), 429);
    EXPECT_EQ(Listed().size(), 2u);
}

TEST_P(ScoreService, KeepsTheTableAndItsSchemaAcrossARestart) {
    ASSERT_EQ(client_->Get(Submission("Pirk", 4321).c_str())->status, 200);
    // Stop closes the store and Start opens the same database anew. The schema version must still
    // equal the number of steps, and the row must have survived the reopening.
    Stop();
    Start(0);
    EXPECT_EQ(store_->SchemaVersion(), static_cast<int>(ScoreSchemaSteps().size()));
    EXPECT_EQ(Listed().size(), 1u);
}

TEST_P(ScoreService, RefusesABodyTooLarge) {
    // Just above the limit and not JSON either, so the 413 shows that the size is what the answer
    // is about.
    const std::string body(MaxBodyBytes + 10, 'x');
    const auto res = client_->Post("/proof", body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
}

TEST_P(ScoreService, ListsAProvenTotalAsVerifiedAndRefusesADoctoredOne) {
    ASSERT_NE(proof_, nullptr) << *proofError_;
    const auto solutions = ReferenceSolutions();
    // One room code may be without a reference solution.
    ASSERT_GE(solutions.size(), proof_->Codes().size() - 1);

    // The name goes in uncleaned but holds nothing the cleaning changes, so the table must show it
    // exactly as sent.
    const TSubmitResult proven = SubmitProof(Url(), "Harro <i>", "h@example.org", 1, solutions);
    ASSERT_EQ(proven.Status, 200) << proven.Body;
    const auto answer = nlohmann::json::parse(proven.Body);
    EXPECT_EQ(answer["verified"], true);
    // Taken from the answer and not written down here, since it depends on the reference
    // solutions. It is compared with the listed total further down.
    const int total = answer["total"].get<int>();
    EXPECT_GT(total, 0);

    // A doctored proof: a room cut short, a room left out, a step changed.
    auto cut = solutions;
    // Drops the last move, so the replay ends before the room is solved.
    cut["Prvni kroky"].pop_back();
    auto missing = solutions;
    missing.erase("Dama");
    auto changed = solutions;
    std::string& moves = changed["Klicka"];
    // Picks a replacement that always differs from the move in the middle: a '<' becomes '>', and
    // any other move becomes '<'.
    moves[moves.size() / 2] = moves[moves.size() / 2] == '<' ? '>' : '<';
    for (const auto& [what, doctored] :
         std::vector<std::pair<std::string, std::map<std::string, std::string>>>{
             {"Prvni kroky", cut}, {"Dama", missing}, {"Klicka", changed}}) {
        const TSubmitResult refused = SubmitProof(Url(), "Cheat", "", 1, doctored);
        EXPECT_EQ(refused.Status, 422) << what << ": " << refused.Body;
        // The refusal has to name the room that was doctored, which also shows that it failed for
        // the intended reason.
        EXPECT_NE(refused.Body.find(what), std::string::npos) << refused.Body;
    }

    // The three refused proofs left no rows, so Harro stands alone with the total from the answer.
    const nlohmann::json listed = Listed();
    ASSERT_EQ(listed.size(), 1u) << listed.dump();
    EXPECT_EQ(listed[0]["player"], "Harro <i>");
    EXPECT_EQ(listed[0]["total"], total);
    EXPECT_EQ(listed[0]["verified"], true);
    const auto page = client_->Get("/");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("replayed"), std::string::npos);

    // The command line: exit 0 for the player's own folder, not 0 once a solution is doctored.
    const std::string tool = std::string(VORN_SCORES_TOOL) + " submit --server " + Url() +
                             " --data '" + (folder_ / "player").string() + "' --name Zob";
    EXPECT_EQ(std::system((tool + " > /dev/null").c_str()), 0);
    // Replaces one solution in the copied folder with four moves to the right; the files in the
    // source tree are not touched.
    ASSERT_TRUE(WriteFileAtomic(folder_ / "player/LEVELS/Dama.sol", ">>>>\r\n"));
    EXPECT_NE(std::system((tool + " > /dev/null 2>&1").c_str()), 0);
    // Harro and, from the first run of the tool, Zob. The second run used the same name and must
    // not have added anything.
    EXPECT_EQ(Listed().size(), 2u);
}

// Runs every case once for each store. The parameter itself becomes the end of the test's name, so
// a failure shows which store it happened on.
INSTANTIATE_TEST_SUITE_P(Stores, ScoreService, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace vorn
