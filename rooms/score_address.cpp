/*
 * Turns a player's name, e-mail address and step total into a score address and keeps it in a
 * shortcut file, which also serves as the memory of the name and e-mail address. SubmitScore
 * drives it: it checks the service, reads the old shortcut or asks the player, then calls
 * WriteScoreShortcut, which builds the address with BuildScoreUrl and saves it. Text is UTF-8
 * until BuildScoreUrl converts it, and ReadScoreShortcut reverses both the encoding and the
 * conversion. Failures travel as strings, where an empty one means success.
 */
#include "rooms/score_address.h"

#include <array>

#include "platform/md5.h"
#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "platform/text_files.h"

namespace vorn {

namespace {

// The bilingual texts hold English first and Czech second, split by '|', and PickField takes one
// by language, so neither half may contain a '|' of its own.
constexpr std::string_view AskCaption = "Online HiScore system|Online HiScore systém";
constexpr std::string_view AskName = "Enter your name:|Zadejte své jméno:";
constexpr std::string_view AskEmail = "Enter your e-mail address:|Zadejte svou e-mailovou adresu:";
constexpr std::string_view AskOpen =
    "Open the score table in your browser now?|Otevřít tabulku výsledků v prohlížeči hned?";
constexpr std::string_view OpenKeys = "Enter: yes, Esc: no|Enter: ano, Esc: ne";
constexpr std::string_view StepsWord = " steps)| kroků)";

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of one "key=value" field of the address's query, still encoded.
std::optional<std::string_view> QueryField(std::string_view address, std::string_view key) {
    const size_t question = address.find('?');
    if (question == std::string_view::npos) return std::nullopt;
    std::string_view query = address.substr(question + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view field = query.substr(0, amp);
        const size_t equals = field.find('=');
        // The whole key must match, so a search for "player" passes over "player2=x". A field
        // without '=' is skipped, and the first match wins.
        if (equals != std::string_view::npos && field.substr(0, equals) == key)
            return field.substr(equals + 1);
        // Without this exit npos + 1 would wrap to 0, nothing would be removed, and the last field
        // would be examined for ever.
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace

std::string TLibcryptoMd5::Md5Hex(std::string_view bytes) const {
    return vorn::Md5Hex(bytes);
}

std::string ScoreServiceProblem(const TScoreService& service) {
    const std::string& key = service.ServiceKey;
    if (key.size() != 10) return "the score service key must be ten lower-case hex digits";
    for (char c : key)
        if (!IsLowerHex(c)) return "the score service key must be ten lower-case hex digits";
    const std::string& base = service.BaseAddress;
    if (!base.starts_with("http://") && !base.starts_with("https://"))
        return "the score service address must begin with http:// or https://";
    const size_t hostStart = base.find("//") + 2;
    if (hostStart >= base.size() || base[hostStart] == '/')
        return "the score service address names no host";
    // The query is appended to this text and QueryField splits at the first '?', so a '?' in the
    // base would move the place where the fields begin.
    for (unsigned char c : base)
        if (c <= 0x20 || c >= 0x7F || c == '?' || c == '#' || c == '&' || c == '%')
            return "the score service address may hold no blank, control, ?, #, & or %";
    return {};
}

std::string LongDate(const TScoreDate& date, std::int32_t language) {
    static constexpr std::array<std::string_view, 7> Days = {
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static constexpr std::array<std::string_view, 12> Months = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    static constexpr std::array<std::string_view, 7> CzechDays = {
        "neděle", "pondělí", "úterý", "středa", "čtvrtek", "pátek", "sobota"};
    static constexpr std::array<std::string_view, 12> CzechMonths = {
        "ledna",    "února", "března", "dubna", "května",    "června",
        "července", "srpna", "září",   "října", "listopadu", "prosince"};
    // The double remainder brings any value into 0..6: -1 stays -1 after the first, then becomes
    // 6, Saturday. A month outside 1..12 falls back to January, so neither table is read beyond
    // its ends.
    const size_t weekDay = static_cast<size_t>(((date.WeekDay % 7) + 7) % 7);
    const size_t month =
        static_cast<size_t>(date.Month >= 1 && date.Month <= 12 ? date.Month - 1 : 0);
    const std::string day = std::to_string(date.Day);
    const std::string year = std::to_string(date.Year);
    if (language == 2)
        return std::string(CzechDays[weekDay]) + " " + day + ". " +
               std::string(CzechMonths[month]) + " " + year;
    return std::string(Days[weekDay]) + ", " + day + " " + std::string(Months[month]) + " " + year;
}

std::string CleanScoreAnswer(std::string_view answer) {
    std::string kept(answer);
    // Erasing comes before trimming so that a blank hidden behind a control character ends up at
    // the edge and is trimmed too.
    std::erase_if(kept, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    std::string out(TrimText(kept));
    for (char& c : out) {
        // ReadScoreShortcut ends the name at the first " (", so "Ann (Brno)" stored as typed would
        // come back as "Ann"; as "Ann [Brno]" it returns whole.
        if (c == '(')
            c = '[';
        else if (c == ')')
            c = ']';
        else if (c == '"' || c == '\'' || c == '/' || c == '\\')
            c = ':';
    }
    return out;
}

std::string ScorePlayerText(std::string_view name, std::string_view date, std::int32_t total,
                            std::int32_t language) {
    return std::string(name) + " (" + std::string(date) + ", " + std::to_string(total) +
           PickField(StepsWord, '|', language);
}

std::string ScoreCheckValue(const IMd5& md5, std::string_view playerTextCp1250, std::int64_t score,
                            std::string_view serviceKey, std::int32_t total) {
    return md5.Md5Hex("2" + std::string(playerTextCp1250) + std::to_string(score) +
                      std::string(serviceKey) + std::to_string(total));
}

std::string EncodeScoreValue(std::string_view bytes) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    // '%' and '+' are in the list because DecodeScoreAddress gives them a meaning of their own;
    // left bare, "a+b" would come back as "a b".
    static constexpr std::string_view Special = "*#%<>&=?+";
    std::string out;
    // The unsigned type keeps c >> 4 within 0..15 for bytes above 127: 0xE9 gives the indexes 14
    // and 9 and becomes "%E9".
    for (unsigned char c : bytes) {
        if (c <= 0x20 || c >= 0x7F ||
            Special.find(static_cast<char>(c)) != std::string_view::npos) {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string DecodeScoreAddress(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size()) {
            // "%2B" gives 2 * 16 + 11 = 43, a plus sign, which stays one because only the encoded
            // text is tested for '+'. A '%' with fewer than two characters after it does not get
            // here and is copied.
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0 && high * 16 + low > 0)
                out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string BuildScoreUrl(const TScoreService& service, const IMd5& md5, std::string_view name,
                          std::string_view email, std::int32_t total, std::string_view date,
                          std::int32_t language) {
    const std::string player = Utf8ToCp1250(ScorePlayerText(name, date, total, language));
    // Fewer steps give a higher score: a total of 1234 makes 998766. The 64-bit subtraction cannot
    // overflow, and a total above 1000000 gives a negative score.
    const std::int64_t score = 1000000 - static_cast<std::int64_t>(total);
    const std::string check = ScoreCheckValue(md5, player, score, service.ServiceKey, total);
    std::string base = service.BaseAddress;
    if (!base.ends_with("/")) base += '/';
    return base + "savescore.php?gid=2&player=" + EncodeScoreValue(player) +
           "&score=" + std::to_string(score) + "&email=" + EncodeScoreValue(Utf8ToCp1250(email)) +
           "&rand=" + std::to_string(total) + "&check=" + check;
}

std::string ScoreShortcutBytes(std::string_view address) {
    return "[InternetShortcut]\r\nURL=" + std::string(address) + "\r\n";
}

TScoreContact ReadScoreShortcut(std::string_view fileBytes) {
    const std::vector<std::string> lines = SplitLines(fileBytes);
    TScoreContact contact;
    // The address is taken from the second line, where ScoreShortcutBytes puts it; its "URL=" may
    // stay, since QueryField looks only behind the '?'. A shorter file gives an empty contact.
    if (lines.size() < 2) return contact;
    const std::string_view address = lines[1];
    // Control characters never belong to a name or an address; the game's box does not take them.
    const auto withoutControls = [](std::string text) {
        std::erase_if(text,
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
        return text;
    };
    if (const auto player = QueryField(address, "player")) {
        const std::string decoded = withoutControls(DecodeScoreAddress(*player));
        contact.Name = Cp1250ToUtf8(decoded.substr(0, decoded.find(" (")));
    }
    if (const auto email = QueryField(address, "email"))
        contact.Email = Cp1250ToUtf8(withoutControls(DecodeScoreAddress(*email)));
    return contact;
}

std::string WriteScoreShortcut(const TGameFolder& folder, const TScoreService& service,
                               const IMd5& md5, const TScoreContact& contact, std::int32_t total,
                               std::string_view date, std::int32_t language, std::string* written) {
    if (std::string problem = ScoreServiceProblem(service); !problem.empty()) return problem;
    const std::string address =
        BuildScoreUrl(service, md5, contact.Name, contact.Email, total, date, language);
    // A bare file name: the shortcut always lands directly in the game's folder.
    const std::filesystem::path path = PlayerFilePath(folder, ScoreShortcutName);
    if (const Result<void> saved = WriteFileAtomic(path, ScoreShortcutBytes(address)); !saved)
        return std::string(ScoreShortcutName) + ": " + saved.Error().Describe();
    // Set only after the file is saved, so on failure the caller's string is left as it was.
    if (written != nullptr) *written = address;
    return {};
}

void TScoreSubmission::SubmitScore(const RoomState& state) {
    lastError_.clear();
    if (setup_.Md5 == nullptr) {
        lastError_ = "no MD5 digest";
        return;
    }
    if (std::string problem = ScoreServiceProblem(setup_.Service); !problem.empty()) {
        lastError_ = problem;  // nothing to submit to: do not bother the player
        return;
    }
    const std::int32_t language = setup_.Language ? setup_.Language() : 1;
    const std::filesystem::path path = PlayerFilePath(setup_.Folder, ScoreShortcutName);
    TScoreContact contact;
    if (std::error_code ec; std::filesystem::is_regular_file(path, ec)) {
        if (const auto bytes = ReadWholeFile(path)) contact = ReadScoreShortcut(*bytes);
        // The file may hold text that never went through CleanScoreAnswer, so it gets the same
        // cleaning as typed answers; a name of nothing but blanks becomes empty and leads to the
        // question below.
        contact.Name = CleanScoreAnswer(contact.Name);
        contact.Email = CleanScoreAnswer(contact.Email);
    }
    if (contact.Name.empty()) {
        // No shortcut yet (or one without a name): ask; the name box repeats until answered.
        if (setup_.Prompt == nullptr) {
            lastError_ = "no way to ask for the player's name";
            return;
        }
        const std::string caption = PickField(AskCaption, '|', language);
        // An answer that cleans to nothing asks again; only nullopt leaves the loop early, and
        // then no file is written.
        while (contact.Name.empty()) {
            const auto answer = setup_.Prompt->AskLine(caption, PickField(AskName, '|', language));
            if (!answer) {
                lastError_ = "the name was not given";
                return;
            }
            contact.Name = CleanScoreAnswer(*answer);
        }
        // Asked once, and an empty answer is accepted. A shortcut with a name but no e-mail
        // address does not lead here, so such a player is not asked for one.
        const auto email = setup_.Prompt->AskLine(caption, PickField(AskEmail, '|', language));
        if (!email) {
            lastError_ = "the e-mail address was not given";
            return;
        }
        contact.Email = CleanScoreAnswer(*email);
    }
    // Without a Today function the default date gives "Saturday, 1 January 2000" in English.
    const std::string date = LongDate(setup_.Today ? setup_.Today() : TScoreDate{}, language);
    std::string address;
    // By now the old shortcut has been read, so it can be replaced. Success leaves lastError_
    // empty, and only then does address hold something to open.
    lastError_ = WriteScoreShortcut(setup_.Folder, setup_.Service, *setup_.Md5, contact,
                                    TotalBestSteps(state.Rooms), date, language, &address);
    // The shortcut alone asks the player to find and open a file; offer the browser now.
    if (lastError_.empty() && setup_.Prompt != nullptr &&
        setup_.Prompt->AskYesNo(PickField(AskCaption, '|', language),
                                PickField(AskOpen, '|', language),
                                PickField(OpenKeys, '|', language)))
        setup_.Prompt->OpenAddress(address);
}

}  // namespace vorn
