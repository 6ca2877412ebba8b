/*
 * Runs the score service or, with the "submit" subcommand, sends one player's solutions to such a
 * service. ScoresMain parses both forms into local variables and hands them to Submit or Serve.
 * Serve settles the key, the address and the TLS pair before it opens the store and the rooms,
 * then binds, starts a thread that waits for a stop signal, and blocks in Run. The store and the
 * proof rooms belong to Serve, while the server holds plain pointers to them.
 */
#include "tools/vorn-scores/scores_main.h"

#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <thread>

#include "platform/cli/cli.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "platform/text_files.h"
#include "tools/vorn-scores/score_client.h"
#include "tools/vorn-scores/score_proof.h"
#include "tools/vorn-scores/score_rules.h"
#include "tools/vorn-scores/score_server.h"
#include "tools/vorn-scores/score_store.h"

#ifndef VORN_SCORE_KEY
#define VORN_SCORE_KEY ""
#endif

namespace vorn {

namespace {

struct ServeOptions {
    // A loopback address: other machines get in only through a proxy on this one, or when --listen
    // names another address.
    std::string Listen = "127.0.0.1:8642";
    std::string Db = "sqlite:vorn-scores.db";
    std::string Key;
    std::string KeyFile;
    std::string GameData;
    std::int32_t Rate = 60;
    std::int32_t Threads = 64;
    bool BehindProxy = false;
    std::string TlsCert, TlsKey;
};

// --key, then --key-file, then $VORN_SCORE_KEY, then the build's key (the game's default).
std::string ChooseKey(const ServeOptions& options, std::string& error) {
    std::string key = options.Key;
    // A key file that cannot be read ends the choice with an error rather than falling through to
    // the environment, so the service does not start with a key other than the one asked for. A
    // file that is blank after trimming does fall through.
    if (key.empty() && !options.KeyFile.empty()) {
        const auto bytes = ReadWholeFile(options.KeyFile);
        if (!bytes) {
            error = "cannot read the key file " + options.KeyFile;
            return {};
        }
        key = std::string(TrimText(*bytes));
    }
    if (key.empty())
        if (const char* env = std::getenv("VORN_SCORE_KEY")) key = env;
    if (key.empty()) key = VORN_SCORE_KEY;
    // The rejected key is still returned, so the caller has to test error, not the key.
    if (!IsServiceKey(key)) error = "the service key must be ten lower-case hex digits";
    return key;
}

int Serve(const ServeOptions& options) {
    std::string error;
    const std::string key = ChooseKey(options, error);
    if (!error.empty()) {
        std::cerr << "vorn-scores: " << error << "\n";
        return 2;
    }
    // The last colon splits off the port, because an IPv6 host has colons of its own: "[::1]:8642"
    // gives "[::1]" and 8642.
    const std::size_t colon = options.Listen.rfind(':');
    int port = -1;
    // std::stoi throws on text without a number or out of int's range; port then stays -1 and the
    // check below reports it. Port 0 passes and lets the system choose.
    try {
        if (colon != std::string::npos) port = std::stoi(options.Listen.substr(colon + 1));
    } catch (...) {
    }
    if (colon == std::string::npos || port < 0 || port > 65535) {
        std::cerr << "vorn-scores: --listen needs HOST:PORT\n";
        return 2;
    }
    std::string host = options.Listen.substr(0, colon);
    // The brackets only set an IPv6 host apart from the port, so "[::1]" is passed on as "::1".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if ((options.TlsCert.empty()) != (options.TlsKey.empty())) {
        std::cerr << "vorn-scores: give both --tls-cert and --tls-key\n";
        return 2;
    }

    // Declared before the server, and so destroyed after it: the setup carries only a raw pointer.
    // The same holds for proof below.
    std::unique_ptr<IScoreStore> store;
    try {
        store = OpenScoreStore(options.Db);
    } catch (const ScoreStoreError& e) {
        std::cerr << "vorn-scores: " << e.what() << "\n";
        return 1;
    }
    const std::filesystem::path data = options.GameData.empty()
                                           ? ExecutableFolder() / "DATA"
                                           : std::filesystem::path(options.GameData);
    // Failing to open the rooms is not fatal: proof stays null, the reason is logged and the
    // service runs without proofs.
    std::unique_ptr<TProofRooms> proof = TProofRooms::Open(data, error);
    if (!proof)
        std::cerr << "vorn-scores: no proofs: " << error << "\n";
    else
        std::cerr << "vorn-scores: proofs replay " << proof->Codes().size() << " rooms of "
                  << data.string() << "\n";

    // SIGINT and SIGTERM end the service from a thread of their own; every other thread (the
    // server's pool included) starts with them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits its creator's mask, so this has to come before the server and the
    // watcher are made. In a thread that left them unblocked, either signal would take its default
    // action and end the process without Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    TScoreServerSetup setup;
    setup.Store = store.get();
    setup.Proof = proof.get();
    setup.ServiceKey = key;
    setup.SubmissionsPerMinute = options.Rate;
    setup.Threads = options.Threads;
    setup.BehindProxy = options.BehindProxy;
    setup.Log = &std::cerr;
    setup.TlsCert = options.TlsCert;
    setup.TlsKey = options.TlsKey;
    TScoreServer server(setup);
    // Binding comes before the log line, so that with port 0 the line shows the port really taken.
    if (!server.Bind(host, port)) {
        std::cerr << "vorn-scores: cannot listen on " << options.Listen << "\n";
        return 1;
    }
    std::cerr << "vorn-scores: listening on " << host << ":" << server.Port() << " (schema "
              << store->SchemaVersion() << ")" << std::endl;
    std::thread watcher([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    const bool served = server.Run();
    // Ended by other means than a signal: wake the watcher so it can be joined.
    pthread_kill(watcher.native_handle(), SIGTERM);
    // The watcher holds a reference to server, so it must have finished before Serve returns and
    // destroys the server.
    watcher.join();
    return served ? 0 : 1;
}

int Submit(const std::string& server, const std::string& data, const std::string& name,
           const std::string& email, bool czech) {
    const auto solutions = ReadPlayerSolutions(data);
    if (!solutions) {
        std::cerr << "vorn-scores: " << data << " holds no LEVELS folder\n";
        return 2;
    }
    const TSubmitResult result = SubmitProof(server, name, email, czech ? 2 : 1, *solutions);
    // Status 0 is the case without an answer to show, so Error is printed; otherwise Status is
    // compared with HTTP's 200.
    if (result.Status == 0) {
        std::cerr << "vorn-scores: " << result.Error << "\n";
        return 1;
    }
    // Printed before the status is judged, so the text of a refusal reaches standard output too.
    std::cout << result.Body << "\n";
    if (result.Status != 200) {
        std::cerr << "vorn-scores: the service refused the submission (" << result.Status << ")\n";
        return 1;
    }
    return 0;
}

}  // namespace

int ScoresMain(int argc, char** argv) {
    const auto command = vorn::NewCommandLine(
        "The online score table of V.O.R.N.: takes the game's score address, shows "
        "the leaderboard and proves totals by replaying the players' solutions.");
    CLI::App& app = *command;
    ServeOptions options;
    app.add_option("--listen", options.Listen, "HOST:PORT to listen on")->capture_default_str();
    app.add_option("--db", options.Db, "sqlite:PATH or postgresql://...")->capture_default_str();
    // Kept so that --key-file can exclude it: giving both is a parse error, and ChooseKey sees at
    // most one of them.
    auto* keyOption =
        app.add_option("--key", options.Key, "service key: ten lower-case hex digits");
    app.add_option("--key-file", options.KeyFile, "file holding the service key")
        ->excludes(keyOption);
    app.add_option("--game-data", options.GameData,
                   "the game's DATA folder whose rooms proofs replay (default: DATA beside "
                   "this program)");
    app.add_option("--rate", options.Rate, "submissions per minute and address (0: no limit)")
        ->capture_default_str();
    app.add_option("--threads", options.Threads, "request threads")->capture_default_str();
    app.add_flag("--behind-proxy", options.BehindProxy,
                 "a reverse proxy on this machine forwards the requests: count clients by the "
                 "last address of X-Forwarded-For");
    app.add_option("--tls-cert", options.TlsCert, "certificate file (PEM) for HTTPS");
    app.add_option("--tls-key", options.TlsKey, "private key file (PEM) for HTTPS");

    auto* submit = vorn::AddSubcommand(app, "submit", "prove a total: send the player's solutions");
    // The options below write into these variables while parsing, so they have to outlive
    // ParseCommandLine.
    std::string server, data, name, email;
    bool czech = false;
    submit->add_option("--server", server, "the service's address, e.g. http://localhost:8642")
        ->required();
    submit->add_option("--data", data, "the player's folder (with LEVELS/<code>.sol)")->required();
    submit->add_option("--name", name, "the player's name")->required();
    submit->add_option("--email", email, "the player's e-mail address (never shown)");
    submit->add_flag("--czech", czech, "answers and the player text in Czech");
    // A value here means the program ends now: 0 stays 0, and any other parser code becomes 2, the
    // status Serve and Submit use for bad arguments.
    if (const auto code = vorn::ParseCommandLine(app, argc, argv)) return *code == 0 ? 0 : 2;
    if (submit->parsed()) return Submit(server, data, name, email, czech);
    return Serve(options);
}

}  // namespace vorn
