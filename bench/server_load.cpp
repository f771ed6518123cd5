// Load for tamrix-server, as scripts/bench-server drives it. Commands:
//   fill   --database D --players N    N players on the classic board, straight into the database
//   finish --port P --clients K --runs R [--moves M]
//          K clients start R runs, play each to at least M moves with a bot (not timed), then
//          send the finishes as fast as the server takes them (timed): finishes a second
//   query  --port P --clients K --requests R --players N
//          top 100 and around a random one of the N filled players, half each: p50 and p99
//   play   --games G --moves M   the bot alone: how many of its games reach M moves
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "rules/random_stream.h"
#include "rules/replay.h"
#include "server/sql.h"

namespace {

using namespace tamrix;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Takes the list by value because it sorts it. The pick is the element at p times the size,
// rounded down: of 200 latencies, p 0.99 reads index 198. The min keeps p = 1 inside the list, and
// an empty list gives 0, so a run with no answers still prints.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// One kept-alive connection, each request sent at once (no Nagle delay on its body).
std::unique_ptr<httplib::Client> connect(int port) {
  auto http = std::make_unique<httplib::Client>("127.0.0.1", port);
  http->set_keep_alive(true);
  http->set_tcp_nodelay(true);
  return http;
}

// --- fill ---------------------------------------------------------------------------------

int fill(const std::string& database, int players) {
  std::string error;
  const bool pg = database.rfind("postgres", 0) == 0;
  auto db = pg ? server::openPostgres(database, 1, error) : server::openSqlite(database, 1, error);
  if (!db) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
  const std::string n = std::to_string(players);
  // Scores spread like a real board's: many low, few high, many ties.
  const std::string series =
      "WITH RECURSIVE g(n) AS (SELECT CAST(1 AS BIGINT) UNION ALL SELECT n + 1 FROM g WHERE n < " + n + ") ";
  // For n = 1 this is 919 * 729 / 250 = 2679 in integer division. Only n modulo 1000 matters, so
  // player 1001 ties with player 1, and scores run from 0 to at most 3992. The products pass 32
  // bits for large n, which is why the series starts from a BIGINT.
  const std::string score = "((n * 7919) % 1000) * ((n * 104729) % 1000) / 250";
  // The order matters: entries are read back from the runs, and the counts are grouped from the
  // entries. Player n owns run n, so one id serves as player, run and time of the score. The query
  // command relies on these ids being 1 to N when it picks a random player.
  db->write([&](server::SqlConnection& c) {
    c.execute(
        series +
        "INSERT INTO players (id, token_hash, name, created_ms, seen_ms) SELECT n, 'fill' || n, 'Player ' || n, 0, 0 FROM g");
    c.execute(
        series +
        "INSERT INTO runs (id, player_id, mode, day, seed, started_ms, finished_ms, replay_hash, replay, score, lines, moves, answer)"
        " SELECT n, n, 'classic', '', 0, 0, n, '', '', " +
        score + ", 0, 0, '' FROM g");
    c.execute(
        "INSERT INTO board_entries (board, player_id, score, achieved_ms, run_id) SELECT 'classic', id, score, id, id FROM runs WHERE id <= " +
        n);
    c.execute(
        "INSERT INTO board_counts (board, score, players) SELECT board, score, COUNT(*) FROM board_entries WHERE board = 'classic' GROUP BY board, score");
  });
  // Refreshes the PostgreSQL planner's statistics after the bulk insert, so that queries aren't
  // planned on figures from before it.
  if (pg) db->write([](server::SqlConnection& c) { c.execute("ANALYZE"); });
  std::printf("filled %d players\n", players);
  return 0;
}

// --- the bot ------------------------------------------------------------------------------

// Cells that are hard to fill: empty with three or four sides closed (by a filled cell or the edge).
int pockets(const BoardModel& b) {
  // The edge counts as closed, so an empty corner cell starts with two closed sides and a single
  // filled neighbour makes it a pocket.
  int out = 0;
  for (int r = 0; r < b.rows(); ++r)
    for (int c = 0; c < b.columns(); ++c) {
      if (b.filled(b.index(r, c))) continue;
      int closed = 0;
      const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
      for (int k = 0; k < 4; ++k) {
        const int rr = r + dr[k], cc = c + dc[k];
        // The bounds tests must come before the lookup: the || stops at the first true one, so
        // index() is not called with a row or column off the board.
        closed += rr < 0 || cc < 0 || rr >= b.rows() || cc >= b.columns() || b.filled(b.index(rr, cc));
      }
      out += closed >= 3;
    }
  return out;
}

int filledCells(const BoardModel& b) {
  int n = 0;
  for (std::size_t i = 0; i < b.cellCount(); ++i) n += b.filled(i);
  return n;
}

// Whether `shape` fits anywhere on the board.
bool fitsSomewhere(const BoardModel& b, const Shape& shape) { return b.firstFit(shape) != BoardModel::npos; }

// Plays well up to `moves` moves, then badly until the game is over. Well: clear lines, keep
// the board empty and without pockets, and keep room for the big pieces.
RulesGame botGame(std::shared_ptr<const PieceSet> set, std::uint64_t seed, int moves) {
  // These point into the piece set, which the shared pointer parameter keeps alive until the
  // function returns. Names the set doesn't have are skipped, so they simply don't weigh on the
  // choice.
  std::vector<const Shape*> big;
  for (const char* name : {"Square9", "Bar5H", "Bar5V", "Rect6H", "Rect6V"})
    if (const int i = set->indexOf(name); i >= 0) big.push_back(&(*set)[static_cast<std::size_t>(i)].shape);
  RulesGame g(set, seed);
  RandomStream noise(seed);
  while (!g.over()) {
    // Counted from the moves already placed, so the switch comes once the game holds `moves` of
    // them.
    const bool ending = static_cast<int>(g.moves().size()) >= moves;
    Move best{};
    // Below any value a move can get, even one that ends the game, so the first legal move always
    // replaces the empty `best`.
    double bestValue = -1e18;
    for (int s = 0; s < RulesGame::kSlots; ++s)
      for (int r = 0; r < RulesGame::kRows; ++r)
        for (int c = 0; c < RulesGame::kColumns; ++c) {
          if (g.check(s, r, c) != MoveError::none) continue;
          // The move is tried on a copy, since place() changes the game and g must stay as it is
          // for the next candidate.
          RulesGame after = g;
          const PlaceOutcome o = after.place(s, r, c);
          const BoardModel& b = after.board();
          // Judged on the board after the move: one cleared line, 30 cells left filled and 2
          // pockets give 30 - 30 - 10 = -10.
          double v = 30.0 * static_cast<double>(o.cleared.count()) - filledCells(b) - 5.0 * pockets(b);
          // Each big piece that no longer fits anywhere costs 25, nearly as much as a cleared line
          // earns.
          for (const Shape* shape : big) v -= fitsSomewhere(b, *shape) ? 0 : 25;
          if (o.gameOver) v -= 1e6;
          // Adds 0 to 0.99 to break ties. The other terms are whole numbers, so the noise can't
          // lift a move above a better one.
          v += noise.range(0, 100) / 100.0;
          // Turning the sign makes the worst move win. The million taken off for a game over
          // becomes a million gained, so a move that ends the game is chosen as soon as there is
          // one.
          if (ending) v = -v;
          if (v > bestValue) bestValue = v, best = {s, r, c};
        }
    // Relies on a game that isn't over having at least one legal move; otherwise `best` would
    // still be the default Move.
    g.place(best);
  }
  return g;
}

// --- finish -------------------------------------------------------------------------------

struct Prepared {
  std::string token;
  std::string path;
  std::string body;
};

// Works in two phases: the clients first register, start runs and play them out into ready
// requests, then new threads send those requests under the clock. That keeps the bot's thinking
// out of the figures.
int finish(int port, int clients, int runs, int moves, const std::string& templates) {
  std::string error;
  auto set = std::make_shared<const PieceSet>(PieceSet::fromFolder(templates, error));
  if (set->empty()) return std::fprintf(stderr, "templates: %s\n", error.c_str()), 1;

  // Not timed: players, runs and their games.
  std::vector<std::vector<Prepared>> work(static_cast<std::size_t>(clients));
  std::atomic<int> shortGames{0};
  std::vector<int> moveCounts;
  // Guards moveCounts in the first phase, and latencies and firstRefusal in the second.
  std::mutex mutex;
  {
    std::vector<std::thread> threads;
    for (int k = 0; k < clients; ++k)
      threads.emplace_back([&, k] {
        auto client = connect(port);
        httplib::Client& http = *client;
        const auto who = http.Post("/v1/players", json{{"name", "Load " + std::to_string(k)}}.dump(),
                                   "application/json");
        // Ends this client only. The others carry on, and the timed phase sends whatever was
        // prepared.
        if (!who || who->status != 201) return;
        const std::string token = json::parse(who->body)["token"];
        const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
        // Integer division drops the remainder: 1003 runs over 8 clients make 125 each, 1000 in
        // all. With fewer runs than clients nobody plays.
        for (int i = 0; i < runs / clients; ++i) {
          const auto r = http.Post("/v1/runs", auth, R"({"mode":"classic"})", "application/json");
          if (!r || r->status != 201) return;
          const auto j = json::parse(r->body);
          // The game must be played from the seed the server gave for this run. It arrives as a
          // string and is read as an unsigned 64-bit number.
          const RulesGame g = botGame(set, std::stoull(j["seed"].get<std::string>()), moves);
          // The bot lost too early. The run stays started on the server but is never finished, and
          // only the count of such games is reported.
          if (static_cast<int>(g.moves().size()) < moves) {
            ++shortGames;
            continue;
          }
          {
            std::lock_guard lock(mutex);
            moveCounts.push_back(static_cast<int>(g.moves().size()));
          }
          // Needs no lock: the outer vector got its full size before the threads started, and each
          // thread appends only to its own element.
          work[static_cast<std::size_t>(k)].push_back(
              {token, "/v1/runs/" + std::to_string(j["run"].get<std::int64_t>()) + "/finish",
               json{{"replay", Replay::of(g, {}).encode()}}.dump()});
        }
      });
    for (auto& t : threads) t.join();
  }

  // Timed: every client sends its finishes back to back, on a connection it opened before.
  std::vector<double> latencies;
  std::atomic<int> accepted{0}, refused{0}, ready{0};
  std::atomic<bool> go{false};
  std::string firstRefusal;
  Clock::time_point t0;
  {
    std::vector<std::thread> threads;
    for (int k = 0; k < clients; ++k)
      threads.emplace_back([&, k] {
        auto client = connect(port);
        httplib::Client& http = *client;
        // Opens the connection before the clock starts, so the first finish doesn't pay for
        // connecting.
        http.Get("/v1/health");
        ++ready;
        while (!go) std::this_thread::yield();
        // Latencies gather in a list of the thread's own and are merged once at the end, so
        // clients don't wait on each other's lock between requests.
        std::vector<double> mine;
        for (const Prepared& p : work[static_cast<std::size_t>(k)]) {
          const auto s = Clock::now();
          const auto r = http.Post(p.path, {{"Authorization", "Bearer " + p.token}}, p.body, "application/json");
          mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - s).count());
          if (r && r->status == 200) {
            ++accepted;
          } else if (refused++ == 0) {
            // The counter's old value is 0 for one thread only, so just one refusal text is kept.
            // Without a response the text is the client library's error.
            std::lock_guard lock(mutex);
            firstRefusal = r ? std::to_string(r->status) + " " + r->body : httplib::to_string(r.error());
          }
        }
        std::lock_guard lock(mutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
      });
    while (ready < clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Read once every client is connected and waiting, and before `go` releases them, so no finish
    // is sent ahead of the clock.
    t0 = Clock::now();
    go = true;
    for (auto& t : threads) t.join();
  }
  if (!firstRefusal.empty()) std::fprintf(stderr, "first refusal: %s\n", firstRefusal.c_str());
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  std::sort(moveCounts.begin(), moveCounts.end());
  std::printf(
      "finishes %d in %.2f s: %.0f/s, p50 %.2f ms, p99 %.2f ms, refused %d; moves a replay %d to %d (median %d); "
      "games under %d moves left out %d\n",
      accepted.load(), seconds, accepted / seconds, percentile(latencies, 0.5), percentile(latencies, 0.99),
      refused.load(), moveCounts.empty() ? 0 : moveCounts.front(), moveCounts.empty() ? 0 : moveCounts.back(),
      moveCounts.empty() ? 0 : moveCounts[moveCounts.size() / 2], moves, shortGames.load());
  // Fails if any finish was refused or if none was accepted, as when no client could register.
  // Games left out as too short don't fail the run by themselves.
  return refused == 0 && accepted > 0 ? 0 : 1;
}

// --- query --------------------------------------------------------------------------------

int query(int port, int clients, int requests, int players) {
  std::vector<double> top, around;
  std::mutex mutex;
  std::atomic<int> failed{0};
  // The clock starts before the threads do, so the overall rate includes connecting; the
  // percentiles come from the single requests and don't.
  const auto t0 = Clock::now();
  std::vector<std::thread> threads;
  for (int k = 0; k < clients; ++k)
    threads.emplace_back([&, k] {
      auto client = connect(port);
      httplib::Client& http = *client;
      http.Get("/v1/health");  // the connection, before the timed requests
      // A different seed for each client, so they don't all ask for the same players in the same
      // order.
      RandomStream pick(static_cast<std::uint64_t>(k) + 1);
      std::vector<double> t, a;
      for (int i = 0; i < requests / clients; ++i) {
        // Even requests ask for the top 100, odd ones for the places around a player. The upper
        // bound of range() is exclusive, hence players + 1 to reach the last id.
        const bool isTop = i % 2 == 0;
        const std::string path = isTop ? "/v1/boards/classic?limit=100"
                                       : "/v1/boards/classic?around=" + std::to_string(pick.range(1, players + 1));
        const auto s = Clock::now();
        const auto r = http.Get(path);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - s).count();
        // A failed request is counted here, but its time still goes into the percentiles.
        if (!r || r->status != 200) ++failed;
        (isTop ? t : a).push_back(ms);
      }
      std::lock_guard lock(mutex);
      top.insert(top.end(), t.begin(), t.end());
      around.insert(around.end(), a.begin(), a.end());
    });
  for (auto& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf(
      "queries %zu in %.2f s: %.0f/s; top 100 p50 %.2f ms p99 %.2f ms; around-me p50 %.2f ms p99 %.2f ms; failed %d\n",
      top.size() + around.size(), seconds, static_cast<double>(top.size() + around.size()) / seconds,
      percentile(top, 0.5), percentile(top, 0.99), percentile(around, 0.5), percentile(around, 0.99), failed.load());
  return failed == 0 ? 0 : 1;
}

// --- play ---------------------------------------------------------------------------------

int play(int games, int moves, const std::string& templates) {
  std::string error;
  auto set = std::make_shared<const PieceSet>(PieceSet::fromFolder(templates, error));
  if (set->empty()) return std::fprintf(stderr, "templates: %s\n", error.c_str()), 1;
  int reached = 0;
  const auto t0 = Clock::now();
  // Seeds run from 1000 upwards without regard to the clock, so two runs of the command play the
  // same seeds and can be compared.
  for (int i = 0; i < games; ++i)
    reached += static_cast<int>(botGame(set, 1000u + static_cast<unsigned>(i), moves).moves().size()) >= moves;
  std::printf("%d of %d games reach %d moves, %.1f ms a game\n", reached, games, moves,
              std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / games);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"load for tamrix-server"};
  // Exactly one command must be given, which is why the last return needs no check for query.
  app.require_subcommand(1);
  std::string database, templates;
  // The commands share these variables and their defaults, so `moves` is 300 for both finish and
  // play.
  int port = 0, clients = 8, runs = 1000, moves = 300, requests = 10000, players = 1000000;
  auto* f = app.add_subcommand("fill", "players on the classic board, into the database");
  f->add_option("--database", database)->required();
  f->add_option("--players", players);
  auto* fin = app.add_subcommand("finish", "timed verified finishes");
  fin->add_option("--port", port)->required();
  fin->add_option("--clients", clients);
  fin->add_option("--runs", runs);
  fin->add_option("--moves", moves);
  fin->add_option("--templates", templates)->required();
  auto* q = app.add_subcommand("query", "timed board queries");
  q->add_option("--port", port)->required();
  q->add_option("--clients", clients);
  q->add_option("--requests", requests);
  q->add_option("--players", players);
  auto* pl = app.add_subcommand("play", "the bot alone: how many of its games reach --moves");
  // Stored in `runs`, so without the option play takes that default of 1000 games.
  pl->add_option("--games", runs);
  pl->add_option("--moves", moves);
  pl->add_option("--templates", templates)->required();
  // Returns from main by itself on bad arguments or a request for help.
  CLI11_PARSE(app, argc, argv);
  if (pl->parsed()) return play(runs, moves, templates);
  if (f->parsed()) return fill(database, players);
  if (fin->parsed()) return finish(port, clients, runs, moves, templates);
  return query(port, clients, requests, players);
}
