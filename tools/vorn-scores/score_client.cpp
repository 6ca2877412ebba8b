/*
 * Gathers a player's solutions from disk and posts them as JSON to a score service.
 * ReadPlayerSolutions builds a map from room code to move text, which SubmitProof sends unchanged.
 * Neither judges the solutions: the service's status and body are handed back as they came.
 */
#include "tools/vorn-scores/score_client.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "platform/text_files.h"

namespace fs = std::filesystem;

namespace vorn {

std::optional<std::map<std::string, std::string>> ReadPlayerSolutions(const fs::path& folder) {
    std::optional<fs::path> levels;
    std::error_code ec;
    for (const std::string_view candidate : {"LEVELS", "DATA/LEVELS"}) {
        const auto path = ResolveGamePath(TGameFolder{folder}, candidate);
        if (path && fs::is_directory(*path, ec)) {
            levels = path;
            break;
        }
    }
    if (!levels) return std::nullopt;
    std::map<std::string, std::string> solutions;
    // A folder that cannot be listed gives an empty map, not nullopt.
    for (const fs::directory_entry& entry : fs::directory_iterator(*levels, ec)) {
        std::string ext = entry.path().extension().string();
        // The extension is compared without regard to case, while the room code below keeps the
        // case of the file name. The unsigned cast is needed because tolower is undefined for
        // negative values.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".sol" || !entry.is_regular_file(ec)) continue;
        const auto bytes = ReadWholeFile(entry.path());
        if (!bytes) continue;
        const std::vector<std::string> lines = SplitLines(*bytes);
        if (lines.empty()) continue;
        // Only the first line holds the moves; further lines are ignored.
        solutions[entry.path().stem().string()] = std::string(TrimText(lines.front()));
    }
    return solutions;
}

TSubmitResult SubmitProof(const std::string& server, const std::string& name,
                          const std::string& email, int language,
                          const std::map<std::string, std::string>& solutions) {
    TSubmitResult result;
    // "http://host:port/folder/": the client takes the scheme and host, the rest is the path.
    const std::size_t hostStart = server.find("://");
    if (hostStart == std::string::npos) {
        result.Error = "the server address must begin with http:// or https://";
        return result;
    }
    const std::size_t pathStart = server.find('/', hostStart + 3);
    const std::string origin = server.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "/" : server.substr(pathStart);
    if (!path.ends_with("/")) path += '/';

    nlohmann::json body{{"name", name}, {"email", email}, {"language", language}};
    body["solutions"] = solutions;
    httplib::Client client(origin);
    client.set_read_timeout(120, 0);  // the service replays every room before it answers
    const auto answer = client.Post((path + "proof").c_str(), body.dump(), "application/json");
    // No answer at all leaves Status 0 and fills Error. A refusal by the service is still an
    // answer, with its HTTP status and an empty Error.
    if (!answer) {
        result.Error = "cannot reach " + server + ": " + httplib::to_string(answer.error());
        return result;
    }
    result.Status = answer->status;
    result.Body = answer->body;
    return result;
}

}  // namespace vorn
