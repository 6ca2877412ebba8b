/*
 * Reads files in one go and turns their bytes into UTF-8 lines; on the way back it encodes lines
 * and replaces the target by way of a temporary file. Both line readers fetch the bytes first,
 * decode them, and only then split and trim, so the splitting code meets one encoding. Writing
 * runs the other way: lines are joined into Windows-1250 bytes and handed to the atomic writer.
 * The counter behind the temporary names is shared by the threads of the process; no other state
 * outlives a call.
 */
#include "platform/text_files.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/stale_temporaries.h"
#include "platform/text_encoding.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vorn {

namespace fs = std::filesystem;

// An empty file gives an empty string; nullopt is kept for a path that is missing, not a regular
// file or unreadable.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::error_code error;
    // Only regular files are opened: a pipe or a device could block or have side effects.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
#if defined(__unix__) || defined(__APPLE__)
    // Plain reads: a stream's set-up costs more than reading a room's few hundred bytes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[8192];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt a read before any byte arrives; that is no failure of the file,
        // so the read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
#else
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return bytes;
#endif
}

namespace {

Error Failed(std::string what, std::string cause = {}) {
    return Error(std::move(what), std::move(cause));
}

// A name beside the target that no other writer in this process or another one picks.
fs::path TemporaryBeside(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + ".tmp";
#if defined(__unix__) || defined(__APPLE__)
    name += std::to_string(getpid());
#endif
    // The count keeps two threads writing the same target apart: for "save.txt" in process 4321
    // they get ".save.txt.tmp4321-0" and ".save.txt.tmp4321-1". The sweep for stale temporaries
    // goes by this pattern, so the two must change together.
    name += "-" + std::to_string(counter.fetch_add(1));
    // The name stays in the target's folder because a rename replaces a file in one step only
    // within one file system.
    return path.parent_path() / name;
}

#if defined(__unix__) || defined(__APPLE__)

// The name is predictable, so the file is only ever created, never opened: whatever already
// stands there (a planted link, a leftover) is passed over for the next name.
int CreateTemporary(const fs::path& path, fs::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryBeside(path);
        const int fd =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try. Any other error, such as a missing
        // folder, would meet the next name too, so it goes back with errno intact.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        // A write may take only part of the bytes: of 10000 with 4096 taken, 5904 are left for the
        // next pass.
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

#endif

}  // namespace

Result<void> WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    if (path.filename().empty()) return Failed(path.string() + ": not a file name");
    std::error_code removeError;
    // Stopped while it writes, a process first finishes or removes its temporary file.
    const TDeferStopSignals defer;
#if defined(__unix__) || defined(__APPLE__)
    fs::path temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0) return Failed(temporary.string(), std::strerror(errno));
    // The bytes must reach the disk before the rename, or a power cut could leave the target's
    // name on an incomplete file.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    // The close comes first in the condition so that the descriptor is released after a failed
    // write as well.
    ok = ::close(fd) == 0 && ok;
#else
    const fs::path temporary = TemporaryBeside(path);
    std::FILE* file = std::fopen(temporary.string().c_str(), "wb");
    if (!file) return Failed(temporary.string(), std::strerror(errno));
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    const int savedErrno = errno;
    ok = std::fclose(file) == 0 && ok;
#endif
    if (!ok) {
        fs::remove(temporary, removeError);
        return Failed(path.string() + ": writing failed", std::strerror(savedErrno));
    }
    std::error_code renameError;
    fs::rename(temporary, path, renameError);
    if (renameError) {
        fs::remove(temporary, removeError);
        return Failed(path.string(), renameError.message());
    }
    return Ok();
}

// "a\r\n\nb" gives "a", "" and "b": the CR LF pair counts as one end, the second LF closes an
// empty line, and the unended rest is added after the loop. Empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\r' || text[pos] == '\n') {
            lines.emplace_back(text.substr(start, pos - start));
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
            start = ++pos;
        } else {
            ++pos;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

namespace {

std::vector<std::string> FinishLines(const std::string& utf8, LineTrim trim) {
    std::vector<std::string> lines = SplitLines(utf8);
    if (trim == LineTrim::Trim) {
        // Trimming by bytes cannot cut into a letter, since every byte of a multi-byte UTF-8
        // character is 0x80 or above.
        for (std::string& line : lines) line = std::string(TrimText(line));
    }
    return lines;
}

}  // namespace

std::optional<std::vector<std::string>> ReadAnsiLines(const fs::path& path, LineTrim trim) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return FinishLines(Cp1250ToUtf8(*bytes), trim);
}

std::optional<std::vector<std::string>> ReadPlayerLines(const fs::path& path, LineTrim trim) {
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    std::string_view view = *bytes;
    if (IsValidUtf8(view)) {
        if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
        return FinishLines(std::string(view), trim);
    }
    return FinishLines(Cp1250ToUtf8(view), trim);
}

std::string JoinAnsiLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += Utf8ToCp1250(line);
        out += "\r\n";
    }
    return out;
}

Result<void> WriteAnsiLines(const fs::path& path, const std::vector<std::string>& lines) {
    return WriteFileAtomic(path, JoinAnsiLines(lines));
}

}  // namespace vorn
