// Little-endian fields out of a byte string, with the position kept for error messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// Reads from a view it does not own, so the bytes must outlive the reader. Each read checks Left()
// first, which keeps pos_ within the size and the unsigned subtraction in Left() from wrapping.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Position() const { return pos_; }
    std::size_t Left() const { return bytes_.size() - pos_; }

    // Each returns false, reading nothing, when too few bytes are left.
    bool U8(std::uint8_t& v) {
        if (Left() < 1) return false;
        v = static_cast<std::uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool I8(std::int8_t& v) {
        std::uint8_t u;
        if (!U8(u)) return false;
        // Restores the sign: byte 0xFE is read as 254 and becomes -2.
        v = static_cast<std::int8_t>(u);
        return true;
    }
    bool I16(std::int16_t& v) {
        if (Left() < 2) return false;
        // The first byte is the low one: 0x34 0x12 gives 0x1234, and 0xFF 0xFF gives -1.
        v = static_cast<std::int16_t>(Byte(0) | Byte(1) << 8);
        pos_ += 2;
        return true;
    }
    bool I32(std::int32_t& v) {
        if (Left() < 4) return false;
        v = static_cast<std::int32_t>(Byte(0) | Byte(1) << 8 | Byte(2) << 16 | Byte(3) << 24);
        pos_ += 4;
        return true;
    }
    // Hands out a view into the source, not a copy, so it is valid only as long as the source is.
    bool Bytes(std::size_t count, std::string_view& out) {
        if (Left() < count) return false;
        out = bytes_.substr(pos_, count);
        pos_ += count;
        return true;
    }

  private:
    // Goes through an unsigned byte because char may be signed; 0xFF would otherwise widen to
    // 0xFFFFFFFF and spoil the bytes it is combined with.
    std::uint32_t Byte(std::size_t i) const { return static_cast<std::uint8_t>(bytes_[pos_ + i]); }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Writes the same layouts that ByteReader reads, appending to a string of its own.
class ByteWriter {
  public:
    void U8(std::uint8_t v) { out_ += static_cast<char>(v); }
    void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
    void I16(std::int16_t v) {
        const auto u = static_cast<std::uint16_t>(v);
        U8(static_cast<std::uint8_t>(u));
        U8(static_cast<std::uint8_t>(u >> 8));
    }
    void I32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        // Lowest byte first: 0x12345678 goes out as 78 56 34 12.
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Bytes(std::string_view b) { out_ += b; }
    std::string& Result() { return out_; }

  private:
    std::string out_;
};

}  // namespace vorn
