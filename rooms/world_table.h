// The readable form of the world: one room per line, as the world builder reads it and as
// "vorn-world list" prints it (docs/world-table.md).
//
//     # index; code; name English|Czech; map x,y; requirements; unlocked
//     0; Prvni kroky; First steps|První kroky; 120,340; -; 0
//     1; Znicit krtka; The mole|Zničit krtka; 180,300; 0
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/room_model.h"
#include "rooms/world.h"

namespace vorn {

struct WorldTable {
    std::vector<TMistnost> Rooms;
    std::optional<vorn::Error> Error;
};

// Reads a table (UTF-8 text). Blank lines and lines starting with "#" are skipped. Every other
// line is one room; its index must be the next one in order.
WorldTable ParseWorldTable(std::string_view text, std::string_view fileName);

// One table line for the room at index (reads back through ParseWorldTable).
std::string WorldTableLine(const TMistnost& room, std::size_t index);

// Takes the unlock flags of the rooms in `old` (matched by code) into `rooms`: a rebuilt world
// file keeps what the player opened by hand.
void KeepUnlocks(std::vector<TMistnost>& rooms, const std::vector<TMistnost>& old);

}  // namespace vorn
