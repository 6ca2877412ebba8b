// A per-address limit of submissions: a bucket of `perMinute` tokens for each address, refilled
// evenly over a minute. A submission that finds its bucket empty is refused.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vorn {

class TRateLimit {
  public:
    using Clock = std::chrono::steady_clock;

    // perMinute 0: no limit.
    explicit TRateLimit(std::int32_t perMinute) : perMinute_(perMinute) {}

    // Takes a token for the address; false when it has none left.
    bool Take(const std::string& address, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double Tokens = 0;
        Clock::time_point Seen;
    };
    std::int32_t perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace vorn
