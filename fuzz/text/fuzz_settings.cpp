// Any bytes as a settings file: the defaults fill what cannot be read, and what is written back
// reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text_encoding.h"
#include "platform/text_files.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vorn::TSettingsFile file =
        vorn::ParseSettings(vorn::SplitLines(vorn::Cp1250ToUtf8(bytes)));
    if (file.Language != vorn::LanguageEnglish && file.Language != vorn::LanguageCzech) {
        std::abort();
    }
    const auto lines =
        vorn::SettingsLines(file.Language, file.StoredPlayTime, file.SoundVolume, file.MusicVolume);
    vorn::TSettingsFile again = vorn::ParseSettings(lines);
    vorn::TSettingsFile expected = file;
    expected.FirstRun = false;
    if (file.FirstRun) expected.StoredPlayTime = 0;
    if (again != expected) std::abort();
    return 0;
}
