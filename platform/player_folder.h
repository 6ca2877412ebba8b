#pragma once
// The player's own folder ($XDG_DATA_HOME/vorn), laid out as DATA. It is made once, on the first
// start, from the player's files the shipped DATA holds (the first-run settings, the example
// rooms, the demo solution), and from then on only the game writes it. A DATA folder an older
// build wrote the player's records into is copied over the same way, and the caller says so.

#include <filesystem>
#include <string>

namespace vorn {

struct TPlayerFolderResult {
    enum class EOutcome {
        Ready,     // the folder was there already
        Created,   // made now from the shipped DATA
        Migrated,  // made now, with the records an older build kept in the shipped DATA
        Failed,    // could not be made; Message says why
    };
    EOutcome Outcome = EOutcome::Failed;
    std::string Message;
};

// Makes `player` when it does not exist: the player's files of `shipped` (and a score shortcut
// beside it in `legacyBase`, where older builds wrote it) are copied into a new folder beside
// `player`, which is then renamed into place, so the folder appears whole or not at all. The
// shipped folder is only read. Either way the folders the game writes into without making them
// (LEVELS, the companion folders of UserLevels) are made when missing.
TPlayerFolderResult PreparePlayerFolder(const std::filesystem::path& shipped,
                                        const std::filesystem::path& player,
                                        const std::filesystem::path& legacyBase);

// True when `shipped` holds records a player made (progress, saved games, a score shortcut,
// settings past the first run), not only what the build ships.
bool HoldsPlayerRecords(const std::filesystem::path& shipped,
                        const std::filesystem::path& legacyBase);

}  // namespace vorn
