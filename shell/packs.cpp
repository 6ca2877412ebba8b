/*
 * Unpacks, lists and writes packs, and deletes files by wildcard mask. UnpackPack and ExtractPack
 * both lead to Unpack, which walks the pack front to back: head, name checks, data into a
 * temporary file, rename. ListPack walks the same heads but seeks over the data, and CreatePack
 * writes the layout that ReadHead expects. Failures travel up as a PackError filled in along the
 * way. Several helpers leave their cause in errno, so a caller must turn it into text before
 * making another call that could change it.
 */
#include "shell/packs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/stale_temporaries.h"
#include "platform/text_encoding.h"

#if defined(__linux__)
#include <unistd.h>
#endif

namespace vorn {

namespace fs = std::filesystem;

// The entry part is left out when there is neither a name nor an offset above 0, so a failure to
// open the pack reads "PACK: MESSAGE". A damaged head further in has no name yet but still shows
// its offset.
std::string PackError::Text() const {
    std::string text = Pack + ": ";
    if (!Entry.empty() || Offset > 0)
        text += "entry '" + Entry + "' at byte " + std::to_string(Offset) + ": ";
    return text + Message;
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Null when the open fails, with the reason left in errno for the caller to report.
File OpenFile(const fs::path& path, const char* mode) {
    return File(std::fopen(path.string().c_str(), mode));
}

// Leaves the stream at its start, so the caller can read from byte 0 straight away. Gives -1 when
// the size cannot be found.
std::int64_t FileSize(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f);
    if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return size;
}

// Entry names are kept in the pack as Windows-1250; the files are named in UTF-8.
bool NameFromPack(std::string_view raw, std::string& utf8) {
    utf8 = Cp1250ToUtf8(raw);
    return true;
}

// False when some character has no place in Windows-1250. CreatePack then refuses the file, as the
// stored name would no longer be the file's own.
bool NameToPack(std::string_view utf8, std::string& raw) {
    bool lossless = false;
    raw = Utf8ToCp1250(utf8, &lossless);
    return lossless;
}

// Makes a rejected raw name fit for an error message: bytes outside printable ASCII become hex, so
// byte 0x07 is shown as \x07.
std::string Printable(std::string_view raw) {
    std::string out;
    for (char c : raw) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Reads one entry head at the current position of pack. False with message when it is damaged.
struct EntryHead {
    // Wider than the 32-bit field it is read from, so that adding it to a pack position does not
    // overflow.
    std::int64_t Size = 0;
    std::string RawName;
};

// On success the stream stands at the first data byte, which Unpack relies on because it never
// seeks between entries.
bool ReadHead(std::FILE* pack, EntryHead& head, std::string& message) {
    unsigned char buffer[PackEntryHead];
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, pack);
    if (got != sizeof buffer) {
        message = "the entry's head is cut short (" + std::to_string(got) + " of " +
                  std::to_string(PackEntryHead) + " bytes)";
        return false;
    }
    // Each byte is widened before it is shifted, and the result does not depend on the machine's
    // byte order. Bytes 10 27 00 00 (hex) give 0x2710, which is 10000.
    const std::uint32_t size =
        static_cast<std::uint32_t>(buffer[0]) | static_cast<std::uint32_t>(buffer[1]) << 8 |
        static_cast<std::uint32_t>(buffer[2]) << 16 | static_cast<std::uint32_t>(buffer[3]) << 24;
    // The field is signed: FF FF FF FF becomes -1 here and is refused below, before a caller
    // computes with it.
    head.Size = static_cast<std::int32_t>(size);
    // One byte holds at most 255, and 5 + 255 is exactly the 260 bytes of the head, so the name
    // cannot reach past the buffer.
    const std::size_t length = buffer[4];
    head.RawName.assign(reinterpret_cast<const char*>(buffer + 5), length);
    if (head.Size < 0) {
        message = "negative data size " + std::to_string(head.Size);
        return false;
    }
    return true;
}

// Copies exactly count bytes from in (at offset) to out.
bool CopyBytes(std::FILE* in, std::int64_t offset, std::FILE* out, std::int64_t count,
               std::string& message) {
#if defined(__linux__)
    {
        // Let the kernel copy without passing the data through this process.
        off_t inOffset = static_cast<off_t>(offset);
        std::int64_t left = count;
        bool fallback = false;
        while (left > 0) {
            // The source offset is passed by pointer, so the kernel advances inOffset and leaves
            // the position of in alone. The target has none and is written at its descriptor's own
            // position, which is why the caller must flush the stream's buffer first.
            const ssize_t n = copy_file_range(fileno(in), &inOffset, fileno(out), nullptr,
                                              static_cast<std::size_t>(left), 0);
            if (n > 0) {
                left -= n;
                continue;
            }
            // Zero means the source ended before count bytes were copied, for example because the
            // file shrank after it was measured.
            if (n == 0) {
                message = "the data are cut short";
                return false;
            }
            if (errno == EINTR) continue;
            // These errors say that this pair of files or this kernel cannot do the direct copy,
            // not that the data are bad, so the plain read and write loop takes over.
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
                errno == EBADF) {
                fallback = true;
                break;
            }
            message = std::string("cannot copy the data: ") + std::strerror(errno);
            return false;
        }
        if (!fallback) return true;
        // Part of the data may already be copied; the loop below goes on from there instead of
        // starting again.
        offset = inOffset;
        count = left;
    }
#endif
    if (std::fseek(in, static_cast<long>(offset), SEEK_SET) != 0) {
        message = "cannot seek in the pack";
        return false;
    }
    constexpr std::size_t BufferSize = 1 << 20;
    std::unique_ptr<char[]> buffer(new char[BufferSize]);
    while (count > 0) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::int64_t>(count, BufferSize));
        const std::size_t got = std::fread(buffer.get(), 1, want, in);
        if (got == 0) {
            message = "the data are cut short";
            return false;
        }
        if (std::fwrite(buffer.get(), 1, got, out) != got) {
            message = std::string("cannot write the file: ") + std::strerror(errno);
            return false;
        }
        count -= static_cast<std::int64_t>(got);
    }
    return true;
}

// Creates a new file beside its final place that no one else holds. The name is short, so that
// a 255-character entry name still fits the file system's name limit; a name taken by another
// writer (or left by a crash) is passed over.
File CreateTemporary(const fs::path& folder, fs::path& tmp) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        tmp = folder / (".vorn-unpack-" + std::to_string(attempt) + ".part");
        // The "x" mode makes the open fail if the file exists, so two writers cannot get the same
        // one. Only that failure moves on to the next number; another, such as a missing folder,
        // would repeat for each name.
        if (File f = OpenFile(tmp, "wbx")) return f;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

// Writes all of data to the file; false when the system refuses.
bool WriteAll(std::FILE* out, const char* data, std::size_t size) {
#if defined(__linux__)
    // The pieces are large and the file is closed right after: no need for stdio's buffer.
    const int fd = fileno(out);
    while (size > 0) {
        // One write may take fewer bytes than asked, so the loop moves on by what was taken. It
        // goes past stdio's buffer, so nothing may be waiting in that buffer for the same file.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;  // nothing written and no reason given: no room left
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
#else
    return std::fwrite(data, 1, size, out) == size;
#endif
}

// The reason of the last failed call, taken before anything else can replace it.
std::string Cause(int error) {
    // Zero means no reason is known, and the message then stands without one.
    return error != 0 ? std::string(": ") + std::strerror(error) : std::string();
}

// Declared ahead because Unpack needs it; the body stands further down beside MaskMatches.
bool OfKind(std::string_view kinds, std::string_view name);

// Stops at the first bad entry and returns the error; entries already renamed into place stay.
// Fault keeps its default, Damaged, unless creating, writing or renaming a file fails.
Result<void, PackError> Unpack(const fs::path& packPath, const fs::path& folder,
                               std::string_view kinds) {
    const TDeferStopSignals defer;
    PackError error;
    error.Pack = packPath.string();
    // The pack is read once from front to back through a large buffer, with no seeking: a
    // pack of many small files then costs a few reads in all, not a few per file. (The
    // buffer is declared first so that it outlives the stream that uses it.)
    constexpr std::size_t BufferSize = 1 << 20;
    std::unique_ptr<char[]> readBuffer(new char[BufferSize]);
    File pack = OpenFile(packPath, "rb");
    if (!pack) {
        error.Message = std::string("cannot open the pack: ") + std::strerror(errno);
        return error;
    }
    // Must come before any other operation on the stream, so it stands ahead of the seeks in
    // FileSize.
    std::setvbuf(pack.get(), readBuffer.get(), _IOFBF, BufferSize);
    const std::int64_t packSize = FileSize(pack.get());
    if (packSize < 0) {
        error.Message = "cannot measure the pack";
        return error;
    }
    std::unique_ptr<char[]> chunk(new char[BufferSize]);
    std::int64_t position = 0;
    // An entry with 100 data bytes fills 360 bytes. At position 360 the loop ends for a pack of
    // 360 or 361 bytes; with 362 it goes on, and ReadHead reports a head cut short.
    while (position < packSize - 1) {
        // Set before the head is read, so that an error in it points at this entry and does not
        // carry the previous entry's name.
        error.Offset = position;
        error.Entry.clear();
        EntryHead head;
        if (!ReadHead(pack.get(), head, error.Message)) return error;
        std::string name;
        // Checked before the name is joined to the folder, since a separator or ".." in it would
        // lead elsewhere. The raw name goes into the error in printable form.
        if (!NameFromPack(head.RawName, name) || !PackEntryNameAllowed(name)) {
            error.Entry = Printable(head.RawName);
            error.Message = head.RawName.empty()
                                ? "the entry has no name"
                                : "the name is not a plain file name of this folder";
            return error;
        }
        error.Entry = name;
        if (!OfKind(kinds, name)) {
            error.Message = "the pack holds no files of this name";
            return error;
        }
        const std::int64_t dataStart = position + static_cast<std::int64_t>(PackEntryHead);
        // Checked before a file is created. In a pack of 1000 bytes, an entry at 700 has its data
        // at 960, so it may promise at most 40.
        if (head.Size > packSize - dataStart) {
            error.Message = "the data run past the end of the pack (" + std::to_string(head.Size) +
                            " bytes promised, " + std::to_string(packSize - dataStart) + " left)";
            return error;
        }
        fs::path tmp;
        File out = CreateTemporary(folder, tmp);
        if (!out) {
            error.Fault = PackFault::Unwritable;
            error.Message = "cannot create the file" + Cause(errno);
            return error;
        }
        bool copied = true;
        // An entry of size 0 skips this loop and still becomes an empty file.
        for (std::int64_t left = head.Size; left > 0 && copied;) {
            const auto want = static_cast<std::size_t>(
                std::min<std::int64_t>(left, static_cast<std::int64_t>(BufferSize)));
            const std::size_t got = std::fread(chunk.get(), 1, want, pack.get());
            if (got != want) {
                error.Message = std::ferror(pack.get()) ? "cannot read the pack" + Cause(errno)
                                                        : "the data are cut short";
                copied = false;
            } else if (!WriteAll(out.get(), chunk.get(), got)) {
                error.Fault = PackFault::Unwritable;
                error.Message = "cannot write the file" + Cause(errno);
                copied = false;
            }
            left -= static_cast<std::int64_t>(got);
        }
        // Cleared so that closeError holds a reason from the close itself and not one left by an
        // earlier call.
        errno = 0;
        const bool closed = std::fclose(out.release()) == 0;
        const int closeError = errno;
        std::error_code ec;
        // A failed close counts as a failed write, because the system may report lost data only
        // then. An error from the copy came first and keeps its own message.
        if (!copied || !closed) {
            if (copied) {
                error.Fault = PackFault::Unwritable;
                error.Message = "cannot write the file" + Cause(closeError);
            }
            fs::remove(tmp, ec);
            return error;
        }
        // The file is closed by now, and the temporary lies in the same folder, so this is a
        // change of name and not a copy. An existing file of that name is replaced.
        fs::rename(tmp, folder / name, ec);
        if (ec) {
            // The cause first: removing the temporary file reuses the error code.
            error.Fault = PackFault::Unwritable;
            error.Message = "cannot put the file in place: " + ec.message();
            std::error_code ignored;
            fs::remove(tmp, ignored);
            return error;
        }
        // Follows the stream, which has just read exactly this far.
        position = dataStart + head.Size;
    }
    return {};
}

// "\" separates folders on every system here.
std::string WithSeparator(std::string folder) {
#if !defined(_WIN32)
    for (char& c : folder)
        if (c == '\\') c = '/';
#endif
    // The folder must not be empty, as back() needs a character; the callers return early on an
    // empty one.
    if (folder.back() != '\\' && folder.back() != '/') folder += '/';
    return folder;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// Dots are refused only as the whole name, so "a..b" passes. Bytes from 0x80 up pass too, which
// lets UTF-8 letters through.
bool PackEntryNameAllowed(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

Result<void, PackError> UnpackPack(const std::string& folder, const std::string& packName,
                                   std::string_view kinds) {
    if (folder.empty() || packName.empty()) return {};
    const std::string dir = WithSeparator(folder);
    return Unpack(fs::path(dir + packName), fs::path(dir), kinds);
}

Result<void, PackError> ExtractPack(const fs::path& pack, const fs::path& folder) {
    // Empty kinds let an entry of any permitted name through.
    return Unpack(pack, folder, {});
}

namespace {

// Tries the masks from left to right until one matches: "*.a|*.b" with "x.b" fails on "*.a", drops
// it with its bar and matches "*.b".
bool OfKind(std::string_view kinds, std::string_view name) {
    if (kinds.empty()) return true;
    while (true) {
        const std::size_t bar = kinds.find('|');
        if (MaskMatches(kinds.substr(0, bar), name)) return true;
        if (bar == std::string_view::npos) return false;
        kinds.remove_prefix(bar + 1);
    }
}

}  // namespace

// On a mismatch after a "*", that star takes one more character and the rest of the mask is tried
// again. With "*.vpk" and "a.b.vpk" the first dot matches but "v" meets "b", so the star grows
// until it covers "a.b".
bool MaskMatches(std::string_view mask, std::string_view name) {
    // Iterative match with back-tracking to the last "*".
    std::size_t m = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
            ++m;
            ++n;
        } else if (m < mask.size() && mask[m] == '*') {
            star = m++;
            mark = n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // The name is used up here, so the mask matches only if nothing but stars was left of it.
    return m == mask.size();
}

void DeleteByMask(const std::string& folder, const std::string& mask) {
    if (folder.empty() || mask.empty()) return;
    const fs::path dir(WithSeparator(folder));
    std::error_code ec;
    // Paths are gathered first and removed after the walk, since removing files during it could
    // change what the iterator still visits.
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;  // hidden
        std::error_code statError;
        // is_regular_file follows links, so a link to an ordinary file would pass it; the second
        // test keeps links out.
        if (!it->is_regular_file(statError) || it->is_symlink(statError)) continue;
        if (MaskMatches(mask, name)) doomed.push_back(it->path());
    }
    for (const fs::path& p : doomed) fs::remove(p, ec);
}

// Appends to entries without clearing it. Names are not checked against PackEntryNameAllowed, so a
// pack that Unpack refuses can still be listed.
Result<void, PackError> ListPack(const fs::path& packPath, std::vector<PackEntryInfo>& entries) {
    PackError error;
    error.Pack = packPath.string();
    File pack = OpenFile(packPath, "rb");
    if (!pack) {
        error.Message = std::string("cannot open the pack: ") + std::strerror(errno);
        return error;
    }
    const std::int64_t packSize = FileSize(pack.get());
    std::int64_t position = 0;
    while (position < packSize - 1) {
        error.Offset = position;
        error.Entry.clear();
        // Jumps over the previous entry's data straight to the next head.
        if (std::fseek(pack.get(), static_cast<long>(position), SEEK_SET) != 0) {
            error.Message = "cannot seek in the pack";
            return error;
        }
        EntryHead head;
        if (!ReadHead(pack.get(), head, error.Message)) return error;
        PackEntryInfo info;
        if (!NameFromPack(head.RawName, info.Name)) info.Name = Printable(head.RawName);
        error.Entry = info.Name;
        const std::int64_t dataStart = position + static_cast<std::int64_t>(PackEntryHead);
        if (head.Size > packSize - dataStart) {
            error.Message = "the data run past the end of the pack (" + std::to_string(head.Size) +
                            " bytes promised, " + std::to_string(packSize - dataStart) + " left)";
            return error;
        }
        info.Size = head.Size;
        info.Offset = position;
        entries.push_back(std::move(info));
        position = dataStart + head.Size;
    }
    return {};
}

Result<void, PackError> CreatePack(const fs::path& packPath, const std::vector<fs::path>& files) {
    // A tool stopped while it writes removes its temporary pack first.
    const TDeferStopSignals defer;
    PackError error;
    error.Pack = packPath.string();
    fs::path folder = packPath.parent_path();
    if (folder.empty()) folder = ".";
    fs::path tmp;
    File out = CreateTemporary(folder, tmp);
    if (!out) {
        error.Message = std::string("cannot create the pack: ") + std::strerror(errno);
        return error;
    }
    // Closes the temporary before removing it, as some systems do not delete an open file. The
    // message is built before the call, so errno is read before the close can change it.
    auto fail = [&](std::string message) {
        out.reset();
        std::error_code ec;
        fs::remove(tmp, ec);
        error.Message = std::move(message);
        return error;
    };
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        error.Entry = name;
        std::string raw;
        if (!PackEntryNameAllowed(name) || !NameToPack(name, raw))
            return fail("the name cannot be kept in a pack");
        // The length is measured in Windows-1250 bytes, because it must fit the single length byte
        // of the head.
        if (raw.size() > 255) return fail("the name is longer than 255 characters");
        File in = OpenFile(file, "rb");
        if (!in) return fail(std::string("cannot open the file: ") + std::strerror(errno));
        const std::int64_t size = FileSize(in.get());
        // 0x7FFFFFFF is the largest size that ReadHead does not take for negative.
        if (size < 0 || size > 0x7FFFFFFF) return fail("the file is larger than a pack holds");
        // Zeroed so that the unused rest of the name field is not stray memory.
        unsigned char head[PackEntryHead] = {};
        const auto u = static_cast<std::uint32_t>(size);
        head[0] = static_cast<unsigned char>(u);
        head[1] = static_cast<unsigned char>(u >> 8);
        head[2] = static_cast<unsigned char>(u >> 16);
        head[3] = static_cast<unsigned char>(u >> 24);
        head[4] = static_cast<unsigned char>(raw.size());
        std::memcpy(head + 5, raw.data(), raw.size());
        if (std::fwrite(head, 1, sizeof head, out.get()) != sizeof head)
            return fail("cannot write the pack" + Cause(errno));
        // CopyBytes may write through the descriptor, past stdio's buffer. Without this flush the
        // head could land after its own data.
        if (std::fflush(out.get()) != 0) return fail("cannot write the pack" + Cause(errno));
        std::string message;
        if (!CopyBytes(in.get(), 0, out.get(), size, message)) return fail(message);
        // The direct copy moved the descriptor without the stream knowing, so the stream is set to
        // the real end before the next head.
        if (std::fseek(out.get(), 0, SEEK_END) != 0)
            return fail("cannot write the pack" + Cause(errno));
    }
    error.Entry.clear();
    if (std::fflush(out.get()) != 0 || std::fclose(out.release()) != 0) {
        error.Message = "cannot write the pack" + Cause(errno);
        std::error_code ec;
        fs::remove(tmp, ec);
        return error;
    }
    std::error_code ec;
    fs::rename(tmp, packPath, ec);
    if (ec) {
        error.Message = "cannot put the pack in place: " + ec.message();
        std::error_code ignored;
        fs::remove(tmp, ignored);
        return error;
    }
    return {};
}

}  // namespace vorn
