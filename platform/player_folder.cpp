#include "platform/player_folder.h"

#include <stdlib.h>

#include <system_error>
#include <vector>

#include "platform/paths.h"
#include "platform/text_encoding.h"
#include "platform/text_files.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

// The game path of a file below the shipped DATA ("DATA\LEVELS\World.sol").
std::string GamePathOf(const fs::path& relative) {
    std::string path = "DATA";
    for (const fs::path& part : relative) path += "\\" + part.string();
    return path;
}

// The player's files below `shipped`, as paths relative to it; folders below UserLevels count
// too (an empty UserMusic is where the player puts music).
std::vector<std::pair<fs::path, bool>> PlayerEntries(const fs::path& shipped) {
    std::vector<std::pair<fs::path, bool>> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(shipped, error), end; !error && it != end;
         it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(shipped);
        if (!IsPlayerGamePath(GamePathOf(relative))) continue;
        std::error_code kindError;
        if (it->is_directory(kindError))
            entries.emplace_back(relative, true);
        else if (it->is_regular_file(kindError))
            entries.emplace_back(relative, false);
    }
    return entries;
}

bool SettingsPastFirstRun(const fs::path& settings) {
    const auto lines = ReadAnsiLines(settings);
    // The build ships the first-run marker "x" on the second line; the game writes "O".
    return lines && lines->size() >= 2 && (*lines)[1] != "x";
}

std::string Describe(const std::error_code& error) {
    return error.message();
}

}  // namespace

bool HoldsPlayerRecords(const fs::path& shipped, const fs::path& legacyBase) {
    std::error_code error;
    if (!legacyBase.empty() && fs::is_regular_file(legacyBase / "SendSolution.url", error))
        return true;
    for (const auto& [relative, isFolder] : PlayerEntries(shipped)) {
        if (isFolder) continue;
        const std::string upper = UpperCaseCzech(relative.string());
        if (upper == "OPTIONS.DAT") {
            if (SettingsPastFirstRun(shipped / relative)) return true;
        } else if (upper.ends_with(".SAV") || upper == "LEVELS/WORLD.SOL" ||
                   upper == "SENDSOLUTION.URL") {
            return true;
        }
    }
    return false;
}

namespace {

// Makes `player` from `shipped` unless it exists (PreparePlayerFolder without the folders).
TPlayerFolderResult MakePlayerFolder(const fs::path& shipped, const fs::path& player,
                                     const fs::path& legacyBase) {
    TPlayerFolderResult result;
    std::error_code error;
    if (fs::is_directory(player, error)) {
        result.Outcome = TPlayerFolderResult::EOutcome::Ready;
        return result;
    }
    const fs::path parent = player.parent_path();
    fs::create_directories(parent, error);
    if (error) {
        result.Message = parent.string() + ": " + Describe(error);
        return result;
    }
    // The new folder is filled under a private name beside its final one, then renamed.
    std::string pattern = (parent / ("." + player.filename().string() + ".new-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        result.Message =
            parent.string() + ": " + Describe(std::error_code(errno, std::generic_category()));
        return result;
    }
    const fs::path stage = pattern;
    auto fail = [&](const std::string& message) {
        std::error_code ignored;
        fs::remove_all(stage, ignored);
        result.Outcome = TPlayerFolderResult::EOutcome::Failed;
        result.Message = message;
        return result;
    };
    const bool records = HoldsPlayerRecords(shipped, legacyBase);
    for (const auto& [relative, isFolder] : PlayerEntries(shipped)) {
        const fs::path target = stage / relative;
        fs::create_directories(isFolder ? target : target.parent_path(), error);
        if (!error && !isFolder) fs::copy_file(shipped / relative, target, error);
        if (error) return fail((shipped / relative).string() + ": " + Describe(error));
    }
    // The world file of an older build carries the player's unlocks.
    if (records) {
        const TGameFolder old{shipped.parent_path(), shipped, {}};
        const auto world = ResolveGamePath(old, "DATA\\LEVELS\\World.vdt");
        if (world && fs::is_regular_file(*world, error)) {
            const fs::path target = stage / world->lexically_relative(shipped);
            fs::create_directories(target.parent_path(), error);
            if (!error) fs::copy_file(*world, target, error);
            if (error) return fail(world->string() + ": " + Describe(error));
        }
    }
    const fs::path shortcut = legacyBase / "SendSolution.url";
    if (!legacyBase.empty() && fs::is_regular_file(shortcut, error) &&
        !fs::exists(stage / "SendSolution.url", error)) {
        fs::copy_file(shortcut, stage / "SendSolution.url", error);
        if (error) return fail(shortcut.string() + ": " + Describe(error));
    }
    fs::rename(stage, player, error);
    if (error) {
        // Another start made the folder in the meantime: theirs stands.
        if (fs::is_directory(player)) {
            fs::remove_all(stage, error);
            result.Outcome = TPlayerFolderResult::EOutcome::Ready;
            return result;
        }
        return fail(player.string() + ": " + Describe(error));
    }
    result.Outcome =
        records ? TPlayerFolderResult::EOutcome::Migrated : TPlayerFolderResult::EOutcome::Created;
    if (records)
        result.Message = "Your progress, settings and rooms were copied from " + shipped.string() +
                         " to " + player.string() + "; the game keeps them there from now on.";
    return result;
}

// The folders the game writes into without making them first (solutions and saved games land in
// LEVELS, custom rooms and their companions in UserLevels), in the spelling the folder has.
void MakeWrittenFolders(const fs::path& player) {
    const TGameFolder mine{player.parent_path(), player, player};
    for (const char* folder :
         {"DATA\\LEVELS", "DATA\\UserLevels\\UserGraphics", "DATA\\UserLevels\\UserMusic",
          "DATA\\UserLevels\\UserSpeech", "DATA\\UserLevels\\UserDialogs"}) {
        std::error_code error;
        if (const auto path = ResolveGamePath(mine, folder)) fs::create_directories(*path, error);
    }
}

}  // namespace

TPlayerFolderResult PreparePlayerFolder(const fs::path& shipped, const fs::path& player,
                                        const fs::path& legacyBase) {
    TPlayerFolderResult result = MakePlayerFolder(shipped, player, legacyBase);
    if (result.Outcome != TPlayerFolderResult::EOutcome::Failed) MakeWrittenFolders(player);
    return result;
}

}  // namespace vorn
