// Walks the frames of an MP3 file (MPEG-1, -2 or -2.5 layer III) to tell whether the file is
// nothing but whole frames and how long it plays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorn::testing {

struct TMp3Summary {
    int Frames = 0;
    int SampleRate = 0;        // of the first frame
    int Channels = 0;          // of the first frame: 1 mono, 2 any stereo mode
    std::int64_t Samples = 0;  // per channel, over all frames
    double Seconds() const { return SampleRate ? double(Samples) / SampleRate : 0.0; }
};

struct TMp3Result {
    std::optional<TMp3Summary> Summary;
    std::string Error;  // what is wrong, with the byte offset, when Summary is empty
};

// An ID3v2 tag in front and an ID3v1 tag (128 bytes "TAG...") at the end are allowed; anything
// else that is not a whole layer III frame, or frames whose sample rates differ, is an error.
TMp3Result ReadMp3Frames(const std::vector<std::uint8_t>& bytes);

}  // namespace vorn::testing
