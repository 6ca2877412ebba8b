// With --tls-cert and --tls-key the service answers HTTPS itself: a client that trusts only the
// given certificate reads the table, and plain HTTP gets no answer.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text_files.h"
#include "tests/scores/service_process.h"

namespace fs = std::filesystem;

namespace vorn {
namespace {

TEST(ScoreServiceTls, AnswersHttpsWithTheGivenCertificate) {
    std::string pattern = (fs::temp_directory_path() / "vorn-scores-tls-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so folder can be taken from pattern only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const std::string cert = (folder / "cert.pem").string();
    const std::string key = (folder / "key.pem").string();
    // -nodes leaves the key without a passphrase, so nothing has to be typed. The address is also
    // a subjectAltName because the client checks the certificate against the IP it connects to.
    ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                           "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                           key + "' -out '" + cert + "' > /dev/null 2>&1")
                              .c_str()),
              0);
    {
        // The inner scope ends the service before its folder is removed.
        TServiceProcess process(
            {"--db", "sqlite:" + (folder / "scores.db").string(), "--key", "0123456789",
             "--game-data", (folder / "none").string(), "--tls-cert", cert, "--tls-key", key},
            folder / "log");
        ASSERT_NE(process.Port(), 0) << ReadWholeFile(folder / "log").value_or("");
        httplib::SSLClient secure("127.0.0.1", process.Port());
        // The certificate is self-signed, so naming it as the authority is enough for verification
        // to succeed.
        secure.set_ca_cert_path(cert.c_str());
        secure.enable_server_certificate_verification(true);
        const auto res = secure.Get("/scores.json");
        ASSERT_TRUE(res) << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, "[]");

        httplib::Client plain("127.0.0.1", process.Port());
        const auto refused = plain.Get("/scores.json");
        // A failed connection and a status other than 200 both pass; the status is read only when
        // there is a response.
        EXPECT_FALSE(refused && refused->status == 200);
    }
    // With an error code a failed removal does not throw.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace vorn
