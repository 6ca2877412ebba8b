/*
 * Works out how long a MIDI file plays by reading the events of its tracks and adding up the
 * stretches between tempo changes. MidiSeconds checks the header and gives each track to ReadTrack
 * with a TReader bounded to that chunk. The tracks share one tempo list and one last tick, and
 * ticks become seconds only after the last track is read, because a change in one track also
 * counts for those read before it.
 */
#include "midi_seconds.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace vorn {

namespace {

// Reads forward through the bytes from at up to end and answers false instead of passing the end.
// It holds a reference, so the vector must outlive it.
class TReader {
  public:
    TReader(const std::vector<unsigned char>& bytes, std::size_t at, std::size_t end)
        : bytes_(bytes), at_(at), end_(end) {}
    bool AtEnd() const { return at_ >= end_; }
    bool Byte(std::uint32_t& value) {
        if (at_ >= end_) return false;
        value = bytes_[at_++];
        return true;
    }
    bool Quantity(std::uint32_t& value) {
        value = 0;
        for (int k = 0; k < 4; ++k) {
            std::uint32_t byte = 0;
            if (!Byte(byte)) return false;
            // Each byte carries seven bits, and a set high bit says that another follows: 0x81
            // 0x48 gives 1 * 128 + 72 = 200.
            value = (value << 7) | (byte & 0x7F);
            if (byte < 0x80) return true;
        }
        return false;  // a variable-length quantity has at most four bytes
    }
    bool Skip(std::uint32_t count) {
        // Comparing with the bytes left avoids a sum that could overflow on a huge count; at_
        // never passes end_, so the difference cannot wrap.
        if (count > end_ - at_) return false;
        at_ += count;
        return true;
    }
    std::size_t At() const { return at_; }

  private:
    const std::vector<unsigned char>& bytes_;
    std::size_t at_;
    std::size_t end_;
};

// Does no bounds check, so callers must know the bytes are there. The three bytes 07 A1 20 give
// 500000.
std::uint32_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int k = 0; k < count; ++k) value = (value << 8) | bytes[at + static_cast<std::size_t>(k)];
    return value;
}

struct TTempo {
    std::uint64_t Tick;
    std::uint32_t MicrosPerQuarter;
};

// Reads one track's events: its tempo changes and the tick of its last event.
bool ReadTrack(TReader reader, const std::vector<unsigned char>& bytes, std::vector<TTempo>& tempos,
               std::uint64_t& lastTick) {
    std::uint64_t tick = 0;
    std::uint32_t status = 0;
    while (!reader.AtEnd()) {
        std::uint32_t delta = 0;
        std::uint32_t first = 0;
        if (!reader.Quantity(delta) || !reader.Byte(first)) return false;
        tick += delta;
        if (first == 0xFF) {
            std::uint32_t type = 0;
            std::uint32_t length = 0;
            if (!reader.Byte(type) || !reader.Quantity(length)) return false;
            // The tempo is read without moving the reader, so the Skip below passes over this
            // event's data like that of other meta events.
            if (type == 0x51 && length == 3 && reader.At() + 3 <= bytes.size())
                tempos.push_back({tick, BigEndian(bytes, reader.At(), 3)});
            if (!reader.Skip(length)) return false;
        } else if (first == 0xF0 || first == 0xF7) {
            std::uint32_t length = 0;
            if (!reader.Quantity(length) || !reader.Skip(length)) return false;
        } else {
            std::uint32_t data = 0;
            // A byte with its high bit set is a new status, and its first data byte is read next.
            // Otherwise the old status still holds and this byte was already the first data byte.
            if (first & 0x80) {
                status = first;
                if (!reader.Byte(data)) return false;
            } else if (status == 0) {
                return false;  // running status without a status
            }
            const std::uint32_t kind = status & 0xF0;
            // Kinds 0xC0 and 0xD0 have one data byte, which is consumed by now; the other kinds
            // have a second one to pass.
            if (kind != 0xC0 && kind != 0xD0 && !reader.Skip(1)) return false;
        }
        lastTick = std::max(lastTick, tick);
    }
    return true;
}

}  // namespace

std::optional<double> MidiSeconds(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 14 ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) != "MThd")
        return std::nullopt;
    const std::uint32_t tracks = BigEndian(bytes, 10, 2);
    const std::uint32_t division = BigEndian(bytes, 12, 2);
    if (division == 0 || (division & 0x8000) != 0) return std::nullopt;  // no SMPTE time here
    std::vector<TTempo> tempos;
    std::uint64_t lastTick = 0;
    // The first track is found from the header's own length, so a header longer than six bytes is
    // stepped over.
    std::size_t at = 8 + BigEndian(bytes, 4, 4);
    for (std::uint32_t k = 0; k < tracks; ++k) {
        if (at + 8 > bytes.size() ||
            std::string_view(reinterpret_cast<const char*>(&bytes[at]), 4) != "MTrk")
            return std::nullopt;
        const std::size_t end = at + 8 + BigEndian(bytes, at + 4, 4);
        if (end > bytes.size()) return std::nullopt;
        if (!ReadTrack(TReader(bytes, at + 8, end), bytes, tempos, lastTick)) return std::nullopt;
        at = end;
    }
    // Changes at the same tick keep the order they were read in, so the last one read takes effect
    // and the earlier ones last zero ticks.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TTempo& a, const TTempo& b) { return a.Tick < b.Tick; });
    double seconds = 0;
    std::uint64_t from = 0;
    double micros = 500000;
    for (const TTempo& tempo : tempos) {
        if (tempo.Tick > lastTick) break;
        // With a division of 96, 192 ticks at 500000 microseconds a quarter add 192 * 500000 / 96
        // / 1e6 = 1 second.
        seconds += static_cast<double>(tempo.Tick - from) * micros / division / 1e6;
        from = tempo.Tick;
        micros = tempo.MicrosPerQuarter;
    }
    // The stretch from the last tempo change to the last event, or the whole piece when there was
    // no change.
    seconds += static_cast<double>(lastTick - from) * micros / division / 1e6;
    return seconds;
}

}  // namespace vorn
