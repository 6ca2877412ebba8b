/*
 * Turns a game's DATA folder into rooms on which move texts can be replayed. Open checks the
 * inputs, unpacks the packs into a fresh temporary folder and lists the room codes in world order.
 * Prove later walks that list, replays one solution per room with RunReplayTool and adds up the
 * steps, stopping at the first failure. The folder, the intro file and the codes are filled in by
 * Open and just read by Prove.
 */
#include "tools/vorn-scores/score_proof.h"

#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "game/moves.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "platform/text_files.h"
#include "rooms/scramble.h"
#include "rooms/world.h"
#include "shell/packs.h"
#include "tools/vorn-replay/replay_tool.h"

namespace fs = std::filesystem;

namespace vorn {

namespace {

// A name that does not resolve and one that is no regular file both give nullopt; the error_code
// form of the query keeps file system errors from throwing.
std::optional<fs::path> Find(const fs::path& data, std::string_view gamePath) {
    const std::optional<fs::path> path = ResolveGamePath(TGameFolder{data}, gamePath);
    std::error_code ec;
    if (!path || !fs::is_regular_file(*path, ec)) return std::nullopt;
    return path;
}

}  // namespace

// An empty text passes, as no character fails; Prove tests for emptiness itself.
bool IsMoveText(std::string_view text) {
    static constexpr std::string_view Moves = "<>^vE3MW+_0";
    for (char c : text)
        if (Moves.find(c) == std::string_view::npos) return false;
    return true;
}

std::unique_ptr<TProofRooms> TProofRooms::Open(const fs::path& dataFolder, std::string& error) {
    const auto world = Find(dataFolder, "LEVELS/World.vdt");
    const auto rooms = Find(dataFolder, "LEVELS/Rooms.vrm");
    const auto dialogs = Find(dataFolder, "LEVELS/Dialogs.vrm");
    const auto texts = Find(dataFolder, "Data.vdt");
    if (!world || !rooms || !dialogs || !texts) {
        error = dataFolder.string() +
                ": not a game's DATA folder (needs LEVELS/World.vdt, LEVELS/Rooms.vrm, "
                "LEVELS/Dialogs.vrm and Data.vdt)";
        return nullptr;
    }
    const std::optional<std::string> worldBytes = ReadWholeFile(*world);
    if (!worldBytes) {
        error = world->string() + ": cannot be read";
        return nullptr;
    }
    const WorldParse parsed = ParseWorldFile(*worldBytes, "World.vdt");
    if (parsed.Error) {
        error = parsed.Error->Describe();
        return nullptr;
    }

    // From here on a failing step just returns: dropping proof runs the destructor, which removes
    // whatever was already unpacked.
    std::unique_ptr<TProofRooms> proof(new TProofRooms());
    std::string pattern = (fs::temp_directory_path() / "vorn-scores-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a folder for the rooms in " + fs::temp_directory_path().string();
        return nullptr;
    }
    proof->work_ = pattern;
    for (const fs::path& pack : {*rooms, *dialogs, *texts}) {
        if (const auto done = ExtractPack(pack, proof->work_); !done) {
            error = done.Error().Text();
            return nullptr;
        }
    }
    // The walkers of some rooms take their steps from the intro text, which the replay reads as
    // plain lines.
    if (const auto introPack = ResolveGamePath(TGameFolder{proof->work_}, "Intro.vpk")) {
        // intro_ stays empty when the pack is absent or unreadable, and Prove then replays without
        // an intro.
        if (const auto bytes = ReadWholeFile(*introPack)) {
            std::string plain;
            for (const std::string& line : SplitLines(*bytes))
                plain += Cp1250ToUtf8(ScrambleLine(TrimText(line))) + "\n";
            proof->intro_ = proof->work_ / "intro.txt";
            if (const Result<void> written = WriteFileAtomic(proof->intro_, plain); !written) {
                error = written.Error().Describe();
                return nullptr;
            }
        }
    }
    for (const TMistnost& room : parsed.Rooms) {
        if (room.Code == CodeGoodbye) continue;  // the farewell room is not counted
        // Prove dereferences the same lookup unchecked, so a code joins the list only once its
        // pack has been found.
        if (!Find(proof->work_, room.Code + ".vpk")) {
            error = "Rooms.vrm holds no room " + room.Code;
            return nullptr;
        }
        proof->codes_.push_back(room.Code);
    }
    if (proof->codes_.empty()) {
        error = "the world holds no room";
        return nullptr;
    }
    return proof;
}

// work_ is still empty when mkdtemp failed; then no folder was made and nothing is removed.
TProofRooms::~TProofRooms() {
    std::error_code ec;
    if (!work_.empty()) fs::remove_all(work_, ec);
}

TProofResult TProofRooms::Prove(const std::map<std::string, std::string>& solutions) {
    std::lock_guard lock(busy_);
    TProofResult result;
    std::int64_t total = 0;
    for (const std::string& code : codes_) {
        // Set ahead of the checks, so a refusal inside the loop already names its room.
        result.Room = code;
        if (code == CodeTelocvicna) {
            // The demonstration plays itself; leaving it always records its fixed count.
            total += DemonstrationSteps;
            continue;
        }
        const auto solution = solutions.find(code);
        if (solution == solutions.end() || solution->second.empty()) {
            result.Reason = "No solution of the room " + code + "|Chybí řešení místnosti " + code;
            return result;
        }
        // The size comes first, so the character scan covers at most 20,000 characters.
        if (solution->second.size() > MaxSolutionChars || !IsMoveText(solution->second)) {
            result.Reason = "The solution of " + code + " is not a move text|Řešení místnosti " +
                            code + " není záznam tahů";
            return result;
        }
        ReplayToolInput input;
        input.Room = *Find(work_, code + ".vpk");
        input.Moves = solution->second;
        if (!intro_.empty()) input.Intro = intro_;
        const ReplayToolOutput out = RunReplayTool(input);
        // Parsing is told not to throw, so broken output becomes a discarded value. That test must
        // precede value(), which throws on anything but an object; an answer without "solved"
        // counts as unsolved.
        const auto json = nlohmann::json::parse(out.Json, nullptr, false);
        if (out.ExitCode != 0 || json.is_discarded() || !json.value("solved", false)) {
            result.Reason = "The solution of " + code + " does not solve it|Řešení místnosti " +
                            code + " ji nevyřeší";
            return result;
        }
        total += json.value("steps", 0);
    }
    // A score is 1,000,000 minus the total: 1 gives 999,999 and 999,999 gives 1, so the score
    // stays positive. The range also lets the total fit the 32-bit field.
    if (total <= 0 || total >= 1000000) {
        result.Reason = "The total is out of range|Součet je mimo rozsah";
        return result;
    }
    result.Room.clear();
    result.Proven = true;
    result.Total = static_cast<std::int32_t>(total);
    return result;
}

}  // namespace vorn
