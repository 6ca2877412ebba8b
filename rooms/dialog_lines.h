// The dialog-line file of a built-in room (".tlk" beside its compiled room file): scrambled
// Windows-1250 text, one line per dialog line, fields separated by "^":
//   trigger ^ speaker ^ text ^ param [^ delay]
// Blank lines are skipped; a line without the delay field waits 1000 ms.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "rooms/room_model.h"

namespace vorn {

struct DialogLinesResult {
    std::vector<TReplika> Lines;
    // One message per line that could not be read ("FILE line N: ..."); such lines are skipped.
    std::vector<std::string> Problems;
};

// Reads the lines from the file's bytes. Text is stored in upper case; Said is 0.
DialogLinesResult ParseDialogLines(std::string_view bytes, std::string_view fileName);

// The file bytes for these lines (Said is not kept; Text is written as given). Fails with
// "dialog line N: ..." when a text holds "^" or a line end, cannot be written in Windows-1250,
// or would not read back the same after scrambling.
Result<std::string> EncodeDialogLines(const std::vector<TReplika>& lines);

}  // namespace vorn
