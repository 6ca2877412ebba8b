// The online score table: once every built-in room is solved the game writes the Internet
// shortcut "SendSolution.url" beside the executable. Its address carries the player's name,
// e-mail address, total step count and an MD5 check value; opening it in a browser submits the
// score. The same file remembers the name and e-mail address for the next record.
//
// Everything in the address is Windows-1250 bytes, and so is the text the check value is the
// digest of; names and e-mail addresses are UTF-8 in memory like every other text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/paths.h"
#include "rooms/world.h"

namespace vorn {

inline constexpr std::string_view ScoreShortcutName = "SendSolution.url";

// MD5 (RFC 1321) of a byte string as 32 lower-case hexadecimal digits.
class IMd5 {
  public:
    virtual ~IMd5() = default;
    virtual std::string Md5Hex(std::string_view bytes) const = 0;
};

// The digest of platform/md5.h (libcrypto).
class TLibcryptoMd5 final : public IMd5 {
  public:
    std::string Md5Hex(std::string_view bytes) const override;
};

// Where the score goes: the service's base address (scheme and host, optionally a folder) and
// the service key, ten lower-case hexadecimal characters shared with the service.
struct TScoreService {
    std::string BaseAddress;
    std::string ServiceKey;
};

// Why the service cannot be used (empty when it can): a key that is not ten lower-case
// hexadecimal characters, or a base address that is not a plain http(s) address.
std::string ScoreServiceProblem(const TScoreService& service);

// A calendar day, for the date in the player text.
struct TScoreDate {
    std::int32_t Year = 2000;
    std::int32_t Month = 1;    // 1..12
    std::int32_t Day = 1;      // 1..31
    std::int32_t WeekDay = 6;  // 0 Sunday .. 6 Saturday
};

// The long date as the player text shows it, in the language's own long form: "Monday, 3 May
// 2004" in English (1), "pondělí 3. května 2004" in Czech (2; the month in the genitive).
std::string LongDate(const TScoreDate& date, std::int32_t language = 1);

// An answer of the name or e-mail box made safe for the player text: trimmed, control characters
// dropped, "(" and ")" become "[" and "]", the double quote, "'", "/" and "\" become ":".
std::string CleanScoreAnswer(std::string_view answer);

// Name + " (" + date + ", " + total + " steps)" (" kroků)" in Czech), UTF-8.
std::string ScorePlayerText(std::string_view name, std::string_view date, std::int32_t total,
                            std::int32_t language);

// The check value: MD5 of "2" + player text + score + service key + total, on Windows-1250 bytes.
std::string ScoreCheckValue(const IMd5& md5, std::string_view playerTextCp1250, std::int64_t score,
                            std::string_view serviceKey, std::int32_t total);

// One value of the address: every byte that is a control character, a blank, 127 or more, or
// one of * # % < > & = ? + is written as "%" and two upper-case hexadecimal digits, so that no
// name or e-mail address can add, end or change a field of the address.
std::string EncodeScoreValue(std::string_view bytes);

// Undoes the encoding of an address or a value: "+" becomes a blank, "%" and two hexadecimal
// digits become that byte (1..255; "%00" and a "%" before non-hexadecimal characters are dropped
// with those two characters), everything else is copied.
std::string DecodeScoreAddress(std::string_view text);

// The encoded address: base + "savescore.php?gid=2&player=" + player text + "&score=" + score +
// "&email=" + e-mail + "&rand=" + total + "&check=" + check value (Windows-1250 bytes).
std::string BuildScoreUrl(const TScoreService& service, const IMd5& md5, std::string_view name,
                          std::string_view email, std::int32_t total, std::string_view date,
                          std::int32_t language);

// The shortcut file's bytes: "[InternetShortcut]" and "URL=" + address, CR LF after each.
std::string ScoreShortcutBytes(std::string_view address);

// Name and e-mail address remembered by a shortcut file (UTF-8). The name is the player
// field up to its first " (", the e-mail address the email field; control characters are
// dropped from both.
struct TScoreContact {
    std::string Name;
    std::string Email;
};
TScoreContact ReadScoreShortcut(std::string_view fileBytes);

// Writes "SendSolution.url" in the game's folder (and nowhere else), atomically. Returns why
// it could not (empty on success); the address written goes to `written` when given.
std::string WriteScoreShortcut(const TGameFolder& folder, const TScoreService& service,
                               const IMd5& md5, const TScoreContact& contact, std::int32_t total,
                               std::string_view date, std::int32_t language,
                               std::string* written = nullptr);

// Asks the player for one line (the input box): the answer in UTF-8, nullopt when the game is
// closing and nothing more should be asked.
class IScorePrompt {
  public:
    virtual ~IScorePrompt() = default;
    virtual std::optional<std::string> AskLine(std::string_view caption,
                                               std::string_view prompt) = 0;
    // Asks a question of yes or no (keys: a line that names the answering keys); anything but
    // a yes is a no.
    virtual bool AskYesNo(std::string_view /*caption*/, std::string_view /*question*/,
                          std::string_view /*keys*/) {
        return false;
    }
    // Opens the score address in the desktop's browser.
    virtual void OpenAddress(std::string_view /*address*/) {}
};

// The game's score submission: takes the name and e-mail address from an existing shortcut or
// asks for them (the name box repeats until it gets a name), then writes the shortcut with
// the new total and offers to open its address at once.
class TScoreSubmission final : public IScoreSubmission {
  public:
    struct Setup {
        TGameFolder Folder;
        TScoreService Service;
        const IMd5* Md5 = nullptr;
        IScorePrompt* Prompt = nullptr;
        std::function<std::int32_t()> Language;  // 1 English, 2 Czech
        std::function<TScoreDate()> Today;
    };
    explicit TScoreSubmission(Setup setup) : setup_(std::move(setup)) {}

    void SubmitScore(const RoomState& state) override;

    // Why the last submission wrote nothing (empty after a written shortcut).
    const std::string& LastError() const { return lastError_; }

  private:
    Setup setup_;
    std::string lastError_;
};

}  // namespace vorn
