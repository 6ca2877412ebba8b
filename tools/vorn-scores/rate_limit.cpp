/*
 * Decides whether an address may submit now, by topping up its token bucket for the time passed
 * and then taking one token. Buckets are refilled only when looked at, so no timer is needed, and
 * one mutex guards them all.
 */
#include "tools/vorn-scores/rate_limit.h"

#include <algorithm>

namespace vorn {

namespace {
// Past this many addresses the full buckets (nobody who sent anything lately) are forgotten.
constexpr std::size_t MaxRemembered = 100000;
}  // namespace

bool TRateLimit::Take(const std::string& address, Clock::time_point now) {
    if (perMinute_ <= 0) return true;
    const double capacity = perMinute_;
    // With 6 per minute, 10 seconds add one token; the cap stops a long silence from saving up
    // more than 6.
    const auto refill = [&](Bucket& bucket) {
        const double minutes = std::chrono::duration<double>(now - bucket.Seen).count() / 60.0;
        bucket.Tokens = std::min(capacity, bucket.Tokens + minutes * capacity);
        bucket.Seen = now;
    };
    std::lock_guard lock(mutex_);
    if (buckets_.size() > MaxRemembered) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            refill(it->second);
            // Forgetting a full bucket changes nothing, because a returning address starts with a
            // full one.
            it = it->second.Tokens >= capacity ? buckets_.erase(it) : std::next(it);
        }
    }
    auto [it, fresh] = buckets_.try_emplace(address, Bucket{capacity, now});
    if (!fresh) refill(it->second);
    if (it->second.Tokens < 1) return false;
    it->second.Tokens -= 1;
    return true;
}

}  // namespace vorn
