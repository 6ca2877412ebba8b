// How long a standard MIDI file plays: its last event's time, converted through its tempo map.
#pragma once

#include <optional>
#include <vector>

namespace vorn {

// The playing time in seconds, or nothing when the bytes are no readable MIDI file. Tempo
// changes in any track count for all tracks (as in files of format 1); without one a quarter
// note lasts half a second.
std::optional<double> MidiSeconds(const std::vector<unsigned char>& bytes);

}  // namespace vorn
