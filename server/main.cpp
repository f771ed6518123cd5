// tamrix-server: the shared leaderboard. Reads its options, opens the database and brings
// its schema up to date, loads the piece templates the replays are checked with, and
// serves until SIGTERM or SIGINT, which let the requests in flight finish.
#include <pthread.h>
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "rules/piece_set.h"
#include "server/http_api.h"
#include "server/leaderboard.h"
#include "server/sql.h"
#include "server/store.h"

namespace {

using namespace tamrix;
using namespace tamrix::server;

// The templates beside an installed server (bin/../share/...), else the game's.
std::string defaultTemplates() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "Tetrimos";
  const auto share = exe.parent_path().parent_path() / "share";
  for (const char* dir : {"tamrix-server/Tetrimos", "tamrix/Tetrimos"})
    if (std::filesystem::is_directory(share / dir, ec)) return (share / dir).string();
  return (share / "tamrix-server/Tetrimos").string();
}

bool splitListen(const std::string& text, std::string& host, int& port) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  try {
    std::size_t used = 0;
    port = std::stoi(text.substr(colon + 1), &used);
    return used == text.size() - colon - 1 && port >= 0 && port <= 65535;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"tamrix-server: the shared Tamrix leaderboard. Every score is checked by playing its replay again."};
  std::string listen = "127.0.0.1:8090";
  std::string database = "leaderboard.sqlite";
  std::string templates = defaultTemplates();
  int connections = 0;
  bool migrateOnly = false;
  HttpOptions http;
  // The last of a repeated option wins: a unit's own options stay overridable from its site file.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--listen", listen, "HOST:PORT to serve on (port 0: any free port)")->capture_default_str();
  app.add_option("--database", database, "an SQLite file (created on first start) or a postgresql://... URL")
      ->capture_default_str();
  app.add_option("--templates", templates, "the folder of piece templates replays are checked with")
      ->capture_default_str();
  app.add_option("--threads", http.threads, "requests served at once")
      ->capture_default_str()
      ->check(CLI::Range(1, 1024));
  app.add_option("--connections", connections, "database connections (default: 4 SQLite readers, or one per thread)")
      ->check(CLI::Range(1, 1024));
  app.add_option("--timeout", http.timeoutSeconds, "seconds a client may take to send or read")
      ->capture_default_str()
      ->check(CLI::Range(1, 3600));
  app.add_option("--rate-address", http.addressPerMinute, "requests a minute from one address (0: no limit)")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_option("--rate-token", http.tokenPerMinute, "writes a minute with one token (0: no limit)")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_option("--cors-origin", http.corsOrigins, "an origin whose pages may call the API (repeatable)")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_flag("--trust-proxy", http.trustProxy, "take the client's address from X-Real-IP (behind nginx only)");
  app.add_flag("--migrate", migrateOnly, "bring the database's schema up to date and exit");
  CLI11_PARSE(app, argc, argv);

  std::string host;
  int port = 0;
  if (!splitListen(listen, host, port)) {
    std::fprintf(stderr, "tamrix-server: --listen takes HOST:PORT, not \"%s\"\n", listen.c_str());
    return 2;
  }

  // SIGTERM and SIGINT go to one thread that stops the server; SIGPIPE to nobody.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  const bool postgres = database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
  std::string error;
  std::unique_ptr<Database> db = postgres ? openPostgres(database, connections > 0 ? connections : http.threads, error)
                                          : openSqlite(database, connections > 0 ? connections : 4, error);
  if (!db) {
    std::fprintf(stderr, "tamrix-server: %s\n", error.c_str());
    return 1;
  }
  Store store(std::move(db));
  try {
    store.migrate();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tamrix-server: cannot bring the schema up to date: %s\n", e.what());
    return 1;
  }
  if (migrateOnly) {
    std::fprintf(stderr, "tamrix-server: %s schema at version %d\n", store.kind(), store.schemaVersion());
    return 0;
  }

  auto pieces = std::make_shared<const PieceSet>(PieceSet::fromFolder(templates, error));
  if (pieces->empty()) {
    std::fprintf(stderr, "tamrix-server: cannot load the piece templates from %s: %s\n", templates.c_str(),
                 error.c_str());
    return 1;
  }

  Leaderboard board(store, pieces);
  HttpApi api(board, http);
  const int bound = api.bind(host, port, error);
  if (bound < 0) {
    std::fprintf(stderr, "tamrix-server: %s\n", error.c_str());
    return 1;
  }
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::fprintf(stderr, "tamrix-server: %s: finishing the requests in flight\n",
                 signal == SIGTERM ? "SIGTERM" : "SIGINT");
    api.stop();
  });
  std::fprintf(stderr, "tamrix-server: listening on %s:%d (%s, schema %d, templates %s)\n", host.c_str(), bound,
               store.kind(), store.schemaVersion(), pieces->hashText().c_str());
  api.run();
  // run() also returns if the listening socket fails: let the stopper thread go either way
  // (SIGTERM wakes its sigwait; it is the stop request, not a way to end the thread).
  pthread_kill(stopper.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  stopper.join();
  std::fprintf(stderr, "tamrix-server: stopped\n");
  return 0;
}
