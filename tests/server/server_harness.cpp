// The server's test harness. Sections: folders · PostgreSQL · processes · HTTP · games.
// Every wait has a time limit: a server or a database that hangs fails its test in
// seconds, saying what was waited for, instead of running into ctest's timeout.
#include "server_harness.h"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "rules/random_stream.h"

namespace tamrix::test {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a process may take to end after a signal, and a command of the harness to run.
constexpr auto kExitLimit = 30s;
// runServer uses this limit too, for a server that is expected to end by itself.
constexpr auto kCommandLimit = 120s;

}  // namespace

// --- folders ------------------------------------------------------------------------------

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tamrix-server-test-XXXXXX").string();
  // mkdtemp replaces the X's inside tmpl itself, so it needs a writable buffer, and tmpl holds the
  // real path afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing; a folder that can't be removed is
  // left behind.
  std::filesystem::remove_all(path_, ec);
}

// --- PostgreSQL ---------------------------------------------------------------------------

namespace {

// A command as the cluster's owner: postgres refuses to run as root.
std::string asOwner(const std::string& command) {
  // The result is only a prefix: redirections in the command are still opened by the calling
  // shell, as root.
  if (geteuid() != 0) return command;
  return "runuser -u postgres -- " + command;
}

// `timeout` ends a command that hangs (a cluster that does not come up, a createdb that
// waits on a stuck server).
void shell(const std::string& command) {
  const auto limit = std::chrono::duration_cast<std::chrono::seconds>(kCommandLimit).count();
  const int status = std::system(("timeout " + std::to_string(limit) + " " + command).c_str());
  // 124 is the exit code `timeout` gives when the time ran out, which tells a hang from an
  // ordinary failure.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 124)
    throw std::runtime_error("gave up after " + std::to_string(limit) + " s waiting for: " + command);
  if (status != 0) throw std::runtime_error("failed: " + command);
}

}  // namespace

PostgresCluster& PostgresCluster::shared() {
  // Built on the first call, so a run on SQLite starts no cluster. If the constructor throws, the
  // next call tries again.
  static PostgresCluster cluster;
  return cluster;
}

PostgresCluster::PostgresCluster() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tamrix-pg-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  // mkdtemp gives the folder to root with access for its owner alone; without this, initdb running
  // as postgres could not enter it.
  if (geteuid() == 0) shell("chown postgres: " + dir_);
  const std::string bin = TAMRIX_PG_BIN;
  // A watcher stops the cluster and removes its folder once this process is gone, however
  // it ends (a sanitizer's abort runs no destructor): it waits for the end of a pipe.
  const std::string cleanup = asOwner(bin + "/pg_ctl -D " + dir_ + "/data -m immediate stop") +
                              " >/dev/null 2>&1; rm -rf " + dir_;
  int fds[2];
  // O_CLOEXEC matters here: a postgres started below would otherwise inherit the write end and
  // keep the pipe open, and the watcher would wait forever.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  watcher_ = fork();
  if (watcher_ < 0) throw std::runtime_error("fork failed");
  if (watcher_ == 0) {
    // The watcher's own copy of the write end has to go as well, or its read would never see the
    // end of the pipe.
    close(fds[1]);
    setsid();  // not in the test's process group: a signal to it leaves the watcher to clean up
    char c;
    // Nothing is ever written to this pipe. read returns 0 once the last write end is closed; an
    // interrupted read returns -1 and goes round again.
    while (read(fds[0], &c, 1) != 0) {
    }
    execl("/bin/sh", "sh", "-c", cleanup.c_str(), static_cast<char*>(nullptr));
    // _exit skips the exit handlers and static destructors copied from the test process.
    _exit(127);
  }
  close(fds[0]);
  // Kept open for the life of the process. If a command below throws, the destructor does not run,
  // but the watcher still cleans up when the process ends.
  lifeline_ = fds[1];
  shell(
      asOwner(bin + "/initdb --no-sync --auth=trust -U postgres -D " + dir_ + "/data > " + dir_ + "/initdb.log 2>&1"));
  // Unix socket in the folder only, no TCP port: test clusters never meet.
  shell(asOwner(bin + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/server.log -w -t 60 -o \"-k " + dir_ +
                " -c listen_addresses='' -c max_connections=200\" start > /dev/null"));
}

PostgresCluster::~PostgresCluster() {
  // Closing the pipe starts the cleanup and waitpid waits for it to finish. In the other order
  // both processes would wait for each other.
  close(lifeline_);
  waitpid(watcher_, nullptr, 0);
}

std::string PostgresCluster::createDatabase() {
  // Names count up from tamrix1. Databases are not dropped one by one; they go with the cluster's
  // folder.
  const std::string name = "tamrix" + std::to_string(++databases_);
  shell(asOwner(std::string(TAMRIX_PG_BIN) + "/createdb -h " + dir_ + " -U postgres " + name));
  // The host parameter is a folder, which makes libpq connect through the Unix socket there.
  return "postgresql://postgres@/" + name + "?host=" + dir_;
}

std::string backend() {
  const char* b = std::getenv("TAMRIX_TEST_BACKEND");
  // Unset or any other value means SQLite.
  return b && std::string(b) == "postgresql" ? "postgresql" : "sqlite";
}

std::string freshDatabase(const TempDir& dir) {
  if (backend() == "postgresql") return PostgresCluster::shared().createDatabase();
  // The path is the same for each call with one TempDir, so a fresh file depends on a fresh
  // folder.
  return dir.path() + "/leaderboard.sqlite";
}

// --- processes ----------------------------------------------------------------------------

namespace {

// Starts the server with stdout and stderr joined in one pipe. The caller must close readFd and
// reap the returned pid.
pid_t spawn(const std::vector<std::string>& args, int& readFd) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Linux sends this signal when the thread that forked ends, so spawn must be called from a
    // thread that outlives the server.
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // no server outlives a test that died
    // The copies made by dup2 lose O_CLOEXEC and survive the exec, while both original descriptors
    // close.
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    std::vector<char*> argv;
    std::string bin = TAMRIX_SERVER_BIN;
    argv.push_back(bin.data());
    // execv takes pointers to writable strings; bin and copy own that memory and must stay alive
    // until the call.
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held a write end, reading would never reach the end of the output.
  close(fds[1]);
  readFd = fds[0];
  return pid;
}

// Follows the shell's convention: an end by SIGKILL (9) gives 137. An ended process never gives a
// negative value, which lets status_ below zero mean "not reaped yet".
int exitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

// Runs the server to its end with just the given arguments, without the defaults ServerProcess
// adds. Output is read before waitpid, so a full pipe can't block the server.
Exit runServer(const std::vector<std::string>& args) {
  int fd = -1;
  const pid_t pid = spawn(args, fd);
  Exit out;
  const auto deadline = Clock::now() + kCommandLimit;
  bool late = false;
  char buf[4096];
  for (;;) {
    // Worked out anew on each pass, so a server that keeps printing doesn't extend its time.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    const int ready = left > 0 ? poll(&p, 1, static_cast<int>(left)) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      late = true;
      break;
    }
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.output.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  if (late) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // A killed run reports -1 rather than 137, so it can't be mistaken for a server that died by
  // itself.
  out.code = late ? -1 : exitCode(status);
  if (late)
    out.output += "\n(tamrix-server had not ended " +
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kCommandLimit).count()) +
                  " s after it was started: killed)";
  return out;
}

ServerProcess::ServerProcess(std::vector<std::string> args) {
  // Port 0 lets the kernel pick a free port, so servers running side by side don't collide. The
  // caller's options follow these.
  args.insert(args.begin(),
              {"--listen", "127.0.0.1:0", "--templates", std::string(TAMRIX_SOURCE_ASSETS) + "/Tetrimos"});
  int fd = -1;
  pid_ = spawn(args, fd);
  // The thread empties the pipe for as long as the server runs; otherwise a full pipe would block
  // the server's next write.
  reader_ = std::thread([this, fd] { readOutput(fd); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    {
      // The lock is held for the scan alone and released before the sleep, so the reader can add
      // lines.
      std::lock_guard lock(mutex_);
      for (const auto& line : lines_)
        if (const auto at = line.find("listening on 127.0.0.1:"); at != std::string::npos) {
          port_ = std::atoi(line.c_str() + at + 23);
          return;
        }
      // The output has ended, so no port line can come any more. Tested after the scan, so a line
      // that came just before the end still counts.
      if (closed_) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::string all;
  for (const auto& l : log()) all += l + "\n";
  // A constructor that throws gets no destructor call, so the process must be reaped and the
  // reader joined here; destroying a joinable thread would end the test program.
  stop(SIGKILL);
  throw std::runtime_error("the server did not start:\n" + all);
}

ServerProcess::~ServerProcess() {
  // Already reaped: the pid may belong to another process by now and must not be signalled.
  if (status_ >= 0) return;
  // No throw here: SIGKILL ends it, whatever it was doing.
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  status_ = exitCode(status);
  if (reader_.joinable()) reader_.join();
}

// Runs on reader_. pending carries an unfinished line over to the next read: "abc\nde" followed by
// "f\n" gives "abc" and "def". Only lines_ and closed_ are shared and need the lock.
void ServerProcess::readOutput(int fd) {
  std::string pending;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) {
    pending.append(buf, static_cast<std::size_t>(n));
    std::size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
      std::lock_guard lock(mutex_);
      lines_.push_back(pending.substr(0, nl));
      pending.erase(0, nl + 1);
    }
  }
  close(fd);
  std::lock_guard lock(mutex_);
  // Keeps last words that had no newline, such as those of a crash.
  if (!pending.empty()) lines_.push_back(pending);
  closed_ = true;
}

int ServerProcess::stop(int sig) {
  signal(sig);
  return wait("signal " + std::to_string(sig) + " (" + strsignal(sig) + ")");
}

void ServerProcess::signal(int sig) {
  if (status_ < 0) kill(pid_, sig);
}

// Polls with WNOHANG because waitpid has no time limit of its own. The first call to see the end
// stores the code, and later calls return it.
int ServerProcess::wait(const std::string& after) {
  if (status_ >= 0) return status_;
  int status = 0;
  const auto deadline = Clock::now() + kExitLimit;
  pid_t done = 0;
  while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
  if (done == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    status_ = exitCode(status);
    // Joined before log() is called, so the tail holds everything the server printed.
    if (reader_.joinable()) reader_.join();
    std::string tail;
    const auto lines = log();
    // Starts 20 lines from the end: at index 30 of 50 lines, at 0 when there are 20 or fewer.
    for (std::size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
    throw std::runtime_error("tamrix-server (pid " + std::to_string(pid_) + ") had not exited " +
                             std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kExitLimit).count()) +
                             " s after " + after + ": killed. Its last lines:\n" + tail);
  }
  status_ = exitCode(status);
  if (reader_.joinable()) reader_.join();
  return status_;
}

std::vector<std::string> ServerProcess::log() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// --- HTTP ---------------------------------------------------------------------------------

std::string Response::header(const std::string& name) const {
  // HTTP header names ignore case, so both sides are lowered. The first match wins, and a missing
  // header looks the same as an empty one.
  const auto lower = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  for (const auto& [k, v] : headers)
    if (lower(k) == lower(name)) return v;
  return {};
}

struct Client::Impl {
  httplib::Client http;
  explicit Impl(int port) : http("127.0.0.1", port) {
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    // cpp-httplib waits 300 s for a connection by default.
    http.set_connection_timeout(10, 0);
    http.set_read_timeout(30, 0);
    http.set_write_timeout(10, 0);
  }
};

Client::Client(int port) : impl_(std::make_unique<Impl>(port)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Client::~Client() = default;

namespace {
Response convert(const httplib::Result& r) {
  Response out;
  if (!r) {
    // A failed request doesn't throw; the status keeps its default and the error takes the place
    // of the body.
    out.body = "no answer: " + httplib::to_string(r.error());  // tests print the body
    return out;
  }
  out.status = r->status;
  out.body = r->body;
  for (const auto& [k, v] : r->headers) out.headers.emplace_back(k, v);
  return out;
}
// An empty token or origin leaves its header out altogether instead of sending it empty.
httplib::Headers headersFor(const std::string& token, const std::string& origin) {
  httplib::Headers h;
  if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
  if (!origin.empty()) h.emplace("Origin", origin);
  return h;
}
}  // namespace

Response Client::get(const std::string& path, const std::string& token, const std::string& origin) {
  return convert(impl_->http.Get(path, headersFor(token, origin)));
}

Response Client::post(const std::string& path, const std::string& body, const std::string& token) {
  return convert(impl_->http.Post(path, headersFor(token, {}), body, "application/json"));
}

Response Client::patch(const std::string& path, const std::string& body, const std::string& token) {
  return convert(impl_->http.Patch(path, headersFor(token, {}), body, "application/json"));
}

Response Client::options(const std::string& path, const std::string& origin) {
  auto h = headersFor({}, origin);
  // A CORS preflight names the method it asks about; here that is POST for each path.
  h.emplace("Access-Control-Request-Method", "POST");
  return convert(impl_->http.Options(path, h));
}

// --- games --------------------------------------------------------------------------------

std::shared_ptr<const PieceSet> sourcePieces() {
  // The templates are read once and shared by all games. A failed load throws and leaves the
  // static unset, so the next call reads them again.
  static const auto set = [] {
    std::string error;
    auto s = std::make_shared<const PieceSet>(
        PieceSet::fromFolder(std::string(TAMRIX_SOURCE_ASSETS) + "/Tetrimos", error));
    if (s->empty()) throw std::runtime_error("no templates: " + error);
    return s;
  }();
  return set;
}

// The same arguments give the same game: seed drives the game itself and picks drives the choice
// of moves, so one can vary without the other. Ends when the game is over or after maxMoves.
RulesGame playedGame(std::uint64_t seed, std::uint64_t picks, int maxMoves) {
  RulesGame g(sourcePieces(), seed);
  RandomStream pick(picks);
  while (!g.over() && static_cast<int>(g.moves().size()) < maxMoves) {
    // Listed in order of slot, row and column. A pick is an index into this list, so another loop
    // order would turn the same picks into another game.
    std::vector<Move> legal;
    for (int s = 0; s < RulesGame::kSlots; ++s)
      for (int r = 0; r < RulesGame::kRows; ++r)
        for (int c = 0; c < RulesGame::kColumns; ++c)
          if (g.check(s, r, c) == MoveError::none) legal.push_back({s, r, c});
    // Relies on two things: a game that isn't over has a legal move, and range() leaves out its
    // upper bound. With 5 moves it asks for range(0, 5), where 5 would be past the end.
    g.place(legal[static_cast<std::size_t>(pick.range(0, static_cast<int>(legal.size())))]);
  }
  return g;
}

std::string replayText(const RulesGame& game, const GameMode& mode) { return Replay::of(game, mode).encode(); }

std::string finishBody(const std::string& replay) { return nlohmann::json{{"replay", replay}}.dump(); }

}  // namespace tamrix::test
