/*
 * Decodes uncompressed bitmaps and true-colour targa pictures into a TPicture, and encodes a
 * TPicture as PNG. Every pixel passes through FromBgra, which packs it with red in the lowest
 * byte; the PNG side relies on that order when it writes pixels out byte by byte. In the decoders,
 * sizes are checked against the limits and the bytes at hand before pixel memory is allocated, and
 * the picture handed back has its top row first, whatever order the file used. Refusals come back
 * as an ArchiveError carrying the source name.
 */
#include "platform/picture_files.h"

#include <zlib.h>

#include "platform/text_files.h"

namespace vorn {

namespace {

// PNG stores its numbers with the highest byte first: 300 (0x12C) goes out as 00 00 01 2C.
void PutBE32(std::string& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

// A chunk is length, four-letter type, data, checksum. The length counts the data alone while the
// checksum covers type and data, so those two are joined in one string first. With empty data, as
// for IEND, the length is 0 and the type is still summed.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBE32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    PutBE32(out, static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(body.data()),
                                                  static_cast<uInt>(body.size()))));
}

// Reads a number stored lowest byte first: 2C 01 gives 300. There is no range check here, so the
// caller must have made sure that at + bytes lies within b; bytes may be 4 at most.
std::uint32_t LE(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(
                 static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]))
             << (8 * i);
    return v;
}

// Blue 0x11, green 0x22, red 0x33, alpha 0xFF become 0xFF112233.
std::uint32_t FromBgra(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
    return std::uint32_t{r} | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16) |
           (std::uint32_t{a} << 24);
}

constexpr std::int64_t MaxSide = 16384;
// 67,108,864 pixels, or 256 MiB at four bytes each. A bitmap of 16384 by 4096 just fits, while one
// with both sides at MaxSide does not. Targa sides are 16-bit numbers, so only this limit is
// applied to them.
constexpr std::int64_t MaxPixels = std::int64_t{1} << 26;

Result<TPicture> DecodeBmp(std::string_view b, const std::string& source) {
    auto bad = [&](const std::string& what) { return ArchiveError(source, "", what); };
    // The fixed offsets read below all lie within these 54 bytes, which is what LE needs.
    if (b.size() < 54) return bad("bitmap header cut short");
    const std::uint32_t offset = LE(b, 10, 4);
    const std::int32_t width = static_cast<std::int32_t>(LE(b, 18, 4));
    const std::int32_t rawHeight = static_cast<std::int32_t>(LE(b, 22, 4));
    const std::uint32_t bits = LE(b, 28, 2);
    const std::uint32_t compression = LE(b, 30, 4);
    const bool topDown = rawHeight < 0;
    // A negative height marks rows stored top first. It is widened before the sign is turned,
    // since the lowest 32-bit value has no positive counterpart in 32 bits.
    const std::int64_t height = topDown ? -std::int64_t{rawHeight} : rawHeight;
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide ||
        width * height > MaxPixels)
        return bad("bitmap size out of range");
    if (bits != 24 && bits != 32) return bad("only 24- and 32-bit bitmaps are read");
    if (compression != 0 && !(compression == 3 && bits == 32))
        return bad("compressed bitmaps are not read");
    const std::size_t bpp = bits / 8;
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and occupy 12.
    const std::size_t stride = (static_cast<std::size_t>(width) * bpp + 3) / 4 * 4;
    // The offset is compared first because the subtraction is unsigned and would wrap round for an
    // offset past the end. Once this passes, the loops can index b without further checks.
    if (offset > b.size() || b.size() - offset < stride * static_cast<std::size_t>(height))
        return bad("bitmap pixels cut short");
    TPicture pic{width, static_cast<std::int32_t>(height), {}};
    pic.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int64_t row = 0; row < height; ++row) {
        // Bottom-up files start with the lowest row: with height 3, row 0 of the file becomes y 2.
        const std::int64_t y = topDown ? row : height - 1 - row;
        const std::size_t at = offset + static_cast<std::size_t>(row) * stride;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::size_t p = at + static_cast<std::size_t>(x) * bpp;
            const auto c = [&](std::size_t i) { return static_cast<std::uint8_t>(b[p + i]); };
            // Bitmaps carry no alpha: paint programs leave the fourth byte of a 32-bit pixel
            // as padding (mostly 0), so every bitmap pixel reads as opaque. Custom rooms make
            // opaque white transparent afterwards.
            pic.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)] = FromBgra(c(0), c(1), c(2), 255);
        }
    }
    return pic;
}

Result<TPicture> DecodeTga(std::string_view b, const std::string& source) {
    auto bad = [&](const std::string& what) { return ArchiveError(source, "", what); };
    if (b.size() < 18) return bad("targa header cut short");
    const std::size_t idLength = static_cast<std::uint8_t>(b[0]);
    const std::uint8_t colourMapType = static_cast<std::uint8_t>(b[1]);
    const std::uint8_t type = static_cast<std::uint8_t>(b[2]);
    const std::int32_t width = static_cast<std::int32_t>(LE(b, 12, 2));
    const std::int32_t height = static_cast<std::int32_t>(LE(b, 14, 2));
    const std::uint8_t bits = static_cast<std::uint8_t>(b[16]);
    const std::uint8_t descriptor = static_cast<std::uint8_t>(b[17]);
    if (colourMapType != 0 || (type != 2 && type != 10))
        return bad("only true-colour targa pictures are read");
    if (bits != 24 && bits != 32) return bad("only 24- and 32-bit targa pictures are read");
    if (width < 1 || height < 1 || std::int64_t{width} * height > MaxPixels)
        return bad("targa size out of range");
    const std::size_t bpp = bits / 8;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Each byte of run-length data yields at most 128 pixels: refuse a size the data cannot
    // fill before allocating for it.
    if (count / 128 > b.size()) return bad("targa pixels cut short");
    std::vector<std::uint32_t> linear(count);
    // The pixels start after the 18-byte header and an optional identification field, which is
    // skipped unread.
    std::size_t at = 18 + idLength;
    auto pixel = [&](std::size_t p) {
        const auto c = [&](std::size_t i) { return static_cast<std::uint8_t>(b[p + i]); };
        return FromBgra(c(0), c(1), c(2), bpp == 4 ? c(3) : std::uint8_t{255});
    };
    if (type == 2) {
        if (at > b.size() || b.size() - at < count * bpp) return bad("targa pixels cut short");
        for (std::size_t i = 0; i < count; ++i) linear[i] = pixel(at + i * bpp);
    } else {
        // Run-length data is a series of packets, each opened by a head byte whose low seven bits
        // hold the run less one. Head 0x82 means one stored pixel repeated 3 times, head 0x02
        // means 3 stored pixels. Runs are counted against the whole picture, so one may cross the
        // end of a row.
        std::size_t i = 0;
        while (i < count) {
            if (at >= b.size()) return bad("targa pixels cut short");
            const std::uint8_t head = static_cast<std::uint8_t>(b[at++]);
            const std::size_t run = (head & 0x7Fu) + 1u;
            // Keeps i from passing count, so the writes below stay inside linear.
            if (run > count - i) return bad("targa run overflows the picture");
            if (head & 0x80u) {
                // Here at is at most b.size(), so the subtraction cannot wrap.
                if (b.size() - at < bpp) return bad("targa pixels cut short");
                const std::uint32_t v = pixel(at);
                at += bpp;
                for (std::size_t k = 0; k < run; ++k) linear[i++] = v;
            } else {
                if (b.size() - at < run * bpp) return bad("targa pixels cut short");
                for (std::size_t k = 0; k < run; ++k, at += bpp) linear[i++] = pixel(at);
            }
        }
    }
    TPicture pic{width, height, std::vector<std::uint32_t>(count)};
    // linear still holds the file's order. Without these flags targa rows run bottom to top and
    // pixels left to right; in a right-to-left picture of width 4, x 0 takes stored pixel 3.
    const bool topDown = (descriptor & 0x20u) != 0;
    const bool rightToLeft = (descriptor & 0x10u) != 0;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const std::int32_t sy = topDown ? y : height - 1 - y;
            const std::int32_t sx = rightToLeft ? width - 1 - x : x;
            pic.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)] =
                linear[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(sx)];
        }
    return pic;
}

}  // namespace

// Pixels must hold Width * Height entries, which is not checked here; WritePng checks it before
// calling.
std::string EncodePng(const TPicture& picture) {
    std::string raw;
    // One filter byte opens each row: a picture of 2 by 2 takes 2 * (1 + 8) = 18 bytes before
    // packing.
    raw.reserve(static_cast<std::size_t>(picture.Height) *
                (1 + static_cast<std::size_t>(picture.Width) * 4));
    for (std::int32_t y = 0; y < picture.Height; ++y) {
        raw.push_back('\0');  // filter: none
        for (std::int32_t x = 0; x < picture.Width; ++x) {
            const std::uint32_t c =
                picture
                    .Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) +
                            static_cast<std::size_t>(x)];
            for (int i = 0; i < 4; ++i) raw.push_back(static_cast<char>((c >> (8 * i)) & 0xFFu));
        }
    }
    // Room for the worst case; compress2 then sets size to the bytes really used, and packed is
    // cut to that.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6);
    packed.resize(size);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBE32(header, static_cast<std::uint32_t>(picture.Width));
    PutBE32(header, static_cast<std::uint32_t>(picture.Height));
    // The explicit length keeps the zero bytes, at the first of which a plain C string would end.
    header +=
        std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

Result<void> WritePng(const TPicture& picture, const std::string& path) {
    if (picture.Width < 1 || picture.Height < 1 ||
        picture.Pixels.size() !=
            static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height))
        return ArchiveError(path, "", "no picture to write");
    if (const Result<void> written = WriteFileAtomic(path, EncodePng(picture)); !written)
        return ArchiveError(path, "", "cannot be written: " + written.Error().Describe());
    return {};
}

Result<TPicture> DecodeBmpOrTga(std::string_view bytes, const std::string& sourceName) {
    // Targa has no signature at its start, so whatever lacks the bitmap's "BM" is tried as targa,
    // even empty input, which fails there as a short header. No readable targa is lost: a second
    // byte of "M" would be a nonzero colour map type, which DecodeTga refuses.
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return DecodeBmp(bytes, sourceName);
    return DecodeTga(bytes, sourceName);
}

Result<TPicture> ReadBmpOrTga(const std::string& path) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return ArchiveError(path, "", "cannot be read (missing or not readable)");
    return DecodeBmpOrTga(*bytes, path);
}

}  // namespace vorn
