// Helpers for the tests of the built DATA folder: where it is, and packs unpacked into a
// scratch folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/archive.h"

namespace vorn::testing {

std::filesystem::path DataDir();

// Unpacks the pack (a path below DATA) into a fresh scratch folder and returns the folder;
// fails the test (and returns an empty path) when the pack cannot be read.
std::filesystem::path UnpackedCopy(const std::string& packBelowData);

// The entry names of a pack below DATA, in pack order.
std::vector<std::string> PackEntries(const std::string& packBelowData);

// The game's font record, read from Mufferaw.vtd inside Graphics.vpk.
const TArchiveFont& GameFont();

// The width the game gives a text at a font scale (1/256): the sum of the glyph advances.
int TextWidth(const TArchiveFont& font, const std::string& utf8, int scale);
int FontHeight(const TArchiveFont& font, int scale);

}  // namespace vorn::testing
