#pragma once
// MD5 digest (RFC 1321) of a byte string, over OpenSSL's libcrypto.

#include <string>
#include <string_view>

namespace vorn {

// The digest as 32 lower-case hexadecimal digits; empty when libcrypto refuses.
std::string Md5Hex(std::string_view bytes);

}  // namespace vorn
