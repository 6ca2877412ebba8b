#include "platform/archive.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/text_files.h"

namespace vorn {

namespace {

constexpr char Magic[4] = {'V', 'T', 'D', '1'};
constexpr std::uint8_t KindImage = 1;
constexpr std::uint8_t KindFont = 2;
// A limit on each side alone is not enough: 16384 x 8192 passes it but has 134217728 pixels, twice
// MaxPixels, so the product has its own limit.
constexpr std::int64_t MaxSide = 16384;
constexpr std::int64_t MaxPixels = std::int64_t{1} << 26;
constexpr std::int64_t MaxGlyphs = 65536;
constexpr std::int64_t MaxGlyphSide = 1024;
// Bounds the buffer that Inflate allocates for one record, whatever size the data claims.
constexpr std::uint64_t MaxRawSize = 256u << 20;

// Shifts put the low byte first on a machine of any byte order: 0x01020304 is stored as 04 03 02
// 01.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void PutI32(std::string& out, std::int32_t v) {
    PutU32(out, static_cast<std::uint32_t>(v));
}

// Reads little-endian fields from a byte range; a read past the end sets `short_`.
class TReader {
  public:
    // Keeps only a view: the bytes must outlive the reader and every view that Bytes returns.
    explicit TReader(std::string_view bytes) : bytes_(bytes) {}
    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could for a huge
    // n.
    bool Has(std::size_t n) const { return bytes_.size() - pos_ >= n; }
    std::size_t Left() const { return bytes_.size() - pos_; }
    std::uint8_t U8() {
        if (!Has(1)) return Fail();
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    std::uint32_t U32() {
        if (!Has(4)) return Fail();
        std::uint32_t v = 0;
        // The inner cast to an unsigned byte matters where char is signed: 0x80 would otherwise
        // widen to 0xFFFFFF80 and set all the higher bits.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // Asking for 0 bytes succeeds with an empty view, so an empty result alone does not mean
    // failure; Short() tells.
    std::string_view Bytes(std::size_t n) {
        if (!Has(n)) {
            Fail();
            return {};
        }
        std::string_view v = bytes_.substr(pos_, n);
        pos_ += n;
        return v;
    }
    bool Short() const { return short_; }

  private:
    // Moving to the end makes later reads of one byte or more fail as well, so a caller can read
    // several fields in a row and test Short() once before using them.
    std::uint8_t Fail() {
        short_ = true;
        pos_ = bytes_.size();
        return 0;
    }
    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool short_ = false;
};

// Taken over the unpacked bytes, so it checks the result of unpacking and not just the stored
// stream.
std::uint32_t Crc(std::string_view raw) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt; feed in pieces so any size works.
    std::size_t done = 0;
    while (done < raw.size()) {
        const std::size_t n = std::min<std::size_t>(raw.size() - done, 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(raw.data() + done), static_cast<uInt>(n));
        done += n;
    }
    return static_cast<std::uint32_t>(crc);
}

std::string Deflate(std::string_view raw) {
    // compressBound gives the worst-case packed size; compress2 then replaces `size` with the real
    // length, to which the string is cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6);
    out.resize(size);
    return out;
}

// False when the stream is not a zlib stream of exactly `rawSize` bytes.
bool Inflate(std::string_view stored, std::uint32_t rawSize, std::string& raw) {
    raw.assign(rawSize, '\0');
    uLongf size = rawSize;
    const int rc = uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                              reinterpret_cast<const Bytef*>(stored.data()),
                              static_cast<uLong>(stored.size()));
    // Both tests are needed: a stream too long for the buffer gives an error code, but a shorter
    // one succeeds with a smaller `size`.
    return rc == Z_OK && size == rawSize;
}

void PutPixels(std::string& out, const std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t p : pixels) PutU32(out, p);
}

std::string ImagePayload(const TArchiveImage& image) {
    std::string out;
    // Five header fields of 4 bytes, then 4 bytes a pixel. The field order must stay the same as
    // in DecodeImage.
    out.reserve(20 + image.Pixels.size() * 4);
    PutI32(out, image.PatternWidth);
    PutI32(out, image.PatternHeight);
    PutI32(out, image.PatternCount);
    PutI32(out, image.Width);
    PutI32(out, image.Height);
    PutPixels(out, image.Pixels);
    return out;
}

// No pixel count is stored: the reader derives it from Width x Height, so a glyph whose Pixels
// disagree with its size would shift every glyph after it.
std::string FontPayload(const TArchiveFont& font) {
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(font.Glyphs.size()));
    for (const TFontGlyph& g : font.Glyphs) {
        PutU32(out, static_cast<std::uint32_t>(g.Code));
        PutI32(out, g.Width);
        PutI32(out, g.Height);
        PutPixels(out, g.Pixels);
    }
    return out;
}

// The name length takes one byte, so names must be 1 to 255 bytes. A 300-byte name would be stored
// with length 44 and the reader would lose its place; WriteArchive tests this beforehand.
void PutRecord(std::string& out, std::uint8_t kind, const std::string& name,
               const std::string& raw) {
    out.push_back(static_cast<char>(kind));
    out.push_back(static_cast<char>(static_cast<std::uint8_t>(name.size())));
    out += name;
    // Packed before the size fields are written, because the stored size is known only afterwards
    // and precedes the data.
    const std::string stored = Deflate(raw);
    PutU32(out, static_cast<std::uint32_t>(stored.size()));
    PutU32(out, static_cast<std::uint32_t>(raw.size()));
    PutU32(out, Crc(raw));
    out += stored;
}

// The caller must already have checked that count * 4 bytes are left, as the vector is allocated
// before anything is read.
std::vector<std::uint32_t> GetPixels(TReader& in, std::size_t count) {
    std::vector<std::uint32_t> pixels(count);
    if constexpr (std::endian::native == std::endian::little) {
        // The stored order is the machine's own: one copy instead of a read per pixel.
        const std::string_view bytes = in.Bytes(count * 4);
        // A glyph without pixels gives an empty view, whose pointer may be null and must not reach
        // memcpy.
        if (!bytes.empty()) std::memcpy(pixels.data(), bytes.data(), bytes.size());
    } else {
        for (std::size_t i = 0; i < count; ++i) pixels[i] = in.U32();
    }
    return pixels;
}

// Decodes an image payload; empty string on success, else what is wrong.
std::string DecodeImage(std::string_view raw, TArchiveImage& image) {
    TReader in(raw);
    image.PatternWidth = in.I32();
    image.PatternHeight = in.I32();
    image.PatternCount = in.I32();
    image.Width = in.I32();
    image.Height = in.I32();
    if (in.Short()) return "image header cut short";
    // Comes before the casts to size_t below, where a negative side would turn into a huge count.
    // The product is formed in 64 bits.
    if (image.Width < 1 || image.Height < 1 || image.Width > MaxSide || image.Height > MaxSide ||
        std::int64_t{image.Width} * image.Height > MaxPixels)
        return "sheet size " + std::to_string(image.Width) + "x" + std::to_string(image.Height) +
               " out of range";
    // Pixels are still empty here, so this tests only how the patterns fit the sheet; the amount
    // of pixel data is tested next.
    if (std::string problem = image.Check(); !problem.empty()) return problem;
    const std::size_t count =
        static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height);
    // Must match exactly, and is tested before the pixels are allocated: a 64 x 32 sheet needs
    // 2048 x 4 = 8192 bytes after the header.
    if (in.Left() != count * 4) return "pixel data has the wrong size";
    image.Pixels = GetPixels(in, count);
    return {};
}

std::string DecodeFont(std::string_view raw, TArchiveFont& font) {
    TReader in(raw);
    const std::uint32_t count = in.U32();
    if (in.Short()) return "font header cut short";
    // Tested before the reserve below, so a damaged count cannot ask for a huge allocation.
    if (count < 1 || count > MaxGlyphs)
        return "glyph count " + std::to_string(count) + " out of range";
    font.Glyphs.clear();
    font.Glyphs.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        TFontGlyph g;
        g.Code = static_cast<char32_t>(in.U32());
        g.Width = in.I32();
        g.Height = in.I32();
        if (in.Short()) return "glyph " + std::to_string(i) + " cut short";
        // A side of 0 is allowed and gives a glyph with no pixels. With both limits a glyph takes
        // at most 1024 x 1024 x 4 bytes, 4 MiB.
        if (g.Width < 0 || g.Height < 0 || g.Width > MaxGlyphSide || g.Height > MaxGlyphSide)
            return "glyph " + std::to_string(i) + " has size out of range";
        const std::size_t n =
            static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Height);
        // Only a lower bound, since more glyphs may follow; surplus bytes are caught after the
        // loop.
        if (in.Left() < n * 4) return "glyph " + std::to_string(i) + " pixels cut short";
        g.Pixels = GetPixels(in, n);
        font.Glyphs.push_back(std::move(g));
    }
    if (in.Left() != 0) return "extra bytes after the last glyph";
    // Also proves that the codes are strictly increasing, which the binary search in Find relies
    // on.
    return font.Check();
}

// A record already unpacked and verified but not yet decoded. It owns its strings, so a visitor
// may move them out.
struct TRawRecord {
    std::uint8_t Kind = 0;
    std::string Name;
    std::string Raw;
};

// Walks the records; `visit` returns false to stop early.
template <typename Visit>
Result<void> WalkRecords(std::string_view bytes, const std::string& source, Visit&& visit) {
    TReader in(bytes);
    std::string_view magic = in.Bytes(4);
    if (in.Short() || std::memcmp(magic.data(), Magic, 4) != 0)
        return ArchiveError(source, "", "not a picture archive (bad magic)");
    const std::uint32_t count = in.U32();
    if (in.Short()) return ArchiveError(source, "", "header cut short");
    for (std::uint32_t i = 0; i < count; ++i) {
        TRawRecord rec;
        rec.Kind = in.U8();
        const std::uint8_t nameLength = in.U8();
        rec.Name = std::string(in.Bytes(nameLength));
        const std::string where = "#" + std::to_string(i);
        if (in.Short()) return ArchiveError(source, where, "record header cut short");
        if (nameLength == 0) return ArchiveError(source, where, "record without a name");
        if (rec.Kind != KindImage && rec.Kind != KindFont)
            return ArchiveError(source, rec.Name,
                                "unknown record kind " + std::to_string(rec.Kind));
        const std::uint32_t storedSize = in.U32();
        const std::uint32_t rawSize = in.U32();
        const std::uint32_t crc = in.U32();
        if (in.Short()) return ArchiveError(source, rec.Name, "record header cut short");
        if (rawSize > MaxRawSize) return ArchiveError(source, rec.Name, "record too large");
        // zlib never packs better than about 1032:1, so a larger claim is damage; checked
        // before anything is allocated for it.
        if (rawSize > std::uint64_t{storedSize} * 1032u + 64u)
            return ArchiveError(source, rec.Name, "raw size impossible for the stored size");
        std::string_view stored = in.Bytes(storedSize);
        if (in.Short()) return ArchiveError(source, rec.Name, "record data cut short");
        if (!Inflate(stored, rawSize, rec.Raw))
            return ArchiveError(source, rec.Name, "compressed data damaged");
        if (Crc(rec.Raw) != crc)
            return ArchiveError(source, rec.Name, "checksum mismatch (data damaged)");
        if (!visit(rec)) return {};
    }
    if (in.Left() != 0) return ArchiveError(source, "", "extra bytes after the last record");
    return {};
}

}  // namespace

Error ArchiveError(std::string file, std::string_view record, std::string what) {
    if (!record.empty()) what = "record \"" + std::string(record) + "\": " + what;
    return Error::At(std::move(file), 0, std::move(what));
}

// With a sheet 100 wide and patterns 32 wide there are 3 columns, so pattern 4 is in column 1 at x
// = 32 and the last 4 pixels of each row are unused. With no columns the result is 0, which avoids
// dividing by zero.
std::int32_t TArchiveImage::PatternX(std::int32_t pattern) const {
    const std::int32_t cols = Columns();
    return cols > 0 ? (pattern % cols) * PatternWidth : 0;
}

// Whole division gives the row: with 3 columns, pattern 4 is in row 1, so y is one PatternHeight.
// The pattern number is not compared with PatternCount.
std::int32_t TArchiveImage::PatternY(std::int32_t pattern) const {
    const std::int32_t cols = Columns();
    return cols > 0 ? (pattern / cols) * PatternHeight : 0;
}

std::string TArchiveImage::Check() const {
    if (Width < 1 || Height < 1) return "empty sheet";
    if (PatternWidth < 1 || PatternHeight < 1) return "pattern size below 1x1";
    if (PatternWidth > Width || PatternHeight > Height) return "pattern larger than the sheet";
    // The tests above guarantee divisors of at least 1. A 100 x 64 sheet of 32 x 32 patterns fits
    // 3 x 2 = 6, so counts 1 to 6 pass.
    const std::int64_t fit =
        std::int64_t{Width / PatternWidth} * std::int64_t{Height / PatternHeight};
    if (PatternCount < 1 || PatternCount > fit)
        return "pattern count " + std::to_string(PatternCount) + " does not fit the sheet (1.." +
               std::to_string(fit) + ")";
    // Empty Pixels pass, because DecodeImage calls this before reading them; WriteArchive refuses
    // them separately.
    if (!Pixels.empty() &&
        Pixels.size() != static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height))
        return "pixel count does not match the sheet size";
    return {};
}

const TFontGlyph* TArchiveFont::Find(char32_t code) const {
    auto it = std::lower_bound(Glyphs.begin(), Glyphs.end(), code,
                               [](const TFontGlyph& g, char32_t c) { return g.Code < c; });
    // lower_bound stops at the first code not below the wanted one, which may be a larger one,
    // hence the comparison. The pointer is valid only while Glyphs is unchanged.
    return it != Glyphs.end() && it->Code == code ? &*it : nullptr;
}

std::string TArchiveFont::Check() const {
    if (Glyphs.empty()) return "font without glyphs";
    for (std::size_t i = 0; i < Glyphs.size(); ++i) {
        const TFontGlyph& g = Glyphs[i];
        if (g.Code >= 0x110000) return "glyph " + std::to_string(i) + " has no valid code point";
        // Strictly increasing covers both rules at once: sorted, and no code twice.
        if (i > 0 && Glyphs[i - 1].Code >= g.Code)
            return "glyph codes not strictly increasing at glyph " + std::to_string(i);
        if (g.Pixels.size() !=
            static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Height))
            return "glyph " + std::to_string(i) + " pixel count does not match its size";
    }
    return {};
}

std::u32string GameCharacterSet() {
    std::u32string set;
    for (char32_t c = 0x20; c < 0x7F; ++c) set.push_back(c);
    // Czech letters (both cases), then the signs the game's texts use.
    const char32_t extra[] = {
        U'Á', U'á', U'Č', U'č', U'Ď', U'ď', U'É', U'é', U'Ě', U'ě', U'Í', U'í', U'Ň', U'ň', U'Ó',
        U'ó', U'Ř', U'ř', U'Š', U'š', U'Ť', U'ť', U'Ú', U'ú', U'Ů', U'ů', U'Ý', U'ý', U'Ž', U'ž',
        U'Ä', U'ä', U'Ö', U'ö', U'Ü', U'ü', U'Ľ', U'ľ', U'Ĺ', U'ĺ', U'Ŕ', U'ŕ', U'Ô', U'ô', U'„',
        U'“', U'”', U'‚', U'‘', U'’', U'–', U'—', U'…', U'°', U'©', U'×', U'«', U'»', U'§'};
    for (char32_t c : extra) set.push_back(c);
    // unique removes only neighbouring duplicates, so the sort must come first; it also gives the
    // ascending order that a font's glyphs need.
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

// Returns the first match, which the duplicate test in WriteArchive depends on. Adding to Images
// may invalidate the pointer.
const TArchiveImage* TArchive::FindImage(std::string_view name) const {
    for (const auto& i : Images)
        if (i.Name == name) return &i;
    return nullptr;
}

// Fonts are searched apart from images, so an image and a font may share a name.
const TArchiveFont* TArchive::FindFont(std::string_view name) const {
    for (const auto& f : Fonts)
        if (f.Name == name) return &f;
    return nullptr;
}

Result<TArchive> ParseArchive(std::string_view bytes, const std::string& sourceName) {
    TArchive archive;
    Error failure;
    bool failed = false;
    Result<void> walk = WalkRecords(bytes, sourceName, [&](TRawRecord& rec) {
        std::string problem;
        if (rec.Kind == KindImage) {
            TArchiveImage image;
            image.Name = rec.Name;
            problem = DecodeImage(rec.Raw, image);
            if (problem.empty() && archive.FindImage(image.Name))
                problem = "second image record of this name";
            if (problem.empty()) archive.Images.push_back(std::move(image));
        } else {
            TArchiveFont font;
            font.Name = rec.Name;
            problem = DecodeFont(rec.Raw, font);
            if (problem.empty() && archive.FindFont(font.Name))
                problem = "second font record of this name";
            if (problem.empty()) archive.Fonts.push_back(std::move(font));
        }
        if (!problem.empty()) {
            failure = ArchiveError(sourceName, rec.Name, problem);
            failed = true;
            return false;
        }
        return true;
    });
    if (failed) return failure;
    if (!walk) return walk.Error();
    return archive;
}

Result<TArchive> ReadArchive(const std::string& path) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return ArchiveError(path, "", "cannot be read (missing or not readable)");
    return ParseArchive(*bytes, path);
}

namespace {

// Finds one record of one kind by name without decoding the others.
Result<TRawRecord> FindRaw(const std::string& path, std::uint8_t kind, std::string_view name) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        return ArchiveError(path, std::string(name),
                            "archive cannot be read (missing or not readable)");
    TRawRecord found;
    bool have = false;
    Result<void> walk = WalkRecords(*bytes, path, [&](TRawRecord& rec) {
        if (rec.Kind == kind && rec.Name == name) {
            found = std::move(rec);
            have = true;
            return false;
        }
        return true;
    });
    if (!walk) return walk.Error();
    if (!have)
        return ArchiveError(
            path, std::string(name),
            kind == KindImage ? "no image record of this name" : "no font record of this name");
    return found;
}

}  // namespace

Result<TArchiveImage> ReadImageRecord(const std::string& path, std::string_view name) {
    auto raw = FindRaw(path, KindImage, name);
    if (!raw) return raw.Error();
    TArchiveImage image;
    image.Name = raw.Value().Name;
    if (std::string problem = DecodeImage(raw.Value().Raw, image); !problem.empty())
        return ArchiveError(path, image.Name, problem);
    return image;
}

Result<TArchiveFont> ReadFontRecord(const std::string& path, std::string_view name) {
    auto raw = FindRaw(path, KindFont, name);
    if (!raw) return raw.Error();
    TArchiveFont font;
    font.Name = raw.Value().Name;
    if (std::string problem = DecodeFont(raw.Value().Raw, font); !problem.empty())
        return ArchiveError(path, font.Name, problem);
    return font;
}

std::string SerializeArchive(const TArchive& archive) {
    // The length is given because Magic has no terminating zero.
    std::string out(Magic, 4);
    // Must equal the number of records written below: the reader rejects both missing records and
    // bytes left over.
    PutU32(out, static_cast<std::uint32_t>(archive.Images.size() + archive.Fonts.size()));
    for (const TArchiveImage& image : archive.Images)
        PutRecord(out, KindImage, image.Name, ImagePayload(image));
    for (const TArchiveFont& font : archive.Fonts)
        PutRecord(out, KindFont, font.Name, FontPayload(font));
    return out;
}

Result<void> WriteArchive(const TArchive& archive, const std::string& path) {
    // Refuse to write what the reader would refuse to read.
    for (const TArchiveImage& image : archive.Images) {
        std::string problem = image.Name.empty() || image.Name.size() > 255
                                  ? std::string("name must be 1 to 255 bytes")
                                  : image.Check();
        if (problem.empty() && image.Pixels.empty()) problem = "no pixels";
        if (problem.empty() && &image != archive.FindImage(image.Name))
            problem = "second image record of this name";
        if (!problem.empty()) return ArchiveError(path, image.Name, problem);
    }
    for (const TArchiveFont& font : archive.Fonts) {
        std::string problem = font.Name.empty() || font.Name.size() > 255
                                  ? std::string("name must be 1 to 255 bytes")
                                  : font.Check();
        if (problem.empty() && &font != archive.FindFont(font.Name))
            problem = "second font record of this name";
        if (!problem.empty()) return ArchiveError(path, font.Name, problem);
    }
    if (const Result<void> written = WriteFileAtomic(path, SerializeArchive(archive)); !written)
        return ArchiveError(path, "", "cannot be written: " + written.Error().Describe());
    return {};
}

}  // namespace vorn
