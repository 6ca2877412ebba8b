// vorn-scores submit: posts the player's solutions of the built-in rooms to a score service,
// which replays them and lists the proven total.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vorn {

// The move texts of LEVELS/<code>.sol in the player's folder (the folder itself or its DATA
// folder may be given), by room code. nullopt when there is no LEVELS folder.
std::optional<std::map<std::string, std::string>> ReadPlayerSolutions(
    const std::filesystem::path& folder);

struct TSubmitResult {
    int Status = 0;     // HTTP status, 0 when the service could not be reached
    std::string Body;   // the service's answer
    std::string Error;  // why it could not be reached
};

// POSTs {name, email, language, solutions} to server + "proof".
TSubmitResult SubmitProof(const std::string& server, const std::string& name,
                          const std::string& email, int language,
                          const std::map<std::string, std::string>& solutions);

}  // namespace vorn
