#include "app/stop_signals.h"

#include <csignal>

#include "platform/engine/engine.h"

namespace tamrix {
namespace {

volatile std::sig_atomic_t g_received = 0;
volatile std::sig_atomic_t g_engineListens = 0;  // the engine has polled: its frames will see a stop
constexpr int kSignals[] = {SIGINT, SIGTERM};
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];
struct sigaction g_previousFileSize;

extern "C" void onStopSignal(int sig) {
  if (g_received != 0 || g_engineListens == 0) {
    // Asked twice (the first stop is stuck somewhere), or during start-up, where a wait no
    // frame ends (an open, a device) would keep the flag unread: do what the default would.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  g_received = sig;
}

}  // namespace

StopSignals::StopSignals() {
  g_received = 0;
  g_engineListens = 0;
  struct sigaction action = {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // a write or a wait it interrupts goes on
  // SDL installs its own handlers only where it finds the default, so these stay.
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &g_previous[i]);
  // A file grown past the size limit (ulimit -f) fails its write, which is logged, instead of
  // ending the program without a word.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &g_previousFileSize);
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
  sigaction(SIGXFSZ, &g_previousFileSize, nullptr);
}

void StopSignals::pollEvents(Engine& engine) {
  g_engineListens = 1;
  if (g_received != 0) engine.requestQuit();
}

int StopSignals::received() { return g_received; }

}  // namespace tamrix
