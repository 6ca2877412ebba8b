#include "shell/keys_file_reading.h"

#include <optional>
#include <string>
#include <system_error>

#include "platform/text_files.h"

namespace vorn {

KeysFileResult ReadKeysFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) return {InputMap{}, {{0, "cannot be read; the default keys kept"}}};
    return ReadKeysText(*text);
}

}  // namespace vorn
