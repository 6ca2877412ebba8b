// Whole numbers written in text files.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorn {

// A decimal int32 with an optional sign and nothing else (the caller trims); nullopt otherwise,
// also when it does not fit.
inline std::optional<std::int32_t> ParseInt32(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace vorn
