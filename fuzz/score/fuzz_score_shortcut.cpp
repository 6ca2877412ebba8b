// Any shortcut file: reading it never fails badly, and the address written from what was read
// keeps its six fields, one line, no blank; names and e-mail addresses that Windows-1250 can
// hold read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "rooms/score_address.h"

namespace {

class FixedMd5 final : public vorn::IMd5 {  // the digest itself is tested elsewhere
  public:
    std::string Md5Hex(std::string_view) const override { return std::string(32, '0'); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const vorn::TScoreContact contact = vorn::ReadScoreShortcut(bytes);
    const FixedMd5 md5;
    const vorn::TScoreService service{"http://score.example", "0123456789"};
    const std::string address =
        vorn::BuildScoreUrl(service, md5, contact.Name, contact.Email, 77, "Monday, 3 May 2004", 1);
    std::size_t fields = 0;
    for (char c : address) {
        if (c == '&') ++fields;
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            std::abort();  // a blank, control or high byte slipped through unencoded
    }
    if (fields != 5) std::abort();
    bool nameLossless = false;
    bool emailLossless = false;
    vorn::Utf8ToCp1250(contact.Name, &nameLossless);
    vorn::Utf8ToCp1250(contact.Email, &emailLossless);
    if (nameLossless && emailLossless) {
        const vorn::TScoreContact back = vorn::ReadScoreShortcut(vorn::ScoreShortcutBytes(address));
        if (back.Name != contact.Name || back.Email != contact.Email) std::abort();
    }
    return 0;
}
