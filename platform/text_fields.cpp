/*
 * Picks one field by dropping the text before it: "Quit|Konec" with field 2 loses "Quit|" and
 * returns "Konec".
 */
#include "platform/text_fields.h"

namespace vorn {

std::string PickField(std::string_view text, char separator, std::int32_t field) {
    while (field > 1) {
        const size_t at = text.find(separator);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
        --field;
    }
    return std::string(text.substr(0, text.find(separator)));
}

}  // namespace vorn
