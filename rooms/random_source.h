// The random source of the room routines and the rules. Everything random in a room (start
// frames of animated objects, the neighbour order of the path search) goes through it, so a
// replay is the same on every run when the source is seeded the same.
#pragma once

#include <cstdint>

namespace vorn {

class IRandom {
  public:
    virtual ~IRandom() = default;
    // A number in 0..range-1; 0 when range <= 1.
    virtual std::int32_t Random(std::int32_t range) = 0;
};

// A small seeded generator (xorshift64*), the same sequence on every machine.
class SeededRandom final : public IRandom {
  public:
    explicit SeededRandom(std::uint64_t seed = 1) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    std::int32_t Random(std::int32_t range) override {
        if (range <= 1) return 0;
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
        return static_cast<std::int32_t>((r >> 32) % static_cast<std::uint64_t>(range));
    }

  private:
    std::uint64_t state_;
};

}  // namespace vorn
