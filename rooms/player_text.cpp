#include "rooms/player_text.h"

#include "platform/text_encoding.h"

namespace vorn {

namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

}  // namespace

std::string PlayerLineToAnsi(std::string_view utf8, char missing) {
    bool ascii = true;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    if (ascii) return std::string(utf8);
    bool lossless = false;
    std::string whole = Utf8ToCp1250(utf8, &lossless);
    if (lossless) return whole;
    // Some character has no place in the code page: convert one character at a time so that
    // only those become `missing` (a "?" the player wrote stays a "?").
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t len = SequenceLength(static_cast<unsigned char>(utf8[pos]));
        if (pos + len > utf8.size()) len = 1;
        const std::string_view one = utf8.substr(pos, len);
        bool ok = false;
        const std::string converted = Utf8ToCp1250(one, &ok);
        if (ok && converted.size() == 1) {
            out += converted;
            pos += len;
        } else {
            out += missing;
            pos += ok ? len : 1;
        }
    }
    return out;
}

}  // namespace vorn
