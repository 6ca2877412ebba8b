// The leaderboard page in a real browser: headless Chromium loads it from the service and the DOM
// it builds holds the rows, with the markup of a name as text and not as elements.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "tools/vorn-scores/score_server.h"
#include "tools/vorn-scores/score_store.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

constexpr std::string_view Key = "5c0e7a91d3";

// Returns what the command wrote to its standard output, or an empty string when it could not be
// started. The exit status is not looked at, so a failed browser shows up as a page without the
// table.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

std::size_t Count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(ScorePageInBrowser, ShowsTheRowsAndNamesAsText) {
    std::error_code ec;
    if (!fs::exists("/usr/bin/chromium", ec)) GTEST_SKIP() << "chromium is not installed";
    std::string pattern = (fs::temp_directory_path() / "vorn-scores-page-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;

    auto store = OpenScoreStore("sqlite:" + (folder / "scores.db").string());
    const TLibcryptoMd5 md5;
    TScoreServerSetup setup;
    // The server gets a plain pointer, so the store has to live until the serving thread has been
    // joined.
    setup.Store = store.get();
    setup.ServiceKey = std::string(Key);
    // Zero means no limit on submissions.
    setup.SubmissionsPerMinute = 0;
    setup.Threads = 4;
    TScoreServer server(setup);
    // Port 0 lets the system choose a free one. Binding comes before the thread starts, so Port()
    // is known when the client is made.
    ASSERT_TRUE(server.Bind("127.0.0.1", 0));
    std::thread serving([&server] { server.Run(); });
    httplib::Client client("127.0.0.1", server.Port());
    for (const auto& [name, total] : std::vector<std::pair<std::string, int>>{
             {"<b>Bold</b><img src=x onerror=alert(1)>", 1200}, {"Pirk & Zob", 1300}}) {
        const std::string address =
            BuildScoreUrl({"http://localhost", std::string(Key)}, md5, CleanScoreAnswer(name), "",
                          total, "Sunday, 3 January 2027", 1);
        const auto res = client.Get(address.substr(address.find("/savescore.php")).c_str());
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }

    // The dumped DOM is the page as the browser holds it after loading. The browser's profile goes
    // into the test's folder and is deleted with it.
    const std::string dom =
        Output("chromium --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir='" +
               (folder / "browser").string() +
               "' --dump-dom http://127.0.0.1:" + std::to_string(server.Port()) + "/ 2>/dev/null");
    // Stop makes Run return, the join waits for that, and then the store may go. The checks on the
    // page come afterwards, so a failed one leaves neither thread nor folder behind.
    server.Stop();
    serving.join();
    store.reset();
    fs::remove_all(folder, ec);

    ASSERT_NE(dom.find("<table id=\"scores\">"), std::string::npos) << dom;
    EXPECT_EQ(Count(dom, "<td class=\"player\">"), 2u) << dom;
    // The browser's own serialisation: text is escaped again, elements are not.
    EXPECT_NE(dom.find("<td class=\"player\">&lt;b&gt;Bold&lt;:b&gt;&lt;img src=x "
                       "onerror=alert[1]&gt;</td>"),
              std::string::npos)
        << dom;
    EXPECT_NE(dom.find("<td class=\"player\">Pirk &amp; Zob</td>"), std::string::npos) << dom;
    // The name's markup would appear here as real elements had the page inserted it as HTML.
    EXPECT_EQ(dom.find("<b>"), std::string::npos);
    EXPECT_EQ(dom.find("<img"), std::string::npos);
}

}  // namespace
}  // namespace vorn
