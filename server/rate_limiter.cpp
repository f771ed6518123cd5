/*
 * Lets a request through if its key still has a token, with one mutex over all the buckets. Refill
 * is worked out from the time since the key's last call, so no timer runs. A large map is pruned
 * inside allow(), under the lock it already holds.
 */
#include "server/rate_limiter.h"

#include <algorithm>

namespace tamrix::server {

namespace {
constexpr std::size_t kPruneAt = 100000;  // keys kept before the full buckets are let go
}

bool RateLimiter::allow(const std::string& key) {
  if (perMinute_ <= 0) return true;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kPruneAt) prune(now);
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{static_cast<double>(perMinute_), now});
  Bucket& b = it->second;
  if (!fresh) {
    const double elapsed = std::chrono::duration<double>(now - b.at).count();
    // At 120 a minute, 2 idle seconds add 4 tokens, up to a full 120.
    b.tokens = std::min<double>(perMinute_, b.tokens + elapsed * perMinute_ / 60.0);
    b.at = now;
  }
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

// A refilled bucket equals a new one, so dropping it changes no later answer.
void RateLimiter::prune(std::chrono::steady_clock::time_point now) {
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    const double elapsed = std::chrono::duration<double>(now - it->second.at).count();
    if (it->second.tokens + elapsed * perMinute_ / 60.0 >= perMinute_)
      it = buckets_.erase(it);
    else
      ++it;
  }
}

}  // namespace tamrix::server
