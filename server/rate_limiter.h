#pragma once
// RateLimiter: a token bucket per key (an address, a token's hash) that holds `perMinute`
// requests and refills at that rate. Per process: several servers behind a balancer each
// keep their own, so the balancer's own limits are the ones that hold across them.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tamrix::server {

class RateLimiter {
 public:
  explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}
  // Whether one more request of `key` may go now; 0 per minute lets everything go.
  bool allow(const std::string& key);
  // Seconds until the key may go again (for Retry-After).
  int retryAfterSeconds() const { return perMinute_ > 0 ? std::max(1, 60 / perMinute_) : 0; }

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point at;
  };
  void prune(std::chrono::steady_clock::time_point now);

  int perMinute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace tamrix::server
