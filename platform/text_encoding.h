#pragma once
// Texts are UTF-8 in memory. The game's own text files are Windows-1250 (the Czech ANSI code
// page) on disk; these routines convert at that boundary.

#include <string>
#include <string_view>

namespace vorn {

// Windows-1250 bytes to UTF-8. The five byte values the code page leaves undefined become
// U+FFFD, so the result is always valid UTF-8.
std::string Cp1250ToUtf8(std::string_view cp1250);

// UTF-8 to Windows-1250. A character the code page cannot hold, or an invalid UTF-8 sequence,
// becomes "?". `lossless` (when given) tells whether nothing had to be replaced.
std::string Utf8ToCp1250(std::string_view utf8, bool* lossless = nullptr);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Every letter of the Windows-1250 repertoire in its capital form ("příliš" -> "PŘÍLIŠ");
// everything else (digits, signs, "ß", characters outside the code page) is left as it is.
// UTF-8 in, UTF-8 out; invalid bytes pass through unchanged.
std::string UpperCaseCzech(std::string_view utf8);

// The lower-case counterpart, for the places that compare "trimmed and in lower case".
std::string LowerCaseCzech(std::string_view utf8);

// Removes leading and trailing blanks and control characters (every byte up to " "), as the
// game trims every line it reads.
std::string_view TrimText(std::string_view text);

}  // namespace vorn
