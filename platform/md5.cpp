/*
 * Hashes the bytes in one libcrypto call, then spells the digest as text, high half of each byte
 * first: 0x3A becomes "3a".
 */
#include "platform/md5.h"

#include <openssl/evp.h>

namespace vorn {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += Hex[digest[i] >> 4];
        out += Hex[digest[i] & 0x0F];
    }
    return out;
}

}  // namespace vorn
