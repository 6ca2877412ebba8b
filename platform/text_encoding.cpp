#include "platform/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <utility>

namespace vorn {

namespace {

// One iconv conversion, closed when it goes out of scope.
class TConverter {
  public:
    // iconv_open reports failure as (iconv_t)-1, not null, so Ok() has to be checked before
    // Convert is called.
    TConverter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~TConverter() {
        if (Ok()) iconv_close(handle_);
    }
    // The destructor closes the handle, so a copy would close the same one twice.
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;
    bool Ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts `input` as far as it can; returns how many input bytes were used. Stops at the
    // first sequence it cannot convert.
    size_t Convert(std::string_view input, std::string& output) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // a fresh start after any error
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        std::array<char, 1024> buffer;
        // Output passes through the 1024-byte buffer in rounds. iconv moves `in` and `inLeft`
        // itself, so after E2BIG (buffer full) the next round carries on where the last one
        // stopped.
        while (inLeft > 0) {
            char* out = buffer.data();
            size_t outLeft = buffer.size();
            size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            // Appended before the result is looked at, because a call that stops with an error may
            // still have converted the bytes ahead of it.
            output.append(buffer.data(), buffer.size() - outLeft);
            if (result == static_cast<size_t>(-1) && errno != E2BIG) break;
        }
        return input.size() - inLeft;
    }

  private:
    iconv_t handle_;
};

// Decodes one UTF-8 character at text[pos]; returns the code point and its length, or nullopt
// for an invalid sequence.
std::optional<std::pair<char32_t, size_t>> DecodeUtf8(std::string_view text, size_t pos) {
    // Reads lead byte at once, so `pos` must be below text.size().
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[pos + i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return std::make_pair(char32_t{lead}, size_t{1});
    size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong forms and F5 upward would pass U+10FFFF, so neither is
    // accepted as a lead; nor is a stray continuation byte 80..BF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (pos + length > text.size()) return std::nullopt;
    // Each continuation byte adds six bits. For "ř", bytes C5 99: C5 & 1F = 5, then 5 << 6 | 19 =
    // 0x159.
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // The lead byte alone does not rule out everything: E0 80 80 decodes to 0, below its minimum
    // of 0x800, F4 90 80 80 gives 0x110000, and ED A0 80 gives the surrogate 0xD800.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return std::make_pair(code, length);
}

// Writes the shortest form, the inverse of DecodeUtf8: U+0159 becomes C5 99 and U+FFFD becomes EF
// BF BD. The code is not checked, so the caller must pass a valid code point.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The small letters of Windows-1250 that are not plain ASCII, each with its capital.
constexpr std::array<std::pair<char32_t, char32_t>, 40> kCaseLetters{{
    {U'š', U'Š'}, {U'ś', U'Ś'}, {U'ť', U'Ť'}, {U'ž', U'Ž'}, {U'ź', U'Ź'}, {U'ł', U'Ł'},
    {U'ą', U'Ą'}, {U'ş', U'Ş'}, {U'ľ', U'Ľ'}, {U'ż', U'Ż'}, {U'ŕ', U'Ŕ'}, {U'á', U'Á'},
    {U'â', U'Â'}, {U'ă', U'Ă'}, {U'ä', U'Ä'}, {U'ĺ', U'Ĺ'}, {U'ć', U'Ć'}, {U'ç', U'Ç'},
    {U'č', U'Č'}, {U'é', U'É'}, {U'ę', U'Ę'}, {U'ë', U'Ë'}, {U'ě', U'Ě'}, {U'í', U'Í'},
    {U'î', U'Î'}, {U'ď', U'Ď'}, {U'đ', U'Đ'}, {U'ń', U'Ń'}, {U'ň', U'Ň'}, {U'ó', U'Ó'},
    {U'ô', U'Ô'}, {U'ő', U'Ő'}, {U'ö', U'Ö'}, {U'ř', U'Ř'}, {U'ů', U'Ů'}, {U'ú', U'Ú'},
    {U'ű', U'Ű'}, {U'ü', U'Ü'}, {U'ý', U'Ý'}, {U'ţ', U'Ţ'},
}};

// Decodes, maps and encodes again one character at a time. ASCII letters move by 0x20, others are
// looked up in kCaseLetters, and a character found in neither is written back as it was. Both
// letters of a pair take two bytes in UTF-8, so the result is as long as the input.
template <bool toUpper>
std::string ChangeCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        auto decoded = DecodeUtf8(utf8, pos);
        if (!decoded) {
            // Copies just this one byte and tries again at the next, so valid text after a broken
            // sequence is still converted.
            out.push_back(utf8[pos++]);
            continue;
        }
        char32_t code = decoded->first;
        if (toUpper && code >= U'a' && code <= U'z') {
            code -= 0x20;
        } else if (!toUpper && code >= U'A' && code <= U'Z') {
            code += 0x20;
        } else if (code >= 0x80) {
            for (const auto& [lower, upper] : kCaseLetters) {
                if (toUpper && code == lower) {
                    code = upper;
                    break;
                }
                if (!toUpper && code == upper) {
                    code = lower;
                    break;
                }
            }
        }
        AppendUtf8(out, code);
        pos += decoded->second;
    }
    return out;
}

}  // namespace

// Works in runs: Convert takes as much as it can, and whatever stops it is replaced by one U+FFFD
// and skipped. Dropping that byte guarantees progress even when Convert used nothing, as with a
// text that starts with an undefined byte.
std::string Cp1250ToUtf8(std::string_view cp1250) {
    std::string out;
    out.reserve(cp1250.size() + cp1250.size() / 4);
    // Opening a conversion costs more than most texts take to convert: keep one per thread.
    thread_local TConverter converter("UTF-8", "WINDOWS-1250");
    if (!converter.Ok()) {
        // Without iconv's table only ASCII is certain; keep it and mark the rest.
        for (char c : cp1250) {
            if (static_cast<uint8_t>(c) < 0x80) {
                out.push_back(c);
            } else {
                AppendUtf8(out, 0xFFFD);
            }
        }
        return out;
    }
    while (!cp1250.empty()) {
        size_t used = converter.Convert(cp1250, out);
        cp1250.remove_prefix(used);
        if (!cp1250.empty()) {  // an undefined byte of the code page
            AppendUtf8(out, 0xFFFD);
            cp1250.remove_prefix(1);
        }
    }
    return out;
}

namespace {

// The characters of the bytes 0x80..0xFF, taken once from iconv's own table (0 where the code
// page leaves a byte undefined).
const std::array<char32_t, 128>& HighCharacters() {
    // Built during the first call; C++ lets one thread fill a local static while others wait. If
    // iconv has no such conversion, all entries stay 0 and Utf8ToCp1250 can then keep nothing but
    // ASCII.
    static const std::array<char32_t, 128> table = [] {
        std::array<char32_t, 128> characters{};
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const std::string utf8 = Cp1250ToUtf8(std::string(1, static_cast<char>(byte)));
            auto decoded = DecodeUtf8(utf8, 0);
            // U+FFFD marks an undefined byte, whose entry stays 0. Utf8ToCp1250 looks up codes
            // from 0x80 upward, so a 0 entry can never match.
            if (decoded && decoded->first != 0xFFFD) characters[byte - 0x80] = decoded->first;
        }
        return characters;
    }();
    return table;
}

// The same table turned round and sorted by character, so a text is encoded by binary search
// rather than a walk over all 128 for every letter.
struct THighByte {
    char32_t Character;
    std::uint8_t Byte;
};

const std::array<THighByte, 128>& HighBytes() {
    static const std::array<THighByte, 128> table = [] {
        const std::array<char32_t, 128>& high = HighCharacters();
        std::array<THighByte, 128> bytes{};
        for (std::size_t i = 0; i < high.size(); ++i)
            bytes[i] = {high[i], static_cast<std::uint8_t>(0x80 + i)};
        std::sort(bytes.begin(), bytes.end(),
                  [](const THighByte& a, const THighByte& b) { return a.Character < b.Character; });
        return bytes;
    }();
    return table;
}

}  // namespace

std::string Utf8ToCp1250(std::string_view utf8, bool* lossless) {
    const std::array<THighByte, 128>& high = HighBytes();
    std::string out;
    out.reserve(utf8.size());
    bool clean = true;
    size_t pos = 0;
    while (pos < utf8.size()) {
        auto decoded = DecodeUtf8(utf8, pos);
        if (!decoded) {
            out.push_back('?');
            clean = false;
            ++pos;
            continue;
        }
        if (decoded->first < 0x80) {
            out.push_back(utf8[pos]);
        } else {
            const auto found = std::lower_bound(
                high.begin(), high.end(), decoded->first,
                [](const THighByte& entry, char32_t c) { return entry.Character < c; });
            // Undefined bytes map to character 0, which no decoded character >= 0x80 matches.
            if (found != high.end() && found->Character == decoded->first) {
                out.push_back(static_cast<char>(found->Byte));
            } else {
                out.push_back('?');
                clean = false;
            }
        }
        pos += decoded->second;
    }
    if (lossless) *lossless = clean;
    return out;
}

bool IsValidUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        auto decoded = DecodeUtf8(text, pos);
        if (!decoded) return false;
        pos += decoded->second;
    }
    return true;
}

std::string UpperCaseCzech(std::string_view utf8) {
    return ChangeCase<true>(utf8);
}

std::string LowerCaseCzech(std::string_view utf8) {
    return ChangeCase<false>(utf8);
}

// The result points into the caller's text and must not outlive it. The casts to uint8_t matter:
// where char is signed, the bytes of "ř" would be negative, compare below a blank and be cut off.
std::string_view TrimText(std::string_view text) {
    while (!text.empty() && static_cast<uint8_t>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<uint8_t>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

}  // namespace vorn
