// vorn-archive: writes, lists and shows picture archives (see docs/archive-format.md).
//   vorn-archive build OUT.vtd ENTRY...
//   vorn-archive list FILE.vtd
//   vorn-archive sheet OUT.png FILE.vtd...
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "contact_sheet.h"
#include "platform/archive.h"
#include "platform/cli/cli.h"
#include "platform/text_files.h"
#include "png_input.h"

namespace fs = std::filesystem;
using namespace vorn;

namespace {

// Thrown by AddEntry when an entry is written in the wrong form; main catches it, prints What and
// exits with 2. Files that cannot be read and records that fail their check travel as Result
// errors instead and exit with 1.
struct TUsageError {
    std::string What;
};

// True only if the whole of s is one decimal number: "32" passes, while "", "+32" and "32x" do
// not. A false result can still have changed out ("32x" leaves 32 in it), so a caller must not use
// the value then.
bool ParseInt(std::string_view s, std::int32_t& out) {
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// Empty parts are kept, so "a::b" gives "a", "" and "b", and an empty string gives one empty part.
// Joining all parts with the same separator therefore restores the text exactly.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(cur);
    return parts;
}

// Joins the first count parts only; count must not exceed parts.size().
std::string Join(const std::vector<std::string>& parts, std::size_t count, char sep) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out.push_back(sep);
        out += parts[i];
    }
    return out;
}

// Entries from the command line come with an empty base and so stay relative to the working
// directory; entries from a list file get the folder of that list.
fs::path Relative(const fs::path& base, const std::string& file) {
    fs::path p(file);
    return p.is_absolute() || base.empty() ? p : base / p;
}

// Reads "CODE X Y W H" lines.
Result<TArchiveFont> BuildFont(const std::string& name, const fs::path& strip,
                               const fs::path& metrics) {
    auto picture = ReadPictureFile(strip.string());
    if (!picture) return picture.Error();
    std::optional<std::string> text = ReadWholeFile(metrics);
    if (!text) return ArchiveError(metrics.string(), name, "metrics file cannot be read");
    const TPicture& pic = picture.Value();
    TArchiveFont font;
    font.Name = name;
    int lineNo = 0;
    for (const std::string& line : SplitLines(*text)) {
        ++lineNo;
        std::istringstream in(line);
        std::string code;
        // Blank lines and remarks still count in lineNo, so error messages point at the right
        // line. A glyph for '#' has to be given by number, as 35 or U+23.
        if (!(in >> code) || code[0] == '#') continue;
        const std::string where = metrics.string() + ":" + std::to_string(lineNo);
        std::int32_t x, y, w, h;
        if (!(in >> x >> y >> w >> h)) return ArchiveError(where, name, "expected CODE X Y W H");
        std::uint32_t cp = 0;
        // Both "U+41" and "65" give code 65: the first is read in base 16 after its prefix is cut
        // off, the second in base 10. At least one character must follow "U+".
        const bool hex = code.size() > 2 && (code[0] == 'U' || code[0] == 'u') && code[1] == '+';
        const std::string digits = hex ? code.substr(2) : code;
        auto [ptr, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
        // Trailing characters, a minus sign and numbers too large for 32 bits all fail here;
        // 0x10FFFF is the last code point Unicode has.
        if (ec != std::errc() || ptr != digits.data() + digits.size() || cp >= 0x110000)
            return ArchiveError(where, name, "bad code point \"" + code + "\"");
        if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > pic.Width || y + h > pic.Height)
            return ArchiveError(where, name, "glyph rectangle outside the picture");
        TFontGlyph g;
        g.Code = static_cast<char32_t>(cp);
        g.Width = w;
        g.Height = h;
        // Copies the glyph out of the strip row by row. In a strip 100 pixels wide, a glyph at x
        // 10, y 2 starts at index 2 * 100 + 10 = 210.
        for (std::int32_t row = 0; row < h; ++row)
            for (std::int32_t col = 0; col < w; ++col)
                g.Pixels.push_back(pic.Pixels[static_cast<std::size_t>(y + row) *
                                                  static_cast<std::size_t>(pic.Width) +
                                              static_cast<std::size_t>(x + col)]);
        font.Glyphs.push_back(std::move(g));
    }
    // The metrics lines may come in any order, but the record holds its glyphs by rising code.
    // Sorting does not drop a code that is listed twice.
    std::sort(font.Glyphs.begin(), font.Glyphs.end(),
              [](const TFontGlyph& a, const TFontGlyph& b) { return a.Code < b.Code; });
    if (std::string problem = font.Check(); !problem.empty())
        return ArchiveError(metrics.string(), name, problem);
    return font;
}

// Reads source from its right end, because the numbers are optional and the file name may itself
// contain colons. Whatever is not taken as a number is joined again into the path.
Result<TArchiveImage> BuildImage(const std::string& name, const std::string& source,
                                 const fs::path& base) {
    std::vector<std::string> parts = Split(source, ':');
    std::int32_t pw = 0, ph = 0, count = 0;
    std::size_t fileParts = parts.size();
    const auto numeric = [&](std::size_t i, std::int32_t& v) { return ParseInt(parts[i], v); };
    const std::size_t n = parts.size();
    // "a.png:32:32:8" has four parts and sets size and count; "a.png:32:32" has three and sets the
    // size only. The minimum part counts make sure a file name is left over.
    if (n >= 4 && numeric(n - 3, pw) && numeric(n - 2, ph) && numeric(n - 1, count)) {
        fileParts = n - 3;
    } else if (n >= 3 && numeric(n - 2, pw) && numeric(n - 1, ph)) {
        fileParts = n - 2;
        count = 0;
    } else {
        // A failed attempt above may have stored some numbers already, as in "a.png:32:x", so they
        // are cleared before the whole text is used as the file name.
        pw = ph = count = 0;
    }
    const fs::path file = Relative(base, Join(parts, fileParts, ':'));
    auto picture = ReadPictureFile(file.string());
    if (!picture) return ArchiveError(picture.Error().File, name, picture.Error().Message);
    TArchiveImage image;
    image.Name = name;
    image.Width = picture.Value().Width;
    image.Height = picture.Value().Height;
    // A size of zero or less stands for the whole picture, so an entry without numbers becomes a
    // single pattern.
    image.PatternWidth = pw > 0 ? pw : image.Width;
    image.PatternHeight = ph > 0 ? ph : image.Height;
    // Without a count, the number of whole patterns that fit is used: 128 x 64 pixels in 32 x 32
    // patterns give 4 * 2 = 8. The size test avoids a division by zero.
    image.PatternCount =
        count > 0 ? count
                  : (image.PatternWidth > 0 && image.PatternHeight > 0
                         ? (image.Width / image.PatternWidth) * (image.Height / image.PatternHeight)
                         : 0);
    image.Pixels = std::move(picture.Value().Pixels);
    if (std::string problem = image.Check(); !problem.empty())
        return ArchiveError(file.string(), name, problem);
    return image;
}

// Adds one entry (or a list file of entries) to the archive.
Result<void> AddEntry(TArchive& archive, const std::string& entry, const fs::path& base,
                      int depth) {
    if (!entry.empty() && entry[0] == '@') {
        // The command line starts at depth 0 and each list adds one, so lists at depths 0 to 8 are
        // read. A list that names itself ends here with an error instead of recursing without end.
        if (depth > 8) return ArchiveError(entry, "", "list files nested too deep");
        const fs::path listFile = Relative(base, entry.substr(1));
        std::optional<std::string> text = ReadWholeFile(listFile);
        if (!text) return ArchiveError(listFile.string(), "", "list file cannot be read");
        // Only the ends of a line are trimmed, so a file name may have spaces inside it. Each line
        // is a full entry and may be another @ list.
        for (std::string line : SplitLines(*text)) {
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
            const std::size_t start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line[start] == '#') continue;
            // Paths inside a list are resolved from that list's own folder. The first failing
            // entry ends the whole list.
            if (auto st = AddEntry(archive, line.substr(start), listFile.parent_path(), depth + 1);
                !st)
                return st;
        }
        return {};
    }
    // The first '=' divides name from source, so a file name may contain more of them but a record
    // name cannot.
    const std::size_t eq = entry.find('=');
    if (eq == std::string::npos || eq == 0)
        throw TUsageError{"entry \"" + entry + "\" is not NAME=FILE..."};
    std::string name = entry.substr(0, eq);
    const std::string rest = entry.substr(eq + 1);
    if (name.rfind("font:", 0) == 0) {
        name = name.substr(5);
        // Splitting at the last colon lets the strip's path contain colons, but not the path of
        // the metrics file.
        const std::size_t colon = rest.rfind(':');
        if (colon == std::string::npos || name.empty())
            throw TUsageError{"font entry \"" + entry +
                              "\" is not font:NAME=STRIP.png:METRICS.txt"};
        auto font = BuildFont(name, Relative(base, rest.substr(0, colon)),
                              Relative(base, rest.substr(colon + 1)));
        if (!font) return font.Error();
        if (archive.FindFont(name))
            return ArchiveError(entry, name, "second font record of this name");
        archive.Fonts.push_back(std::move(font.Value()));
        return {};
    }
    auto image = BuildImage(name, rest, base);
    if (!image) return image.Error();
    // Repeated names are looked for after the picture has been built, so an unreadable file is
    // reported ahead of a repeated name.
    if (archive.FindImage(name))
        return ArchiveError(entry, name, "second image record of this name");
    archive.Images.push_back(std::move(image.Value()));
    return {};
}

int Fail(const vorn::Error& e) {
    std::cerr << "vorn-archive: " << e.Describe() << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto command =
        vorn::NewCommandLine("Writes, lists and shows the game's picture archives (.vtd).");
    CLI::App& app = *command;
    app.require_subcommand(1);

    std::string buildOut;
    std::vector<std::string> entries;
    auto* build = vorn::AddSubcommand(app, "build", "write an archive from PNG pictures and fonts");
    build->add_option("OUT", buildOut, "the archive to write")->required();
    build
        ->add_option("ENTRY", entries,
                     "NAME=FILE.png[:PW:PH[:COUNT]], font:NAME=STRIP.png:METRICS.txt or @LIST.txt")
        ->required();

    std::string listFile;
    auto* list = vorn::AddSubcommand(app, "list", "one line per record");
    list->add_option("FILE", listFile, "the archive")->required();

    std::string sheetOut;
    std::vector<std::string> sheetInputs;
    auto* sheet =
        vorn::AddSubcommand(app, "sheet", "contact sheet of every picture with its index");
    sheet->add_option("OUT", sheetOut, "the PNG to write")->required();
    sheet->add_option("FILE", sheetInputs, "archives")->required();

    // A value here means the run is over: 0 stays 0, and any other code becomes 2, the same status
    // a malformed entry gets.
    if (const auto code = vorn::ParseCommandLine(app, argc, argv)) return *code == 0 ? 0 : 2;

    try {
        if (*build) {
            TArchive archive;
            // The archive is complete in memory before WriteArchive runs, so a bad entry ends the
            // run before OUT is touched.
            for (const std::string& entry : entries)
                if (auto st = AddEntry(archive, entry, fs::path(), 0); !st) return Fail(st.Error());
            if (auto st = WriteArchive(archive, buildOut); !st) return Fail(st.Error());
            return 0;
        }
        if (*list) {
            auto archive = ReadArchive(listFile);
            if (!archive) return Fail(archive.Error());
            // The printed index is the image's position in the archive, counted from 0; fonts are
            // listed afterwards without one.
            int index = 0;
            for (const TArchiveImage& image : archive.Value().Images)
                std::printf("%d %s %dx%d %d\n", index++, image.Name.c_str(), image.PatternWidth,
                            image.PatternHeight, image.PatternCount);
            for (const TArchiveFont& font : archive.Value().Fonts)
                std::printf("font %s %zu glyphs\n", font.Name.c_str(), font.Glyphs.size());
            return 0;
        }
        if (*sheet) {
            std::vector<TArchive> archives;
            for (const std::string& file : sheetInputs) {
                auto archive = ReadArchive(file);
                if (!archive) return Fail(archive.Error());
                archives.push_back(std::move(archive.Value()));
            }
            if (auto st = WritePng(MakeContactSheet(archives), sheetOut); !st)
                return Fail(st.Error());
            return 0;
        }
    } catch (const TUsageError& e) {
        std::cerr << "vorn-archive: " << e.What << "\n";
        return 2;
    }
    // require_subcommand(1) makes parsing fail when no subcommand is given, so one of the branches
    // above normally returns first.
    return 2;
}
