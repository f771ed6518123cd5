#pragma once
// The calling thread's CPU time as a std::chrono clock: frame figures on a machine shared
// with other work count this thread's own work, not the time other processes held the core.
#include <chrono>
#include <ctime>

namespace tamrix::bench {

struct ThreadCpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadCpuClock>;
  static constexpr bool is_steady = true;
  static time_point now() noexcept {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(static_cast<rep>(ts.tv_sec) * 1000000000 + ts.tv_nsec));
  }
};

}  // namespace tamrix::bench
